#include "camps/restore.h"

#include <ctime>

#include "camps/camp_run.h"
#include "camps/run_lock.h"
#include "camps/write_guard.h"
#include "history/run_commands.h"
#include "history/run_history.h"
#include "history/run_option_names.h"
#include "history/run_time.h"
#include "league/file_io.h"
#include "league/league_format.h"
#include "league/league_loader.h"
#include "league/league_paths.h"
#include "league/league_replace.h"
#include "league/paths.h"
#include "league/player_file_compare.h"
#include "league/player_reader.h"
#include "league/ratings_writer.h"
#include "league/resolved_path.h"

namespace tarvik {

namespace {

// When a file was last written, in local time, for the commissioner.
std::string modifiedTime(const std::string& path) {
    const std::optional<std::int64_t> seconds = lastWriteTime(path);
    if (!seconds) return "an unknown time";
    const std::tm local = localTimeOf(static_cast<std::time_t>(*seconds));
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

// A restore that had to be forced says so in its options.
std::string forcedOption() { return std::string(" ") + runOptionSpelling(RunOption::Force).flag; }

RestorePlanResult refused(std::string text) { return {std::nullopt, std::move(text)}; }

// Says why the league cannot be restored, in an "Error" box and in the result.
RestoreResult refuse(Report& report, const std::string& text) {
    report.message(kErrorTitle, text);
    return {RestoreResult::Refused, text};
}

// The league file a restore is for: the one named, else the loaded one ("" for none).
std::string leagueToRestore(const Session& session, const RestoreRequest& request) {
    if (!request.leaguePath.empty()) return request.leaguePath;
    return session.league ? session.league->leaguePath : std::string();
}

bool isLoaded(const Session& session, const std::string& leaguePath) {
    return session.league && samePath(resolvedPath(session.league->leaguePath), resolvedPath(leaguePath));
}

std::string runDescription(const RunManifest& m) {
    return "the run " + m.id + " (" + shownValue(m.command) + ", started " + m.started + ", " +
           runOutcomeName(m.outcome) + ", " + std::to_string(m.playersChanged) + " players changed)";
}

RestorePlanResult planFromBackups(const Session& session, const std::string& leaguePath) {
    if (!isLoaded(session, leaguePath))
        return refused("The league cannot be restored: the history holds no run of " +
                       nativePath(leaguePath) + ".");
    const League& league = *session.league;
    RestorePlan plan;
    plan.source = RestoreSource::Backups;
    plan.leaguePath = leaguePath;
    plan.leagueBackup = leagueBackupPath(league, session.programFolder);
    plan.playerBackup = playerBackupPath(league, session.programFolder);
    plan.leagueTarget = league.leaguePath;
    plan.playerTarget = league.playerFilePath;
    for (const std::string& backup : {plan.leagueBackup, plan.playerBackup}) {
        if (!fileExists(backup))
            return refused("The league cannot be restored: the backup " + nativePath(backup) +
                           " does not exist. Backups are made when a camp runs.");
    }
    // A run killed while it made the backups leaves the copies it was writing
    // beside them (each is written as a new file first): one backup may then
    // be of this run and the other of an earlier one. The next run's backups
    // clear them.
    for (const std::string& backup : {plan.leagueBackup, plan.playerBackup}) {
        const std::vector<std::string> left = leftoverNewFiles(backup);
        if (!left.empty()) {
            const std::string& partial = left.front();
            return refused(
                "The league cannot be restored: a run was stopped while it made the backups (" +
                nativePath(partial) +
                " is left), before it changed the league, so the backups may not belong together.");
        }
    }
    // The backups must load as a league of the same kind as this one.
    LeagueFiles files;
    IoResult read = readFile(plan.leagueBackup, files.leagueFile);
    if (read) read = readFile(plan.playerBackup, files.playerFile);
    if (!read) return refused("The league cannot be restored: the backups could not be read: " + read.error);
    RecordingReport quiet;
    const LoadResult check = parseLeague(league.leaguePath, files, quiet);
    const bool sameLeague = check.league && check.league->leagueVersion == league.leagueVersion &&
                            check.league->teamCount == league.teamCount &&
                            check.league->leagueName == league.leagueName;
    // A run writes in place, so the backups of this league are exactly as long
    // as its files (a shorter player file would lose players' records).
    if (!sameLeague || !sameLength(files.leagueFile, league.leaguePath) ||
        !sameLength(files.playerFile, league.playerFilePath))
        return refused("The league cannot be restored: the backups " + nativePath(plan.leagueBackup) +
                       " and " + nativePath(plan.playerBackup) + " do not belong to this league.");

    const std::string details =
        nativePath(plan.leagueBackup) + " (made " + modifiedTime(plan.leagueBackup) + ")\n" +
        nativePath(plan.playerBackup) + " (made " + modifiedTime(plan.playerBackup) + ")\n" +
        "They replace " + nativePath(league.leaguePath) + " and " + nativePath(league.playerFilePath) + ".";
    const std::string name = trimRight(league.leagueName);
    plan.previewText = "These backups would restore " + name + ":\n" + details + "\n" + kPreviewOnlyText;
    plan.question = "Restore " + name + " from its backups?\n" + details;
    plan.statement = "Restoring " + name + " from its backups:\n" + details;
    plan.leagueBackupBytes = std::move(files.leagueFile);
    plan.playerBackupBytes = std::move(files.playerFile);
    return {std::move(plan), ""};
}

std::vector<std::string> campNames(const std::vector<CampFileCopy>& files) {
    std::vector<std::string> names;
    for (const CampFileCopy& file : files) names.push_back(file.name);
    return names;
}

// Puts back into the data folder the camp files the restored run deleted,
// only where no file of that name is there now; one line per file says what
// became of it, and the text for the closing box names those put back.
std::string putBackCampFiles(const Session& session, Report& report, const HistoryRestorePlan& plan) {
    for (const std::string& problem : plan.campProblems)
        report.addLine("Could not put back a camp file: " + problem);
    if (plan.campFiles.empty()) return "";
    const std::string& folder = session.dataFolder;
    std::vector<std::string> back;
    for (const CampFileCopy& file : plan.campFiles) {
        const std::string path = folder + file.name;
        IoResult written = IoResult::success();
        if (folder.empty() || !folderExists(folder))
            written = IoResult::failure("the data folder " + nativePath(folder) + " does not exist");
        else if (const FoundFile there = findAnyCase(path); there.found() || !there.error.empty())
            written = IoResult::failure(there.found() ? "a file of that name is there now, and stays"
                                                      : there.error);
        else if (const std::string refused = campFileWriteProblem(session, path); !refused.empty())
            written = IoResult::failure(refused);
        else
            written = writeDataFile(path, file.bytes, LongerFile::Cut);
        if (written) {
            back.push_back(file.name);
            report.addLine("Put back " + nativePath(path));
        } else {
            report.addLine("Did not put back " + file.name + ": " + written.error);
        }
    }
    if (back.empty()) return "";
    return "\n  Put back in the data folder " + nativePath(folder) +
           ", as the run found them: " + joinedNames(back) + ".";
}

// The player records a restore changes: the player file as it is now (a
// missing or unreadable one has none) against the one it puts back, in
// records of the league file it puts back (else of the one there now).
int recordsChangedBy(const RestorePlan& plan) {
    const bool fromHistory = plan.source == RestoreSource::History;
    const Bytes& leagueBack = fromHistory ? plan.history.leagueCopy : plan.leagueBackupBytes;
    const Bytes& playersBack = fromHistory ? plan.history.playerCopy : plan.playerBackupBytes;
    Bytes playersNow;
    if (!readRegularFileHead(plan.playerTarget, kMaxPlayerFileSize, playersNow)) playersNow.clear();
    const LeagueVersion* format = leagueVersionOf(leagueBack);
    if (!format) {
        Bytes leagueNow;
        if (readRegularFileHead(plan.leagueTarget, kMaxLeagueFileSize, leagueNow))
            format = leagueVersionOf(leagueNow);
    }
    const int recordSize = format ? format->playerRecordSize : kLeagueVersions.back().playerRecordSize;
    return differingPlayerRecords(playersNow, playersBack, recordSize);
}

RestorePlanResult planFromHistory(const Session& session, const RestoreRequest& request,
                                  const std::string& leaguePath) {
    HistoryRestoreRequest check;
    check.leaguePath = leaguePath;
    check.programFolder = session.programFolder;
    check.runId = request.runId;
    // The player file beside the league (in any case); without one, the plan
    // takes the one the chosen run found.
    if (isLoaded(session, leaguePath)) {
        check.playerPath = session.league->playerFilePath;
    } else {
        const FoundFile beside = findSideFiles(leaguePath).player;
        if (beside.found()) check.playerPath = beside.path;
    }
    RestorePlan plan;
    plan.source = RestoreSource::History;
    plan.leaguePath = leaguePath;
    plan.history = planHistoryRestore(check);
    if (plan.history.status == HistoryRestoreStatus::Refused) return refused(plan.history.reason);
    if (plan.history.status == HistoryRestoreStatus::NeedsForce) plan.warning = plan.history.reason;
    const RunManifest& chosen = plan.history.generation->manifest;
    std::string details = "It puts back " + nativePath(plan.history.leagueTarget) + " and " +
                          nativePath(plan.history.playerTarget) + " as they were before " +
                          runDescription(chosen) + ".";
    if (!plan.history.campFiles.empty())
        details += "\nAnd the camp files the run deleted, where no file of that name is there now: " +
                   joinedNames(campNames(plan.history.campFiles)) + ".";
    plan.previewText = details + "\n" + kPreviewOnlyText;
    plan.question = "Restore the league?\n" + details;
    plan.statement = "Restoring the league. " + details;
    plan.leagueTarget = plan.history.leagueTarget;
    plan.playerTarget = plan.history.playerTarget;
    plan.historyOptions = std::string(runOptionSpelling(RunOption::Run).flag) + " " + chosen.id;
    if (request.force) plan.historyOptions += forcedOption();
    return {std::move(plan), ""};
}

}  // namespace

bool restoresFromBackups(const Session& session, const std::string& leaguePath) {
    return !historyHasLeagueNamed(session.programFolder, leagueFileNameOf(leaguePath));
}

RestorePlanResult planRestore(const Session& session, const RestoreRequest& request) {
    const std::string leaguePath = leagueToRestore(session, request);
    if (leaguePath.empty()) return refused(kNoLeagueToRestoreText);
    return restoresFromBackups(session, leaguePath) ? planFromBackups(session, leaguePath)
                                                    : planFromHistory(session, request, leaguePath);
}

RestoreResult applyRestore(Session& session, Report& report, const RestorePlan& plan) {
    session.historyProblem.clear();
    const bool fromHistory = plan.source == RestoreSource::History;
    IoResult why;
    std::optional<Generation> generation = beginGeneration(
        session.programFolder, plan.leaguePath, fromHistory ? plan.history.playerTarget : plan.playerTarget,
        kRestoreCommand, plan.historyOptions, why);
    if (!generation) return refuse(report, kRestoreFailedText + why.error);
    // Counted before the files are replaced, from the bytes that replace them.
    const int changed = recordsChangedBy(plan);
    LeagueLock* lock = session.lock ? &*session.lock : nullptr;
    const IoResult written = fromHistory
                                 ? applyHistoryRestore(plan.history, lock)
                                 : replaceLeagueFiles(plan.leagueTarget, plan.playerTarget,
                                                      plan.leagueBackupBytes, plan.playerBackupBytes, lock);
    IoResult kept = closeGeneration(*generation, !written, changed, "");
    if (!written) return refuse(report, kRestoreFailedText + written.error);
    if (kept) kept = pruneHistory(session.programFolder, plan.leaguePath, session.keepRuns);
    if (!kept) keptOnlyInPart(session, report, "Could not record the restore in the history: " + kept.error);
    const std::string runId = fromHistory ? plan.history.generation->manifest.id : "";
    report.addLine(fromHistory ? "League restored as it was before the run " + runId
                               : "League restored from " + nativePath(plan.leagueBackup) + " and " +
                                     nativePath(plan.playerBackup));
    const std::string campsBack = fromHistory ? putBackCampFiles(session, report, plan.history) : "";
    if (isLoaded(session, plan.leaguePath)) session.reloadLeague(report);
    report.message(kFinishedTitle, fromHistory ? "  The league has been restored as it was before the run " +
                                                     runId + "." + campsBack
                                               : "  The league has been restored from its backups.");
    return RestoreResult::Restored;
}

RestoreResult restoreLeague(Session& session, Report& report, const RestoreRequest& request) {
    const std::string leaguePath = leagueToRestore(session, request);
    if (leaguePath.empty()) return refuse(report, kNoLeagueToRestoreText);
    const bool preview = session.options.preview;
    if (preview) report.addLine(kPreviewStartText);

    // Held until the last byte is on the disk: no run may change the files
    // between the plan and the restore. A restore writes from the history or
    // the backups, not from the loaded league, so files changed since it was
    // loaded are what the plan judges, not a reason to refuse.
    RunLock lock(session);
    const IoResult locked = lock.take(leaguePath, preview, false);
    if (!locked) return refuse(report, locked.error);

    RestoreRequest asked = request;
    asked.leaguePath = leaguePath;
    const RestorePlanResult planned = planRestore(session, asked);
    if (!planned.plan) return refuse(report, planned.refusal);
    RestorePlan plan = *planned.plan;

    bool answered = false;
    if (!plan.warning.empty() && !request.force) {
        // Nothing is asked in a preview; tarvik-cli answers with --force beforehand.
        if (preview || !request.askWarnings) return refuse(report, plan.warning);
        if (!report.ask(kRestoreTitle, plan.warning + "\nRestore it all the same?"))
            return {RestoreResult::Declined, plan.warning};
        answered = true;
        if (plan.source == RestoreSource::History) plan.historyOptions += forcedOption();
    }
    if (preview) {
        report.message(kRestoreTitle, plan.previewText);
        return RestoreResult::Previewed;
    }
    if (!answered && !request.askPlan) {
        report.message(kRestoreTitle, plan.statement);
    } else if (!answered && !report.ask(kRestoreTitle, plan.question)) {
        return RestoreResult::Declined;
    }
    return applyRestore(session, report, plan);
}

}  // namespace tarvik
