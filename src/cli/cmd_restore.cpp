#include "camps/restore.h"
#include "cli/commands.h"
#include "league/league_loader.h"

namespace tarvik::cli {

// Running the command is the commissioner's Yes; a warning is answered by
// --force beforehand. With --dry-run it only checks and says what it would
// do. The league is loaded first only when it loads: restoring is what a
// damaged or missing file needs.
int runRestore(Context& context) {
    const std::string path = leagueArgument(context.options);
    RecordingReport quiet;
    const LeagueLock* held = context.session.lock ? &*context.session.lock : nullptr;
    if (loadLeague(path, quiet, held).league) {
        const OpenOutcome outcome = context.session.openLeague(path, context.report);
        if (outcome != OpenOutcome::Loaded) return context.fail(outcome.reason);
    }
    RestoreRequest request;
    request.leaguePath = path;
    request.runId = context.options.runId.value_or("");
    request.force = context.options.force;
    request.askWarnings = false;
    request.askPlan = false;
    const RestoreResult result = restoreLeague(context.session, context.report, request);
    if (result != RestoreResult::Restored && result != RestoreResult::Previewed)
        return context.fail(result.reason);
    return kExitOk;
}

}  // namespace tarvik::cli
