#pragma once
// Which runs of a league the files as they are now still carry. Decided from
// the files, not from the order of runs: starting from the state the files
// show, the run whose recorded "after" it is carries its changes, then the
// run whose "after" is that run's "before", and so on. A restore is no run
// of its own: the state it left is one an older run left, so a run it undid
// drops out of the chain, and undoing that restore brings it back.
//
// Where the files are as no run left them (the game has played a week since,
// or a run was killed), the newest run that finished is taken to be where
// they were last left by a run.
#include <vector>

#include "history/run_history.h"

namespace tarvik {

// One flag per generation of `newestFirst` (as listGenerations orders them):
// whether its changes are in the files now.
std::vector<bool> runsInEffect(const std::vector<Generation>& newestFirst, FileStatesNow& now);

}  // namespace tarvik
