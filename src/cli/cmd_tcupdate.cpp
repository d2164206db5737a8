#include "camps/tcupdate.h"
#include "cli/commands.h"

namespace tarvik::cli {

int runTcUpdateCreate(Context& context) {
    if (!createTcUpdateFile(context.session, context.report)) return context.fail(context.report.lastError);
    return kExitOk;
}

int runTcUpdateApply(Context& context) {
    if (applyTcUpdateFiles(context.session, context.report) == RunResult::Stopped)
        return context.fail(context.report.lastError);
    return kExitOk;
}

}  // namespace tarvik::cli
