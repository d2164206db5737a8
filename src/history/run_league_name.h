#pragma once
// The name of the league a run of the history belongs to, for what shows the
// run (its web page), whether or not the league loads now.
#include <string>

#include "history/run_history.h"

namespace tarvik {

// The league's name as the league file at `leaguePath` holds it when that
// league loads; else as the run's copy of the league file (made before the
// run) holds it; else the league file's name without its extension. A name
// of blanks counts as none. As the game stores names (Latin-1), without
// leading or trailing blanks.
std::string runLeagueName(const std::string& leaguePath, const Generation& run);

}  // namespace tarvik
