#include "camps/write_guard.h"

#include <vector>

#include "campfiles/camp_file_names.h"
#include "history/run_history.h"
#include "league/file_io.h"
#include "league/league_paths.h"
#include "league/paths.h"
#include "league/resolved_path.h"

namespace tarvik {

namespace {

struct KeptFile {
    std::string path;
    const char* what;
};

// A resolved folder without trailing separators (the root keeps its own).
std::string bareFolder(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == kSeparator)) folder.pop_back();
    return folder;
}

// Whether the resolved path `path` is the resolved folder `folder` or lies in it.
bool withinFolder(const std::string& path, const std::string& folder) {
    const std::string bare = bareFolder(folder);
    if (path.size() < bare.size() || !samePath(path.substr(0, bare.size()), bare)) return false;
    return path.size() == bare.size() || path[bare.size()] == '/' || path[bare.size()] == kSeparator ||
           bare.back() == '/' || bare.back() == kSeparator;
}

// The file a write to `path` replaces, resolved: the one existing name in
// another case when only that exists, as the data-file write takes it.
std::string replacedFile(const std::string& path) {
    const FoundFile existing = findAnyCase(path);
    return resolvedPath(existing.found() ? existing.path : path);
}

// One league's three files and its two backups, each with what it is.
void addLeagueFiles(std::vector<KeptFile>& files, const std::string& league, const std::string& player,
                    const std::string& freeAgents, const std::string& programFolder,
                    const std::string& leagueFileName) {
    files.push_back({league, "the league file"});
    files.push_back({player, "the player file"});
    files.push_back({freeAgents, "the free-agent file"});
    files.push_back({leagueBackupPath(programFolder, leagueFileName), "the league file's backup"});
    files.push_back({playerBackupPath(programFolder, leagueFileName), "the player file's backup"});
}

// The league's own files and their backups: the loaded league's, and those
// beside `leaguePath` as they lie when it names another (or none is loaded).
std::vector<KeptFile> keptFiles(const Session& session, const std::string& leaguePath) {
    std::vector<KeptFile> files;
    const League* league = session.league.get();
    if (league)
        addLeagueFiles(files, league->leaguePath, league->playerFilePath,
                       // Where one would be made when there is none yet.
                       league->faFilePath.empty() ? leagueBaseOf(league->leaguePath) + kFreeAgentFileExtension
                                                  : league->faFilePath,
                       session.programFolder, league->leagueFileName);
    if (leaguePath.empty() ||
        (league && samePath(resolvedPath(leaguePath), resolvedPath(league->leaguePath))))
        return files;
    const SideFiles sides = findSideFiles(leaguePath);
    addLeagueFiles(files, leaguePath, sideFilePath(sides.player, leaguePath, kPlayerFileExtension),
                   sideFilePath(sides.freeAgents, leaguePath, kFreeAgentFileExtension), session.programFolder,
                   leagueFileNameOf(leaguePath));
    return files;
}

}  // namespace

std::string requestedWriteProblem(const Session& session, const std::string& leaguePath,
                                  const std::string& path, const std::string& what,
                                  const std::string& ownCampFile) {
    const std::string target = replacedFile(path);
    const std::string refused = what + " cannot be written to " + nativePath(path) + ": ";
    for (const KeptFile& kept : keptFiles(session, leaguePath))
        if (!kept.path.empty() && samePath(target, resolvedPath(kept.path)))
            return refused + "it is " + kept.what + " (" + nativePath(kept.path) + ")";
    const std::string history = historyFolder(session.programFolder);
    if (withinFolder(target, resolvedPath(history)))
        return refused + "it lies in the run history (" + nativePath(history) + ")";
    // A camp file, of this league or another, would be taken by the next run.
    const std::string& data = session.dataFolder;
    if (!data.empty() && isAnyLeaguesCampName(lastComponent(target)) &&
        samePath(bareFolder(folderOf(target)), bareFolder(resolvedPath(data))) &&
        (ownCampFile.empty() || !samePath(target, replacedFile(ownCampFile))))
        return refused + "it is a camp file in the data folder (" + nativePath(data) + ")";
    return "";
}

std::string campFileWriteProblem(const Session& session, const std::string& path) {
    return requestedWriteProblem(session, "", path, "The camp file", path);
}

}  // namespace tarvik
