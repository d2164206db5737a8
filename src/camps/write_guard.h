#pragma once
// The one guard for every file the program writes on request (a change
// report, a check table, a CSV export, a camp file the user saves). Such a
// write replaces whatever file its path names, in another case too, so it is
// refused, before anything is written, when that file is one of the league's
// own files or their backups, lies in the run history, or is a camp file of
// the data folder.
#include <string>

#include "camps/session.h"

namespace tarvik {

// Why `what` may not be written to `path`, or "" when it may. `what` starts
// the message as it is to be shown ("the change report", "The check"):
//   "<what> cannot be written to <path>: it is the player file (<file>)"
//   "<what> cannot be written to <path>: it lies in the run history (<folder>)"
//   "<what> cannot be written to <path>: it is a camp file in the data folder (<folder>)"
// The league's files are those of the loaded league and, when `leaguePath` is
// given, those beside that league file as they lie now (the league need not
// load: history, restore); their backups are those in the program folder.
// Links and folders are followed, so no other name for a file gets past.
// `ownCampFile`, when given, is the one camp file the writer saves by its
// own name: the camp-file rule does not hold for that file, every other does.
std::string requestedWriteProblem(const Session& session, const std::string& leaguePath,
                                  const std::string& path, const std::string& what,
                                  const std::string& ownCampFile = "");

// The same for a camp file the program saves for the commissioner (an entry
// form's file, a TCUpdate file), at the path it made for it.
std::string campFileWriteProblem(const Session& session, const std::string& path);

}  // namespace tarvik
