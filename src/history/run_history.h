#pragma once
// The run history: before a command writes the league file or the player
// file, it keeps a generation in the folder "history" inside the program
// folder (never beside the league or in the data folder): one folder per run,
// named by its id, holding copies of both files as they were, the manifest
// (see run_manifest.h) and, once the run is over, its change report (CSV).
//
// A generation is made in a folder named id + ".partial" and renamed to its
// id only when complete, so a run killed while making it leaves nothing that
// is listed or restored from. Every file in it is written as a new file and
// renamed into place.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "history/run_manifest.h"
#include "league/file_io.h"
#include "league/paths.h"

namespace tarvik {

inline constexpr const char* kHistoryFolderName = "history";
inline constexpr const char* kManifestFileName = "manifest.ini";
inline constexpr const char* kLeagueCopyName = "league.lge";
inline constexpr const char* kPlayerCopyName = "players.pyr";
inline constexpr const char* kChangeReportName = "changes.csv";
inline constexpr const char* kCampCopiesFolderName = "camp-files";
inline constexpr const char* kPartialSuffix = ".partial";
inline constexpr const char* kDroppedSuffix = ".dropped";
inline constexpr int kDefaultKeepRuns = 20;
// The largest file of a camp file's name a run keeps a copy of (and so may
// delete): far above any camp file, so that a wrong-sized one goes and comes
// back too.
inline constexpr std::uint64_t kMaxKeptCampFileSize = 64 * 1024;

// The history folder of a program folder, ending with a separator.
std::string historyFolder(const std::string& programFolder);

struct Generation {
    std::string folder;  // ends with a separator
    RunManifest manifest;
    std::string leagueCopy() const { return folder + kLeagueCopyName; }
    std::string playerCopy() const { return folder + kPlayerCopyName; }
    std::string changeReport() const { return folder + kChangeReportName; }
    std::string manifestFile() const { return folder + kManifestFileName; }
    // The copy of a camp file the run read (a plain name, see isPlainFileName).
    std::string campCopy(const std::string& name) const {
        return folder + kCampCopiesFolderName + std::string(1, kSeparator) + name;
    }
};

// Keeps a copy of a camp file the run has read (its bytes as read), flushed
// before the call returns so that the run may delete the file after it, and
// records it in the generation's manifest (written when the run ends) as
// read. A name kept already is not kept twice.
IoResult keepCampFile(Generation& generation, const std::string& name, const Bytes& bytes);
// Writes the manifest of a run still running with its camp files as
// recorded so far: before the run deletes a camp file, the history says it did.
IoResult recordCampFiles(const Generation& generation);
// The record of a camp file the run kept, or none.
CampFileRecord* campRecord(Generation& generation, const std::string& name);

// A camp file a restore puts back: its name and its bytes, checked against
// the SHA-256 recorded.
struct CampFileCopy {
    std::string name;
    Bytes bytes;
};
// The camp files a run deleted, read back from its generation. A copy that
// is missing or not as recorded is left out and said in `problems`.
std::vector<CampFileCopy> deletedCampFiles(const Generation& generation, std::vector<std::string>& problems);

// Keeps both files as they are now, before a command changes them: a new
// generation with outcome "running". `leaguePath` and `playerPath` are the
// files as the command names them (links are resolved for the record); a
// file that is not there is recorded as missing. Nothing when the history
// cannot be written or a file that is there cannot be read; `why` says why.
std::optional<Generation> beginGeneration(const std::string& programFolder, const std::string& leaguePath,
                                          const std::string& playerPath, const std::string& command,
                                          const std::string& options, IoResult& why);

// Whether a generation keeps a copy of a file in this state: one that was
// there and no larger than `ceiling`, the largest file of its kind (a larger
// one is recorded by size and SHA-256 only).
bool hasCopy(const FileState& state, std::uint64_t ceiling);

// Both files of a generation as they are now.
struct FilesNow {
    FileState league;
    FileState player;
};
IoResult currentFileStates(const RunManifest& manifest, FilesNow& now);

// Records how the run ended: the end time, the outcome, the files as the run
// left them (`now` when the caller has just read them, else read here), the
// number of players changed and (when not empty) the change report as CSV.
IoResult finishGeneration(Generation& generation, RunOutcome outcome, int playersChanged,
                          const std::string& changeReportCsv, const FilesNow* now = nullptr);

// Removes the generation of a run that stopped before it wrote either file:
// there is nothing to undo, and the older generations stay the undo points.
IoResult dropGeneration(const Generation& generation);

// Ends a command's generation, for runs and restores alike: one that stopped
// and left both files as they were is dropped (dropGeneration); any other is
// finished with how it ended and the files as it left them (read once here).
IoResult closeGeneration(Generation& generation, bool stopped, int playersChanged,
                         const std::string& changeReportCsv);

// One generation by id, whatever its league; nothing when there is none or
// its manifest is damaged (`error` then says so and why).
std::optional<Generation> readGeneration(const std::string& programFolder, const std::string& id,
                                         std::string& error);

struct HistoryListing {
    std::vector<Generation> generations;  // newest first
    std::vector<std::string> damaged;     // one message per unreadable generation
};

// The generations of the league file at `leaguePath` (compared by resolved
// path), newest first. Damaged generations are listed by message whatever
// league they were for (their manifest cannot say).
HistoryListing listGenerations(const std::string& programFolder, const std::string& leaguePath);
// The same, reading the league's files through `now`, which the caller may
// ask again (see FileStatesNow below) without reading them twice.
class FileStatesNow;
HistoryListing listGenerations(const std::string& programFolder, const std::string& leaguePath,
                               FileStatesNow& now);

// The same generations in no particular order: read from their manifests
// alone, without reading the league's files to put them in order.
HistoryListing leagueGenerationsInAnyOrder(const std::string& programFolder, const std::string& leaguePath);

// Whether any generation was made for a league file of this name (without
// ".lge", compared ignoring ASCII case) in any folder.
bool historyHasLeagueNamed(const std::string& programFolder, const std::string& leagueFileName);

// Keeps the newest `keep` generations of this league (0 keeps all) and
// clears what killed runs left of this league's generations.
IoResult pruneHistory(const std::string& programFolder, const std::string& leaguePath, int keep);

// Checks that a generation's copies are there and have the size and SHA-256
// its manifest recorded; the reason names the copy that does not.
IoResult verifyGeneration(const Generation& generation);

// The current time as the manifest records it ("YYYY-MM-DDTHH:MM:SSZ").
std::string utcTimeNow();

// The state of a file now: missing, or its size and SHA-256.
IoResult currentFileState(const std::string& path, FileState& state);

// The files as they are now, each read and hashed once however often asked
// for; a file that cannot be read is there but matches no record.
class FileStatesNow {
public:
    const FileState& of(const std::string& path);
    // Whether the files are as this run (finished or stopped) left them.
    bool showAfter(const RunManifest& manifest);

private:
    std::map<std::string, FileState> states_;
};

}  // namespace tarvik
