/*
 * Works out which run a restore undid and how a list of runs names a restore. undoneRun searches
 * the whole list for the run id the restore recorded. Without an id, it takes the entry after the
 * restore, which is the older run because the list is newest first. listedCommand falls back from
 * a found run to its id, or else to the backups text.
 */
#include "history/undone_run.h"

#include "history/run_commands.h"

namespace tarvik {

const Generation* undoneRun(const std::vector<Generation>& newestFirst, std::size_t index) {
    if (index >= newestFirst.size()) return nullptr;
    const RunManifest& restore = newestFirst[index].manifest;
    if (restore.command != kRestoreCommand) return nullptr;
    const std::string id = restoredRunId(restore);
    // For a restore at the end of the list there is no older entry, so it returns nullptr.
    if (id.empty()) return index + 1 < newestFirst.size() ? &newestFirst[index + 1] : nullptr;
    for (const Generation& g : newestFirst)
        if (g.manifest.id == id) return &g;
    return nullptr;
}

std::string listedCommand(const std::vector<Generation>& newestFirst, std::size_t index,
                          const RunTimeText& timeText) {
    if (index >= newestFirst.size()) return "";
    const RunManifest& m = newestFirst[index].manifest;
    const std::string command = shownValue(m.command);
    if (m.command != kRestoreCommand) return command;
    // The id search runs again below only to choose the text when no run was found.
    if (const Generation* undone = undoneRun(newestFirst, index))
        return command + ": undid " + shownValue(undone->manifest.command) + " of " +
               timeText(undone->manifest.started);
    const std::string id = restoredRunId(m);
    if (id.empty()) return command + ": from the backups";
    return command + ": undid the run " + shownValue(id);
}

}  // namespace tarvik
