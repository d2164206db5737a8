// The Free Agent mini-camp run: the league's one FA file, the check against
// the current limits, the 0% reduction option, and what it writes.
#include <gtest/gtest.h>

#include <iterator>

#include "camps/camp_fixture.h"
#include "camps/position_camp_bytes.h"
#include "camps/position_runs.h"
#include "league/paths.h"
#include "support/fixtures.h"

namespace tarvik::campstest {
namespace {

using test::addRostered;
using test::makePlayer;

const std::string kLeagueName = "Test League              ";
const std::string kRunning = "Running FA Mini-Camp on " + kLeagueName;
const std::string kSuccessful = "Successful FA mini-camp run for " + kLeagueName;
const std::string kFinishedLine = "Finished running FA mini-camp on " + kLeagueName;
const std::string kNotRunLine = "FA mini-camp was not run on " + kLeagueName;
const std::string kInvalid = "Invalid min/max numbers for FA mini-camp";
const std::string kHasBeenRun = "  FA mini-camp has been run on " + kLeagueName;
const std::string kWasNotRun = "  FA mini-camp was not run on " + kLeagueName;
const std::string kFoundNone = "Tarvik found no FA mini-camp data file for the " + kLeagueName;

// Free agents: a wide receiver whose ratings each take another branch of the
// rule, a fullback whose row is all 0%, one whose position code has no row;
// and a rostered player the run must leave alone.
constexpr std::int32_t kWr = 400, kFb = 401, kOdd = 402, kRostered = 100;
constexpr int kWrCode = 4, kFbCode = 1;

const Pct8 kWrRow = {25, 10, 0, 35, 5, 100, 15, 20};
// As in the positional camp, except AG: its 0% keeps 40 without the option.
const Ratings kWrTrained = fileOrder({55, 62, 40, 54, 60, 90, 75, 52});
const Ratings kWrTrainedWithReduction = fileOrder({55, 62, 28, 54, 60, 90, 75, 52});

LeagueSpec faLeague() {
    LeagueSpec blueprint = test::smallLeague();
    addRostered(blueprint, 1, 1, makePlayer(kRostered, kWrCode, 80, 40, "Signed"));
    blueprint.players.push_back(variedPlayer(kWr, kWrCode, {70, 80, 70, 60, 60, 90, 75, 61},
                                             {50, 60, 40, 50, 72, 45, 75, 50}, "Wideout"));
    blueprint.players.push_back(makePlayer(kFb, kFbCode, 80, 40, "Fuller"));
    blueprint.players.push_back(makePlayer(kOdd, 20, 80, 40, "Oddity"));
    blueprint.freeAgents = {kOdd, 0, kWr, kFb};  // an empty entry too
    return blueprint;
}

PositionRows faRows() {
    PositionRows rows = rowsOf(20);
    rows[kWrCode] = kWrRow;
    rows[kFbCode].fill(0);
    return rows;
}

const PlayerRecord* freeAgent(League& league, std::int32_t id) {
    for (const PlayerRecord& p : league.faPool)
        if (p.playerId == id) return &p;
    return nullptr;
}

struct FaRun {
    LeagueSpec blueprint = faLeague();
    WrittenLeague original = buildLeague(blueprint);
    CampLeague camp{blueprint, "Metro"};
    RecordingReport report;

    RunResult run() { return runFa(camp.session, report); }
    Bytes backup(const char* suffix) const { return fileBytes(camp.programFolder() + "Metro" + suffix); }
};

TEST(FaRun, TrainsEveryFreeAgentByHisPositionRow) {
    FaRun t;
    // Found whatever its case. The limits stored in it (50..60) and the FA
    // camp % play no part; the rows total neither 100 nor 40.
    t.camp.session.faCampPct = 40;
    const Bytes file = positionCampBytes(faRows(), 50, 60);
    t.camp.writeCamp("metro.fac", file);

    EXPECT_EQ(t.run(), RunResult::Finished);

    EXPECT_EQ(t.report.lines, (std::vector<std::string>{kRunning, kSuccessful, kFinishedLine}));
    ASSERT_EQ(t.report.messages.size(), 1u);
    EXPECT_EQ(t.report.messages[0].title, "Finished");
    EXPECT_EQ(t.report.messages[0].text, kHasBeenRun);
    EXPECT_EQ(t.report.statuses, (std::vector<std::string>{kRunning, "Current League: " + kLeagueName}));

    // Only the receiver changes: the fullback's 0% keeps every rating, the
    // odd position has no row, and rostered players are no free agents.
    EXPECT_TRUE(sameBytes(t.backup(".tbf1"), t.original.leagueFile));
    EXPECT_TRUE(sameBytes(t.backup(".tbf2"), t.original.playerFile));
    EXPECT_TRUE(
        sameBytes(t.camp.playerFile(), withActuals(t.original.playerFile, t.blueprint, {{kWr, kWrTrained}})));
    EXPECT_EQ(freeAgent(t.camp.league(), kWr)->actual, kWrTrained);
    EXPECT_EQ(freeAgent(t.camp.league(), kOdd)->actual, allAt(40));
    EXPECT_TRUE(sameBytes(fileBytes(t.camp.dataFile("metro.fac")), file)) << "the run leaves its file alone";
}

TEST(FaRun, ZeroPercentLowersOnlyWithTheReductionOption) {
    struct Case {
        int actual, potential, reduced;
    };
    // The potential plays no part for 0%: 60 over 50 becomes 48, not 50.
    const Case cases[] = {{40, 80, 28}, {14, 80, 2}, {13, 80, 1}, {0, 80, 1}, {60, 50, 48}};
    for (bool option : {false, true}) {
        SCOPED_TRACE(option ? "option on" : "option off");
        LeagueSpec blueprint = test::smallLeague();
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const auto id = static_cast<std::int32_t>(500 + i);
            blueprint.players.push_back(makePlayer(id, kFbCode, cases[i].potential, cases[i].actual, "Zero"));
            blueprint.freeAgents.push_back(static_cast<std::int16_t>(id));
        }
        blueprint.players.push_back(
            variedPlayer(kWr, kWrCode, {70, 80, 70, 60, 60, 90, 75, 61}, {50, 60, 40, 50, 72, 45, 75, 50}));
        blueprint.freeAgents.push_back(kWr);
        CampLeague camp(blueprint, "Metro");
        camp.session.options.faZero = option;
        camp.writeCamp("Metro.FAC", positionCampBytes(faRows()));
        RecordingReport report;

        EXPECT_EQ(runFa(camp.session, report), RunResult::Finished);

        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE("actual " + std::to_string(cases[i].actual));
            Ratings expected;
            expected.fill(static_cast<std::uint8_t>(option ? cases[i].reduced : cases[i].actual));
            const PlayerRecord* player = freeAgent(camp.league(), static_cast<std::int32_t>(500 + i));
            EXPECT_EQ(camp.stored(*player), expected);
            EXPECT_EQ(player->actual, expected);
        }
        EXPECT_EQ(camp.stored(*freeAgent(camp.league(), kWr)), option ? kWrTrainedWithReduction : kWrTrained);
    }
}

TEST(FaRun, AFileOfAnyOtherLengthCountsAsNone) {
    struct Case {
        const char* what;
        std::size_t size;  // 0: no file
    };
    // (A folder named Metro.FAC cannot be read: see the unreadable camp files' tests.)
    const Case cases[] = {{"no file", 0}, {"127 bytes", 127}, {"129 bytes", 129}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FaRun t;
        if (c.size != 0) t.camp.writeCamp("Metro.FAC", Bytes(c.size, 20));

        EXPECT_EQ(t.run(), RunResult::Finished);

        EXPECT_EQ(t.report.lines, (std::vector<std::string>{kRunning, kFinishedLine}));
        ASSERT_EQ(t.report.messages.size(), 1u);
        EXPECT_EQ(t.report.messages[0].text, kFoundNone);
        EXPECT_TRUE(sameBytes(t.camp.playerFile(), t.original.playerFile));
        // The backups are made before the file is looked for.
        EXPECT_TRUE(sameBytes(t.backup(".tbf1"), t.original.leagueFile));
        EXPECT_TRUE(sameBytes(t.backup(".tbf2"), t.original.playerFile));
    }
}

TEST(FaRun, AMissingDataFolderStopsTheRun) {
    FaRun t;
    const std::string missing = t.camp.dataFolder() + "gone" + std::string(1, kSeparator);
    t.camp.session.setDataFolder(missing);

    EXPECT_EQ(t.run(), RunResult::Stopped);

    EXPECT_EQ(t.report.lines,
              (std::vector<std::string>{
                  kRunning, "Camp run stopped: the data folder " + nativePath(missing) + " does not exist"}));
    ASSERT_EQ(t.report.messages.size(), 1u);
    EXPECT_EQ(t.report.messages[0].title, "Error");
    EXPECT_TRUE(sameBytes(t.camp.playerFile(), t.original.playerFile));
}

TEST(FaRun, ValuesAreCheckedAgainstTheCurrentLimitsNotTheFilesOwn) {
    struct Case {
        const char* what;
        bool verify;
        int min, max;
        bool rejected;
    };
    // The file holds 20s, two 5s and a 0-row, and says its limits were 0..100.
    const Case cases[] = {
        {"minimum 10", true, 10, 100, true},
        {"maximum 15", true, 0, 15, true},
        {"limits 0..100", true, 0, 100, false},
        {"check off, minimum 10", false, 10, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FaRun t;
        t.camp.session.options.verify = c.verify;
        t.camp.session.minCampPct = c.min;
        t.camp.session.maxCampPct = c.max;
        PositionRows rows = faRows();
        rows[0][SP] = 5;
        rows[14][DI] = 5;
        t.camp.writeCamp("Metro.FAC", positionCampBytes(rows, 0, 100));

        EXPECT_EQ(t.run(), RunResult::Finished);

        if (c.rejected) {
            EXPECT_EQ(t.report.lines, (std::vector<std::string>{kRunning, kInvalid, kNotRunLine}));
            EXPECT_EQ(t.report.messages.at(0).text, kWasNotRun);
            EXPECT_TRUE(sameBytes(t.camp.playerFile(), t.original.playerFile));
        } else {
            EXPECT_EQ(t.report.lines, (std::vector<std::string>{kRunning, kSuccessful, kFinishedLine}));
            EXPECT_EQ(t.report.messages.at(0).text, kHasBeenRun);
            EXPECT_EQ(t.camp.stored(*freeAgent(t.camp.league(), kWr)), kWrTrained);
        }
    }
}

}  // namespace
}  // namespace tarvik::campstest
