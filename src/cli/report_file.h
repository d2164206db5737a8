#pragma once
// The files a command writes on request (--report, --csv, --html): where
// they may go, and writing the change report.
#include <string>

#include "cli/commands.h"

namespace tarvik::cli {

inline constexpr const char* kChangeReportWhat = "the change report";
inline constexpr const char* kRunPageWhat = "the web page";

// Why `what` may not be written to `path` on request, or "": see
// requestedWriteProblem. The league's files are those of the league named on
// the command line, whether or not it is loaded.
std::string requestedPathProblem(const Context& context, const std::string& path, const std::string& what);

// Writes a change report as every file for the user is written; "" or why not.
std::string writeReportFile(const std::string& path, const std::string& csv);
// What is said when the change report for `path` could not be written.
std::string reportWriteProblem(const std::string& path, const std::string& reason);
// What is said when `what` ("the web page") could not be written to `path`.
std::string writeProblem(const std::string& what, const std::string& path, const std::string& reason);
// Why a run's changes cannot be written: its generation keeps no change report.
std::string keptNoChangeReportText(const std::string& runId);

}  // namespace tarvik::cli
