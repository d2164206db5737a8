#include "cli/report_file.h"

#include <utility>
#include <vector>

#include "history/run_history.h"
#include "league/file_io.h"
#include "league/league_paths.h"
#include "league/paths.h"
#include "league/ratings_writer.h"
#include "league/resolved_path.h"

namespace tarvik::cli {

namespace {

// Whether the resolved path `path` is the resolved folder `folder` or lies in it.
bool withinFolder(const std::string& path, std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == kSeparator)) folder.pop_back();
    if (path.size() < folder.size() || !samePath(path.substr(0, folder.size()), folder)) return false;
    return path.size() == folder.size() || path[folder.size()] == '/' || path[folder.size()] == kSeparator;
}

// The league's own files and their backups, as the loaded league names them
// or, when it did not load (history, restore), as they lie beside its file.
std::vector<std::pair<std::string, const char*>> keptFiles(const Context& context) {
    const std::string& program = context.session.programFolder;
    if (const League* league = context.session.league.get())
        return {{league->leaguePath, "the league file"},
                {league->playerFilePath, "the player file"},
                {league->faFilePath, "the free-agent file"},
                {leagueBackupPath(*league, program), "the league file's backup"},
                {playerBackupPath(*league, program), "the player file's backup"}};
    const std::string leaguePath = leagueArgument(context.options);
    const SideFiles sides = findSideFiles(leaguePath);
    const std::string name = leagueFileNameOf(leaguePath);
    return {{leaguePath, "the league file"},
            {sideFilePath(sides.player, leaguePath, kPlayerFileExtension), "the player file"},
            {sideFilePath(sides.freeAgents, leaguePath, kFreeAgentFileExtension), "the free-agent file"},
            {leagueBackupPath(program, name), "the league file's backup"},
            {playerBackupPath(program, name), "the player file's backup"}};
}

}  // namespace

std::string reportPathProblem(const Context& context, const std::string& path) {
    const FoundFile existing = findAnyCase(path);
    const std::string target = resolvedPath(existing.found() ? existing.path : path);
    const std::string refused = "the change report cannot be written to " + nativePath(path) + ": ";
    for (const auto& [file, what] : keptFiles(context))
        if (!file.empty() && samePath(target, resolvedPath(file)))
            return refused + "it is " + what + " (" + nativePath(file) + ")";
    const std::string history = historyFolder(context.session.programFolder);
    if (withinFolder(target, resolvedPath(history)))
        return refused + "it lies in the run history (" + nativePath(history) + ")";
    return "";
}

std::string writeReportFile(const std::string& path, const std::string& csv) {
    const IoResult written = writeDataFile(path, Bytes(csv.begin(), csv.end()), LongerFile::Cut);
    return written ? "" : reportWriteProblem(path, written.error);
}

std::string reportWriteProblem(const std::string& path, const std::string& reason) {
    return "could not write the change report " + nativePath(path) + ": " + reason;
}

}  // namespace tarvik::cli
