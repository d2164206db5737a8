#include "history/change_report.h"

namespace tarvik {

namespace {

// The columns of a report before the player's number and potentials were
// kept; a newer report has the others after them.
constexpr std::size_t kOlderFields = 4 + 2 * kRatings;
constexpr std::size_t kFields = kOlderFields + 1 + kRatings;

std::string olderColumns() {
    std::string columns = "Team,Team Name,Position,Player";
    for (const char* rating : kRatingNames)
        columns += std::string(",") + rating + " Before," + rating + " After";
    return columns;
}

// A potential's field: empty when not known, else a rating.
bool parsePotentials(const std::vector<std::string>& fields, std::optional<Ratings>& potentials) {
    std::size_t empty = 0;
    Ratings values{};
    for (int r = 0; r < kRatings; ++r) {
        const std::string& field = fields[kOlderFields + 1 + r];
        int value = 0;
        if (field.empty())
            ++empty;
        else if (parseBoundedNumber(field, 3, 0, 255, value))
            values[r] = static_cast<std::uint8_t>(value);
        else
            return false;
    }
    // All eight or none: a report never knows some of a player's potentials.
    if (empty != 0 && empty != kRatings) return false;
    if (empty == 0)
        potentials = values;
    else
        potentials.reset();
    return true;
}

// One row of either layout; false for a field no run writes.
bool parseRow(const std::vector<std::string>& fields, PlayerChange& row) {
    if (!fields[0].empty() && !parseBoundedNumber(fields[0], 3, 1, 99, row.team)) return false;
    std::string teamName, depthLabel, displayName;
    if (!utf8ToLatin1(fields[1], teamName) || !utf8ToLatin1(fields[2], depthLabel) ||
        !utf8ToLatin1(fields[3], displayName))
        return false;
    // A text longer than its field cannot come from a run: the file was edited.
    if (teamName.size() > row.teamName.capacity() || depthLabel.size() > row.depthLabel.capacity() ||
        displayName.size() > row.displayName.capacity())
        return false;
    row.teamName = teamName;
    row.depthLabel = depthLabel;
    row.displayName = displayName;
    for (int r = 0; r < kRatings; ++r) {
        int before = 0, after = 0;
        if (!parseBoundedNumber(fields[4 + 2 * r], 3, 0, 255, before) ||
            !parseBoundedNumber(fields[5 + 2 * r], 3, 0, 255, after))
            return false;
        row.before[r] = static_cast<std::uint8_t>(before);
        row.after[r] = static_cast<std::uint8_t>(after);
    }
    if (fields.size() == kOlderFields) return true;
    int number = 0;
    const std::string& numberField = fields[kOlderFields];
    if (!numberField.empty() && !parseBoundedNumber(numberField, 5, 1, kMaxPlayerNumber, number))
        return false;
    row.playerNumber = static_cast<std::uint16_t>(number);
    return parsePotentials(fields, row.potentials);
}

}  // namespace

std::string changeReportColumns() {
    std::string columns = olderColumns() + ",Player Number";
    for (const char* rating : kRatingNames) columns += std::string(",") + rating + " Potential";
    return columns;
}

void appendChangeRow(std::string& csv, const PlayerChange& row) {
    if (row.team > 0) csv += std::to_string(row.team);
    csv += ',';
    appendQuoted(csv, row.teamName.view());
    csv += ',';
    appendQuoted(csv, row.depthLabel.view());
    csv += ',';
    appendQuoted(csv, row.displayName.view());
    for (int r = 0; r < kRatings; ++r) {
        appendNumberField(csv, row.before[r]);
        appendNumberField(csv, row.after[r]);
    }
    // A row read from an older report has no number: it stays empty, never a made-up 0.
    if (row.playerNumber > 0)
        appendNumberField(csv, row.playerNumber);
    else
        csv += ',';
    for (int r = 0; r < kRatings; ++r) {
        if (row.potentials)
            appendNumberField(csv, (*row.potentials)[r]);
        else
            csv += ',';
    }
}

bool parseChangeReportCsv(const std::string& csv, ChangeReport& report) {
    std::vector<PlayerChange> rows;
    std::size_t fieldCount = 0;  // the header's: every row has as many
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (at < csv.size()) {
        const std::size_t end = csv.find(kCsvLineEnd, at);
        if (end == std::string::npos) return false;
        const std::string line = csv.substr(at, end - at);
        at = end + 2;
        if (fieldCount == 0) {
            if (line == olderColumns())
                fieldCount = kOlderFields;
            else if (line == changeReportColumns())
                fieldCount = kFields;
            else
                return false;
            continue;
        }
        if (!splitCsvLine(line, fields) || fields.size() != fieldCount) return false;
        if (!parseRow(fields, rows.emplace_back())) return false;
    }
    if (fieldCount == 0) return false;
    report.rows = std::move(rows);
    return true;
}

Ratings inRatingOrder(const Ratings& fileOrder) {
    Ratings out{};
    for (int r = 0; r < kRatings; ++r) out[r] = fileOrder[kFileIndex[r]];
    return out;
}

std::string changeReportCsv(const ChangeReport& report) {
    std::string csv = changeReportColumns() + kCsvLineEnd;
    csv.reserve(csv.size() + report.rows.size() * 128);
    for (const PlayerChange& row : report.rows) {
        appendChangeRow(csv, row);
        csv += kCsvLineEnd;
    }
    return csv;
}

}  // namespace tarvik
