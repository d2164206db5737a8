// Which runs the league's files still carry, decided from the files as they
// are now, and the camp files those runs applied: the check marks a file
// sent again (or left behind) with the run that applied its exact bytes.
#include "history/applied_camp_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "camps/camp_check.h"
#include "camps/camp_fixture.h"
#include "camps/position_camp_bytes.h"
#include "camps/position_runs.h"
#include "camps/restore.h"
#include "history/run_commands.h"
#include "history/run_time.h"
#include "history/runs_in_effect.h"
#include "league/league_writer.h"
#include "support/fixtures.h"

namespace tarvik::campstest {
namespace {

// A league whose runs only change one byte of the player file, recorded in
// its history as runs and restores record themselves.
struct EffectLeague {
    test::TempDir root;
    std::string program = root.subdir("program");
    std::string leaguePath = root.subdir("league") + "Metro.lge";
    std::string playerPath = root.path() + "league/Metro.pyr";
    std::map<std::string, std::string> ids;  // step name -> generation id

    EffectLeague() {
        LeagueSpec blueprint = test::smallLeague();
        test::addRostered(blueprint, 1, 1, test::makePlayer(100, 0, 80, 40));
        const WrittenLeague files = buildLeague(blueprint);
        putFile(leaguePath, files.leagueFile);
        putFile(playerPath, files.playerFile);
    }

    Generation begin(const std::string& command, const std::string& options) {
        IoResult why;
        auto generation = beginGeneration(program, leaguePath, playerPath, command, options, why);
        if (!generation) throw std::runtime_error(why.error);
        return *generation;
    }
    void finish(Generation& generation, const std::string& name) {
        if (!finishGeneration(generation, RunOutcome::Finished, 1, ""))
            throw std::runtime_error("not finished");
        ids[name] = generation.manifest.id;
    }
    // A camp run that changes the player file by `change` (0: changes nothing).
    void run(const std::string& name, int change = 1) {
        Generation generation = begin(kPtcCommand, "");
        Bytes players = fileBytes(playerPath);
        players[players.size() / 2] = static_cast<std::uint8_t>(players[players.size() / 2] + change);
        writeFromStart(playerPath, players);
        finish(generation, name);
    }
    // A restore to before the run or restore called `undone`.
    void restore(const std::string& name, const std::string& undone) {
        std::string error;
        const auto target = readGeneration(program, ids.at(undone), error);
        if (!target) throw std::runtime_error(error);
        Generation generation = begin(kRestoreCommand, "--run " + target->manifest.id);
        writeFromStart(playerPath, fileBytes(target->playerCopy()));
        writeFromStart(leaguePath, fileBytes(target->leagueCopy()));
        finish(generation, name);
    }
    // The names of the runs in effect, oldest first.
    std::string inEffect() {
        FileStatesNow now;
        const HistoryListing listing = listGenerations(program, leaguePath, now);
        const std::vector<bool> flags = runsInEffect(listing.generations, now);
        std::string names;
        for (std::size_t i = listing.generations.size(); i-- > 0;)
            if (flags[i])
                for (const auto& [name, id] : ids)
                    if (id == listing.generations[i].manifest.id) names += (names.empty() ? "" : " ") + name;
        return names;
    }
};

TEST(RunsInEffect, AreDecidedFromTheFilesAsTheyAreNow) {
    struct Case {
        const char* what;
        std::vector<std::string> steps;  // "run X", "noop X", "restore R X", "outside"
        const char* inEffect;
    } cases[] = {
        {"two runs", {"run A", "run B"}, "A B"},
        {"the last run restored away", {"run A", "run B", "restore R B"}, "A"},
        {"both restored away", {"run A", "run B", "restore R A"}, ""},
        {"a restore undone", {"run A", "restore R A", "restore S R"}, "A"},
        {"a restore undone after a later one", {"run A", "run B", "restore R B", "restore S R"}, "A B"},
        {"a run after a restore", {"run A", "restore R A", "run C"}, "C"},
        {"the same run again after its restore", {"run A", "restore R A", "run B"}, "B"},
        {"a run that changed nothing", {"run A", "noop N"}, "A N"},
        {"the files changed since by the game", {"run A", "run B", "outside"}, "A B"},
        {"restored, then changed by the game", {"run A", "run B", "restore R B", "outside"}, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EffectLeague league;
        for (const std::string& step : c.steps) {
            const std::string verb = step.substr(0, step.find(' '));
            const std::string name = step.substr(step.find(' ') + 1);
            if (verb == "run") league.run(name);
            if (verb == "noop") league.run(name, 0);
            if (verb == "restore") league.restore(name.substr(0, 1), name.substr(2));
            if (verb == "outside") {
                Bytes players = fileBytes(league.playerPath);
                players[players.size() / 3] ^= 0x55;
                writeFromStart(league.playerPath, players);
            }
        }
        EXPECT_EQ(league.inEffect(), c.inEffect);
    }
}

LeagueSpec twoTeams() {
    LeagueSpec blueprint = test::smallLeague();
    for (int team = 1; team <= 2; ++team)
        test::addRostered(blueprint, team, 1, test::makePlayer(100 * team, 0, 80, 40));
    return blueprint;
}

std::string ptcCell(const CampCheck& check, int team) { return check.teams.at(team - 1).cells[1].text; }

TEST(AppliedCampFiles, TheCheckMarksFilesARunInEffectAppliedAndARestoreClearsTheMark) {
    CampLeague camp(twoTeams());
    camp.writeCamp("Camp.P01", positionCampBytes(rowsOf(50)));
    camp.writeCamp("Camp.P02", positionCampBytes(rowsOf(30)));
    RecordingReport report;
    ASSERT_EQ(runPtc(camp.session, report), RunResult::Finished);
    const std::string id =
        listGenerations(camp.programFolder(), camp.leaguePath).generations.at(0).manifest.id;

    // Both files stay (PTC files are not deleted): both are marked.
    CampCheck check = checkCampFiles(camp.session, FolderNames::ListAgain);
    std::string error;
    const std::optional<Generation> run = readGeneration(camp.programFolder(), id, error);
    ASSERT_TRUE(run) << error;
    const std::string applied = "applied in the run of " + localRunTime(run->manifest.started) + " (run-ptc)";
    for (int team : {1, 2}) {
        EXPECT_EQ(ptcCell(check, team), "ready, " + applied);
        EXPECT_EQ(check.teams[team - 1].next[1], NextAction::OwnersFileAgain);
    }
    EXPECT_EQ(nextActionText(NextAction::OwnersFileAgain), std::string("owner's file again"));
    EXPECT_TRUE(check.allApplied()) << "an applied file is not refused";
    EXPECT_NE(campCheckCsv(check).find("\"Camp.P01 " + applied + "\"\r\n"), std::string::npos);

    // A file whose bytes changed (the owner's new camp) and one renamed in
    // another case: only the exact bytes count, the name in any case.
    camp.writeCamp("Camp.P01", positionCampBytes(rowsOf(40)));
    std::filesystem::rename(std::filesystem::u8path(camp.dataFile("Camp.P02")),
                            std::filesystem::u8path(camp.dataFile("camp.p02")));
    check = checkCampFiles(camp.session, FolderNames::ListAgain);
    EXPECT_EQ(ptcCell(check, 1), "ready");
    EXPECT_EQ(check.teams[0].next[1], NextAction::OwnersFile);
    EXPECT_EQ(ptcCell(check, 2), "ready, " + applied);

    // A preview says the same in its lines, of the marked file only.
    camp.session.options.preview = true;
    RecordingReport preview;
    ASSERT_EQ(runPtc(camp.session, preview), RunResult::Finished);
    camp.session.options.preview = false;
    // (Named as the folder lists it: a file system that ignores case may keep the old spelling.)
    std::vector<std::string> again = linesStarting(preview, "camp.p02: ");
    for (const std::string& line : linesStarting(preview, "Camp.P02: ")) again.push_back(line);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].substr(10), applied + "; this run would apply it again");
    EXPECT_TRUE(linesStarting(preview, "Camp.P01: ").empty());

    // Restoring the run takes its changes out of the files: nothing is applied any more.
    RestoreRequest request;
    request.runId = id;
    ASSERT_EQ(restoreLeague(camp.session, report, request), RestoreResult::Restored);
    check = checkCampFiles(camp.session, FolderNames::ListAgain);
    EXPECT_EQ(ptcCell(check, 2), "ready");
    EXPECT_EQ(check.teams[1].next[1], NextAction::OwnersFile);
}

#ifndef _WIN32
// Run times in the commissioner's own clock, whatever the C library's locale.
TEST(RunTime, ManifestTimesAreShownInLocalTime) {
    const char* saved = std::getenv("TZ");
    const std::string kept = saved ? saved : "";
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    EXPECT_EQ(localRunTime("2026-12-13T08:03:59Z"), "13 Dec 2026 09:03");
    EXPECT_EQ(localRunTime("2026-06-30T22:30:00Z"), "1 Jul 2026 00:30");
    EXPECT_EQ(localRunTime("2024-02-29T12:00:00Z"), "29 Feb 2024 13:00");
    EXPECT_EQ(localRunTime("not a time"), "not a time");
    EXPECT_EQ(localRunTime("2026-13-01T00:00:00Z"), "2026-13-01T00:00:00Z");
    if (saved)
        setenv("TZ", kept.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
#endif

}  // namespace
}  // namespace tarvik::campstest
