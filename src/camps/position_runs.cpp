/*
 * Runs the Positional Training Camp and the FA mini-camp through CampRun::perform, each with its
 * own skeleton. A PTC run takes each team's file from the data folder and trains that team's
 * occupied players by the row of their position code; teams not marked handled may then be trained
 * by the computer. The FA run takes the league's one FA file and trains the free-agent pool the
 * same way. Closing lines follow only when the run was not stopped.
 */
#include "camps/position_runs.h"

#include "campfiles/camp_file_names.h"
#include "campfiles/position_camp_file.h"
#include "camps/camp_run.h"
#include "camps/computer_training.h"
#include "league/file_io.h"

namespace tarvik {

namespace {

CampPercentages rowOf(const PositionCampFile& file, int positionCode) {
    CampPercentages pct{};
    for (int r = 0; r < kRatings; ++r) pct[r] = file.rows[positionCode][r];
    return pct;
}

// The check of all 120 values: each offending value sets the rejection flag
// and raises the count; only the first adds `line`.
void checkRows(CampRun& run, const CampFileVerdict& file, const std::string& line) {
    for (std::size_t i = 0; i < file.offences.size(); ++i) {
        // Only the first offending value of a check that starts with the flag clear adds the line.
        if (!run.rejected()) run.report().addLine(line);
        run.rejectValue();
    }
}

// One PTC file; false when the run must stop.
bool ptcFromFile(CampRun& run, const std::string& name) {
    const CampFileVerdict file = run.judge(CampKind::Ptc, name);
    if (file.marksHandled) run.markHandled(file.team);
    // An unreadable file clears the flag, so an earlier file's rejection does not carry over to
    // it; a skipped file leaves the flag as it was.
    if (file.verdict == CampVerdict::Unreadable) run.clearRejection();
    if (file.verdict != CampVerdict::Ready && file.verdict != CampVerdict::Rejected) return true;
    const int team = file.team;
    run.clearRejection();
    checkRows(run, file, kInvalidNumbersText + run.teamName(team));
    // A rejected file trains nobody, and the pass goes on to the next file.
    if (run.rejected()) return true;
    run.countTeam();
    run.applied(name);
    run.report().addLine(kSuccessfulRunText + run.teamName(team));
    League& league = run.league();
    for (int s = 1; s <= kSlots; ++s) {
        PlayerRecord& player = league.player(team, s);
        // A position code outside the table has no row, so that player is left as he is.
        if (!player.occupied() || player.positionCode >= kPositions) continue;
        const Ratings trained =
            trainedRatings(player, rowOf(file.rows, player.positionCode), ZeroRule::Reduce);
        if (!run.writePlayer(player, team, trained)) return false;
    }
    return true;
}

// Unlike the ITC skeleton, there is no preparation step, and the player file is opened before the
// handled flags are made.
const RunSkeleton kPtcSkeleton{
    kPtcCommand,
    {OpeningStep::MakeBackups, OpeningStep::StartLine, OpeningStep::StartStatus,
     // Without its folder the run would find no file and, with computer
     // training allowed, train every team by computer.
     OpeningStep::RequireDataFolder, OpeningStep::OpenPlayerFile, OpeningStep::CreateHandledFlags},
    "Starting Positional Training Camp",
    "Running Positional Training Camp",
    true,
};

// The FA run says its start before it makes the backups.
RunSkeleton faSkeleton(const std::string& leagueName) {
    // There are no handled flags and computer training is off, so the FA run never trains by
    // computer.
    return {kFaCommand,
            {OpeningStep::StartStatus, OpeningStep::StartLine, OpeningStep::MakeBackups,
             // A missing folder is said as such, not as a missing FA file.
             OpeningStep::RequireDataFolder, OpeningStep::OpenPlayerFile},
            "Running FA Mini-Camp on " + leagueName,
            "Running FA Mini-Camp on " + leagueName,
            false};
}

}  // namespace

RunResult runPtc(Session& session, Report& report) {
    CampRun run(session, report, kPtcRunName);
    const RunResult result = run.perform(kPtcSkeleton, nullptr, [&] {
        for (const std::string& name : run.campFiles(kPtcLetter))
            if (!ptcFromFile(run, name)) return false;
        return true;
    });
    // A stopped run has shown its Error box and adds no closing lines.
    if (result == RunResult::Stopped) return result;

    const std::string& leagueName = session.league->leagueName;
    report.setStatus(session.currentLeagueStatus());
    // rejected() holds only the last checked file's outcome, so a rejection earlier in the pass
    // does not by itself make the run count as not run.
    const bool notRun = run.rejected() || run.failedForUnread();
    report.addLine(notRun ? "Positional Training Camp was not run"
                          : "Finished running Positional Training Camp");
    if (run.processedAny() && !run.preview()) session.options.deleteFiles = true;
    // processedAny also counts rejected values and computer-trained teams, so the no-files message
    // appears only when none of these happened.
    if (run.processedAny() || notRun) {
        run.finishMessage((notRun ? "  Positional Training Camp was not run on "
                                  : "  Positional Training Camp has been run on ") +
                          leagueName);
    } else {
        run.finishMessage("  Tarvik found no Positional Training Camp data files for the " + leagueName);
    }
    return result;
}

RunResult runFa(Session& session, Report& report) {
    CampRun run(session, report, kFaRunName);
    const std::string& leagueName = session.league->leagueName;
    const RunResult result = run.perform(faSkeleton(leagueName), nullptr, [&] {
        // The name is built from the league file's name. Without such a file nothing is counted,
        // and the closing message says none was found.
        const std::optional<std::string> name = run.campFile(faCampFileName(session.league->leagueFileName));
        if (!name) return true;
        const CampFileVerdict file = run.judge(CampKind::Fa, *name);
        if (file.verdict != CampVerdict::Ready && file.verdict != CampVerdict::Rejected) return true;
        checkRows(run, file, "Invalid min/max numbers for FA mini-camp");
        if (run.rejected()) return true;
        run.countTeam();
        run.applied(*name);
        report.addLine("Successful FA mini-camp run for " + leagueName);
        // With faZero off, a 0% rating keeps its value instead of losing 12.
        const ZeroRule zero = session.options.faZero ? ZeroRule::Reduce : ZeroRule::Keep;
        for (PlayerRecord& player : run.league().faPool) {
            if (!player.occupied() || player.positionCode >= kPositions) continue;
            // Team 0 marks the player as a free agent for writePlayer.
            if (!run.writePlayer(player, 0,
                                 trainedRatings(player, rowOf(file.rows, player.positionCode), zero)))
                return false;
        }
        return true;
    });
    if (result == RunResult::Stopped) return result;

    report.setStatus(session.currentLeagueStatus());
    const bool notRun = run.rejected() || run.failedForUnread();
    report.addLine((notRun ? "FA mini-camp was not run on " : "Finished running FA mini-camp on ") +
                   leagueName);
    if (!run.processedAny() && !notRun)
        run.finishMessage("Tarvik found no FA mini-camp data file for the " + leagueName);
    else
        run.finishMessage((notRun ? "  FA mini-camp was not run on " : "  FA mini-camp has been run on ") +
                          leagueName);
    return result;
}

}  // namespace tarvik
