#include "camps/change_report.h"

namespace tarvik {

namespace {

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : latin1ToUtf8(trimmed(text))) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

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
