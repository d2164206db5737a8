/*
 * Turns a run's change report into CSV and reads such CSV back. changeReportCsv writes a header
 * and one CRLF-ended line per player, its texts converted from Latin-1 to UTF-8 and quoted.
 * parseChangeReportCsv undoes this through splitCsvLine and utf8ToLatin1, and refuses any text a
 * run could not have written.
 */
#include "camps/change_report.h"

namespace tarvik {

namespace {

// Quotes inside are doubled: Joe "Ace" Lee becomes "Joe ""Ace"" Lee".
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : latin1ToUtf8(trimmed(text))) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// UTF-8 of Latin-1 text back to Latin-1; false for anything else.
bool utf8ToLatin1(const std::string& text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            // Only lead bytes C2 and C3 followed by a continuation byte pass, which are the code
            // points 0x80 to 0xFF that latin1ToUtf8 writes: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
            // Any other byte fails the whole text.
            out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F));
        } else {
            return false;
        }
    }
    return true;
}

// The fields of one CSV line: quoted ones with doubled quotes inside.
bool splitCsvLine(const std::string& line, std::vector<std::string>& fields) {
    // It starts with one empty field, so an empty line yields one field and each comma adds one.
    fields.assign(1, "");
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"') {
                fields.back() += c;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                // Inside quotes a doubled quote stands for one quote, and a single one closes the
                // quoting.
                fields.back() += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"' && fields.back().empty()) {
            // A quote opens quoting only at the start of a field; elsewhere it is an ordinary
            // character.
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return !quoted;
}

}  // namespace

bool parseChangeReportCsv(const std::string& csv, ChangeReport& report) {
    constexpr std::size_t kFields = 4 + 2 * kRatings;
    std::vector<PlayerChange> rows;
    std::size_t at = 0;
    bool header = true;
    while (at < csv.size()) {
        const std::size_t end = csv.find("\r\n", at);
        // Every line, the last one too, must end in CRLF.
        if (end == std::string::npos) return false;
        const std::string line = csv.substr(at, end - at);
        at = end + 2;
        std::vector<std::string> fields;
        if (!splitCsvLine(line, fields) || fields.size() != kFields) return false;
        // The header is skipped, but it must still have the full field count checked above.
        if (header) {
            header = false;
            continue;
        }
        PlayerChange row;
        // An empty team field, which changeReportCsv writes for a team of 0 or less, leaves the
        // row's default team.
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
        rows.push_back(std::move(row));
    }
    // Empty input fails, while a header alone gives a report with no rows.
    if (header) return false;
    // Rows are moved in only now, so a failed parse leaves report as it was.
    report.rows = std::move(rows);
    return true;
}

Ratings inRatingOrder(const Ratings& fileOrder) {
    Ratings out{};
    for (int r = 0; r < kRatings; ++r) out[r] = fileOrder[kFileIndex[r]];
    return out;
}

std::string latin1ToUtf8(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // For example, 0xE9 becomes C3 A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string changeReportCsv(const ChangeReport& report) {
    std::string csv = "Team,Team Name,Position,Player";
    for (const char* rating : kRatingNames) csv += std::string(",") + rating + " Before," + rating + " After";
    csv += "\r\n";
    for (const PlayerChange& row : report.rows) {
        csv += (row.team > 0 ? std::to_string(row.team) : std::string()) + "," + quoted(row.teamName) + "," +
               quoted(row.depthLabel) + "," + quoted(row.displayName);
        for (int r = 0; r < kRatings; ++r)
            csv += "," + std::to_string(row.before[r]) + "," + std::to_string(row.after[r]);
        csv += "\r\n";
    }
    return csv;
}

}  // namespace tarvik
