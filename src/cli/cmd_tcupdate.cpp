/*
 * Two thin commands around the TCUpdate file functions: each passes the session and report through
 * and turns any other outcome into a failure exit.
 */
#include "camps/tcupdate.h"
#include "cli/commands.h"

namespace tarvik::cli {

int runTcUpdateCreate(Context& context) {
    const TcUpdateFileResult result = createTcUpdateFile(context.session, context.report);
    // Any result but Created is reported with its reason and gives exit status 1.
    if (result != TcUpdateFileResult::Created) return context.fail(result.reason);
    return kExitOk;
}

int runTcUpdateApply(Context& context) {
    const RunResult result = applyTcUpdateFiles(context.session, context.report);
    // Only Finished counts as success; anything else exits 1.
    if (result != RunResult::Finished) return context.fail(result.reason);
    return kExitOk;
}

}  // namespace tarvik::cli
