#pragma once
// The lines of the printed camp sheets. The desktop program prints them one
// per line in a fixed-width font (or writes them to a PDF); they are built
// here so that the sheets are the same everywhere and can be tested.
#include <array>
#include <string>
#include <vector>

#include "league/league.h"

namespace tarvik {

// The columns of the percentages' headings: each stands over its value,
// right-aligned in 3 characters followed by a blank.
inline constexpr const char* kPercentHeadings = "SP% AC% AG% ST% HA% EN% IN% DI%";
// What comes before the percentages: the ITC sheet's depth label, a blank
// and the 26-character name; the PTC and FA sheets' 40-character row name.
inline constexpr std::size_t kItcNameColumns = 4 + 1 + 26;
inline constexpr std::size_t kPositionNameColumns = 40;

// Row names of the Positional Training Camp form, by position code.
inline constexpr std::array<const char*, kPositions> kPtcRowNames = {
    "Quarterback", "Fullback",    "Halfback",         "Tight End",     "Wide Reciever",
    "Center",      "Guard",       "Offensive Tackle", "Defensive End", "Defensive Tackle",
    "Linebacker",  "Corner Back", "Safety",           "Kicker",        "Punter"};
// Row names of the Free Agent mini-camp form, by position code.
inline constexpr std::array<const char*, kPositions> kFaRowNames = {
    "Quarterback", "Fullback",   "Halfback",         "Tight End",     "Wide Reciever",
    "Center",      "Guard",      "Offensive Tackle", "Defensive End", "Defensive Tackle",
    "Linebacker",  "Cornerback", "Safety",           "Kicker",        "Punter"};

// The ITC sheet of one team: its name without trailing blanks, an empty line,
// the header ("Pos  Name" and the headings over their values), a rule as long
// as the header, then per occupied slot in slot order the depth label,
// a blank, the 26-character name and each camp percentage right-aligned in 3
// characters followed by a blank.
std::vector<std::string> itcPrintLines(const League& league, int team);

struct PositionPrintRow {
    std::string name;  // printed cut or padded to 40 characters
    Ratings pct{};     // SP AC AG ST HA EN IN DI
};

// The PTC and FA sheets: the team name without trailing blanks, an empty
// line, the header ("Position" and the headings over their values), a rule
// as long as the header, then one line per row: the 40-character name
// and each percentage right-aligned in 3 characters followed by a blank.
std::vector<std::string> positionPrintLines(const std::string& teamName,
                                            const std::vector<PositionPrintRow>& rows);

// A number right-aligned in `width` characters (never cut).
std::string rightAligned(long long value, std::size_t width);

}  // namespace tarvik
