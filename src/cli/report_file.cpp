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
    return written ? "" : reportWriteProblem(path, written.error);
}

std::string reportWriteProblem(const std::string& path, const std::string& reason) {
    return "could not write the change report " + nativePath(path) + ": " + reason;
}

}  // namespace tarvik::cli
