#pragma once
// A run's options as the run history records them, in tarvik-cli's words
// (history/run_option_names.h).
#include <string>

#include "camps/session.h"
#include "history/run_option_names.h"

namespace tarvik {

// The session's run options as tarvik-cli takes them, for the history: the
// data folder and the limits always, each switch only when it is given.
std::string runOptionsText(const Session& session);

}  // namespace tarvik
