#include "history/run_history.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "league/league_paths.h"
#include "league/paths.h"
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
    m.outcome = RunOutcome::Running;

    // Read both files before anything is written, so the copies and their
    // hashes are of one moment.
    Bytes leagueBytes, playerBytes;
    const struct {
        const std::string& path;
        Bytes& bytes;
        FileState& state;
    } files[] = {{m.leaguePath, leagueBytes, m.leagueBefore}, {m.playerPath, playerBytes, m.playerBefore}};
    for (const auto& file : files) {
        if (!pathExists(file.path)) continue;  // recorded as missing
        IoResult read = readFile(file.path, file.bytes);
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
    if (written && m.leagueBefore.present) written = replaceFile(inPartial + kLeagueCopyName, leagueBytes);
    if (written && m.playerBefore.present) written = replaceFile(inPartial + kPlayerCopyName, playerBytes);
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
    if (stopped && read && now.league == m.leagueBefore && now.player == m.playerBefore)
        return dropGeneration(generation);
    return finishGeneration(generation, stopped ? RunOutcome::Stopped : RunOutcome::Finished, playersChanged,
                            changeReportCsv, read ? &now : nullptr);
}

namespace {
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

HistoryListing listGenerations(const std::string& programFolder, const std::string& leaguePath) {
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
    std::reverse(listing.generations.begin(), listing.generations.end());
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
    const HistoryListing listing = listGenerations(programFolder, leaguePath);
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
    } copies[] = {{generation.leagueCopy(), generation.manifest.leagueBefore, "league file"},
                  {generation.playerCopy(), generation.manifest.playerBefore, "player file"}};
    for (const auto& copy : copies) {
        if (!copy.recorded.present) continue;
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
