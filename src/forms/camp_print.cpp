/*
 * Builds the printed ITC, PTC and FA camp sheets as plain lines. Both builders start from the same
 * four-line head (team name, empty line, header, rule) and then add one row per player or
 * position. Every row ends in the eight percentages, each right-aligned in three characters and
 * followed by a blank, so they line up under kPercentHeadings.
 */
#include "forms/camp_print.h"

namespace tarvik {

std::string rightAligned(long long value, std::size_t width) {
    std::string text = std::to_string(value);
    // A value wider than `width` is returned whole: 5 at width 3 gives "  5", while 100 at width 2
    // stays "100".
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

namespace {

std::string percentageColumns(const Ratings& pct) {
    std::string text;
    // Each value takes four characters, so the eight give 32, one more than the 31 characters of
    // kPercentHeadings; rows end in a blank.
    for (std::uint8_t value : pct) text += rightAligned(value, 3) + ' ';
    return text;
}

// The header puts each heading over its value: the first column's title
// padded to the width of what the rows print before the percentages.
std::vector<std::string> sheetHead(const std::string& teamName, const char* firstTitle, std::size_t columns) {
    const std::string header = fitWidth(firstTitle, columns) + kPercentHeadings;
    // The rule matches the header: 31 + 31 = 62 dashes on the ITC sheet, 40 + 31 = 71 on the PTC
    // and FA sheets.
    return {trimRight(teamName), "", header, std::string(header.size(), '-')};
}

}  // namespace

std::vector<std::string> itcPrintLines(const League& league, int team) {
    std::vector<std::string> lines =
        sheetHead(league.teamTable.at(team).teamName, "Pos  Name", kItcNameColumns);
    for (int slot = 1; slot <= kSlots; ++slot) {
        const PlayerRecord& player = league.player(team, slot);
        // Empty slots print no row, so the sheet has one row per occupied slot, in slot order from
        // 1 to kSlots.
        if (!player.occupied()) continue;
        lines.push_back(fitWidth(player.depthLabel, 4) + ' ' + fitWidth(player.displayName, 26) +
                        percentageColumns(player.campPct));
    }
    return lines;
}

std::vector<std::string> positionPrintLines(const std::string& teamName,
                                            const std::vector<PositionPrintRow>& rows) {
    std::vector<std::string> lines = sheetHead(teamName, "Position", kPositionNameColumns);
    for (const PositionPrintRow& row : rows)
        lines.push_back(fitWidth(row.name, kPositionNameColumns) + percentageColumns(row.pct));
    return lines;
}

}  // namespace tarvik
