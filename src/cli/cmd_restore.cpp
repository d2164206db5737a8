#include "camps/restore.h"
#include "cli/commands.h"

namespace tarvik::cli {

// Running the command is the commissioner's Yes.
int runRestore(Context& context) {
    context.report.answer = true;
    if (restoreLeague(context.session, context.report) != RestoreResult::Restored)
        return context.fail(context.report.lastError);
    return kExitOk;
}

}  // namespace tarvik::cli
