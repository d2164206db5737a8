#pragma once
// history --run ID --html FILE [--team N]: a run's results as a web page for
// the league's site, made from the change report its generation keeps.
#include <string>

#include "cli/commands.h"
#include "history/run_history.h"

namespace tarvik::cli {

// Why the options asked for no page that can be made (--team without
// --html), or "".
std::string runPageOptionProblem(const Options& options);

// Writes the page of `run` to the --html file, after the write guard has let
// it; only that team's section with --team. The exit status: 1 when the run
// kept no readable change report, trained no player of that team, or the
// page could not be written.
int writeRunPage(Context& context, const Generation& run);

}  // namespace tarvik::cli
