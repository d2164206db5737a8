#include "camps/restore.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "camps/camp_run.h"
#include "camps/run_lock.h"
#include "history/history_restore.h"
#include "history/run_history.h"
#include "league/file_io.h"
#include "league/league_loader.h"
#include "league/paths.h"
#include "league/ratings_writer.h"
#include "league/resolved_path.h"

namespace tarvik {

namespace {

std::string modifiedTime(const std::string& path) {
    std::error_code ec;
    const auto fileTime = std::filesystem::last_write_time(std::filesystem::u8path(path), ec);
    if (ec) return "an unknown time";
    const auto systemTime = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        fileTime - std::filesystem::file_time_type::clock::now() + std::chrono::system_clock::now());
    const std::time_t t = std::chrono::system_clock::to_time_t(systemTime);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// Whether a backup is as long as the file it would replace. A file that is
// gone has no length to compare.
bool sameLength(const Bytes& backup, const std::string& target) {
    const auto size = fileSize(target);
    return !size || *size == backup.size();
}

// Says why the league cannot be restored, in an "Error" box and in the result.
RestoreResult refuse(Report& report, const std::string& text) {
    report.message(kErrorTitle, text);
    return {RestoreResult::Refused, text};
}

}  // namespace

RestoreResult restoreFromBackups(Session& session, Report& report) {
    if (!session.league) return refuse(report, kNoLeagueToRestoreText);
    const League& league = *session.league;
    const std::string leagueBackup = leagueBackupPath(league, session.programFolder);
    const std::string playerBackup = playerBackupPath(league, session.programFolder);
    for (const std::string& backup : {leagueBackup, playerBackup}) {
        if (!fileExists(backup)) {
            return refuse(report, "The league cannot be restored: the backup " + nativePath(backup) +
                                      " does not exist. Backups are made when a camp runs.");
        }
    }
    // A run killed while it made the backups leaves the copies it was writing
    // beside them (each is written as NAME + kNewFileSuffix first): one backup
    // may then be of this run and the other of an earlier one.
    for (const std::string& backup : {leagueBackup, playerBackup}) {
        const std::string partial = backup + kNewFileSuffix;
        if (fileExists(partial)) {
            return refuse(report,
                          "The league cannot be restored: a run was stopped while it made the backups (" +
                              nativePath(partial) +
                              " is left), before it changed the league, so the backups may not belong "
                              "together.");
        }
    }
    // The backups must load as a league of the same kind as this one.
    LeagueFiles files;
    IoResult read = readFile(leagueBackup, files.leagueFile);
    if (read) read = readFile(playerBackup, files.playerFile);
    if (!read) {
        return refuse(report, "The league cannot be restored: the backups could not be read: " + read.error);
    }
    RecordingReport quiet;
    const LoadResult check = parseLeague(league.leaguePath, files, quiet);
    const bool sameLeague = check.league && check.league->leagueVersion == league.leagueVersion &&
                            check.league->teamCount == league.teamCount &&
                            check.league->leagueName == league.leagueName;
    // A run writes in place, so the backups of this league are exactly as long
    // as its files (a shorter player file would lose players' records).
    if (!sameLeague || !sameLength(files.leagueFile, league.leaguePath) ||
        !sameLength(files.playerFile, league.playerFilePath)) {
        return refuse(report, "The league cannot be restored: the backups " + nativePath(leagueBackup) +
                                  " and " + nativePath(playerBackup) + " do not belong to this league.");
    }

    const std::string details = nativePath(leagueBackup) + " (made " + modifiedTime(leagueBackup) + ")\n" +
                                nativePath(playerBackup) + " (made " + modifiedTime(playerBackup) + ")\n" +
                                "They replace " + nativePath(league.leaguePath) + " and " +
                                nativePath(league.playerFilePath) + ".";
    const std::string name = trimRight(league.leagueName);
    if (session.options.preview) {
        report.message(kRestoreTitle,
                       "These backups would restore " + name + ":\n" + details + "\n" + kPreviewOnlyText);
        return RestoreResult::Previewed;
    }
    const std::string question = "Restore " + name + " from its backups?\n" + details;
    if (!report.ask(kRestoreTitle, question)) return RestoreResult::Declined;

    // Kept in the history first, so that this restore can be undone too.
    IoResult why;
    std::optional<Generation> generation = beginGeneration(session.programFolder, league.leaguePath,
                                                           league.playerFilePath, kRestoreCommand, "", why);
    if (!generation) return refuse(report, kRestoreFailedText + why.error);
    // Both new files are written beside their targets before either is renamed over.
    // The new league file is locked before it takes the league's place.
    IoResult staged =
        replaceFiles({{league.leaguePath, files.leagueFile}, {league.playerFilePath, files.playerFile}},
                     nullptr, [&](const std::vector<std::string>& temps) {
                         return session.lock ? session.lock->alsoCover(temps.front()) : IoResult::success();
                     });
    if (!staged) {
        dropGeneration(*generation);
        return refuse(report, kRestoreFailedText + staged.error);
    }
    finishGeneration(*generation, RunOutcome::Finished, 0, "");
    pruneHistory(session.programFolder, league.leaguePath, session.keepRuns);
    report.addLine("League restored from " + nativePath(leagueBackup) + " and " + nativePath(playerBackup));
    session.reloadLeague(report);
    report.message(kFinishedTitle, "  The league has been restored from its backups.");
    return RestoreResult::Restored;
}

namespace {

// The player file of a league that may not load: the one beside it (in any
// case), else where the chosen run found it, else the usual name.
std::string playerFileOf(const Session& session, const std::string& leaguePath, const Generation* chosen) {
    if (session.league && samePath(resolvedPath(session.league->leaguePath), resolvedPath(leaguePath)))
        return session.league->playerFilePath;
    const std::string base =
        leaguePath.size() >= 4 ? leaguePath.substr(0, leaguePath.size() - 4) : leaguePath;
    const FoundFile found = findAnyCase(base + ".pyr");
    if (found.found()) return found.path;
    if (chosen && samePath(chosen->manifest.leaguePath, resolvedPath(leaguePath)))
        return chosen->manifest.playerPath;
    return base + ".pyr";
}

std::string runDescription(const RunManifest& m) {
    return "the run " + m.id + " (" + m.command + ", started " + m.started + ", " +
           runOutcomeName(m.outcome) + ", " + std::to_string(m.playersChanged) + " players changed)";
}

}  // namespace

RestoreResult restoreLeague(Session& session, Report& report, const RestoreRequest& request) {
    const std::string leaguePath = !request.leaguePath.empty() ? request.leaguePath
                                   : session.league            ? session.league->leaguePath
                                                               : "";
    if (leaguePath.empty()) return refuse(report, kNoLeagueToRestoreText);
    const bool preview = session.options.preview;
    if (preview) report.addLine(kPreviewStartText);

    // Held until the last byte is on the disk: no run may change the files
    // between the checks and the restore. A restore writes from the history,
    // not from the loaded league, so files changed since it was loaded are
    // what the checks below judge, not a reason to refuse.
    RunLock lock(session);
    const IoResult locked = lock.take(leaguePath, preview, false);
    if (!locked) return refuse(report, locked.error);

    // Backups made before there was a history; once any league of this name
    // has a run in it, a backup pair may be another copy's and is never taken.
    std::string fileName = lastComponent(leaguePath);
    if (fileName.size() >= 4) fileName.resize(fileName.size() - 4);
    if (!historyHasLeagueNamed(session.programFolder, fileName)) {
        if (!session.league || !samePath(resolvedPath(session.league->leaguePath), resolvedPath(leaguePath)))
            return refuse(report, "The league cannot be restored: the history holds no run of " +
                                      nativePath(leaguePath) + ".");
        return restoreFromBackups(session, report);
    }

    HistoryRestoreRequest check;
    check.leaguePath = leaguePath;
    check.programFolder = session.programFolder;
    check.runId = request.runId;
    check.force = request.force;
    check.dryRun = true;
    check.playerPath = playerFileOf(session, leaguePath, nullptr);
    HistoryRestoreOutcome checked = restoreFromHistory(check);
    if (checked.generation) {
        const std::string player = playerFileOf(session, leaguePath, &*checked.generation);
        if (player != check.playerPath) {
            check.playerPath = player;
            checked = restoreFromHistory(check);
        }
    }
    if (checked.status == HistoryRestoreStatus::Refused) return refuse(report, checked.reason);

    bool asked = false;
    if (checked.status == HistoryRestoreStatus::NeedsForce) {
        // Nothing is asked in a preview; tarvik-cli answers with --force beforehand.
        if (preview || !request.askWarnings) return refuse(report, checked.reason);
        if (!report.ask(kRestoreTitle, checked.reason + "\nRestore it all the same?"))
            return {RestoreResult::Declined, checked.reason};
        asked = true;
        check.force = true;
        checked = restoreFromHistory(check);
        if (checked.status != HistoryRestoreStatus::Checked) return refuse(report, checked.reason);
    }
    const RunManifest chosen = checked.generation->manifest;
    const std::string details = "It puts back " + nativePath(resolvedPath(leaguePath)) + " and " +
                                nativePath(resolvedPath(check.playerPath)) + " as they were before " +
                                runDescription(chosen) + ".";
    if (preview) {
        report.message(kRestoreTitle, details + "\n" + kPreviewOnlyText);
        return RestoreResult::Previewed;
    }
    if (!asked && !report.ask(kRestoreTitle, "Restore the league?\n" + details))
        return RestoreResult::Declined;

    std::optional<Generation> generation;
    HistoryRestoreRequest restore = check;
    restore.dryRun = false;
    restore.lock = session.lock ? &*session.lock : nullptr;
    restore.runId = chosen.id;
    restore.beforeWrite = [&](const Generation&) {
        IoResult begun;
        generation = beginGeneration(session.programFolder, leaguePath, check.playerPath, kRestoreCommand,
                                     "--run " + chosen.id + (check.force ? " --force" : ""), begun);
        return begun;
    };
    const HistoryRestoreOutcome done = restoreFromHistory(restore);
    if (done.status != HistoryRestoreStatus::Restored) {
        // A restore that changed nothing leaves nothing to undo.
        if (generation) {
            FileState leagueNow, playerNow;
            const RunManifest& m = generation->manifest;
            if (currentFileState(m.leaguePath, leagueNow) && currentFileState(m.playerPath, playerNow) &&
                leagueNow == m.leagueBefore && playerNow == m.playerBefore)
                dropGeneration(*generation);
            else
                finishGeneration(*generation, RunOutcome::Stopped, 0, "");
        }
        return refuse(report, done.reason);
    }
    IoResult kept = finishGeneration(*generation, RunOutcome::Finished, chosen.playersChanged, "");
    if (kept) kept = pruneHistory(session.programFolder, leaguePath, session.keepRuns);
    if (!kept) report.addLine("Could not record the restore in the history: " + kept.error);
    report.addLine("League restored as it was before the run " + chosen.id);
    if (session.league && samePath(resolvedPath(session.league->leaguePath), resolvedPath(leaguePath)))
        session.reloadLeague(report);
    report.message(kFinishedTitle,
                   "  The league has been restored as it was before the run " + chosen.id + ".");
    return RestoreResult::Restored;
}

}  // namespace tarvik
