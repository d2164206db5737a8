#include "cli/commands.h"


namespace tarvik::cli {

namespace {
const Command kCommands[] = {
    {"info", Needs::League, false, runInfo},
    {"roster", Needs::League, true, runRoster},
    {"verify", Needs::League, false, runVerify},
    {"run-itc", Needs::RunnableLeague, false, runItcCommand},
    {"run-ptc", Needs::RunnableLeague, false, runPtcCommand},
    {"run-fa", Needs::RunnableLeague, false, runFaCommand},
    {"tcupdate-create", Needs::League, true, runTcUpdateCreate},
    {"tcupdate-apply", Needs::League, false, runTcUpdateApply},
    {"camp-show", Needs::Nothing, false, runCampShow},
    {"restore", Needs::League, false, runRestore},
    {"sample-league", Needs::Nothing, false, runSampleLeague},
};
}  // namespace

const Command* findCommand(const std::string& name) {
    for (const Command& command : kCommands)
        if (name == command.name) return &command;
    return nullptr;
}

int Context::fail(const std::string& reason) const {
    err << "tarvik-cli: " << reason << '\n';
    return kExitFailed;
}

}  // namespace tarvik::cli
