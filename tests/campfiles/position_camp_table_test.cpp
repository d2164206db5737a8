// The position camp table: every team and row addressable on its own, all
// zero at program start, nothing outside teams 1..30 and rows 1..15.
#include "campfiles/position_camp_table.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarvik {
namespace {

// Each team and row pair gets its own pair of values, with the team number in SP and the row
// number in DI. The second pass then reads back a wrong value wherever two addresses share
// storage.
TEST(PositionCampTable, StartsAtZeroAndKeepsEachTeamAndRowApart) {
    PositionCampTable table;
    for (int team = 1; team <= kMaxTeams; ++team)
        for (int row = 1; row <= kPositions; ++row) {
            const PositionCampEntry& entry = table.at(team, row);
            EXPECT_EQ(entry.mark, 0);
            EXPECT_EQ(rowTotal(entry), 0);
            // The value is written through the non-const at only after the zero checks above, so
            // the first pass never reads a value it wrote itself. Team numbers up to 30 fit the
            // uint8_t.
            table.at(team, row).pct[SP] = static_cast<std::uint8_t>(team);
            table.at(team, row).pct[DI] = static_cast<std::uint8_t>(row);
        }
    for (int team = 1; team <= kMaxTeams; ++team)
        for (int row = 1; row <= kPositions; ++row) {
            EXPECT_EQ(table.at(team, row).pct[SP], team);
            EXPECT_EQ(table.at(team, row).pct[DI], row);
            // rows(team) counts from zero: row r is element r - 1. The address check also requires
            // rows and at to reach the same stored entry.
            EXPECT_EQ(&table.rows(team)[row - 1], &table.at(team, row));
        }
}

TEST(PositionCampTable, RefusesTeamsAndRowsOutsideItsRange) {
    PositionCampTable table;
    // Each case sits one step past an edge: team 0 and 31, row 0 and 16, and both numbers
    // negative.
    const struct { int team, row; } outside[] = {{0, 1}, {31, 1}, {1, 0}, {1, 16}, {-1, -1}};
    for (const auto& c : outside)
        EXPECT_THROW(table.at(c.team, c.row), std::out_of_range) << c.team << "/" << c.row;
    EXPECT_THROW(table.rows(0), std::out_of_range);
    EXPECT_THROW(table.rows(31), std::out_of_range);
}

TEST(PositionCampTable, RowTotalAddsAllEightPercentages) {
    PositionCampEntry entry;
    entry.pct = {255, 255, 255, 255, 255, 255, 255, 255};
    // The sum is 8 × 255 = 2040, which is larger than one byte holds, so rowTotal must add in a
    // wider type than the uint8_t percentages.
    EXPECT_EQ(rowTotal(entry), 2040);
}

}  // namespace
}  // namespace tarvik
