#pragma once
// The files a command writes on request (--report, --csv): where they may
// go, and writing the change report.
#include <string>

#include "cli/commands.h"

namespace tarvik::cli {

inline constexpr const char* kChangeReportWhat = "the change report";

// Why `what` may not be written to `path` on request, or "": see
// requestedWriteProblem. The league's files are those of the league named on
// the command line, whether or not it is loaded.
std::string requestedPathProblem(const Context& context, const std::string& path, const std::string& what);

// Writes a change report as every file for the user is written; "" or why not.
std::string writeReportFile(const std::string& path, const std::string& csv);
// What is said when the change report for `path` could not be written.
std::string reportWriteProblem(const std::string& path, const std::string& reason);

}  // namespace tarvik::cli
