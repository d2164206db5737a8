// The printed camp sheets' lines.
#include "forms/camp_print.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Where each value stands under its heading: the heading's three columns
// hold the value's, right-aligned.
void expectValuesUnderHeadings(const std::vector<std::string>& lines) {
    const std::string& header = lines.at(2);
    // The rule is dashes exactly as long as the heading line.
    EXPECT_EQ(lines.at(3), std::string(header.size(), '-'));
    for (std::size_t i = 4; i < lines.size(); ++i)
        for (const char* heading : {"SP%", "AC%", "AG%", "ST%", "HA%", "EN%", "IN%", "DI%"}) {
            // A value takes its heading's three columns, so its last character sits under the '%',
            // e.g. " 12" under "SP%"; the column after it must be a blank.
            const std::size_t at = header.find(heading);
            ASSERT_NE(at, std::string::npos);
            // Checked first so that the one-character substr after the value reads a real
            // character rather than an empty string.
            ASSERT_LT(at + 3, lines[i].size()) << lines[i];
            const std::string value = lines[i].substr(at, 3);
            EXPECT_NE(value.back(), ' ') << heading << " over \"" << value << "\" in " << lines[i];
            EXPECT_EQ(lines[i].substr(at + 3, 1), " ") << heading << " in " << lines[i];
        }
}

TEST(CampPrint, ItcSheetListsOccupiedSlotsWithTheirPercentages) {
    League league;
    league.teamTable[4].teamName = "Lake  Lynx       ";  // inner blanks stay, trailing ones go
    PlayerRecord& qb = league.player(4, 1);
    qb.playerId = 101;
    qb.depthLabel = "QB1 ";
    qb.displayName = fitWidth("Arm, Strong", 26);
    qb.campPct = {100, 0, 5, 10, 15, 20, 25, 255};
    PlayerRecord& c = league.player(4, 3);  // slot 2 is empty
    c.playerId = 140;
    c.depthLabel = " C10";
    c.displayName = fitWidth("Abcdefghijklmnopqrstuvwxyz", 26);
    c.campPct = {12, 12, 12, 12, 13, 13, 13, 13};
    // Slot 2 gets percentages but no id or name, and the expected sheet still leaves it out.
    league.player(4, 2).campPct = {99, 99, 99, 99, 99, 99, 99, 99};

    // The depth label and a blank take five columns and the name 26, so a full 26-character name
    // runs straight into " 12"; 255 is printed as stored.
    const std::vector<std::string> expected = {
        "Lake  Lynx",
        "",
        "Pos  Name                      SP% AC% AG% ST% HA% EN% IN% DI%",
        std::string(62, '-'),
        "QB1  Arm, Strong               100   0   5  10  15  20  25 255 ",
        " C10 Abcdefghijklmnopqrstuvwxyz 12  12  12  12  13  13  13  13 ",
    };
    EXPECT_EQ(itcPrintLines(league, 4), expected);
    expectValuesUnderHeadings(expected);
}

TEST(CampPrint, ItcSheetOfATeamWithoutPlayersHasOnlyItsHead) {
    League league;
    // Four head lines and no rows; the default team name prints as an empty first line.
    EXPECT_EQ(itcPrintLines(league, 1).size(), 4u);
    EXPECT_EQ(itcPrintLines(league, 1)[0], "");
}

TEST(CampPrint, PositionSheetHasFortyCharacterNamesAndEightColumns) {
    std::vector<PositionPrintRow> rows;
    // One row per position code, with all percentages zero unless set below.
    for (int code = 0; code < kPositions; ++code) rows.push_back({kPtcRowNames[code], {}});
    rows[0].pct = {20, 15, 15, 10, 10, 10, 10, 10};
    rows[14].pct = {0, 0, 0, 100, 0, 0, 0, 5};
    rows[7].name = std::string(45, 'x');  // cut to 40

    const std::vector<std::string> lines = positionPrintLines("Team Number 1    ", rows);
    // Four head lines plus one row per position, so 19 lines means 15 rows.
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[0], "Team Number 1");
    EXPECT_EQ(lines[1], "");
    // The name column is 40 wide: "Position" plus 32 blanks.
    EXPECT_EQ(lines[2], "Position" + std::string(32, ' ') + "SP% AC% AG% ST% HA% EN% IN% DI%");
    expectValuesUnderHeadings(lines);
    EXPECT_EQ(lines[4], "Quarterback" + std::string(29, ' ') + " 20  15  15  10  10  10  10  10 ");
    EXPECT_EQ(lines[11], std::string(40, 'x') + "  0   0   0   0   0   0   0   0 ");
    EXPECT_EQ(lines[18], "Punter" + std::string(34, ' ') + "  0   0   0 100   0   0   0   5 ");
    // Each row is 40 columns for the name plus 8 values of four columns: 72.
    for (std::size_t i = 4; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 72u) << i;
}

}  // namespace
}  // namespace tarvik
