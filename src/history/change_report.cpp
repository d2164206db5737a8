#include "history/change_report.h"

namespace tarvik {

namespace {

// Appends a Latin-1 character in UTF-8.
void appendUtf8(std::string& out, unsigned char c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Appends the text quoted, without leading or trailing spaces, in UTF-8, quotes
// doubled. Built in place: a report can have tens of thousands of rows.
void appendQuoted(std::string& out, std::string_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last && text[first] == ' ') ++first;
    while (last > first && text[last - 1] == ' ') --last;
    out += '"';
    for (std::size_t i = first; i < last; ++i) {
        if (text[i] == '"') out += '"';
        appendUtf8(out, static_cast<unsigned char>(text[i]));
    }
    out += '"';
}

// Appends ",N" for a rating (0..255).
void appendRating(std::string& out, unsigned value) {
    char digits[4] = {','};
    std::size_t n = 1;
    if (value >= 100) digits[n++] = static_cast<char>('0' + value / 100);
    if (value >= 10) digits[n++] = static_cast<char>('0' + value / 10 % 10);
    digits[n++] = static_cast<char>('0' + value % 10);
    out.append(digits, n);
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
            out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F));
        } else {
            return false;
        }
    }
    return true;
}

// The fields of one CSV line: quoted ones with doubled quotes inside.
bool splitCsvLine(const std::string& line, std::vector<std::string>& fields) {
    fields.assign(1, "");
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"') {
                fields.back() += c;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"' && fields.back().empty()) {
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
        if (end == std::string::npos) return false;
        const std::string line = csv.substr(at, end - at);
        at = end + 2;
        std::vector<std::string> fields;
        if (!splitCsvLine(line, fields) || fields.size() != kFields) return false;
        if (header) {
            header = false;
            continue;
        }
        PlayerChange row;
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
    if (header) return false;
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
    for (unsigned char c : text) appendUtf8(out, c);
    return out;
}

std::string changeReportCsv(const ChangeReport& report) {
    std::string csv = "Team,Team Name,Position,Player";
    for (const char* rating : kRatingNames) csv += std::string(",") + rating + " Before," + rating + " After";
    csv += "\r\n";
    csv.reserve(csv.size() + report.rows.size() * 96);
    for (const PlayerChange& row : report.rows) {
        if (row.team > 0) csv += std::to_string(row.team);
        csv += ',';
        appendQuoted(csv, row.teamName.view());
        csv += ',';
        appendQuoted(csv, row.depthLabel.view());
        csv += ',';
        appendQuoted(csv, row.displayName.view());
        for (int r = 0; r < kRatings; ++r) {
            appendRating(csv, row.before[r]);
            appendRating(csv, row.after[r]);
        }
        csv += "\r\n";
    }
    return csv;
}

}  // namespace tarvik
