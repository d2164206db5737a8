#include "history/history_restore.h"

#include "league/league_loader.h"
#include "league/paths.h"
#include "league/report.h"
#include "league/resolved_path.h"
#include "league/sha256.h"

namespace tarvik {

namespace {

HistoryRestoreOutcome refuse(HistoryRestoreOutcome outcome, HistoryRestoreStatus status, std::string reason) {
    outcome.status = status;
    outcome.reason = std::move(reason);
    return outcome;
}

// Whether both files are there and load as a league: only then is there work
// in them that a restore could lose.
bool filesLoad(const std::string& leaguePath, const std::string& playerPath) {
    LeagueFiles files;
    if (!readFile(leaguePath, files.leagueFile) || !readFile(playerPath, files.playerFile)) return false;
    RecordingReport quiet;
    return parseLeague(leaguePath, files, quiet).league != nullptr;
}

std::string runLabel(const Generation& generation) {
    const RunManifest& m = generation.manifest;
    return "the run " + m.id + " (" + m.command + ", started " + m.started + ")";
}

}  // namespace

HistoryRestoreOutcome restoreFromHistory(const HistoryRestoreRequest& request) {
    HistoryRestoreOutcome outcome;
    const std::string league = resolvedPath(request.leaguePath);
    const HistoryListing listing = listGenerations(request.programFolder, request.leaguePath);

    if (request.runId.empty()) {
        if (listing.generations.empty())
            return refuse(outcome, HistoryRestoreStatus::Refused,
                          "The history holds no run of the league " + nativePath(league) + ".");
        outcome.generation = listing.generations.front();
    } else {
        std::string error;
        outcome.generation = readGeneration(request.programFolder, request.runId, error);
        if (!outcome.generation) return refuse(outcome, HistoryRestoreStatus::Refused, error);
    }
    const Generation& chosen = *outcome.generation;
    const RunManifest& m = chosen.manifest;

    // Copies that are not what was recorded are never put back: they are not
    // the files as they were, whatever they are.
    IoResult intact = verifyGeneration(chosen);
    if (!intact)
        return refuse(outcome, HistoryRestoreStatus::Refused,
                      "The run " + m.id + " cannot be restored: " + intact.error + ".");
    if (!m.leagueBefore.present || !m.playerBefore.present)
        return refuse(outcome, HistoryRestoreStatus::Refused,
                      "The run " + m.id + " cannot be restored: the " +
                          (m.leagueBefore.present ? "player file" : "league file") +
                          " was missing before it, so the history holds no copy of it.");

    const bool foreign = !samePath(m.leaguePath, league);
    if (foreign && !request.force)
        return refuse(outcome, HistoryRestoreStatus::NeedsForce,
                      "The run " + m.id + " was made on the league " + nativePath(m.leaguePath) +
                          ", not on " + nativePath(league) + "; its files belong to that league.");

    const std::string leagueTarget = league;
    const std::string playerTarget = resolvedPath(request.playerPath);
    outcome.currentFilesDamaged = !filesLoad(leagueTarget, playerTarget);

    // Intact files that are not as the chosen run left them hold later work.
    if (!foreign && !outcome.currentFilesDamaged) {
        FileState leagueNow, playerNow;
        IoResult state = currentFileState(leagueTarget, leagueNow);
        if (state) state = currentFileState(playerTarget, playerNow);
        if (!state)
            return refuse(outcome, HistoryRestoreStatus::Refused,
                          "The league cannot be restored: " + state.error);
        std::vector<const Generation*> later;
        for (const Generation& g : listing.generations)
            if (g.manifest.id > m.id) later.push_back(&g);
        const bool asLeft = m.outcome == RunOutcome::Running ||  // killed: what it left is not known
                            (leagueNow == m.leagueAfter && playerNow == m.playerAfter);
        if (!later.empty()) {
            outcome.since =
                "Since " + runLabel(chosen) + ", the league was changed by " + runLabel(*later.back());
            if (later.size() > 1)
                outcome.since += " and " + std::to_string(later.size() - 1) + " later run(s)";
            outcome.since += ".";
        } else if (!asLeft) {
            outcome.since =
                "Since " + runLabel(chosen) + ", the league's files were changed outside the program.";
        }
        if (!outcome.since.empty() && !request.force)
            return refuse(outcome, HistoryRestoreStatus::NeedsForce,
                          outcome.since + " Restoring it would lose that work.");
    }

    Bytes copies[2];
    IoResult read = readFile(chosen.leagueCopy(), copies[0]);
    if (read) read = readFile(chosen.playerCopy(), copies[1]);
    if (read) {
        const std::string hashes[2] = {sha256Hex(copies[0]), sha256Hex(copies[1])};
        if (hashes[0].empty() || hashes[1].empty())
            read = IoResult::failure("its copies could not be hashed: " + sha256FailureText());
        else if (hashes[0] != m.leagueBefore.sha256 || hashes[1] != m.playerBefore.sha256)
            read = IoResult::failure("its copies changed while they were read");
    }
    if (!read)
        return refuse(outcome, HistoryRestoreStatus::Refused,
                      "The run " + m.id + " cannot be restored: " + read.error + ".");

    if (request.dryRun) {
        outcome.status = HistoryRestoreStatus::Checked;
        return outcome;
    }
    if (request.beforeWrite) {
        IoResult ready = request.beforeWrite(chosen);
        if (!ready) return refuse(outcome, HistoryRestoreStatus::Refused, kRestoreFailedText + ready.error);
    }
    // Each new file is written beside the file it replaces, keeping that
    // file's mode, and renamed over only once both are written; the new
    // league file is locked first, so whoever finds it there finds it locked.
    IoResult written =
        replaceFiles({{leagueTarget, std::move(copies[0])}, {playerTarget, std::move(copies[1])}}, nullptr,
                     [&](const std::vector<std::string>& temps) {
                         return request.lock ? request.lock->alsoCover(temps.front()) : IoResult::success();
                     });
    if (!written) return refuse(outcome, HistoryRestoreStatus::Refused, kRestoreFailedText + written.error);
    outcome.status = HistoryRestoreStatus::Restored;
    return outcome;
}

}  // namespace tarvik
