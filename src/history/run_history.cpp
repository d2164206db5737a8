#include "history/run_history.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>

#include "campfiles/camp_file_names.h"
#include "league/league_loader.h"
#include "league/league_paths.h"
#include "league/paths.h"
#include "league/player_reader.h"
#include "league/resolved_path.h"
#include "league/sha256.h"

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace tarvik {

namespace {

std::tm utcParts(std::time_t t) {
    std::tm parts{};
#ifdef _WIN32
    gmtime_s(&parts, &t);
#else
    gmtime_r(&t, &parts);
#endif
    return parts;
}

int processNumber() {
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<int>(::getpid());
#endif
}

// A new id, later than every earlier one of this process even when the
// clock gives the same microsecond twice; the process number keeps ids of
// two processes apart.
std::string newGenerationId() {
    static std::atomic<long long> last{0};
    long long micros = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    long long previous = last.load();
    while (true) {
        const long long next = std::max(micros, previous + 1);
        if (last.compare_exchange_weak(previous, next)) {
            micros = next;
            break;
        }
    }
    const std::tm parts = utcParts(static_cast<std::time_t>(micros / 1000000));
    char text[64];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    char tail[32];
    std::snprintf(tail, sizeof tail, "-%06lld-%d", micros % 1000000, processNumber());
    return std::string(text) + tail;
}

IoResult removeFolder(const std::string& folder) { return removeFolderTree(folder); }

std::string withoutSeparator(const std::string& folder) {
    std::string out = folder;
    while (!out.empty() && (out.back() == '/' || out.back() == '\\')) out.pop_back();
    return out;
}

// A folder removed by renaming it out of the listing first, so that a run
// killed part way through never leaves a half-deleted generation listed.
IoResult dropFolder(const std::string& folder) {
    const std::string from = withoutSeparator(folder);
    const std::string gone = from + kDroppedSuffix;
    removeFolder(gone);
    IoResult moved = renameFile(from, gone);
    if (!moved) return moved;
    return removeFolder(gone);
}

bool readManifestFile(const std::string& folder, RunManifest& manifest, std::string& error) {
    const std::string path = folder + kManifestFileName;
    if (isSymbolicLink(path)) {
        error = "its manifest " + nativePath(path) + " is a symbolic link, which the history never follows";
        return false;
    }
    // One read, up to a byte past the longest manifest: the history is read
    // manifest by manifest before every run is kept.
    Bytes bytes;
    IoResult read = readRegularFileHead(path, kMaxManifestSize, bytes);
    if (!read) {
        error = !fileSize(path) ? "its manifest " + nativePath(path) + " is missing"
                                : "its manifest " + nativePath(path) + " could not be read: " + read.error;
        return false;
    }
    if (bytes.size() > kMaxManifestSize) {
        error = "its manifest " + nativePath(path) + " is longer than any run record";
        return false;
    }
    std::string why;
    if (!parseManifest(std::string(bytes.begin(), bytes.end()), manifest, why)) {
        error = "its manifest " + nativePath(path) + " is damaged: " + why;
        return false;
    }
    return true;
}

std::string damagedText(const std::string& id, const std::string& why) {
    return "The run " + id + " in the history cannot be used: " + why + ".";
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool equalNoCase(std::string a, std::string b) { return upperCase(std::move(a)) == upperCase(std::move(b)); }

}  // namespace

bool hasCopy(const FileState& state, std::uint64_t ceiling) { return state.present && state.size <= ceiling; }

std::string historyFolder(const std::string& programFolder) {
    return withTrailingSeparator(withTrailingSeparator(programFolder) + kHistoryFolderName);
}

namespace {

// The history is kept, read and pruned only in real folders: through a link
// it would write, and delete, wherever the link points.
std::string historyLinkProblem(const std::string& programFolder) {
    const std::string history = historyFolder(programFolder);
    if (!isSymbolicLink(history)) return "";
    return "the history folder " + nativePath(history) +
           " is a symbolic link; the run history is kept only in a real folder, never through a link";
}

std::string linkedGenerationText(const std::string& id) {
    return damagedText(id, "it is a symbolic link, which the history never follows");
}

}  // namespace

std::string utcTimeNow() {
    const std::tm parts = utcParts(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

IoResult currentFileState(const std::string& path, FileState& state) {
    state = FileState{};
    if (!pathExists(path)) return IoResult::success();
    std::string hex;
    std::uint64_t size = 0;
    IoResult read = fileSha256Hex(path, hex, size);
    if (!read) return read;
    state.present = true;
    state.size = size;
    state.sha256 = hex;
    return IoResult::success();
}

const FileState& FileStatesNow::of(const std::string& path) {
    auto it = states_.find(path);
    if (it == states_.end()) {
        FileState state;
        if (!currentFileState(path, state)) {
            state.present = true;  // there, but unreadable: matches no record
            state.sha256.clear();
        }
        it = states_.emplace(path, state).first;
    }
    return it->second;
}

bool FileStatesNow::showAfter(const RunManifest& manifest) {
    return manifest.outcome != RunOutcome::Running && manifest.leagueAfter == of(manifest.leaguePath) &&
           manifest.playerAfter == of(manifest.playerPath);
}

namespace {
HistoryListing leagueGenerations(const std::string& programFolder, const std::string& leaguePath);
void orderByWhatHappened(std::vector<Generation>& generations, FileStatesNow& now);
}  // namespace

std::optional<Generation> beginGeneration(const std::string& programFolder, const std::string& leaguePath,
                                          const std::string& playerPath, const std::string& command,
                                          const std::string& options, IoResult& why) {
    const std::string history = historyFolder(programFolder);
    if (const std::string linked = historyLinkProblem(programFolder); !linked.empty()) {
        why = IoResult::failure(linked);
        return std::nullopt;
    }
    const IoResult made = makeFolders(history);
    if (!made) {
        why = IoResult::failure("the history folder " + nativePath(history) +
                                " could not be made: " + made.error);
        return std::nullopt;
    }
    Generation generation;
    RunManifest& m = generation.manifest;
    m.leaguePath = resolvedPath(leaguePath);
    m.playerPath = resolvedPath(playerPath);
    m.command = command;
    m.options = options;
    m.started = utcTimeNow();
    // Counted on from the league's runs in the history, whatever the clock says.
    for (const Generation& earlier : leagueGenerations(programFolder, leaguePath).generations)
        m.sequence = std::max(m.sequence, earlier.manifest.sequence);
    ++m.sequence;
    m.outcome = RunOutcome::Running;

    // Read both files before anything is written, so the copies and their
    // hashes are of one moment.
    Bytes leagueBytes, playerBytes;
    const struct {
        const std::string& path;
        Bytes& bytes;
        FileState& state;
        std::uint64_t ceiling;
    } files[] = {{m.leaguePath, leagueBytes, m.leagueBefore, kMaxLeagueFileSize},
                 {m.playerPath, playerBytes, m.playerBefore, kMaxPlayerFileSize}};
    for (const auto& file : files) {
        if (!pathExists(file.path)) continue;  // recorded as missing
        // A file larger than any league's is no league's: its state is
        // recorded (hashed as it streams by) but no copy is kept.
        if (fileSize(file.path).value_or(0) > file.ceiling) {
            IoResult state = currentFileState(file.path, file.state);
            if (!state) {
                why = IoResult::failure(nativePath(file.path) +
                                        " could not be read for the history: " + state.error);
                return std::nullopt;
            }
            continue;
        }
        IoResult read = readRegularFile(file.path, file.ceiling, file.bytes);
        if (!read) {
            why = IoResult::failure(nativePath(file.path) +
                                    " could not be read for the history: " + read.error);
            return std::nullopt;
        }
        file.state.present = true;
        file.state.size = file.bytes.size();
        file.state.sha256 = sha256Hex(file.bytes);
        if (file.state.sha256.empty()) {
            why = IoResult::failure(nativePath(file.path) +
                                    " could not be hashed for the history: " + sha256FailureText());
            return std::nullopt;
        }
    }

    std::string partial;
    for (int attempt = 0; attempt < 100; ++attempt) {
        m.id = newGenerationId();
        partial = history + m.id + kPartialSuffix;
        if (makeNewFolder(partial) && !pathExists(history + m.id)) break;
        partial.clear();
    }
    if (partial.empty()) {
        why = IoResult::failure("no new folder could be made in the history folder " + nativePath(history));
        return std::nullopt;
    }
    // The manifest goes in first, so that what a killed run leaves can be
    // told apart by league when the history is pruned.
    const std::string inPartial = withTrailingSeparator(partial);
    const std::string text = formatManifest(m);
    IoResult written = replaceFile(inPartial + kManifestFileName, std::string_view(text));
    if (written && hasCopy(m.leagueBefore, kMaxLeagueFileSize))
        written = replaceFile(inPartial + kLeagueCopyName, leagueBytes);
    if (written && hasCopy(m.playerBefore, kMaxPlayerFileSize))
        written = replaceFile(inPartial + kPlayerCopyName, playerBytes);
    if (written) written = renameFile(partial, history + m.id);
    if (!written) {
        removeFolder(partial);
        why = IoResult::failure("the run could not be kept in the history folder " + nativePath(history) +
                                ": " + written.error);
        return std::nullopt;
    }
    generation.folder = withTrailingSeparator(history + m.id);
    why = IoResult::success();
    return generation;
}

CampFileRecord* campRecord(Generation& generation, const std::string& name) {
    for (CampFileRecord& record : generation.manifest.campFiles)
        if (record.name == name) return &record;
    return nullptr;
}

IoResult keepCampFile(Generation& generation, const std::string& name, const Bytes& bytes) {
    if (campRecord(generation, name)) return IoResult::success();
    if (!isPlainFileName(name) ||
        generation.manifest.campFiles.size() >= static_cast<std::size_t>(kMaxCampRecords))
        return IoResult::failure("the camp file " + shownValue(name) + " cannot be kept in the history");
    // One new folder inside the generation, never the generation itself again.
    const std::string copies = generation.folder + kCampCopiesFolderName;
    IoResult result = folderExists(copies) ? IoResult::success() : makeNewFolder(copies);
    std::string used;
    // The folder is flushed once, before a deletion or when the run ends.
    if (result) result = writeNewFile(generation.campCopy(name), bytes, used, false);
    if (result && used != generation.campCopy(name)) {
        removeFolderEntry(used);
        result = IoResult::failure("its name is taken in " + nativePath(generation.folder));
    }
    if (!result)
        return IoResult::failure("the camp file " + name +
                                 " could not be kept in the history: " + result.error);
    CampFileRecord record;
    record.name = name;
    record.state.present = true;
    record.state.size = bytes.size();
    record.state.sha256 = sha256Hex(bytes);
    generation.manifest.campFiles.push_back(std::move(record));
    return result;
}

std::vector<CampFileCopy> deletedCampFiles(const Generation& generation, std::vector<std::string>& problems) {
    std::vector<CampFileCopy> copies;
    for (const CampFileRecord& record : generation.manifest.campFiles) {
        if (record.use != CampFileUse::Deleted) continue;
        CampFileCopy copy{record.name, {}};
        const std::string path = generation.campCopy(record.name);
        IoResult read = isSymbolicLink(path)
                            ? IoResult::failure("it is a symbolic link, which the history never follows")
                            : readRegularFile(path, kMaxKeptCampFileSize, copy.bytes);
        if (read && (copy.bytes.size() != record.state.size || sha256Hex(copy.bytes) != record.state.sha256))
            read = IoResult::failure("it does not match its recorded SHA-256");
        if (!read) {
            problems.push_back("the copy of " + record.name +
                               " in the history cannot be used: " + read.error);
            continue;
        }
        copies.push_back(std::move(copy));
    }
    return copies;
}

namespace {
// The camp files' copies are on the disk by name: each file was flushed as
// it was written, their folder once here.
IoResult flushCampCopies(const Generation& generation) {
    if (generation.manifest.campFiles.empty()) return IoResult::success();
    return flushFolderEntries(generation.folder + kCampCopiesFolderName);
}
}  // namespace

IoResult recordCampFiles(const Generation& generation) {
    IoResult result = flushCampCopies(generation);
    if (result)
        result =
            replaceFile(generation.manifestFile(), std::string_view(formatManifest(generation.manifest)));
    return result;
}

IoResult currentFileStates(const RunManifest& manifest, FilesNow& now) {
    IoResult state = currentFileState(manifest.leaguePath, now.league);
    if (state) state = currentFileState(manifest.playerPath, now.player);
    return state;
}

IoResult finishGeneration(Generation& generation, RunOutcome outcome, int playersChanged,
                          const std::string& changeReportCsv, const FilesNow* now) {
    RunManifest m = generation.manifest;
    m.outcome = outcome == RunOutcome::Running ? RunOutcome::Stopped : outcome;
    m.ended = utcTimeNow();
    if (m.ended < m.started) m.ended = m.started;  // the clock went back during the run
    m.playersChanged = std::max(0, playersChanged);
    FilesNow read;
    if (!now) {
        IoResult state = currentFileStates(m, read);
        if (!state) return state;
        now = &read;
    }
    m.leagueAfter = now->league;
    m.playerAfter = now->player;
    if (!changeReportCsv.empty()) {
        IoResult report = replaceFile(generation.changeReport(), std::string_view(changeReportCsv));
        if (!report) return report;
    }
    if (IoResult copies = flushCampCopies(generation); !copies) return copies;
    const std::string text = formatManifest(m);
    IoResult written = replaceFile(generation.manifestFile(), std::string_view(text));
    if (written) generation.manifest = m;
    return written;
}

IoResult dropGeneration(const Generation& generation) { return dropFolder(generation.folder); }

IoResult closeGeneration(Generation& generation, bool stopped, int playersChanged,
                         const std::string& changeReportCsv) {
    // Read and hashed once: both for whether the command changed anything
    // and for the record of how it left them.
    FilesNow now;
    const bool read = currentFileStates(generation.manifest, now).ok;
    const RunManifest& m = generation.manifest;
    // A run that deleted a camp file changed something all the same.
    const bool deletedAny = std::any_of(m.campFiles.begin(), m.campFiles.end(), [](const CampFileRecord& r) {
        return r.use == CampFileUse::Deleted;
    });
    if (stopped && read && !deletedAny && now.league == m.leagueBefore && now.player == m.playerBefore)
        return dropGeneration(generation);
    return finishGeneration(generation, stopped ? RunOutcome::Stopped : RunOutcome::Finished, playersChanged,
                            changeReportCsv, read ? &now : nullptr);
}

namespace {

// Whether `earlier` began before `later` by the league's count of runs, and
// by id (the clock) only where a count is not recorded.
bool countedBefore(const Generation& earlier, const Generation& later) {
    const RunManifest& a = earlier.manifest;
    const RunManifest& b = later.manifest;
    if (a.sequence != b.sequence) return a.sequence < b.sequence;
    return a.id < b.id;
}

// One league's generations, newest first, by what happened rather than by
// the clock (a clock set back must not make the newest run the oldest). The
// newest is the run whose recorded "after" the files show now; before it
// comes the run whose "after" is its "before", and so on down the chain.
// Runs outside the chain (where the files were changed between runs, or a
// run was killed) keep their place by the league's count of runs.
void orderByWhatHappened(std::vector<Generation>& generations, FileStatesNow& now) {
    std::sort(generations.begin(), generations.end(),
              [](const Generation& a, const Generation& b) { return countedBefore(b, a); });
    if (generations.empty()) return;
    auto finished = [](const Generation& g) { return g.manifest.outcome != RunOutcome::Running; };
    std::vector<bool> inChain(generations.size(), false);
    std::vector<std::size_t> chain;
    for (std::size_t i = 0; i < generations.size() && chain.empty(); ++i)
        if (now.showAfter(generations[i].manifest)) chain.push_back(i);
    if (chain.empty()) return;  // the files are as no run left them: the count alone
    inChain[chain.front()] = true;
    for (bool found = true; found;) {
        found = false;
        const RunManifest& last = generations[chain.back()].manifest;
        for (std::size_t i = 0; i < generations.size(); ++i) {
            const RunManifest& m = generations[i].manifest;
            if (inChain[i] || !finished(generations[i]) || m.leagueAfter != last.leagueBefore ||
                m.playerAfter != last.playerBefore)
                continue;
            chain.push_back(i);
            inChain[i] = true;
            found = true;
            break;
        }
    }
    // Each run outside the chain goes just before the first run of the chain
    // it was counted after.
    std::vector<Generation> ordered;
    std::vector<bool> placed = inChain;
    for (std::size_t link : chain) {
        for (std::size_t i = 0; i < generations.size(); ++i)
            if (!placed[i] && countedBefore(generations[link], generations[i])) {
                ordered.push_back(generations[i]);
                placed[i] = true;
            }
        ordered.push_back(generations[link]);
    }
    for (std::size_t i = 0; i < generations.size(); ++i)
        if (!placed[i]) ordered.push_back(generations[i]);
    generations = std::move(ordered);
}

// A generation the history folder's listing has just named: its folder is
// not looked up again.
std::optional<Generation> readListedGeneration(const std::string& programFolder, const std::string& id,
                                               std::string& error) {
    Generation generation;
    generation.folder = withTrailingSeparator(historyFolder(programFolder) + id);
    std::string why;
    if (!readManifestFile(generation.folder, generation.manifest, why)) {
        error = damagedText(id, why);
        return std::nullopt;
    }
    if (generation.manifest.id != id) {
        error = damagedText(id, "its manifest names another run (" + generation.manifest.id + ")");
        return std::nullopt;
    }
    return generation;
}

}  // namespace

std::optional<Generation> readGeneration(const std::string& programFolder, const std::string& id,
                                         std::string& error) {
    if (!isGenerationId(id)) {
        error = "\"" + id + "\" is not a run id.";
        return std::nullopt;
    }
    if (const std::string linked = historyLinkProblem(programFolder); !linked.empty()) {
        error = "The run " + id + " cannot be used: " + linked + ".";
        return std::nullopt;
    }
    if (isSymbolicLink(historyFolder(programFolder) + id)) {
        error = linkedGenerationText(id);
        return std::nullopt;
    }
    if (!folderExists(withTrailingSeparator(historyFolder(programFolder) + id))) {
        error = "The history holds no run " + id + ".";
        return std::nullopt;
    }
    return readListedGeneration(programFolder, id, error);
}

namespace {

// The generations of one league, in no particular order.
HistoryListing leagueGenerations(const std::string& programFolder, const std::string& leaguePath) {
    HistoryListing listing;
    if (const std::string linked = historyLinkProblem(programFolder); !linked.empty()) {
        listing.damaged.push_back("The run history cannot be used: " + linked + ".");
        return listing;
    }
    const std::string league = resolvedPath(leaguePath);
    std::vector<std::string> links;
    const std::vector<std::string> names = subfolderNames(historyFolder(programFolder), &links);
    for (const std::string& name : links)
        if (isGenerationId(name)) listing.damaged.push_back(linkedGenerationText(name));
    for (const std::string& name : names) {
        if (!isGenerationId(name)) continue;  // partial or dropped leftovers
        std::string error;
        auto generation = readListedGeneration(programFolder, name, error);
        if (!generation) {
            listing.damaged.push_back(error);
            continue;
        }
        if (samePath(generation->manifest.leaguePath, league))
            listing.generations.push_back(std::move(*generation));
    }
    return listing;
}

}  // namespace

HistoryListing leagueGenerationsInAnyOrder(const std::string& programFolder, const std::string& leaguePath) {
    return leagueGenerations(programFolder, leaguePath);
}

HistoryListing listGenerations(const std::string& programFolder, const std::string& leaguePath) {
    FileStatesNow now;
    return listGenerations(programFolder, leaguePath, now);
}

HistoryListing listGenerations(const std::string& programFolder, const std::string& leaguePath,
                               FileStatesNow& now) {
    HistoryListing listing = leagueGenerations(programFolder, leaguePath);
    orderByWhatHappened(listing.generations, now);
    return listing;
}

bool historyHasLeagueNamed(const std::string& programFolder, const std::string& leagueFileName) {
    if (!historyLinkProblem(programFolder).empty()) return false;
    for (const std::string& name : subfolderNames(historyFolder(programFolder))) {
        if (!isGenerationId(name)) continue;
        std::string error;
        auto generation = readListedGeneration(programFolder, name, error);
        if (!generation) continue;
        if (equalNoCase(leagueFileNameOf(generation->manifest.leaguePath), leagueFileName)) return true;
    }
    return false;
}

IoResult pruneHistory(const std::string& programFolder, const std::string& leaguePath, int keep) {
    const std::string history = historyFolder(programFolder);
    if (const std::string linked = historyLinkProblem(programFolder); !linked.empty())
        return IoResult::failure(linked);
    const std::string league = resolvedPath(leaguePath);
    IoResult result;
    // Leftovers of killed runs: a drop that did not finish, and generations
    // of this league that were never completed (this league's runs hold its
    // lock, so none of them is still being made).
    for (const std::string& name : subfolderNames(history)) {
        const std::string folder = withTrailingSeparator(history + name);
        if (endsWith(name, kDroppedSuffix)) {
            removeFolder(folder);
        } else if (endsWith(name, kPartialSuffix)) {
            RunManifest manifest;
            std::string error;
            if (readManifestFile(folder, manifest, error) && samePath(manifest.leaguePath, league))
                removeFolder(folder);
        }
    }
    if (keep <= 0) return result;
    // Put in order (which reads the league's files) only when some must go.
    HistoryListing listing = leagueGenerations(programFolder, leaguePath);
    if (listing.generations.size() <= static_cast<std::size_t>(keep)) return result;
    FileStatesNow now;
    orderByWhatHappened(listing.generations, now);
    for (std::size_t i = static_cast<std::size_t>(keep); i < listing.generations.size(); ++i) {
        IoResult dropped = dropGeneration(listing.generations[i]);
        if (!dropped && result) result = dropped;
    }
    return result;
}

IoResult verifyGeneration(const Generation& generation) {
    const struct {
        std::string path;
        const FileState& recorded;
        const char* what;
        std::uint64_t ceiling;
    } copies[] = {
        {generation.leagueCopy(), generation.manifest.leagueBefore, "league file", kMaxLeagueFileSize},
        {generation.playerCopy(), generation.manifest.playerBefore, "player file", kMaxPlayerFileSize}};
    for (const auto& copy : copies) {
        if (!hasCopy(copy.recorded, copy.ceiling)) continue;
        if (isSymbolicLink(copy.path))
            return IoResult::failure("its copy of the " + std::string(copy.what) + " " +
                                     nativePath(copy.path) +
                                     " is a symbolic link, which the history never follows");
        FileState now;
        IoResult state = currentFileState(copy.path, now);
        if (!state)
            return IoResult::failure("its copy of the " + std::string(copy.what) + " " +
                                     nativePath(copy.path) + " could not be read: " + state.error);
        if (!now.present)
            return IoResult::failure("its copy of the " + std::string(copy.what) + " " +
                                     nativePath(copy.path) + " is missing");
        if (now != copy.recorded)
            return IoResult::failure("its copy of the " + std::string(copy.what) + " " +
                                     nativePath(copy.path) + " does not match its recorded SHA-256");
    }
    return IoResult::success();
}

}  // namespace tarvik
