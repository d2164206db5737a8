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

// Checks all 120 values against the limits. Each offending value sets the
// rejection flag and raises the count; only the first adds `line`.
void checkRows(CampRun& run, const PositionCampFile& file, const std::string& line) {
    if (!run.session().options.verify) return;
    for (const Ratings& row : file.rows) {
        for (int pct : row) {
            if (withinLimits(pct, run.session())) continue;
            if (!run.rejected) run.report().addLine(line);
            run.rejected = true;
            ++run.processed;
        }
    }
}

// Reads a 128-byte camp file's rows; false (with a line) when it cannot be read.
bool readRows(CampRun& run, const std::string& name, PositionCampFile& file) {
    return run.readCampFile(name, [&](const Bytes& bytes) { return decodePositionCampFile(bytes, file); });
}

bool isPositionCampFile(const std::string& path) {
    const auto size = fileSize(path);
    return size && *size == kPositionCampFileSize;
}

// One PTC file; false when the run must stop.
bool ptcFromFile(CampRun& run, const std::string& name) {
    const int team = run.teamOfFile(name);
    if (team == 0 || !isPositionCampFile(run.dataPath(name))) return true;
    run.markHandled(team);
    PositionCampFile file;
    run.rejected = false;
    if (!readRows(run, name, file)) return true;
    checkRows(run, file, kInvalidNumbersText + run.teamName(team));
    if (run.rejected) return true;
    ++run.processed;
    run.report().addLine(kSuccessfulRunText + run.teamName(team));
    League& league = run.league();
    for (int s = 1; s <= kSlots; ++s) {
        PlayerRecord& player = league.player(team, s);
        if (!player.occupied() || player.positionCode >= kPositions) continue;
        const Ratings trained = trainedRatings(player, rowOf(file, player.positionCode), ZeroRule::Reduce);
        if (!run.writePlayer(player, team, trained)) return false;
    }
    return true;
}

}  // namespace

RunResult runPtc(Session& session, Report& report) {
    CampRun run(session, report, "Positional Training Camp");
    if (!run.makeBackups()) return RunResult::Stopped;
    report.addLine("Starting Positional Training Camp");
    report.setStatus("Running Positional Training Camp");
    // Without its folder the run would find no file and, with computer
    // training allowed, train every team by computer.
    if (!run.requireDataFolder()) return RunResult::Stopped;
    if (!run.openPlayerFile()) return RunResult::Stopped;
    if (session.options.computer) run.createHandledFlags();

    for (const std::string& name : run.campFiles(kPtcLetter))
        if (!ptcFromFile(run, name)) return RunResult::Stopped;
    if (session.options.computer) {
        docomptrain(run);
        if (run.stopped()) return RunResult::Stopped;
    }
    run.closeFiles();

    const std::string& leagueName = session.league->leagueName;
    report.setStatus(session.currentLeagueStatus());
    report.addLine(run.rejected ? "Positional Training Camp was not run" : "Finished running Positional Training Camp");
    if (run.processed != 0) {
        if (!run.preview()) session.options.deleteFiles = true;
        run.finishMessage((run.rejected ? "  Positional Training Camp was not run on "
                                                     : "  Positional Training Camp has been run on ") +
                                           leagueName);
    } else {
        run.finishMessage("  Tarvik found no Positional Training Camp data files for the " + leagueName);
    }
    return RunResult::Finished;
}

RunResult runFa(Session& session, Report& report) {
    CampRun run(session, report, "FA Mini-Camp");
    const std::string& leagueName = session.league->leagueName;
    report.setStatus("Running FA Mini-Camp on " + leagueName);
    report.addLine("Running FA Mini-Camp on " + leagueName);
    if (!run.makeBackups()) return RunResult::Stopped;
    // A missing folder is said as such, not as a missing FA file.
    if (!run.requireDataFolder()) return RunResult::Stopped;
    if (!run.openPlayerFile()) return RunResult::Stopped;

    const std::optional<std::string> name =
        findFileNoCase(session.dataFolder, faCampFileName(session.league->leagueFileName));
    PositionCampFile file;
    if (name && isPositionCampFile(run.dataPath(*name)) && readRows(run, *name, file)) {
        checkRows(run, file, "Invalid min/max numbers for FA mini-camp");
        if (!run.rejected) {
            ++run.processed;
            report.addLine("Successful FA mini-camp run for " + leagueName);
            const ZeroRule zero = session.options.faZero ? ZeroRule::Reduce : ZeroRule::Keep;
            for (PlayerRecord& player : run.league().faPool) {
                if (!player.occupied() || player.positionCode >= kPositions) continue;
                if (!run.writePlayer(player, 0, trainedRatings(player, rowOf(file, player.positionCode), zero)))
                    return RunResult::Stopped;
            }
        }
    }
    run.closeFiles();

    report.setStatus(session.currentLeagueStatus());
    report.addLine((run.rejected ? "FA mini-camp was not run on " : "Finished running FA mini-camp on ") + leagueName);
    if (run.processed == 0)
        run.finishMessage("Tarvik found no FA mini-camp data file for the " + leagueName);
    else
        run.finishMessage(
                       (run.rejected ? "  FA mini-camp was not run on " : "  FA mini-camp has been run on ") + leagueName);
    return RunResult::Finished;
}

}  // namespace tarvik
