#pragma once
// TCUpdate files: a team's 74-byte roster block carried from an owner's copy
// of the league file to the commissioner's, byte for byte.
#include <string>

#include "camps/camp_file_verdict.h"
#include "camps/camp_run.h"
#include "camps/session.h"
#include "league/report.h"

namespace tarvik {

struct TcUpdateFileStatuses {
    enum Status { Created, Failed };
};
// A failure carries the text of its "Error" message.
using TcUpdateFileResult = Outcome<TcUpdateFileStatuses>;

// "Create &TCUpdate File": writes the selected team's block into its ".T" file.
// Failed (after an "Error" message) when nothing could be written.
TcUpdateFileResult createTcUpdateFile(Session& session, Report& report);

// "Run &TCUpdate": writes every acceptable TCUpdate file of the data folder
// into the league file at its team's roster position.
RunResult applyTcUpdateFiles(Session& session, Report& report);

}  // namespace tarvik
