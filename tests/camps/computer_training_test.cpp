// Computer training: the percentages it chooses per position and limits, and
// the teams it trains at the end of an ITC run. The expected values are worked
// out by hand, and the properties below say what any choice must satisfy.
#include "camps/computer_training.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

#include "camps/camp_fixture.h"
#include "camps/itc_run.h"
#include "support/fixtures.h"

namespace tarvik {
namespace {

using campstest::CampLeague;
using campstest::fileIndexOf;
using campstest::itcBytes;
using campstest::linesStarting;
using campstest::Pct8;
using campstest::ruleRatings;

Pct8 computed(int position, int minPct, int maxPct) { return computerPercentages(position, minPct, maxPct); }

// Every rating starts at the minimum, or at 5 where the minimum is 0.
int startValue(int minPct) { return minPct == 0 ? 5 : minPct; }

// ---------------------------------------------------------------------------
// Worked examples: the percentages for one position and one pair of limits.

struct PctCase {
    const char* name;
    int position;
    int minPct;
    int maxPct;
    Pct8 expected;  // SP AC AG ST HA EN IN DI
};

class ComputerPercentages : public ::testing::TestWithParam<PctCase> {};

TEST_P(ComputerPercentages, AreTheWorkedOutValues) {
    const PctCase& c = GetParam();
    EXPECT_EQ(computed(c.position, c.minPct, c.maxPct), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ComputerPercentages,
    ::testing::Values(
        // Start 5 each (40); ST, IN, HA, DI go to 10, 15, 20: 100.
        PctCase{"QbMin0Max25", 0, 0, 25, {5, 5, 5, 20, 20, 5, 20, 20}},
        // A minimum of 5 starts where a minimum of 0 does.
        PctCase{"QbMin5Max25", 0, 5, 25, {5, 5, 5, 20, 20, 5, 20, 20}},
        // Start 10 (80); ST, SP, HA to 15 (95); the next sweep raises ST to 20: 100.
        PctCase{"FbMin10Max20", 1, 10, 20, {15, 10, 10, 20, 15, 10, 10, 10}},
        // Start 10 (80); SP, HA, ST to the maximum 15 (95); AC, first of the rest, to 15: 100.
        PctCase{"HbMin10Max15", 2, 10, 15, {15, 15, 10, 15, 15, 10, 10, 10}},
        // Start 5 (40); HA, ST, AG to 15 (70); the rest once round to 10 (95); SP to 15: 100.
        PctCase{"TeMin0Max15", 3, 0, 15, {15, 10, 15, 15, 15, 10, 10, 10}},
        // Start 10 (80); HA, SP, AG to 15 (95); HA to 20: 100, SP and AG stay.
        PctCase{"WrMin10Max20", 4, 10, 20, {15, 10, 15, 10, 20, 10, 10, 10}},
        // Start 10 (80); HA, ST, AG to 15 (95); HA to 20: 100.
        PctCase{"CMin10Max25", 5, 10, 25, {10, 10, 15, 15, 20, 10, 10, 10}},
        // Start 5 (40); ST, AG to 15 (60); the rest to 10 (90); SP, AC to 15: 100.
        PctCase{"GuardMin0Max15", 6, 0, 15, {15, 15, 15, 15, 10, 10, 10, 10}},
        // Start 5 (40); ST, AC to 20 (70); the six others to 10: exactly 100 at the sweep's end.
        PctCase{"TackleMin0Max20", 7, 0, 20, {10, 20, 10, 20, 10, 10, 10, 10}},
        // Start 10 (80); AC, ST, AG to 15 (95); AC to 20: 100.
        PctCase{"DeMin10Max100", 8, 10, 100, {10, 20, 15, 15, 10, 10, 10, 10}},
        // Start 5 (40); AG, ST to the maximum 30 (90); SP, AC to 10: 100.
        PctCase{"DtMin5Max30", 9, 5, 30, {10, 10, 30, 30, 5, 5, 5, 5}},
        // Start 10 (80); SP, ST, HA, IN to 15: 100 after one sweep.
        PctCase{"LbMin10Max100", 10, 10, 100, {15, 10, 10, 15, 15, 10, 15, 10}},
        // Start 5 (40); SP, AG, IN, HA to 15 (80); AC, ST, EN, DI to 10: 100.
        PctCase{"CbMin0Max15", 11, 0, 15, {15, 10, 15, 10, 15, 10, 15, 10}},
        // Start 5 (40); SP, HA, AG, IN to 20: 100.
        PctCase{"SafetyMin0Max20", 12, 0, 20, {20, 5, 20, 5, 20, 5, 20, 5}},
        // Start 5 (40); ST, DI to 35: 100, the maximum never reached.
        PctCase{"KickerMin0Max100", 13, 0, 100, {5, 5, 5, 35, 5, 5, 5, 35}},
        // Start 5 (40); ST, DI to the maximum 25 (80); SP, AC, AG, HA to 10: 100.
        PctCase{"KickerMin0Max25", 13, 0, 25, {10, 10, 10, 25, 10, 5, 5, 25}},
        // Start 10 (80); ST, DI to 15 (90); SP, AC to 15: 100.
        PctCase{"PunterMin10Max15", 14, 10, 15, {15, 15, 10, 15, 10, 10, 10, 15}},
        // Codes past 14 have no groups: the starting values stay.
        PctCase{"PositionFifteenKeepsStart", 15, 0, 100, {5, 5, 5, 5, 5, 5, 5, 5}},
        PctCase{"Position255KeepsStart", 255, 10, 100, {10, 10, 10, 10, 10, 10, 10, 10}},
        // Limits under which 100 cannot be reached: ratings are raised as long as
        // any can be, then the passes end.
        PctCase{"Max0", 0, 0, 0, {5, 5, 5, 5, 5, 5, 5, 5}},
        PctCase{"Max5", 4, 0, 5, {5, 5, 5, 5, 5, 5, 5, 5}},
        PctCase{"Max10", 0, 0, 10, {10, 10, 10, 10, 10, 10, 10, 10}},
        PctCase{"Min10Max5", 2, 10, 5, {10, 10, 10, 10, 10, 10, 10, 10}},
        PctCase{"Min10Max10", 12, 10, 10, {10, 10, 10, 10, 10, 10, 10, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Properties over every position and every pair of limits.

// The ratings of each position that get their steps of 5 first (the priority
// group) and those that get them only after that (the remaining group), each
// in the order in which its ratings are raised.
struct PositionGroups {
    const char* position;
    const char* priority;
    const char* remaining;
};
const PositionGroups kGroups[15] = {
    {"QB", "ST IN HA DI", "SP AC AG EN"},  // 0
    {"FB", "ST SP HA", "AC AG EN IN DI"},  // 1
    {"HB", "SP HA ST", "AC AG EN IN DI"},  // 2
    {"TE", "HA ST AG", "SP AC EN IN DI"},  // 3
    {"WR", "HA SP AG", "AC ST EN IN DI"},  // 4
    {"C", "HA ST AG", "SP AC EN IN DI"},   // 5
    {"G", "ST AG", "SP AC HA EN IN DI"},   // 6
    {"T", "ST AC", "SP AG HA EN IN DI"},   // 7
    {"DE", "AC ST AG", "SP HA EN IN DI"},  // 8
    {"DT", "AG ST", "SP AC HA EN IN DI"},  // 9
    {"LB", "SP ST HA IN", "AC AG EN DI"},  // 10
    {"CB", "SP AG IN HA", "AC ST EN DI"},  // 11
    {"S", "SP HA AG IN", "AC ST EN DI"},   // 12
    {"K", "ST DI", "SP AC AG HA EN IN"},   // 13
    {"P", "ST DI", "SP AC AG HA EN IN"},   // 14
};

// Indexes (SP = 0 .. DI = 7) of the ratings named in `names`.
std::vector<int> ratingIndexes(const char* names) {
    static const std::vector<std::string> kOrder = {"SP", "AC", "AG", "ST", "HA", "EN", "IN", "DI"};
    std::vector<int> indexes;
    std::istringstream in(names);
    for (std::string name; in >> name;)
        indexes.push_back(static_cast<int>(std::find(kOrder.begin(), kOrder.end(), name) - kOrder.begin()));
    return indexes;
}

int totalOf(const Pct8& pct) {
    int total = 0;
    for (int p : pct) total += p;
    return total;
}

TEST(ComputerPercentageGroups, SplitTheEightRatingsInTwo) {
    for (const PositionGroups& g : kGroups) {
        std::vector<int> all = ratingIndexes(g.priority);
        const std::vector<int> remaining = ratingIndexes(g.remaining);
        all.insert(all.end(), remaining.begin(), remaining.end());
        std::sort(all.begin(), all.end());
        EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7})) << g.position;
    }
}

// Steps go round a group in its order: along the order the values never rise,
// and the first is at most one step above the last.
::testing::AssertionResult raisedInTurn(const Pct8& pct, const std::vector<int>& group) {
    for (std::size_t i = 1; i < group.size(); ++i)
        if (pct[group[i]] > pct[group[i - 1]])
            return ::testing::AssertionFailure() << "a later rating of the group is above an earlier one";
    if (pct[group.front()] - pct[group.back()] > 5)
        return ::testing::AssertionFailure() << "the group's first rating is more than one step ahead";
    return ::testing::AssertionSuccess();
}

TEST(ComputerPercentagesWithinReach, TotalOneHundredInStepsOfFiveBetweenTheLimits) {
    for (int position = 0; position < 15; ++position)
        for (int minPct : {0, 5, 10})
            for (int maxPct = 15; maxPct <= 100; maxPct += 5) {
                SCOPED_TRACE(std::string(kGroups[position].position) + " min " + std::to_string(minPct) +
                             " max " + std::to_string(maxPct));
                const Pct8 pct = computed(position, minPct, maxPct);
                EXPECT_EQ(totalOf(pct), 100);
                for (int p : pct) {
                    EXPECT_GE(p, startValue(minPct));
                    EXPECT_LE(p, maxPct);
                    EXPECT_EQ(p % 5, 0);
                }
            }
}

TEST(ComputerPercentagesWithinReach, RaisePriorityRatingsFirstEachGroupInItsOrder) {
    for (int position = 0; position < 15; ++position)
        for (int minPct : {0, 5, 10})
            for (int maxPct = 15; maxPct <= 100; maxPct += 5) {
                SCOPED_TRACE(std::string(kGroups[position].position) + " min " + std::to_string(minPct) +
                             " max " + std::to_string(maxPct));
                const Pct8 pct = computed(position, minPct, maxPct);
                const std::vector<int> priority = ratingIndexes(kGroups[position].priority);
                const std::vector<int> remaining = ratingIndexes(kGroups[position].remaining);
                EXPECT_TRUE(raisedInTurn(pct, priority));
                EXPECT_TRUE(raisedInTurn(pct, remaining));
                const bool priorityFull =
                    std::all_of(priority.begin(), priority.end(), [&](int r) { return pct[r] == maxPct; });
                for (int r : remaining)
                    if (!priorityFull) {
                        EXPECT_EQ(pct[r], startValue(minPct))
                            << "the remaining ratings wait for the priority ones";
                    }
            }
}

TEST(ComputerPercentagesEverywhere, MinimumZeroAndFiveGiveTheSame) {
    for (int position = 0; position <= 16; ++position)
        for (int maxPct = 0; maxPct <= 100; maxPct += 5)
            EXPECT_EQ(computed(position, 0, maxPct), computed(position, 5, maxPct))
                << "position " << position << " max " << maxPct;
}

// The program's choice where the limits put 100 out of reach (a maximum
// under 15, or a minimum above the maximum): every rating is raised as far as
// the maximum allows, and nothing is lowered below its start.
TEST(ComputerPercentagesOutOfReach, EveryRatingAtTheMaximumOrItsStart) {
    for (int position = 0; position < 15; ++position)
        for (int minPct : {0, 5, 10})
            for (int maxPct = 0; maxPct <= 10; maxPct += 5) {
                Pct8 expected;
                expected.fill(std::max(startValue(minPct), maxPct));
                EXPECT_EQ(computed(position, minPct, maxPct), expected)
                    << kGroups[position].position << " min " << minPct << " max " << maxPct;
            }
}

TEST(ComputerPercentagesEverywhere, PositionCodesPast14KeepTheirStart) {
    for (int position : {15, 16, 17, 100, 255})
        for (int minPct : {0, 5, 10})
            for (int maxPct = 0; maxPct <= 100; maxPct += 5) {
                Pct8 expected;
                expected.fill(startValue(minPct));
                EXPECT_EQ(computed(position, minPct, maxPct), expected)
                    << "position " << position << " min " << minPct << " max " << maxPct;
            }
}

// ---------------------------------------------------------------------------
// Computer training inside the ITC run.

constexpr const char* kHandled = "Computer handled camp for ";

std::string teamName(int team) {
    std::string name = "Team Number " + std::to_string(team);
    return name + std::string(17 - name.size(), ' ');
}

// Ratings given in SP..DI order, in the player file's order.
Ratings spDi(const Pct8& values) {
    Ratings result{};
    for (int r = 0; r < kRatings; ++r) result[fileIndexOf(r)] = static_cast<std::uint8_t>(values[r]);
    return result;
}

// Team 1: players 100 (QB), 101 (HB), 102 (K); team 2: 110 (CB); team 3: 120
// (position code 17); team 4 has no players; teams 5..8 neither.
LeagueSpec computerLeague() {
    LeagueSpec blueprint = test::smallLeague();
    test::addRostered(
        blueprint, 1, 1,
        campstest::variedPlayer(100, 0, {90, 80, 70, 60, 75, 85, 95, 65}, {40, 45, 50, 30, 35, 60, 99, 20}));
    test::addRostered(
        blueprint, 1, 2,
        campstest::variedPlayer(101, 2, {70, 70, 70, 70, 70, 70, 70, 70}, {50, 13, 70, 12, 1, 25, 99, 60}));
    test::addRostered(blueprint, 1, 3, test::makePlayer(102, 13, 80, 40));
    test::addRostered(blueprint, 2, 1, test::makePlayer(110, 11, 90, 30));
    test::addRostered(blueprint, 3, 1, test::makePlayer(120, 17, 90, 30));
    return blueprint;
}

std::vector<std::string> handledLines(const std::vector<int>& teams) {
    std::vector<std::string> lines;
    for (int t : teams) lines.push_back(kHandled + teamName(t));
    return lines;
}

// Minimum 0, maximum 25, every rating worked out by hand.
TEST(ComputerTraining, TrainsEveryPlayerOfATeamWithoutAFile) {
    CampLeague camp(computerLeague());
    camp.session.options.computer = true;
    camp.session.minCampPct = 0;
    camp.session.maxCampPct = 25;
    RecordingReport report;
    ASSERT_EQ(runItc(camp.session, report), RunResult::Finished);

    struct Expected {
        int team;
        std::int32_t id;
        Pct8 ratings;  // SP AC AG ST HA EN IN DI
    };
    const Expected expected[] = {
        // QB at 5 5 5 20 20 5 20 20: 42.5 ties to 42; 46.75; 51; 36; 43; 61.25;
        // IN 99 above its potential comes down to 95; 29.
        {1, 100, {42, 47, 51, 36, 43, 61, 95, 29}},
        // HB at 25 5 5 25 25 5 5 5: 55; 15.85; AG at its potential stays; 26.5
        // ties to 26; 18.25; 27.25; IN down to 70; 60.5 ties to 60.
        {1, 101, {55, 16, 70, 26, 18, 27, 70, 60}},
        // K at 10 10 10 25 10 5 5 25 over a gap of 40: 44, 50 or 42.
        {1, 102, {44, 44, 44, 50, 44, 42, 42, 50}},
        // CB at 20 5 20 5 20 5 20 5 over a gap of 60: 42 or 33.
        {2, 110, {42, 33, 42, 33, 42, 33, 42, 33}},
        // Position code 17 keeps 5 everywhere: 33.
        {3, 120, {33, 33, 33, 33, 33, 33, 33, 33}},
    };
    for (const Expected& e : expected) {
        const PlayerRecord* player = camp.find(e.team, e.id);
        ASSERT_NE(player, nullptr) << e.id;
        EXPECT_EQ(player->actual, spDi(e.ratings)) << "player " << e.id;
        EXPECT_EQ(camp.stored(*player), spDi(e.ratings)) << "player " << e.id << " in the player file";
    }
    EXPECT_EQ(linesStarting(report, kHandled), handledLines({1, 2, 3, 4, 5, 6, 7, 8}));
}

struct LimitsCase {
    int minPct;
    int maxPct;
};

class ComputerOnlyRun : public ::testing::TestWithParam<LimitsCase> {};

TEST_P(ComputerOnlyRun, TrainsEveryTeamInOrderAndCountsTeamsWithoutPlayers) {
    CampLeague camp(computerLeague());
    camp.session.options.computer = true;
    camp.session.minCampPct = GetParam().minPct;
    camp.session.maxCampPct = GetParam().maxPct;
    const auto before = std::make_unique<League>(camp.league());
    RecordingReport report;
    ASSERT_EQ(runItc(camp.session, report), RunResult::Finished);

    std::vector<std::string> expected{"Starting Individual Training Camp"};
    for (const std::string& line : handledLines({1, 2, 3, 4, 5, 6, 7, 8})) expected.push_back(line);
    expected.push_back("Individual Training Camp finished");
    EXPECT_EQ(report.lines, expected);
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].text,
              "  Individual Training Camp has been run on " + camp.league().leagueName);

    // Each player gets the percentages checked above for his position and
    // the session's limits, applied with the camp rule; none passes his potential.
    for (int t = 1; t <= camp.league().teamCount; ++t)
        for (int s = 1; s <= kSlots; ++s) {
            const PlayerRecord& then = before->player(t, s);
            if (!then.occupied()) continue;
            SCOPED_TRACE("team " + std::to_string(t) + " player " + std::to_string(then.playerId));
            const PlayerRecord& now = camp.league().player(t, s);
            const Ratings trained = ruleRatings(
                then, computed(then.positionCode, camp.session.minCampPct, camp.session.maxCampPct));
            EXPECT_EQ(now.actual, trained);
            EXPECT_EQ(camp.stored(now), trained);
            for (int i = 0; i < kRatings; ++i) {
                EXPECT_LE(now.actual[i], then.potential[i]);
                if (then.actual[i] <= then.potential[i]) {
                    EXPECT_GE(now.actual[i], then.actual[i]);
                }
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Limits, ComputerOnlyRun,
                         ::testing::Values(LimitsCase{0, 100}, LimitsCase{10, 15}, LimitsCase{5, 25},
                                           LimitsCase{0, 0}, LimitsCase{0, 10}, LimitsCase{10, 5}),
                         [](const auto& info) {
                             return "Min" + std::to_string(info.param.minPct) + "Max" +
                                    std::to_string(info.param.maxPct);
                         });

TEST(ComputerTraining, SkipsTeamsWhoseFileWasFoundEvenWhenRejected) {
    CampLeague camp(computerLeague());
    camp.session.options.computer = true;
    camp.session.minCampPct = 10;
    const Pct8 even = {10, 10, 10, 10, 20, 20, 10, 10};
    camp.writeCamp("Camp.C01", itcBytes({{100, even}}));                            // applied
    camp.writeCamp("Camp.C02", itcBytes({{110, {5, 5, 10, 10, 10, 10, 10, 40}}}));  // rejected
    camp.writeCamp("Camp.C03", Bytes(700, 0));                                      // wrong length: not found
    const auto before = std::make_unique<League>(camp.league());
    RecordingReport report;
    ASSERT_EQ(runItc(camp.session, report), RunResult::Finished);

    EXPECT_EQ(linesStarting(report, kHandled), handledLines({3, 4, 5, 6, 7, 8}));
    ASSERT_EQ(before->player(1, 1).playerId, 100);
    EXPECT_EQ(camp.find(1, 100)->actual, ruleRatings(before->player(1, 1), even)) << "trained by its file";
    ASSERT_EQ(before->player(1, 2).playerId, 101);
    EXPECT_EQ(camp.find(1, 101)->actual, before->player(1, 2).actual) << "no entry: not computer trained";
    EXPECT_EQ(camp.stored(*camp.find(1, 101)), before->player(1, 2).actual);
    EXPECT_EQ(camp.find(2, 110)->actual, before->player(2, 1).actual) << "rejected: trained by nobody";
    EXPECT_EQ(camp.stored(*camp.find(2, 110)), before->player(2, 1).actual);
    // Team 3's file has the wrong length, so the computer trains him: position
    // code 17 keeps the minimum 10 everywhere, 30 + 6 towards 90.
    const Ratings computerTrained = spDi({36, 36, 36, 36, 36, 36, 36, 36});
    EXPECT_EQ(camp.find(3, 120)->actual, computerTrained);
    EXPECT_EQ(camp.stored(*camp.find(3, 120)), computerTrained);
    // The rejected file was the last one checked.
    EXPECT_EQ(report.lines.back(), "Individual Training Camp was not run");
}

TEST(ComputerTraining, OffTrainsNobody) {
    CampLeague camp(computerLeague());
    const Bytes before = camp.playerFile();
    RecordingReport report;
    ASSERT_EQ(runItc(camp.session, report), RunResult::Finished);
    EXPECT_TRUE(linesStarting(report, kHandled).empty());
    EXPECT_EQ(camp.playerFile(), before);
}

// Slots go in ascending order and each player is written before the next: a
// player whose record lies past the end of the (since shortened) player file
// stops the run at his slot, after the slots before him were written.
TEST(ComputerTraining, WritesEachPlayerBeforeTheNextSlotInAscendingOrder) {
    LeagueSpec blueprint = test::smallLeague();
    test::addRostered(blueprint, 1, 1, test::makePlayer(100, 0, 90, 30, "First"));   // QB: slot 1
    test::addRostered(blueprint, 1, 2, test::makePlayer(400, 2, 90, 30, "Beyond"));  // HB: slot 2
    test::addRostered(blueprint, 1, 3, test::makePlayer(101, 4, 90, 30, "Third"));   // WR: slot 3
    test::addRostered(blueprint, 2, 1, test::makePlayer(102, 0, 90, 30, "Second team"));
    CampLeague camp(blueprint);
    camp.session.options.computer = true;
    ASSERT_EQ(camp.league().player(1, 2).playerId, 400);
    const std::int64_t cut = camp.league().player(1, 2).ratingsPos() + 4;
    std::filesystem::resize_file(camp.playerFilePath, static_cast<std::uintmax_t>(cut));
    const Bytes shortened = camp.playerFile();
    // Shortened by a program that ignores the league's lock, after the run's
    // check that the files are those loaded: the run meets it part way.
    camp.session.takeFilesAsLoaded();
    const auto before = std::make_unique<League>(camp.league());
    RecordingReport report;
    ASSERT_EQ(runItc(camp.session, report), RunResult::Stopped);

    // QB with limits 0 and 100: 5 5 5 20 20 5 20 20 of a gap of 60.
    const Ratings first = spDi({33, 33, 33, 42, 42, 33, 42, 42});
    EXPECT_EQ(camp.league().player(1, 1).actual, first);
    EXPECT_EQ(camp.stored(camp.league().player(1, 1)), first);
    EXPECT_EQ(camp.league().player(1, 2).actual, before->player(1, 2).actual);
    EXPECT_EQ(camp.league().player(1, 3).actual, before->player(1, 3).actual);
    EXPECT_EQ(camp.league().player(2, 1).actual, before->player(2, 1).actual);
    const Bytes after = camp.playerFile();
    ASSERT_EQ(after.size(), shortened.size()) << "nothing written past the end, no half-written player";
    const auto pos = static_cast<std::size_t>(camp.league().player(1, 1).ratingsPos());
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i < pos || i >= pos + kRatings) {
            ASSERT_EQ(after[i], shortened[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(linesStarting(report, kHandled), handledLines({1}));
    ASSERT_EQ(linesStarting(report, "Camp run stopped: ").size(), 1u);
    EXPECT_EQ(report.lines.back().rfind("Camp run stopped: ", 0), 0u) << "the run ends there";
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].title, "Error");
}

}  // namespace
}  // namespace tarvik
