/*
 * Helpers for the files a command writes on request: checking a requested path against the named
 * league's files, writing the change report, and wording the failure messages.
 */
#include "cli/report_file.h"

#include "camps/write_guard.h"
#include "league/file_io.h"
#include "league/paths.h"

namespace tarvik::cli {

std::string requestedPathProblem(const Context& context, const std::string& path, const std::string& what) {
    return requestedWriteProblem(context.session, leagueArgument(context.options), path, what);
}

std::string writeReportFile(const std::string& path, const std::string& csv) {
    const IoResult written = writeDataFile(path, Bytes(csv.begin(), csv.end()), LongerFile::Cut);
    // An empty string means the file was written; otherwise the message names the change report
    // and the path.
    return written ? "" : reportWriteProblem(path, written.error);
}

std::string reportWriteProblem(const std::string& path, const std::string& reason) {
    return writeProblem(kChangeReportWhat, path, reason);
}

std::string writeProblem(const std::string& what, const std::string& path, const std::string& reason) {
    // For example, "the web page" and reason r give "could not write the web page <path>: r", with
    // the path in native form.
    return "could not write " + what + " " + nativePath(path) + ": " + reason;
}

std::string keptNoChangeReportText(const std::string& runId) {
    return "the run " + runId + " kept no change report";
}

}  // namespace tarvik::cli
