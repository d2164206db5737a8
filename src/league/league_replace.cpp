#include "league/league_replace.h"

namespace tarvik {

IoResult replaceLeagueFiles(const std::string& leaguePath, const std::string& playerPath,
                            const Bytes& leagueBytes, const Bytes& playerBytes, LeagueLock* lock) {
    return replaceFiles({{leaguePath, leagueBytes}, {playerPath, playerBytes}}, nullptr,
                        [lock](const std::vector<std::string>& temps) {
                            return lock ? lock->alsoCover(temps.front()) : IoResult::success();
                        });
}

}  // namespace tarvik
