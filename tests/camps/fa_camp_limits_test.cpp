// The FA camp % rule on the session's limits, in percentages, and what the
// limit lists are told to show.
#include <gtest/gtest.h>

#include <optional>

#include "camps/session.h"

namespace tarvik {
namespace {

struct FaCase {
    const char* name;
    int maxBefore, minBefore, fa;
    int maxAfter, minAfter;
    std::optional<int> maxShown, minShown;
};

class FaCampPct : public ::testing::TestWithParam<FaCase> {};

TEST_P(FaCampPct, SetsTheLimitsAndSaysWhatTheListsShow) {
    const FaCase& c = GetParam();
    Session session("/nowhere");
    session.maxCampPct = c.maxBefore;
    session.minCampPct = c.minBefore;
    const ShownLimits shown = applyFaCampPct(session, c.fa);
    EXPECT_EQ(session.faCampPct, c.fa);
    EXPECT_EQ(session.maxCampPct, c.maxAfter);
    EXPECT_EQ(session.minCampPct, c.minAfter);
    EXPECT_EQ(shown.maxCampPct, c.maxShown);
    EXPECT_EQ(shown.minCampPct, c.minShown);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, FaCampPct,
    ::testing::Values(
        // Below the maximum and above 5: the maximum follows and its list shows it.
        FaCase{"FiftyLowersTheMaximumKeepsTheMinimum", 100, 10, 50, 50, 10, 50, std::nullopt},
        // 10 is no item of the maximum list: the list is told 10 and finds none.
        FaCase{"TenLowersTheMaximumAndResetsTheMinimum", 100, 10, 10, 10, 0, 10, 0},
        // 0 and 5: the list shows its lowest item, the maximum is the FA value.
        FaCase{"ZeroShowsFifteenWithMaximumZero", 100, 5, 0, 0, 0, kLowestMaxCampPct, 0},
        FaCase{"FiveShowsFifteenWithMaximumFive", 20, 10, 5, 5, 0, kLowestMaxCampPct, 0},
        // Not below the maximum: the maximum stays; below 40 the minimum still goes to 0.
        FaCase{"ThirtyFiveAboveTheMaximumOnlyResetsTheMinimum", 30, 10, 35, 30, 0, std::nullopt, 0},
        FaCase{"EqualToTheMaximumChangesNothing", 60, 10, 60, 60, 10, std::nullopt, std::nullopt},
        FaCase{"FortyKeepsTheMinimum", 100, 10, 40, 40, 10, 40, std::nullopt},
        FaCase{"ZeroAtMaximumZeroOnlyResetsTheMinimum", 0, 0, 0, 0, 0, std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvik
