/*
 * Checks the session's camp files, prints one line per result, and with --csv also writes the
 * table to a file; the CSV path is vetted before the check runs, and written only after the lines
 * are printed.
 */
#include "camps/camp_check.h"
#include "cli/commands.h"
#include "cli/report_file.h"
#include "league/file_io.h"
#include "league/paths.h"

namespace tarvik::cli {

int runCheck(Context& context) {
    // The table must not replace a file the league or its runs keep.
    if (context.options.checkCsv) {
        const std::string problem = requestedPathProblem(context, *context.options.checkCsv, "the check");
        if (!problem.empty()) return context.fail(problem);
    }
    const CampCheck check = checkCampFiles(context.session);
    if (!check.ran()) return context.fail(check.error);
    for (const std::string& line : campCheckLines(check)) context.out << line << '\n';
    if (context.options.checkCsv) {
        const std::string& path = *context.options.checkCsv;
        const std::string csv = campCheckCsv(check);
        IoResult written = writeDataFile(path, Bytes(csv.begin(), csv.end()), LongerFile::Cut);
        if (!written) return context.fail("could not write " + nativePath(path) + ": " + written.error);
    }
    // Even after a full check, a camp file that would not be applied gives kExitCheckFound instead
    // of success.
    return check.allApplied() ? kExitOk : kExitCheckFound;
}

}  // namespace tarvik::cli
