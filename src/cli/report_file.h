#pragma once
// The --report file: where it may go, and writing it.
#include <string>

#include "cli/commands.h"

namespace tarvik::cli {

// Why a change report may not go to `path`, or "". The report replaces the
// file it is written to (in another case too, as a data file is), so it must
// not be one of the league's files, their backups, or lie in the run history.
// Works whether or not the league is loaded.
std::string reportPathProblem(const Context& context, const std::string& path);

// Writes a change report as every file for the user is written; "" or why not.
std::string writeReportFile(const std::string& path, const std::string& csv);
// What is said when the change report for `path` could not be written.
std::string reportWriteProblem(const std::string& path, const std::string& reason);

}  // namespace tarvik::cli
