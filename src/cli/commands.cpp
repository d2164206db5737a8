#include "cli/commands.h"

#include <filesystem>
#include <vector>

namespace tarvik::cli {

namespace {
// name, needs, --team, --dry-run, --report, writes the league, run
const Command kCommands[] = {
    {"info", Needs::League, false, false, false, false, runInfo},
    {"roster", Needs::League, true, false, false, false, runRoster},
    {"verify", Needs::League, false, false, false, false, runVerify},
    {"run-itc", Needs::RunnableLeague, false, true, true, true, runItcCommand},
    {"run-ptc", Needs::RunnableLeague, false, true, true, true, runPtcCommand},
    {"run-fa", Needs::RunnableLeague, false, true, true, true, runFaCommand},
    {"tcupdate-create", Needs::League, true, false, false, false, runTcUpdateCreate},
    {"tcupdate-apply", Needs::League, false, true, false, true, runTcUpdateApply},
    // Reads the data folder and changes nothing, so a preview is the check itself.
    {"check", Needs::League, false, true, false, false, runCheck},
    {"camp-show", Needs::Nothing, false, false, false, false, runCampShow},
    {"restore", Needs::LeagueFile, false, true, false, true, runRestore},
    {"history", Needs::LeagueFile, false, false, true, false, runHistory},
    {"sample-league", Needs::Nothing, false, false, false, false, runSampleLeague},
};
}  // namespace

const Command* findCommand(const std::string& name) {
    for (const Command& command : kCommands)
        if (name == command.name) return &command;
    return nullptr;
}

std::string commandsWith(bool Command::*flag, const char* lastSeparator) {
    std::vector<const char*> names;
    for (const Command& command : kCommands)
        if (command.*flag) names.push_back(command.name);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? lastSeparator : ", ";
        text += names[i];
    }
    return text;
}

std::string leagueArgument(const Options& options) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(std::filesystem::u8path(options.positional.front()), ec);
    return ec ? options.positional.front() : absolute.u8string();
}

int Context::fail(const std::string& reason) const {
    err << "tarvik-cli: " << reason << '\n';
    return kExitFailed;
}

}  // namespace tarvik::cli
