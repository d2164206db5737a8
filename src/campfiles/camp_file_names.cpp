#include "campfiles/camp_file_names.h"

#include "league/paths.h"

namespace tarvik {

std::string campFileName(const std::string& leagueFileName, char letter, int team) {
    return leagueFileName + "." + letter + twoDigits(team);
}

std::string campFilePath(const std::string& dataFolder, const std::string& leagueFileName, char letter,
                         int team) {
    return dataFolder + campFileName(leagueFileName, letter, team);
}

std::string faCampFileName(const std::string& leagueFileName) { return leagueFileName + kFaSuffix; }

std::string faCampFilePath(const std::string& dataFolder, const std::string& leagueFileName) {
    return dataFolder + faCampFileName(leagueFileName);
}

}  // namespace tarvik
