#include "camps/restore.h"
#include "cli/commands.h"

namespace tarvik::cli {

// Running the command is the commissioner's Yes; with --dry-run it only
// checks the backups and says what it would do.
int runRestore(Context& context) {
    context.report.answer = true;
    const RestoreResult result = restoreLeague(context.session, context.report);
    if (result != RestoreResult::Restored && result != RestoreResult::Previewed)
        return context.fail(result.reason);
    return kExitOk;
}

}  // namespace tarvik::cli
