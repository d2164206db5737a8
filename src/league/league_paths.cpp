/*
 * Derives a league's file paths from the league file's path by string work alone: leagueBaseOf
 * drops the last four characters, and every other path here is built on that base. findSideFiles
 * lists the folder once through findAnyCase for both side-file names, and sideFilePath falls back
 * to base plus extension when a side file was not found.
 */
#include "league/league_paths.h"

#include "league/paths.h"

namespace tarvik {

std::string leagueBaseOf(const std::string& leagueFilePath) {
    // A path "a/b.lge" gives "a/b"; a path under four characters comes back unchanged.
    return leagueFilePath.size() >= 4 ? leagueFilePath.substr(0, leagueFilePath.size() - 4) : leagueFilePath;
}

std::string leagueFileNameOf(const std::string& leagueFilePath) {
    return lastComponent(leagueBaseOf(leagueFilePath));
}

SideFiles findSideFiles(const std::string& leagueFilePath) {
    const std::string base = leagueBaseOf(leagueFilePath);
    const std::string name = lastComponent(base);
    const std::vector<FoundFile> found =
        findAnyCase(folderOf(base), {name + kPlayerFileExtension, name + kFreeAgentFileExtension});
    // findAnyCase's results follow the order of the names passed: player first, then free agents.
    return {found[0], found[1]};
}

std::string sideFilePath(const FoundFile& found, const std::string& leagueFilePath, const char* extension) {
    return found.found() ? found.path : leagueBaseOf(leagueFilePath) + extension;
}

bool isLeagueSideFileName(const std::string& name, const std::string& leagueFileName) {
    for (const char* extension : {kPlayerFileExtension, kFreeAgentFileExtension})
        if (sameNameNoCase(name, leagueFileName + extension)) return true;
    return false;
}

std::string leagueBackupPath(const std::string& programFolder, const std::string& leagueFileName) {
    return withTrailingSeparator(programFolder) + leagueFileName + kLeagueBackupSuffix;
}

std::string playerBackupPath(const std::string& programFolder, const std::string& leagueFileName) {
    return withTrailingSeparator(programFolder) + leagueFileName + kPlayerBackupSuffix;
}

}  // namespace tarvik
