/*
 * Maps the command names the history records to camp-run checks and display names, and reads a
 * restore's target run out of its options.
 */
#include "history/run_commands.h"

#include "history/run_manifest.h"
#include "history/run_option_names.h"

namespace tarvik {

bool isCampRun(const std::string& command) {
    return command == kItcCommand || command == kPtcCommand || command == kFaCommand;
}

std::string runNameOf(const std::string& command) {
    if (command == kItcCommand) return kItcRunName;
    if (command == kPtcCommand) return kPtcRunName;
    if (command == kFaCommand) return kFaRunName;
    return command;
}

std::string restoredRunId(const RunManifest& restore) {
    if (restore.command != kRestoreCommand) return {};
    const std::string flag = std::string(runOptionSpelling(RunOption::Run).flag) + " ";
    const std::size_t at = restore.options.find(flag);
    if (at == std::string::npos) return {};
    const std::size_t start = at + flag.size();
    // The id runs from after the flag's space to the next space or the end of the options; only
    // the first occurrence of the flag is read.
    return restore.options.substr(start, restore.options.find(' ', start) - start);
}

}  // namespace tarvik
