#include "history/history_restore.h"

#include "league/league_loader.h"
#include "league/league_paths.h"
#include "league/league_replace.h"
#include "league/paths.h"
#include "league/player_reader.h"
#include "league/report.h"
#include "league/resolved_path.h"
#include "league/sha256.h"

namespace tarvik {

namespace {

HistoryRestorePlan refuse(HistoryRestorePlan outcome, HistoryRestoreStatus status, std::string reason) {
    outcome.status = status;
    outcome.reason = std::move(reason);
    return outcome;
}

// Whether both files are there and load as a league: only then is there work
// in them that a restore could lose.
bool filesLoad(const std::string& leaguePath, const std::string& playerPath) {
    LeagueFiles files;
    // Read as loading reads them: a file larger than any league's does not load.
    if (!readRegularFile(leaguePath, kMaxLeagueFileSize, files.leagueFile) ||
        !readRegularFile(playerPath, kMaxPlayerFileSize, files.playerFile))
        return false;
    RecordingReport quiet;
    return parseLeague(leaguePath, files, quiet).league != nullptr;
}

// Why a file named by a symbolic link that points nowhere is not written:
// writing it would make a file wherever the link once pointed.
std::string danglingLinkProblem(const std::string& path) {
    if (!isSymbolicLink(path) || pathExists(path)) return "";
    return nativePath(path) + " is a symbolic link to " + nativePath(resolvedPath(path)) +
           ", which does not exist; put the file back or remove the link, then restore again";
}

std::string runLabel(const Generation& generation) {
    const RunManifest& m = generation.manifest;
    return "the run " + m.id + " (" + shownValue(m.command) + ", started " + m.started + ")";
}

}  // namespace

HistoryRestorePlan planHistoryRestore(const HistoryRestoreRequest& request) {
    HistoryRestorePlan outcome;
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
    if (!hasCopy(m.leagueBefore, kMaxLeagueFileSize) || !hasCopy(m.playerBefore, kMaxPlayerFileSize))
        return refuse(
            outcome, HistoryRestoreStatus::Refused,
            "The run " + m.id + " cannot be restored: the " +
                (hasCopy(m.leagueBefore, kMaxLeagueFileSize) ? "player file" : "league file") +
                " was larger than any file of its kind before it, so the history holds no copy of it.");

    // A warning does not end the plan: it is what a Yes must be given for.
    const bool foreign = !samePath(m.leaguePath, league);
    if (foreign)
        outcome.reason = "The run " + m.id + " was made on the league " +
                         shownValue(nativePath(m.leaguePath)) + ", not on " + nativePath(league) +
                         "; its files belong to that league.";

    // The files written are the league file as the user names it and the
    // player file beside it, each resolved once here; the manifest's paths
    // only said whether the run was of this league. A missing player file is
    // made beside the league file under the league's name.
    const std::string leagueTarget = league;
    const std::string player = request.playerPath.empty()
                                   ? leagueBaseOf(request.leaguePath) + kPlayerFileExtension
                                   : request.playerPath;
    for (const std::string& named : {request.leaguePath, player})
        if (const std::string dangling = danglingLinkProblem(named); !dangling.empty())
            return refuse(outcome, HistoryRestoreStatus::Refused, kRestoreFailedText + dangling + ".");
    const std::string playerTarget = resolvedPath(player);
    outcome.leagueTarget = leagueTarget;
    outcome.playerTarget = playerTarget;
    outcome.currentFilesDamaged = !filesLoad(leagueTarget, playerTarget);

    // Intact files that are not as the chosen run left them hold later work.
    if (!foreign && !outcome.currentFilesDamaged) {
        FileState leagueNow, playerNow;
        IoResult state = currentFileState(leagueTarget, leagueNow);
        if (state) state = currentFileState(playerTarget, playerNow);
        if (!state)
            return refuse(outcome, HistoryRestoreStatus::Refused,
                          "The league cannot be restored: " + state.error);
        // Later runs are those listed before it: the history's order is what
        // happened, not the clock's.
        std::vector<const Generation*> later;
        for (const Generation& g : listing.generations) {
            if (g.manifest.id == m.id) break;
            later.push_back(&g);
        }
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
        if (!outcome.since.empty()) outcome.reason = outcome.since + " Restoring it would lose that work.";
    }

    Bytes copies[2];
    IoResult read = readRegularFile(chosen.leagueCopy(), kMaxLeagueFileSize, copies[0]);
    if (read) read = readRegularFile(chosen.playerCopy(), kMaxPlayerFileSize, copies[1]);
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

    outcome.leagueCopy = std::move(copies[0]);
    outcome.playerCopy = std::move(copies[1]);
    outcome.campFiles = deletedCampFiles(chosen, outcome.campProblems);
    outcome.status = outcome.reason.empty() ? HistoryRestoreStatus::Ready : HistoryRestoreStatus::NeedsForce;
    return outcome;
}

IoResult applyHistoryRestore(const HistoryRestorePlan& plan, LeagueLock* lock) {
    if (plan.status == HistoryRestoreStatus::Refused) return IoResult::failure(plan.reason);
    return replaceLeagueFiles(plan.leagueTarget, plan.playerTarget, plan.leagueCopy, plan.playerCopy, lock);
}

}  // namespace tarvik
