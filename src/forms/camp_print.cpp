#include "forms/camp_print.h"

namespace tarvik {

std::string rightAligned(long long value, std::size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

namespace {

std::string percentageColumns(const Ratings& pct) {
    std::string text;
    for (std::uint8_t value : pct) text += rightAligned(value, 3) + ' ';
    return text;
}

std::vector<std::string> sheetHead(const std::string& teamName, const char* header) {
    return {trimRight(teamName), "", header, kPrintRule};
}

}  // namespace

std::vector<std::string> itcPrintLines(const League& league, int team) {
    std::vector<std::string> lines = sheetHead(league.teamTable.at(team).teamName, kItcPrintHeader);
    for (int slot = 1; slot <= kSlots; ++slot) {
        const PlayerRecord& player = league.player(team, slot);
        if (!player.occupied()) continue;
        lines.push_back(fitWidth(player.depthLabel, 4) + ' ' + fitWidth(player.displayName, 26) +
                        percentageColumns(player.campPct));
    }
    return lines;
}

std::vector<std::string> positionPrintLines(const std::string& teamName,
                                            const std::vector<PositionPrintRow>& rows) {
    std::vector<std::string> lines = sheetHead(teamName, kPositionPrintHeader);
    for (const PositionPrintRow& row : rows)
        lines.push_back(fitWidth(row.name, 40) + percentageColumns(row.pct));
    return lines;
}

}  // namespace tarvik
