/*
 * Writes a league's league and player files together through replaceFiles, whose callback has the
 * lock also cover the first temporary file, the league file's, before anything is renamed.
 */
#include "league/league_replace.h"

#include "league/paths.h"

namespace tarvik {

IoResult replaceLeagueFiles(const std::string& leaguePath, const std::string& playerPath,
                            const Bytes& leagueBytes, const Bytes& playerBytes, LeagueLock* lock) {
    const std::string targets[] = {leaguePath, playerPath};
    // replaceFiles sets this to the index of the target that failed; only 0 and 1 index targets,
    // so other values leave the message as it is.
    std::size_t failed = 0;
    IoResult result = replaceFiles({{leaguePath, leagueBytes}, {playerPath, playerBytes}}, &failed,
                                   [lock](const std::vector<std::string>& temps) {
                                       return lock ? lock->alsoCover(temps.front()) : IoResult::success();
                                   });
    // The message names the file, unless it does already (one in use).
    if (!result && failed < 2 && result.error.rfind(nativePath(targets[failed]), 0) != 0)
        result.error = nativePath(targets[failed]) + " could not be replaced: " + result.error;
    return result;
}

}  // namespace tarvik
