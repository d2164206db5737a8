// The Positional Training Camp run: which files it takes, the min/max check,
// the rating rule by position row, computer training for the teams without a
// file, and the lines and message that close the run.
#include <gtest/gtest.h>

#include "camps/camp_fixture.h"
#include "camps/position_camp_bytes.h"
#include "camps/position_runs.h"
#include "league/paths.h"
#include "support/fixtures.h"

namespace tarvik::campstest {
namespace {

using test::addRostered;
using test::makePlayer;

// Every closing message ends with the name in this padded form, so the trailing spaces are part of
// the expected text.
const std::string kLeagueName = "Test League              ";  // 25 characters as stored
const std::string kStarting = "Starting Positional Training Camp";
const std::string kFinishedLine = "Finished running Positional Training Camp";
const std::string kNotRunLine = "Positional Training Camp was not run";
const std::string kHasBeenRun = "  Positional Training Camp has been run on " + kLeagueName;
const std::string kWasNotRun = "  Positional Training Camp was not run on " + kLeagueName;
const std::string kFoundNone = "  Tarvik found no Positional Training Camp data files for the " + kLeagueName;

// Team names in report lines are fitted to 17 characters, so a line for team 3 is compared against
// the fitted name, not the bare one.
std::string team(int k) { return fitWidth("Team Number " + std::to_string(k), 17); }
std::string successful(int k) { return "Successful camp run for " + team(k); }
std::string computer(int k) { return "Computer handled camp for " + team(k); }
std::string invalid(int k) { return "Invalid min/max numbers for " + team(k); }

// Team 3 holds a wide receiver and a quarterback whose eight ratings each take
// another branch of the rule (values in SP..DI order, worked out by hand
// below), and a player whose position code has no row. Team 5 holds a
// halfback for computer training.
constexpr std::int32_t kWr = 300, kQb = 301, kOdd = 302, kHb = 500;
// Row k of a camp file applies to position code k, so these codes select rows 4 and 0; kOdd is
// given code 20, past the 15 rows.
constexpr int kWrCode = 4, kQbCode = 0;

// Percentages in SP..DI order. A rating moves from the actual toward the potential by that share
// of the gap: SP at 25% with actual 50 and potential 70 gives 50 + 0.25 * 20 = 55.
const Pct8 kWrRow = {25, 10, 0, 35, 5, 100, 15, 20};
// The zeros for ST and HA take the 0% branch, which subtracts 12 from the actual instead of moving
// toward the potential.
const Pct8 kQbRow = {5, 5, 50, 0, 0, 5, 30, 45};
// SP 50+.25*20, AC 60+.1*20, AG 0% 40-12, ST 50+3.5 (tie, even), HA above
// potential, EN 100%, IN equal to potential, DI 50+2.2.
const Ratings kWrTrained = fileOrder({55, 62, 28, 54, 60, 90, 75, 52});
// SP 50.5 (tie, even), AC 51.5 (tie, even), AG 30+30, ST 0% from 14, HA 0%
// from 13, EN 50.55, IN above potential, DI 10+40.05.
const Ratings kQbTrained = fileOrder({50, 52, 60, 2, 1, 51, 20, 50});
// Minimum 0, maximum 100: SP, HA and ST raised to 25, the rest at 5.
const Ratings kHbComputer = fileOrder({50, 42, 42, 50, 50, 42, 42, 42});

// Three players join team 3 and one joins team 5; variedPlayer takes potentials first and actuals
// second, and the makePlayer players have potential 80 and actual 40 in every rating.
LeagueSpec ptcLeague() {
    LeagueSpec blueprint = test::smallLeague();  // 8 teams
    addRostered(blueprint, 3, 1,
                variedPlayer(kWr, kWrCode, {70, 80, 70, 60, 60, 90, 75, 61}, {50, 60, 40, 50, 72, 45, 75, 50},
                             "Wideout"));
    addRostered(blueprint, 3, 2,
                variedPlayer(kQb, kQbCode, {60, 61, 90, 80, 80, 61, 20, 99}, {50, 51, 30, 14, 13, 50, 30, 10},
                             "Passer"));
    addRostered(blueprint, 3, 3, makePlayer(kOdd, 20, 80, 40, "Oddity"));
    addRostered(blueprint, 5, 1, makePlayer(kHb, 2, 80, 40, "Runner"));
    return blueprint;
}

// The other rows are zero, which lowers any player of those codes, but team 3's third player has
// code 20 and so no row at all.
Bytes team3File() {
    PositionRows rows = rowsOf(0);
    rows[kWrCode] = kWrRow;
    rows[kQbCode] = kQbRow;
    return positionCampBytes(rows);
}

// Members start in declaration order: the blueprint first, then its untouched files kept as
// original for comparison, then the camp league the run works on.
struct PtcRun {
    LeagueSpec blueprint = ptcLeague();
    WrittenLeague original = buildLeague(blueprint);
    CampLeague camp{blueprint, "Metro"};
    RecordingReport report;

    RunResult run() { return runPtc(camp.session, report); }
    Bytes playerFile() const { return camp.playerFile(); }
    // Reads a backup the run leaves in the program folder under the league's name and the given
    // suffix.
    Bytes backup(const char* suffix) const { return fileBytes(camp.programFolder() + "Metro" + suffix); }
};

TEST(PtcRun, TrainsTheFilesTeamByPositionAndWritesOnlyItsPlayers) {
    PtcRun t;
    // Starts false so the check at the end shows the run itself turned the delete option on.
    t.camp.session.options.deleteFiles = false;
    t.camp.writeCamp("Metro.P03", team3File());

    EXPECT_EQ(t.run(), RunResult::Finished);

    EXPECT_EQ(t.report.lines, (std::vector<std::string>{kStarting, successful(3), kFinishedLine}));
    ASSERT_EQ(t.report.messages.size(), 1u);
    EXPECT_EQ(t.report.messages[0].title, "Finished");
    EXPECT_EQ(t.report.messages[0].text, kHasBeenRun);
    EXPECT_EQ(t.report.statuses, (std::vector<std::string>{"Running Positional Training Camp",
                                                           "Current League: " + kLeagueName}));

    // The backups hold the files as they were; the player file differs from
    // them in exactly the two trained players' eight bytes.
    EXPECT_TRUE(sameBytes(t.backup(".tbf1"), t.original.leagueFile));
    // .tbf1 holds the league file and .tbf2 the player file as they were before the run.
    EXPECT_TRUE(sameBytes(t.backup(".tbf2"), t.original.playerFile));
    EXPECT_TRUE(sameBytes(t.playerFile(), withActuals(t.original.playerFile, t.blueprint,
                                                      {{kWr, kWrTrained}, {kQb, kQbTrained}})));

    EXPECT_EQ(t.camp.find(3, kWr)->actual, kWrTrained);
    EXPECT_EQ(t.camp.find(3, kQb)->actual, kQbTrained);
    EXPECT_EQ(t.camp.find(3, kOdd)->actual, allAt(40))
        << "a position code without a row is not trained by the file";

    EXPECT_TRUE(t.camp.session.options.deleteFiles) << "a run that processed a team checks the delete option";
    EXPECT_TRUE(t.camp.inDataFolder("Metro.P03")) << "PTC files are never deleted";
}

TEST(PtcRun, ComputerTrainsEveryTeamWithoutAFileOfValidLength) {
    PtcRun t;
    t.camp.session.options.computer = true;
    t.camp.writeCamp("Metro.P03", team3File());
    // Files of 127 and 129 bytes are not the 128 required, so teams 5 and 6 count as teams without
    // a file and are computer trained.
    t.camp.writeCamp("Metro.P05", Bytes(127, 50));
    t.camp.writeCamp("Metro.P06", Bytes(129, 50));

    EXPECT_EQ(t.run(), RunResult::Finished);

    // File runs are reported first, then computer training for every other team in team order,
    // team 3 left out.
    EXPECT_EQ(t.report.lines,
              (std::vector<std::string>{kStarting, successful(3), computer(1), computer(2), computer(4),
                                        computer(5), computer(6), computer(7), computer(8), kFinishedLine}));
    EXPECT_EQ(t.report.messages.at(0).text, kHasBeenRun);
    // Team 3 is trained by its file only; its odd player is trained by neither.
    EXPECT_TRUE(
        sameBytes(t.playerFile(), withActuals(t.original.playerFile, t.blueprint,
                                              {{kWr, kWrTrained}, {kQb, kQbTrained}, {kHb, kHbComputer}})));
    EXPECT_EQ(t.camp.find(5, kHb)->actual, kHbComputer);
}

TEST(PtcRun, WithoutAnAcceptableFileNothingIsTrainedAndTheRunSaysSo) {
    struct Case {
        const char* what;
        const char* name;
        std::size_t size;
        std::vector<std::string> extraLines;
    };
    // Each case writes 20 in every byte, or no file; none trains anyone, and only a name for a
    // team past the league's eight adds a line.
    const Case cases[] = {
        {"no file", nullptr, 0, {}},
        {"127 bytes", "Metro.P03", 127, {}},
        {"129 bytes", "Metro.P03", 129, {}},
        {"team number 0", "Metro.P00", 128, {}},
        {"no digit at the end", "Metro.Px7", 128, {}},
        {"team beyond the league", "Metro.P09", 128, {"Skipped Metro.P09: no team 9 in this league"}},
        {"another kind of file", "Metro.C03", 128, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh league per case, so no case sees files or trained players left by the one
        // before.
        PtcRun t;
        t.camp.session.options.deleteFiles = false;
        if (c.name) t.camp.writeCamp(c.name, Bytes(c.size, 20));

        EXPECT_EQ(t.run(), RunResult::Finished);

        std::vector<std::string> lines{kStarting};
        lines.insert(lines.end(), c.extraLines.begin(), c.extraLines.end());
        lines.push_back(kFinishedLine);
        EXPECT_EQ(t.report.lines, lines);
        ASSERT_EQ(t.report.messages.size(), 1u);
        EXPECT_EQ(t.report.messages[0].title, "Finished");
        EXPECT_EQ(t.report.messages[0].text, kFoundNone);
        EXPECT_TRUE(sameBytes(t.playerFile(), t.original.playerFile));
        EXPECT_TRUE(sameBytes(t.backup(".tbf2"), t.original.playerFile)) << "backups are made in every case";
        EXPECT_FALSE(t.camp.session.options.deleteFiles) << "a run that processed nothing leaves the option";
    }
}

TEST(PtcRun, ComputerTrainingAloneCountsAsARunThatProcessedTeams) {
    PtcRun t;
    t.camp.session.options.computer = true;
    t.camp.session.options.deleteFiles = false;

    EXPECT_EQ(t.run(), RunResult::Finished);

    EXPECT_EQ(t.report.lines,
              (std::vector<std::string>{kStarting, computer(1), computer(2), computer(3), computer(4),
                                        computer(5), computer(6), computer(7), computer(8), kFinishedLine}));
    EXPECT_EQ(t.report.messages.at(0).text, kHasBeenRun);
    EXPECT_TRUE(t.camp.session.options.deleteFiles);
    EXPECT_EQ(t.camp.stored(*t.camp.find(5, kHb)), kHbComputer);
}

TEST(PtcRun, AMissingDataFolderStopsTheRunBeforeAnyoneIsTrained) {
    PtcRun t;
    t.camp.session.options.computer = true;
    // A folder under the existing data folder that is never created, ending with the platform's
    // separator.
    const std::string missing = t.camp.dataFolder() + "gone" + std::string(1, kSeparator);
    t.camp.session.setDataFolder(missing);

    EXPECT_EQ(t.run(), RunResult::Stopped);

    // The stop line prints the path in native form, and no computer-training line appears although
    // computer training is on.
    EXPECT_EQ(t.report.lines,
              (std::vector<std::string>{kStarting, "Camp run stopped: the data folder " +
                                                       nativePath(missing) + " does not exist"}));
    ASSERT_EQ(t.report.messages.size(), 1u);
    EXPECT_EQ(t.report.messages[0].title, "Error");
    EXPECT_TRUE(sameBytes(t.playerFile(), t.original.playerFile));
}

TEST(PtcRun, WithTheCheckOffAPercentageAbove100CountsAs100) {
    LeagueSpec blueprint = test::smallLeague();
    // Player 800 has position code 3, potential 80 in every rating and actual 40 except HA at 90.
    addRostered(blueprint, 4, 1,
                variedPlayer(800, 3, {80, 80, 80, 80, 80, 80, 80, 80}, {40, 40, 40, 40, 90, 40, 40, 40}));
    CampLeague camp(blueprint, "Metro");
    camp.session.options.verify = false;
    PositionRows rows = rowsOf(0);
    // Values from 101 to 255 in row 3, which the check would reject; with it off each acts as 100,
    // so 40 + 1.0 * 40 = 80, as the 100 itself gives.
    rows[3] = {101, 150, 200, 255, 255, 100, 101, 120};
    camp.writeCamp("Metro.P04", positionCampBytes(rows));
    RecordingReport report;

    EXPECT_EQ(runPtc(camp.session, report), RunResult::Finished);

    // Never past the potential: HA comes down from 90, the rest reach 80.
    EXPECT_EQ(camp.stored(*camp.find(4, 800)), allAt(80));
}

TEST(PtcRun, AValueOutsideTheLimitsRejectsTheWholeFileWithOneLine) {
    struct Change {
        int code, rating, value;
    };
    struct Case {
        const char* what;
        int min, max, fill;
        std::vector<Change> changes;
        bool rejected;
    };
    // Bounds are inclusive: a 10 at minimum 10 or a 50 at maximum 50 passes, while a 5 under 10 or
    // a 55 over 50 rejects the whole file.
    const Case cases[] = {
        {"a 5 under minimum 10", 10, 100, 10, {{14, DI, 5}}, true},
        {"a 5 in every place under minimum 10", 10, 100, 5, {}, true},
        {"several values under the minimum", 10, 100, 20, {{0, SP, 0}, {7, HA, 5}, {14, DI, 0}}, true},
        {"a 55 over maximum 50", 0, 50, 20, {{kWrCode, ST, 55}}, true},
        {"255 over maximum 100", 0, 100, 20, {{3, IN, 255}}, true},
        {"the limits themselves", 10, 50, 10, {{kWrCode, ST, 50}, {kQbCode, SP, 50}}, false},
        {"zeros with minimum 0", 0, 100, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtcRun t;
        t.camp.session.minCampPct = c.min;
        t.camp.session.maxCampPct = c.max;
        PositionRows rows = rowsOf(c.fill);
        // Each change overwrites one rating of one position row after the fill.
        for (const Change& change : c.changes) rows[change.code][change.rating] = change.value;
        t.camp.writeCamp("Metro.P03", positionCampBytes(rows));

        EXPECT_EQ(t.run(), RunResult::Finished);

        if (c.rejected) {
            EXPECT_EQ(t.report.lines, (std::vector<std::string>{kStarting, invalid(3), kNotRunLine}));
            ASSERT_EQ(t.report.messages.size(), 1u);
            EXPECT_EQ(t.report.messages[0].text, kWasNotRun)
                << "each offending value counts, so not 'found no'";
            EXPECT_TRUE(sameBytes(t.playerFile(), t.original.playerFile));
            // The receiver keeps the actuals ptcLeague gave it, showing nothing of the rejected
            // file was applied.
            EXPECT_EQ(t.camp.find(3, kWr)->actual, fileOrder({50, 60, 40, 50, 72, 45, 75, 50}));
        } else {
            EXPECT_EQ(t.report.lines, (std::vector<std::string>{kStarting, successful(3), kFinishedLine}));
            EXPECT_EQ(t.report.messages.at(0).text, kHasBeenRun);
            EXPECT_FALSE(sameBytes(t.playerFile(), t.original.playerFile));
        }
    }
}

TEST(PtcRun, ARejectedTeamIsNotComputerTrained) {
    PtcRun t;
    t.camp.session.options.computer = true;
    t.camp.session.minCampPct = 10;
    // Every value 10 passes minimum 10 except the one 5 in the receiver's EN.
    PositionRows rows = rowsOf(10);
    rows[kWrCode][EN] = 5;
    // Team 5's file is rejected too; only the other teams are computer trained.
    t.camp.writeCamp("Metro.P03", positionCampBytes(rows));
    // An all-zero file fails minimum 10 as well.
    t.camp.writeCamp("Metro.P05", positionCampBytes(rowsOf(0)));

    EXPECT_EQ(t.run(), RunResult::Finished);

    // Both rejections come before the computer lines, and teams 3 and 5 get neither a file run nor
    // computer training; the closing line says the camp was not run.
    EXPECT_EQ(t.report.lines,
              (std::vector<std::string>{kStarting, invalid(3), invalid(5), computer(1), computer(2),
                                        computer(4), computer(6), computer(7), computer(8), kNotRunLine}));
    EXPECT_EQ(t.report.messages.at(0).text, kWasNotRun);
    EXPECT_TRUE(sameBytes(t.playerFile(), t.original.playerFile)) << "teams 3 and 5 hold the only players";
}

TEST(PtcRun, AllZeroRowLowersEveryRatingOfItsPositionBy12ToNoLessThan1) {
    struct Case {
        const char* what;
        bool verify;
        int min;
    };
    // With the check off, zeros under minimum 10 are not rejected; with it on and minimum 0, zeros
    // are within the limits.
    const Case cases[] = {{"check off, minimum 10", false, 10}, {"check on, minimum 0", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LeagueSpec blueprint = test::smallLeague();
        // The potential plays no part for 0%: the DI of 99 above 90 loses 12 only.
        addRostered(blueprint, 2, 1,
                    variedPlayer(600, 8, {90, 90, 90, 90, 90, 90, 90, 90}, {40, 14, 13, 12, 1, 0, 25, 99}));
        CampLeague camp(blueprint, "Metro");
        camp.session.options.verify = c.verify;
        camp.session.minCampPct = c.min;
        camp.writeCamp("Metro.P02", positionCampBytes(rowsOf(0)));
        RecordingReport report;

        EXPECT_EQ(runPtc(camp.session, report), RunResult::Finished);

        // From potential 90 and actuals 40, 14, 13, 12, 1, 0, 25, 99, each loses 12 but stops at
        // 1: 14 -> 2, 13 -> 1, 12 -> 1, 0 -> 1, 25 -> 13.
        const Ratings expected = fileOrder({28, 2, 1, 1, 1, 1, 13, 87});
        EXPECT_EQ(camp.stored(*camp.find(2, 600)), expected);
        EXPECT_EQ(camp.find(2, 600)->actual, expected);
        EXPECT_EQ(report.lines, (std::vector<std::string>{kStarting, successful(2), kFinishedLine}));
    }
}

TEST(PtcRun, TwoFilesForOneTeamAreBothAppliedInNameOrder) {
    LeagueSpec blueprint = test::smallLeague();
    addRostered(blueprint, 7, 4, makePlayer(700, 1, 80, 40, "Fuller"));
    CampLeague camp(blueprint, "Metro");
    // "Metro.P07" sorts before "metro.p7x": first 0% (40 -> 28), then 50%
    // (28 + 26 = 54). The other order would give 60, then 48.
    camp.writeCamp("metro.p7x", positionCampBytes(rowsOf(50)));
    camp.writeCamp("Metro.P07", positionCampBytes(rowsOf(0)));
    RecordingReport report;

    EXPECT_EQ(runPtc(camp.session, report), RunResult::Finished);

    // One success line for each file applied.
    EXPECT_EQ(report.lines,
              (std::vector<std::string>{kStarting, successful(7), successful(7), kFinishedLine}));
    EXPECT_EQ(camp.stored(*camp.find(7, 700)), allAt(54));
}

TEST(PtcRun, TheLastFileExaminedDecidesTheClosingLineAndMessage) {
    struct Case {
        const char* what;
        bool secondRejected;
        std::string closingLine;
        std::string message;
    };
    const Case cases[] = {
        {"last rejected", true, kNotRunLine, kWasNotRun},
        {"first rejected", false, kFinishedLine, kHasBeenRun},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtcRun t;
        // Rows of 55 fail maximum 50, while the fine file stays within it.
        t.camp.session.maxCampPct = 50;
        const Bytes bad = positionCampBytes(rowsOf(55));
        PositionRows fine = rowsOf(0);
        // Row 2 holds the halfback's code, with the shares computer training uses, so a trained
        // halfback ends at kHbComputer.
        fine[2] = {25, 5, 5, 25, 25, 5, 5, 5};
        // Team 3 first in name order, team 5 second.
        t.camp.writeCamp("Metro.P03", c.secondRejected ? positionCampBytes(fine) : bad);
        t.camp.writeCamp("Metro.P05", c.secondRejected ? bad : positionCampBytes(fine));

        EXPECT_EQ(t.run(), RunResult::Finished);

        // Lines follow name order, team 3 before team 5, and the closing line matches whichever
        // file was examined last.
        const std::vector<std::string> expected =
            c.secondRejected ? std::vector<std::string>{kStarting, successful(3), invalid(5), c.closingLine}
                             : std::vector<std::string>{kStarting, invalid(3), successful(5), c.closingLine};
        EXPECT_EQ(t.report.lines, expected);
        EXPECT_EQ(t.report.messages.at(0).text, c.message);
        // Team 5's halfback: trained when its file was the good one.
        const Ratings hb = c.secondRejected ? allAt(40) : kHbComputer;
        EXPECT_EQ(t.camp.stored(*t.camp.find(5, kHb)), hb);
        // Either order processes one team, so the delete option ends true.
        EXPECT_TRUE(t.camp.session.options.deleteFiles);
    }
}

}  // namespace
}  // namespace tarvik::campstest
