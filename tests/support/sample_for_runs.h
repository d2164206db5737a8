#pragma once
// The sample league set up for every kind of run, as the preview, report and
// restore tests of the core and of tarvik-cli use it.
#include <string>

namespace tarvik::test {

// Writes the sample league into `leagueFolder` and returns its .lge path. Its
// camp files go to `campFolder` (which may be the league folder), joined by an
// ITC file of team 6 in the older 1268-byte layout and a TCUpdate file of team
// 7 that carries team 8's roster block, so that applying it changes the league
// file. Backups of an earlier run (not of this league) go to `backupFolder`.
std::string writeSampleForRuns(const std::string& leagueFolder, const std::string& campFolder,
                               const std::string& backupFolder);

}  // namespace tarvik::test
