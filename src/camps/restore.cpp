#include "camps/restore.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "camps/camp_run.h"
#include "league/file_io.h"
#include "league/league_loader.h"
#include "league/paths.h"
#include "league/ratings_writer.h"

namespace tarvik {

namespace {

constexpr const char* kRestoreTitle = "Restore League";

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

RestoreResult restoreLeague(Session& session, Report& report) {
    if (!session.league) return refuse(report, "The league cannot be restored: no league is open.");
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

    // Both new files are written beside their targets before either is renamed over.
    IoResult staged =
        replaceFiles({{league.leaguePath, files.leagueFile}, {league.playerFilePath, files.playerFile}});
    if (!staged) {
        return refuse(report, "The league could not be restored: " + staged.error);
    }
    report.addLine("League restored from " + nativePath(leagueBackup) + " and " + nativePath(playerBackup));
    session.reloadLeague(report);
    report.message(kFinishedTitle, "  The league has been restored from its backups.");
    return RestoreResult::Restored;
}

}  // namespace tarvik
