// The camp rating rule: one rating moved towards its potential, and a
// player's eight ratings trained with eight percentages.
#include "camps/camp_rule.h"

#include <gtest/gtest.h>

#include "camps/camp_fixture.h"
#include "camps/camp_run.h"

namespace tarvik {
namespace {

using campstest::fileIndexOf;

// One example for the parameterized rule test: the stored actual and potential, the camp
// percentage, and the rating campRating must return for them.
struct RuleCase {
    int actual;
    int potential;
    int pct;
    int expected;
};

// Each RuleCase in an instantiation below runs MovesTheRatingByThePercentageOfTheGap once.
class CampRatingRule : public ::testing::TestWithParam<RuleCase> {};

// E.g. "Actual50Potential70Pct25".
std::string ruleCaseName(const ::testing::TestParamInfo<RuleCase>& info) {
    // googletest rejects two tests of the same name in one instantiation, so no two cases there
    // may share all three inputs.
    return "Actual" + std::to_string(info.param.actual) + "Potential" + std::to_string(info.param.potential) +
           "Pct" + std::to_string(info.param.pct);
}

TEST_P(CampRatingRule, MovesTheRatingByThePercentageOfTheGap) {
    const RuleCase& c = GetParam();
    // The core takes ratings as bytes. Every actual and potential in the cases lies in 0..255, so
    // the casts keep them unchanged.
    EXPECT_EQ(campRating(c.pct, static_cast<std::uint8_t>(c.actual), static_cast<std::uint8_t>(c.potential)),
              c.expected)
        << "a=" << c.actual << " q=" << c.potential << " p=" << c.pct;
}

// In the 0% above-potential case, 72 with potential 70 gives 60 rather than 70, because the zero
// rule is applied before the clamp.
INSTANTIATE_TEST_SUITE_P(Examples, CampRatingRule,
                         ::testing::Values(RuleCase{50, 70, 25, 55},    //
                                           RuleCase{40, 47, 35, 42},    // 42.45
                                           RuleCase{41, 48, 50, 44},    // 44.5: tie to even
                                           RuleCase{60, 60, 40, 60},    // at the potential already
                                           RuleCase{72, 70, 10, 70},    // above it: down to it
                                           RuleCase{40, 80, 0, 28},     // 0%: loses 12
                                           RuleCase{13, 80, 0, 1},      // 13 or less becomes 1
                                           RuleCase{14, 80, 0, 2},      //
                                           RuleCase{50, 61, 5, 51},     // 50.55
                                           RuleCase{50, 60, 5, 50},     // 50.5: tie to even
                                           RuleCase{51, 61, 5, 52},     // 51.5: tie to even
                                           RuleCase{50, 60, 35, 54},    // 53.5 in double precision
                                           RuleCase{1, 80, 0, 1},       //
                                           RuleCase{0, 80, 0, 1},       //
                                           RuleCase{72, 70, 0, 60},     // 0% above the potential: still -12
                                           RuleCase{0, 255, 100, 255},  //
                                           RuleCase{254, 255, 1, 254}),
                         ruleCaseName);

// Percentages above 100 reach the rule only with the check off; they count as 100.
INSTANTIATE_TEST_SUITE_P(AboveHundredCountsAsHundred, CampRatingRule,
                         ::testing::Values(RuleCase{50, 70, 101, 70},    //
                                           RuleCase{50, 70, 150, 70},    //
                                           RuleCase{10, 255, 255, 255},  //
                                           RuleCase{0, 200, 1000, 200},  //
                                           RuleCase{90, 70, 200, 70}),
                         ruleCaseName);

TEST(CampRatingRuleEverywhere, AgreesWithTheWrittenRule) {
    // The actuals step by 3 and the potentials by 5, so both reach 255 exactly. 105 and 255 are
    // included to test the clamp above 100. ASSERT_EQ stops at the first disagreement rather than
    // reporting thousands.
    for (int p : {0, 1, 5, 10, 15, 25, 35, 45, 50, 55, 65, 75, 85, 95, 100, 105, 255})
        for (int a = 0; a <= 255; a += 3)
            for (int q = 0; q <= 255; q += 5)
                ASSERT_EQ(campRating(p, static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(q)),
                          campstest::ruleRating(p, a, q))
                    << "a=" << a << " q=" << q << " p=" << p;
}

// estimatedRating takes the percentage first, then actual and potential, and skips the rounding.
// Above the potential the value is the potential itself.
TEST(CampRatingEstimate, IsTheUnroundedValue) {
    EXPECT_DOUBLE_EQ(estimatedRating(35, 40, 47), 42.45);
    EXPECT_DOUBLE_EQ(estimatedRating(50, 41, 48), 44.5);
    EXPECT_DOUBLE_EQ(estimatedRating(10, 72, 70), 70.0);
}

// Each percentage (SP..DI order) must reach the rating of the same name in the
// record's alphabetical order.
TEST(TrainedRatings, EachPercentageTrainsItsOwnRating) {
    // Every rating starts at 20 with potential 100. A 50% rating becomes 20 + 40 = 60, and each 0%
    // rating under Reduce loses 12, down to 8.
    PlayerRecord player;
    player.playerId = 100;
    for (int r = 0; r < kRatings; ++r) {
        player.actual[fileIndexOf(r)] = 20;
        player.potential[fileIndexOf(r)] = 100;
    }
    // pct is indexed in SP..DI order. Checking through fileIndexOf shows that only the slot of the
    // same name reaches 60.
    for (int r = 0; r < kRatings; ++r) {
        CampPercentages pct;
        pct.fill(0);
        pct[r] = 50;
        // ZeroRule::Reduce applies the 0% loss to every rating left at 0.
        const Ratings trained = trainedRatings(player, pct, ZeroRule::Reduce);
        for (int other = 0; other < kRatings; ++other)
            EXPECT_EQ(trained[fileIndexOf(other)], other == r ? 60 : 8)
                << kRatingNames[r] << " trained, looking at " << kRatingNames[other];
    }
}

TEST(TrainedRatings, KeepRuleLeavesZeroPercentRatingsAlone) {
    PlayerRecord player;
    player.playerId = 100;
    player.actual.fill(40);
    player.potential.fill(80);
    // The single 50 sits at index 1, which is AC in SP..DI order.
    const CampPercentages pct = {0, 50, 0, 0, 0, 0, 0, 0};
    const Ratings kept = trainedRatings(player, pct, ZeroRule::Keep);
    const Ratings reduced = trainedRatings(player, pct, ZeroRule::Reduce);
    for (int r = 0; r < kRatings; ++r) {
        EXPECT_EQ(kept[fileIndexOf(r)], r == AC ? 60 : 40) << kRatingNames[r];
        // With actual 40 and potential 80, AC gains half of 40 to reach 60. The other ratings stay
        // at 40 under Keep and fall to 28 under Reduce.
        EXPECT_EQ(reduced[fileIndexOf(r)], r == AC ? 60 : 28) << kRatingNames[r];
    }
}

}  // namespace
}  // namespace tarvik
