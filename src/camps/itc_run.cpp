#include "camps/itc_run.h"

#include "campfiles/camp_file_names.h"
#include "campfiles/convert_old.h"
#include "campfiles/itc_camp_file.h"
#include "camps/camp_run.h"
#include "camps/computer_training.h"
#include "league/file_io.h"

namespace tarvik {

namespace {

// The percentage check of one team's file: one line per offending value of a
// listed player, each raising the processed-team count.
void verifycampnumbers(CampRun& run, const ItcCampFile& file, int team) {
    if (!run.session().options.verify) return;
    for (const ItcEntry& entry : file.entries) {
        if (entry.playerId == 0) continue;
        for (int pct : entry.pct) {
            if (withinLimits(pct, run.session())) continue;
            run.report().addLine(kInvalidNumbersText + run.teamName(team));
            run.rejectValue();
        }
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

enum class FileOutcome { TakenUp, Unreadable, StopRun };

// One matching file of the training pass, judged by the bytes read from it.
FileOutcome trainFromFile(CampRun& run, const std::string& name) {
    const int team = run.teamOfFile(name);
    if (team == 0) return FileOutcome::TakenUp;
    const std::optional<Bytes> bytes = run.readCampFile(name);
    if (!bytes) {
        run.markHandled(team);  // the team sent a file: the computer does not train it
        return FileOutcome::Unreadable;
    }
    if (bytes->size() != kItcFileSize && bytes->size() != kItcLegacyFileSize) return FileOutcome::TakenUp;
    run.markHandled(team);

    // A 1268-byte file is left only when its conversion failed: read it as the
    // conversion would have, so a current file followed by stale bytes is not
    // taken for the older layout.
    ItcCampFile file;
    decodeItcCampFile(bytes->size() == kItcLegacyFileSize ? convertedItcBytes(*bytes) : *bytes, false, file);
    run.clearRejection();
    verifycampnumbers(run, file, team);
    if (run.rejected()) return FileOutcome::TakenUp;
    run.countTeam();
    run.report().addLine(kSuccessfulRunText + run.teamName(team));
    return applyFile(run, file, team) ? FileOutcome::TakenUp : FileOutcome::StopRun;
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
            IoResult converted = ConvertOld(run.dataPath(name), session.programFolder);
            if (!converted) report.addLine("Could not convert " + name + ": " + converted.error);
        }
    };
    auto trainFromFiles = [&] {
        for (const std::string& name : run.campFiles(kItcLetter)) {
            const FileOutcome outcome = trainFromFile(run, name);
            if (outcome == FileOutcome::StopRun) return false;
            // Every matching file goes, applied, rejected or skipped; one that could not be read stays.
            if (outcome == FileOutcome::TakenUp && session.options.deleteFiles && !run.preview()) {
                IoResult removed = removeFile(run.dataPath(name));
                if (!removed) report.addLine("Could not delete " + name + ": " + removed.error);
            }
        }
        return true;
    };
    const RunResult result = run.perform(kItcSkeleton, convertOldFiles, trainFromFiles);
    if (result == RunResult::Stopped) return result;

    const std::string& name = session.league->leagueName;
    report.addLine(run.rejected() ? "Individual Training Camp was not run"
                                  : "Individual Training Camp finished");
    if (!run.processedAny())
        run.finishMessage("  Tarvik found no Individual Training Camp data files for the " + name);
    else if (run.rejected())
        run.finishMessage("  Individual Training Camp was not run on " + name);
    else
        run.finishMessage("  Individual Training Camp has been run on " + name);
    report.setStatus(session.currentLeagueStatus());
    return result;
}

}  // namespace tarvik
