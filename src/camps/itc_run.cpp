#include "camps/itc_run.h"

#include "campfiles/camp_file_names.h"
#include "campfiles/convert_old.h"
#include "camps/camp_run.h"
#include "camps/computer_training.h"
#include "league/file_io.h"

namespace tarvik {

namespace {

// The percentage check of one team's file: one line per offending value of a
// listed player, each raising the processed-team count.
void checkCampPercentages(CampRun& run, const CampFileVerdict& file) {
    for (std::size_t i = 0; i < file.offences.size(); ++i) {
        run.report().addLine(kInvalidNumbersText + run.teamName(file.team));
        run.rejectValue();
    }
}

// The slot of the team holding this player (the highest slot should several).
PlayerRecord* findPlayer(League& league, int team, std::int32_t playerId) {
    for (int s = kSlots; s >= 1; --s)
        if (league.player(team, s).playerId == playerId) return &league.player(team, s);
    return nullptr;
}

// Trains the listed players of one accepted file; false when the run must stop.
bool applyFile(CampRun& run, const ItcCampFile& file, int team) {
    for (const ItcEntry& entry : file.entries) {
        if (entry.playerId == 0) continue;
        PlayerRecord* player = findPlayer(run.league(), team, entry.playerId);
        if (!player) continue;  // no longer on the team
        CampPercentages pct;
        for (int r = 0; r < kRatings; ++r) pct[r] = entry.pct[r];
        if (!run.writePlayer(*player, team, trainedRatings(*player, pct, ZeroRule::Reduce))) return false;
    }
    return true;
}

// Applied: its players were trained; TakenUp: rejected or skipped.
enum class FileOutcome { Applied, TakenUp, Unreadable, StopRun };

// One matching file of the training pass, judged by the bytes read from it.
FileOutcome trainFromFile(CampRun& run, const std::string& name) {
    const CampFileVerdict file = run.judge(CampKind::Itc, name);
    if (file.marksHandled) run.markHandled(file.team);
    switch (file.verdict) {
        case CampVerdict::Unreadable:
            return FileOutcome::Unreadable;
        case CampVerdict::Ready:
        case CampVerdict::Rejected:
            break;
        default:
            return FileOutcome::TakenUp;
    }
    run.clearRejection();
    checkCampPercentages(run, file);
    if (run.rejected()) return FileOutcome::TakenUp;
    run.countTeam();
    run.report().addLine(kSuccessfulRunText + run.teamName(file.team));
    return applyFile(run, file.itc, file.team) ? FileOutcome::Applied : FileOutcome::StopRun;
}

const RunSkeleton kItcSkeleton{
    kItcCommand,
    {OpeningStep::MakeBackups, OpeningStep::StartLine, OpeningStep::StartStatus,
     // Without its folder the run would find no file and could only computer
     // train every team: a mistyped folder must not do that.
     OpeningStep::RequireDataFolder,
     // Files still in the older layout are converted before anything is trained.
     OpeningStep::Prepare, OpeningStep::CreateHandledFlags, OpeningStep::OpenPlayerFile},
    "Starting Individual Training Camp",
    "Running Individual Training Camp",
    true,
};

}  // namespace

RunResult runItc(Session& session, Report& report) {
    CampRun run(session, report, kItcRunName);
    // (A preview converts nothing: the training pass reads such files as converted.)
    auto convertOldFiles = [&] {
        if (run.preview()) return;
        for (const std::string& name : run.campFiles(kItcLetter)) {
            // The owner's file as he sent it is what the undo puts back.
            if (fileSize(run.dataPath(name)) != kItcLegacyFileSize) continue;  // nothing to convert
            if (const std::string why = run.keepAsItIs(name); !why.empty()) {
                report.addLine("Could not convert " + name + ": " + why);
                continue;
            }
            IoResult converted = convertOldLayout(run.dataPath(name), session.programFolder);
            if (!converted) report.addLine("Could not convert " + name + ": " + converted.error);
        }
    };
    auto trainFromFiles = [&] {
        for (const std::string& name : run.campFiles(kItcLetter)) {
            const FileOutcome outcome = trainFromFile(run, name);
            if (outcome == FileOutcome::StopRun) return false;
            // Every matching file goes, applied, rejected or skipped; one that could not be read stays.
            const bool applied = outcome == FileOutcome::Applied;
            if (applied) run.applied(name);
            if (outcome != FileOutcome::Unreadable && session.options.deleteFiles && !run.preview()) {
                // Only once the history holds it, so that restoring the run puts it back.
                std::string why;
                IoResult removed = run.keepForDeleting(name, why) ? removeFolderEntry(run.dataPath(name))
                                                                  : IoResult::failure(why);
                if (!removed) {
                    run.notDeleted(name, applied);
                    run.undeleted(name, removed.error, applied);
                }
            }
        }
        return true;
    };
    const RunResult result = run.perform(kItcSkeleton, convertOldFiles, trainFromFiles);
    if (result == RunResult::Stopped) return result;

    const std::string& name = session.league->leagueName;
    const bool notRun = run.rejected() || run.failedForUnread();
    report.addLine(notRun ? "Individual Training Camp was not run" : "Individual Training Camp finished");
    if (!run.processedAny() && !run.failedForUnread())
        run.finishMessage("  Tarvik found no Individual Training Camp data files for the " + name);
    else if (notRun)
        run.finishMessage("  Individual Training Camp was not run on " + name);
    else
        run.finishMessage("  Individual Training Camp has been run on " + name);
    report.setStatus(session.currentLeagueStatus());
    return result;
}

}  // namespace tarvik
