#pragma once
// Putting new bytes into a league's league file and player file together
// (a restore): each new file is written beside the file it replaces, with
// that file's mode, and both are renamed over only once both are written and
// flushed; the new league file is locked first, so whoever finds it in the
// league's place finds it locked. Both files change, or neither (see
// replaceFiles); the failure names the file that could not be replaced.
#include <string>

#include "league/file_io.h"
#include "league/league_lock.h"

namespace tarvik {

IoResult replaceLeagueFiles(const std::string& leaguePath, const std::string& playerPath,
                            const Bytes& leagueBytes, const Bytes& playerBytes, LeagueLock* lock);

}  // namespace tarvik
