// Computer training: the percentages it chooses per position and limits, and
// the teams it trains at the end of an ITC run.
#include "camps/computer_training.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "camps/camp_fixture.h"
#include "camps/itc_run.h"
#include "support/fixtures.h"

namespace tarvik {
namespace {

using campstest::CampLeague;
using campstest::itcBytes;
using campstest::linesStarting;
using campstest::Pct8;
using campstest::ruleRatings;

// The handbook's position groups, typed out again for the tests.
struct Groups {
    std::vector<int> priority;
    std::vector<int> remaining;
};
const Groups kHandbookGroups[15] = {
    {{ST, IN, HA, DI}, {SP, AC, AG, EN}},  // QB
    {{ST, SP, HA}, {AC, AG, EN, IN, DI}},  // FB
    {{SP, HA, ST}, {AC, AG, EN, IN, DI}},  // HB
    {{HA, ST, AG}, {SP, AC, EN, IN, DI}},  // TE
    {{HA, SP, AG}, {AC, ST, EN, IN, DI}},  // WR
    {{HA, ST, AG}, {SP, AC, EN, IN, DI}},  // C
    {{ST, AG}, {SP, AC, HA, EN, IN, DI}},  // G
    {{ST, AC}, {SP, AG, HA, EN, IN, DI}},  // T
    {{AC, ST, AG}, {SP, HA, EN, IN, DI}},  // DE
    {{AG, ST}, {SP, AC, HA, EN, IN, DI}},  // DT
    {{SP, ST, HA, IN}, {AC, AG, EN, DI}},  // LB
    {{SP, AG, IN, HA}, {AC, ST, EN, DI}},  // CB
    {{SP, HA, AG, IN}, {AC, ST, EN, DI}},  // S
    {{ST, DI}, {SP, AC, AG, HA, EN, IN}},  // K
    {{ST, DI}, {SP, AC, AG, HA, EN, IN}},  // P
};

// The handbook's sweeps, with a bound on their number so that limits under
// which 100 cannot be reached still end (where nothing moves any more).
Pct8 handbookPercentages(int position, int minPct, int maxPct) {
    Pct8 pct;
    pct.fill(minPct == 0 ? 5 : minPct);
    int total = 8 * pct[0];
    if (position > 14) return pct;
    const Groups& groups = kHandbookGroups[position];
    auto sweep = [&](const std::vector<int>& group) {
        for (int r : group)
            if (pct[r] < maxPct && total < 100) {
                pct[r] += 5;
                total += 5;
            }
    };
    for (int n = 0; n < 50; ++n) {
        sweep(groups.priority);
        bool allAtMax = true;
        for (int r : groups.priority) allAtMax = allAtMax && pct[r] == maxPct;
        if (allAtMax || total == 100) break;
    }
    if (total < 100)
        for (int n = 0; n < 50; ++n) {
            sweep(groups.remaining);
            if (total == 100) break;
        }
    return pct;
}

Pct8 computed(int position, int minPct, int maxPct) { return computerPercentages(position, minPct, maxPct); }

struct PctCase {
    const char* name;
    int position;
    int minPct;
    int maxPct;
    Pct8 expected;  // SP AC AG ST HA EN IN DI
};

class ComputerPercentages : public ::testing::TestWithParam<PctCase> {};

TEST_P(ComputerPercentages, AreTheHandbookValues) {
    const PctCase& c = GetParam();
    EXPECT_EQ(computed(c.position, c.minPct, c.maxPct), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ComputerPercentages,
    ::testing::Values(PctCase{"QbMin0Max25", 0, 0, 25, {5, 5, 5, 20, 20, 5, 20, 20}},
                      PctCase{"QbMin5Max25", 0, 5, 25, {5, 5, 5, 20, 20, 5, 20, 20}},
                      PctCase{"HbMin10Max15", 2, 10, 15, {15, 15, 10, 15, 15, 10, 10, 10}},
                      PctCase{"KickerMin0Max100", 13, 0, 100, {5, 5, 5, 35, 5, 5, 5, 35}},
                      PctCase{"GuardMin0Max15", 6, 0, 15, {15, 15, 15, 15, 10, 10, 10, 10}},
                      PctCase{"PositionFifteenKeepsStart", 15, 0, 100, {5, 5, 5, 5, 5, 5, 5, 5}},
                      PctCase{"Position255KeepsStart", 255, 10, 100, {10, 10, 10, 10, 10, 10, 10, 10}},
                      // Limits under which 100 cannot be reached: the passes still end.
                      PctCase{"Max0", 0, 0, 0, {5, 5, 5, 5, 5, 5, 5, 5}},
                      PctCase{"Max5", 4, 0, 5, {5, 5, 5, 5, 5, 5, 5, 5}},
                      PctCase{"Max10", 0, 0, 10, {10, 10, 10, 10, 10, 10, 10, 10}},
                      PctCase{"Min10Max5", 2, 10, 5, {10, 10, 10, 10, 10, 10, 10, 10}},
                      PctCase{"Min10Max10", 12, 10, 10, {10, 10, 10, 10, 10, 10, 10, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComputerPercentagesEverywhere, FollowTheHandbookSweepsForEveryPositionAndLimit) {
    for (int position = 0; position <= 16; ++position)
        for (int minPct : {0, 5, 10})
            for (int maxPct = 0; maxPct <= 100; maxPct += 5)
                ASSERT_EQ(computed(position, minPct, maxPct), handbookPercentages(position, minPct, maxPct))
                    << "position " << position << " min " << minPct << " max " << maxPct;
}

TEST(ComputerPercentagesEverywhere, ReachExactlyOneHundredWithinTheLimits) {
    for (int position = 0; position < 15; ++position)
        for (int minPct : {0, 5, 10})
            for (int maxPct = 15; maxPct <= 100; maxPct += 5) {
                const Pct8 pct = computed(position, minPct, maxPct);
                int total = 0;
                for (int p : pct) {
                    total += p;
                    EXPECT_GE(p, minPct == 0 ? 5 : minPct);
                    EXPECT_LE(p, maxPct);
                    EXPECT_EQ(p % 5, 0);
                }
                EXPECT_EQ(total, 100) << "position " << position << " min " << minPct << " max " << maxPct;
                EXPECT_EQ(pct, computed(position,
                                        minPct == 0   ? 5
                                        : minPct == 5 ? 0
                                                      : 10,
                                        maxPct))
                    << "a minimum of 0 and of 5 give the same";
            }
}

// ---------------------------------------------------------------------------
// Computer training inside the ITC run.

constexpr const char* kHandled = "Computer handled camp for ";

std::string teamName(int team) {
    std::string name = "Team Number " + std::to_string(team);
    return name + std::string(17 - name.size(), ' ');
}

// Team 1: players 100 (QB), 101 (HB), 102 (K); team 2: 110 (CB); team 3: 120 (P,
// position code 17); team 4 has no players; teams 5..8 neither.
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

// Every player of the `trained` teams is trained with the computer's
// percentages; every player of the `untouched` teams keeps his ratings.
void expectComputerTrained(CampLeague& camp, const League& before, const std::vector<int>& trained,
                           const std::vector<int>& untouched = {}) {
    std::vector<int> teams = trained;
    teams.insert(teams.end(), untouched.begin(), untouched.end());
    for (int t : teams) {
        const bool isTrained = std::find(trained.begin(), trained.end(), t) != trained.end();
        for (int s = 1; s <= kSlots; ++s) {
            const PlayerRecord& then = before.player(t, s);
            if (!then.occupied()) continue;
            const Ratings expected =
                isTrained ? ruleRatings(then, handbookPercentages(then.positionCode, camp.session.minCampPct,
                                                                  camp.session.maxCampPct))
                          : then.actual;
            EXPECT_EQ(camp.league().player(t, s).actual, expected) << "team " << t << " slot " << s;
            EXPECT_EQ(camp.stored(camp.league().player(t, s)), expected) << "team " << t << " slot " << s;
        }
    }
}

std::vector<std::string> handledLines(const std::vector<int>& teams) {
    std::vector<std::string> lines;
    for (int t : teams) lines.push_back(kHandled + teamName(t));
    return lines;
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
    expectComputerTrained(camp, *before, {1, 2, 3, 4, 5, 6, 7, 8});
}

INSTANTIATE_TEST_SUITE_P(Limits, ComputerOnlyRun,
                         ::testing::Values(LimitsCase{0, 100}, LimitsCase{10, 15}, LimitsCase{5, 25},
                                           LimitsCase{0, 0}, LimitsCase{0, 10}, LimitsCase{10, 5}));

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
    expectComputerTrained(camp, *before, {3}, {2});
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
    const std::int64_t cut = camp.league().player(1, 2).ratingsPos + 4;
    std::filesystem::resize_file(camp.playerFilePath, static_cast<std::uintmax_t>(cut));
    const Bytes shortened = camp.playerFile();
    const auto before = std::make_unique<League>(camp.league());
    RecordingReport report;
    ASSERT_EQ(runItc(camp.session, report), RunResult::Stopped);

    const Ratings first = ruleRatings(before->player(1, 1), handbookPercentages(0, 0, 100));
    EXPECT_EQ(camp.league().player(1, 1).actual, first);
    EXPECT_EQ(camp.stored(camp.league().player(1, 1)), first);
    EXPECT_EQ(camp.league().player(1, 2).actual, before->player(1, 2).actual);
    EXPECT_EQ(camp.league().player(1, 3).actual, before->player(1, 3).actual);
    EXPECT_EQ(camp.league().player(2, 1).actual, before->player(2, 1).actual);
    const Bytes after = camp.playerFile();
    ASSERT_EQ(after.size(), shortened.size()) << "nothing written past the end, no half-written player";
    const auto pos = static_cast<std::size_t>(camp.league().player(1, 1).ratingsPos);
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
