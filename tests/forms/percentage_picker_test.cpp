// The percentage picker both entry forms use: list entries, the nearest entry
// for a stored value, clicks, pastes, the stored values and the three texts.
#include <gtest/gtest.h>

#include "forms/percentage_lists.h"

namespace tarvik {
namespace {

using Percentages = PercentagePicker::Percentages;

// Builds a Percentages array with every one of its slots set to one value. It gives the expected
// working values after clear() or after a click that is refused.
Percentages allOf(int value) {
    Percentages values;
    values.fill(static_cast<std::int16_t>(value));
    return values;
}

// Collects the selected entry index of every rating's list, so that one EXPECT_EQ compares a whole
// row of selections. The cases use -1 where a list has no selection.
std::array<int, kRatings> selections(const PercentagePicker& picker) {
    std::array<int, kRatings> selected{};
    for (int r = 0; r < kRatings; ++r) selected[r] = picker.selectedEntry(r);
    return selected;
}

// Lists step by 5 from the minimum, so entry i stands for min + 5i. For example, with min 10,
// stored 13 rounds to 15 at entry 1, and 255 falls to 100 at entry (100 - 10) / 5 = 18. With min 5
// and max 17 the entries are 5, 10 and 15, so 16 and 23 both land on 15 at entry 2. With min 40
// above max 30 there are no entries: values below 40 are raised to it, the rest are kept, and
// every selection is -1.
TEST(PercentagePicker, TakingStoredValuesSelectsTheirNearestEntries) {
    struct Case {
        const char* what;
        int min, max;
        Ratings stored;
        // This is the expected result of take(), false only in the case whose limits leave no
        // entry.
        bool anyEntries;
        Percentages working;
        std::array<int, kRatings> selected;
    } const cases[] = {
        {"on the steps",
         0,
         100,
         {0, 5, 10, 50, 95, 100, 20, 15},
         true,
         {0, 5, 10, 50, 95, 100, 20, 15},
         {0, 1, 2, 10, 19, 20, 4, 3}},
        {"off the steps round to the nearest",
         0,
         100,
         {12, 13, 17, 18, 1, 2, 3, 4},
         true,
         {10, 15, 15, 20, 0, 0, 5, 5},
         {2, 3, 3, 4, 0, 0, 1, 1}},
        {"below the minimum is raised to it",
         10,
         100,
         {0, 7, 9, 10, 12, 13, 100, 255},
         true,
         {10, 10, 10, 10, 10, 15, 100, 100},
         {0, 0, 0, 0, 0, 1, 18, 18}},
        {"above the maximum lands on the last entry",
         0,
         50,
         {80, 55, 255, 50, 0, 0, 0, 0},
         true,
         {50, 50, 50, 50, 0, 0, 0, 0},
         {10, 10, 10, 10, 0, 0, 0, 0}},
        {"a maximum off the steps",
         5,
         17,
         {17, 16, 23, 5, 0, 10, 12, 13},
         true,
         {15, 15, 15, 5, 5, 10, 10, 15},
         {2, 2, 2, 0, 0, 1, 1, 2}},
        {"a minimum above the maximum leaves no entries",
         40,
         30,
         {0, 35, 50, 255, 40, 41, 0, 0},
         false,
         {40, 40, 50, 255, 40, 41, 40, 40},
         {-1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        // The picker is given these variables and reads them again after it is built, as the next
        // test shows, so they stay in scope for the picker's whole life.
        int min = c.min, max = c.max;
        PercentagePicker picker(min, max);
        EXPECT_EQ(picker.take(c.stored), c.anyEntries) << c.what;
        EXPECT_TRUE(picker.filled()) << c.what;
        // The picker's entries must match percentageListEntries for the same limits, so the list
        // texts come from that function.
        EXPECT_EQ(picker.entries(), percentageListEntries(c.min, c.max)) << c.what;
        EXPECT_EQ(picker.working(), c.working) << c.what;
        EXPECT_EQ(selections(picker), c.selected) << c.what;
    }
}

TEST(PercentagePicker, ListsAreFilledOnceButTheMinimumInForceIsReadAtEachUse) {
    int min = 0, max = 100;
    PercentagePicker picker(min, max);
    EXPECT_FALSE(picker.filled());
    EXPECT_TRUE(picker.entries().empty());
    // The first take() fills the lists from the limits 0..100 in force at that moment.
    picker.take(Ratings{});
    min = 50;
    max = 60;
    picker.take(Ratings{10, 60, 100, 0, 0, 0, 0, 0});
    // The 21 entries still run from 0 to 100 by 5, even though the limits are now 50..60.
    EXPECT_EQ(picker.entries().size(), 21u);
    // Raised to 50, then entry (value - 50) / 5 of the lists filled from 0.
    EXPECT_EQ(picker.working(), (Percentages{50, 60, 100, 50, 50, 50, 50, 50}));
    EXPECT_EQ(selections(picker), (std::array<int, kRatings>{0, 2, 10, 0, 0, 0, 0, 0}));
    // The limit texts follow the variables' current values, not the limits the lists were filled
    // with.
    EXPECT_EQ(picker.minText(), "50");
    EXPECT_EQ(picker.maxText(), "60");

    picker.clear();  // the next opening fills again
    EXPECT_FALSE(picker.filled());
    EXPECT_TRUE(picker.entries().empty());
    // clear() zeroes every working value and drops every selection to -1.
    EXPECT_EQ(picker.working(), allOf(0));
    EXPECT_EQ(selections(picker), (std::array<int, kRatings>{-1, -1, -1, -1, -1, -1, -1, -1}));
    picker.fill();
    // Filling again after clear() uses the limits now in force, 50..60, and each entry text
    // carries a leading space.
    EXPECT_EQ(picker.entries(), (std::vector<std::string>{" 50", " 55", " 60"}));
}

// With limits 10..60 the lists hold 11 entries, where index i means 10 + 5i. The starting values
// of 20 sit on entry 2, index 5 gives 35 and index 10 gives 60. An index outside 0..10, or a
// rating outside SP..DI, makes choose() return false and leaves every value and selection as it
// was.
TEST(PercentagePicker, ChoosingAnEntrySetsItsValueAndOutOfRangeClicksChangeNothing) {
    struct Case {
        const char* what;
        int rating, index;
        bool taken;
        Percentages working;
        std::array<int, kRatings> selected;
    } const cases[] = {
        {"first entry", SP, 0, true, {10, 20, 20, 20, 20, 20, 20, 20}, {0, 2, 2, 2, 2, 2, 2, 2}},
        {"last entry", DI, 10, true, {20, 20, 20, 20, 20, 20, 20, 60}, {2, 2, 2, 2, 2, 2, 2, 10}},
        {"middle entry", HA, 5, true, {20, 20, 20, 20, 35, 20, 20, 20}, {2, 2, 2, 2, 5, 2, 2, 2}},
        {"index past the last entry", AC, 11, false, allOf(20), {2, 2, 2, 2, 2, 2, 2, 2}},
        {"negative index", AC, -1, false, allOf(20), {2, 2, 2, 2, 2, 2, 2, 2}},
        {"rating before SP", -1, 0, false, allOf(20), {2, 2, 2, 2, 2, 2, 2, 2}},
        {"rating after DI", kRatings, 0, false, allOf(20), {2, 2, 2, 2, 2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        int min = 10, max = 60;
        PercentagePicker picker(min, max);
        picker.take(Ratings{20, 20, 20, 20, 20, 20, 20, 20});
        EXPECT_EQ(picker.choose(c.rating, c.index), c.taken) << c.what;
        EXPECT_EQ(picker.working(), c.working) << c.what;
        EXPECT_EQ(selections(picker), c.selected) << c.what;
    }
}

// place() moves each value onto its nearest entry. With min 10, the values 0, 3, 12 and -5 reach
// 10, 13 reaches 15, and 200 reaches 100. With no entries nothing moves, but stored() still holds
// each value to a byte's 0..255, so 300 and 256 become 255 and -5 becomes 0.
TEST(PercentagePicker, PlacingValuesMovesThemOntoEntriesWithoutRaisingFirst) {
    struct Case {
        const char* what;
        int min, max;
        Percentages placed;
        bool anyEntries;
        Percentages working;
        Ratings stored;
    } const cases[] = {
        {"below the minimum lands on the first entry",
         10,
         100,
         {0, 3, 12, 13, 100, 200, -5, 10},
         true,
         {10, 10, 10, 15, 100, 100, 10, 10},
         {10, 10, 10, 15, 100, 100, 10, 10}},
        // With no entries the values stay as placed; a record holds 0..255.
        {"no entries keeps the values",
         70,
         60,
         {0, 3, 300, -5, 255, 256, 100, 70},
         false,
         {0, 3, 300, -5, 255, 256, 100, 70},
         {0, 3, 255, 0, 255, 255, 100, 70}},
    };
    for (const Case& c : cases) {
        int min = c.min, max = c.max;
        PercentagePicker picker(min, max);
        // The lists are filled first, so place() works against the entries for this case's limits.
        picker.fill();
        EXPECT_EQ(picker.place(c.placed), c.anyEntries) << c.what;
        EXPECT_EQ(picker.working(), c.working) << c.what;
        EXPECT_EQ(picker.stored(), c.stored) << c.what;
    }
}

// Before any take() the total is 0, and eight values of 95 total 760. Choosing entry 0 for SP with
// min 5 sets SP to 5, giving 760 - 95 + 5 = 670. The limit texts follow min and max as soon as
// they change, with no new take().
TEST(PercentagePicker, TextsShowTheLimitsInForceAndTheTotal) {
    int min = 5, max = 95;
    PercentagePicker picker(min, max);
    EXPECT_EQ(picker.minText(), "5");
    EXPECT_EQ(picker.maxText(), "95");
    EXPECT_EQ(picker.totalText(), "0");
    picker.take(Ratings{95, 95, 95, 95, 95, 95, 95, 95});
    EXPECT_EQ(picker.total(), 760);
    EXPECT_EQ(picker.totalText(), "760");
    picker.choose(SP, 0);
    EXPECT_EQ(picker.totalText(), "670");
    min = 0;
    max = 100;
    EXPECT_EQ(picker.minText(), "0");
    EXPECT_EQ(picker.maxText(), "100");
}

}  // namespace
}  // namespace tarvik
