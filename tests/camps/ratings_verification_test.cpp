// Ratings verification: which actual ratings above their potentials are
// listed and in what order, and the progress display.
#include "camps/ratings_verification.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "camps/camp_fixture.h"
#include "support/fixtures.h"
#include "support/raw_league.h"

namespace tarvik::campstest {
namespace {

using test::addRostered;
using test::makePlayer;

// A player with every potential at 60: his AC equal to it (never listed),
// the `raised` ratings (SP..DI indexes) at 70 above it, the rest at 50.
PlayerSpec above(std::int32_t id, int position, const std::string& last, const std::string& first,
                 std::initializer_list<int> raised) {
    Pct8 potential{};
    potential.fill(60);
    Pct8 actual{};
    actual.fill(50);
    actual[AC] = 60;
    // The raised ratings are set after AC, so naming AC in `raised` lifts it to 70 and gets it
    // listed, as happens for Back, Bo in the first test.
    for (int r : raised) actual[r] = 70;
    PlayerSpec p = variedPlayer(id, position, potential, actual, last);
    p.firstName = first;
    return p;
}

// Parses the built blueprint through test::parseBuilt. When no league comes back, it records a
// non-fatal failure with the loader's error and returns the empty pointer it got.
std::unique_ptr<League> load(const LeagueSpec& blueprint) {
    RecordingReport report;
    LoadResult loaded = test::parseBuilt(blueprint, report);
    if (!loaded.league) ADD_FAILURE() << loaded.error;
    return std::move(loaded.league);
}

// Builds one expected report line. For example, line("Arm, Al", "Team Number 1", "ST") gives "Arm,
// Al, Team Number 1  Actual ST higher than Potential ST", with two spaces before Actual.
std::string line(const std::string& who, const std::string& where, const char* rating) {
    return who + ", " + where + "  Actual " + rating + " higher than Potential " + rating;
}

// The expected list fixes the order: teams by number; within a team, players in table order, so
// the slot 5 quarterback comes before the slot 1 halfback; within a player, ratings as ST, SP, AC,
// AG, HA, EN, IN, DI; then the pool in its listed order. Cy on team 4 and Ike in the pool have
// nothing raised, so they give no line.
TEST(RatingsVerification, ListsEveryActualAbovePotentialInCheckOrderTeamBySlotThenThePool) {
    LeagueSpec blueprint = test::smallLeague();
    // Roster slot 1 holds the halfback, slot 5 the quarterback: the player
    // table lists the quarterback first (by position).
    addRostered(blueprint, 1, 1, above(100, 2, "Back", "Bo", {SP, AC, AG, ST, HA, EN, IN, DI}));
    // The raised list runs DI, SP, ST, yet the expected lines run ST, SP, DI, so the order comes
    // from the check and not from the input.
    addRostered(blueprint, 1, 5, above(101, 0, "Arm", "Al", {DI, SP, ST}));
    addRostered(blueprint, 2, 1, above(102, 4, "Hands", "Hal", {HA}));
    addRostered(blueprint, 4, 1, above(103, 4, "Clean", "Cy", {}));
    blueprint.players.push_back(above(104, 5, "Free", "Fred", {IN}));
    blueprint.players.push_back(above(105, 5, "Idle", "Ike", {}));
    // Ike (105) comes first in the pool but adds nothing. Fred (104) is listed with "FA Pool" as
    // his place.
    blueprint.freeAgents = {105, 104};
    auto league = load(blueprint);

    const std::vector<std::string> expected = {
        line("Arm, Al", "Team Number 1", "ST"),  line("Arm, Al", "Team Number 1", "SP"),
        line("Arm, Al", "Team Number 1", "DI"),  line("Back, Bo", "Team Number 1", "ST"),
        line("Back, Bo", "Team Number 1", "SP"), line("Back, Bo", "Team Number 1", "AC"),
        line("Back, Bo", "Team Number 1", "AG"), line("Back, Bo", "Team Number 1", "HA"),
        line("Back, Bo", "Team Number 1", "EN"), line("Back, Bo", "Team Number 1", "IN"),
        line("Back, Bo", "Team Number 1", "DI"), line("Hands, Hal", "Team Number 2", "HA"),
        line("Free, Fred", "FA Pool", "IN"),
    };
    EXPECT_EQ(verifyRatings(*league), expected);
}

TEST(RatingsVerification, ALeagueWithNothingAboveItsPotentialGivesTheSingleLine) {
    LeagueSpec blueprint = test::smallLeague();
    addRostered(blueprint, 1, 1, above(100, 2, "Even", "Ed", {}));  // AC equal, the rest below
    // Team 8 slot 63 is the last roster slot the walk reaches (8 teams of 63 slots, as the
    // progress test counts), so the far end of the rosters is covered too.
    addRostered(blueprint, 8, 63, makePlayer(101, 14, 55, 55, "Level"));
    blueprint.players.push_back(makePlayer(102, 3, 90, 90, "Free"));
    blueprint.freeAgents = {102};
    auto league = load(blueprint);

    EXPECT_EQ(verifyRatings(*league),
              (std::vector<std::string>{"All Actual stats are lower than potential stats"}));
}

// There is one step per slot and pool entry, 508 in all. With a header count of 1000, the last
// step is 508 of 1000, shown as 50%. With 10, the value stops at 10. With 0 or -4, the maximum
// falls back to the 508 steps themselves.
TEST(RatingsVerification, ProgressCountsEverySlotAndPoolEntryAndNeverPassesItsMaximum) {
    struct Case {
        std::int32_t headerCount16;
        int maximum;
        std::string lastText;
    };
    // 8 teams of 63 slots and 4 pool entries (one empty): 508 steps.
    const Case cases[] = {
        {1000, 1000, "50%"}, {508, 508, "100%"}, {10, 10, "100%"}, {0, 508, "100%"}, {-4, 508, "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("headerCount16 " + std::to_string(c.headerCount16));
        LeagueSpec blueprint = test::smallLeague();
        blueprint.headerCount16 = c.headerCount16;
        addRostered(blueprint, 2, 1, makePlayer(100, 0, 60, 50));
        for (std::int16_t id : {101, 102, 103}) {
            blueprint.players.push_back(makePlayer(id, 4, 60, 50));
            blueprint.freeAgents.push_back(id);
        }
        // An id of 0 is the empty pool entry; it still counts as a step and in faCount.
        blueprint.freeAgents.push_back(0);
        auto league = load(blueprint);

        std::vector<VerificationProgress> seen;
        verifyRatings(*league, [&](const VerificationProgress& p) { seen.push_back(p); });

        ASSERT_EQ(league->faCount(), 4);
        ASSERT_EQ(seen.size(), 8u * 63u + 4u);
        int previous = 0;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            ASSERT_EQ(seen[i].maximum, c.maximum);
            ASSERT_LE(seen[i].value, seen[i].maximum) << "step " << i + 1;
            ASSERT_GE(seen[i].value, previous);
            previous = seen[i].value;
        }
        EXPECT_EQ(seen.back().value, std::min(508, c.maximum));
        EXPECT_EQ(seen.back().text, c.lastText);
    }
}

// The text is value * 100 / maximum, truncated: 9 of 1000 gives 0%, 10 of 1000 gives 1%, and 2 of
// 3 gives 66%. A counter of 504 against a maximum of 10 is held at 10 and shows 100%.
TEST(RatingsVerification, ProgressTextIsTheWholePercentageCappedAt100) {
    struct Case {
        std::int32_t headerCount16;
        int counter;
        int value;
        const char* text;
    };
    const Case cases[] = {
        {1000, 1, 1, "0%"},      {1000, 9, 9, "0%"},         {1000, 10, 10, "1%"},
        {1000, 999, 999, "99%"}, {1000, 1000, 1000, "100%"}, {3, 2, 2, "66%"},
        {10, 504, 10, "100%"},   {1, 1, 1, "100%"},          {INT_MAX, 1900, 1900, "0%"},
    };
    League league;
    // Only teamCount and headerCount16 are set on this bare league. Every case has a positive
    // header count, and maximum is expected to equal it.
    league.teamCount = 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.headerCount16) + " / " + std::to_string(c.counter));
        league.headerCount16 = c.headerCount16;
        const VerificationProgress p = verificationProgress(league, c.counter);
        EXPECT_EQ(p.maximum, c.headerCount16);
        EXPECT_EQ(p.value, c.value);
        EXPECT_EQ(p.text, c.text);
    }
}

}  // namespace
}  // namespace tarvik::campstest
