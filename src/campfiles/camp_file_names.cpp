/*
 * Builds camp data file names and classifies names found in a folder. Names are built as the
 * league name, a point, a kind letter and a two-digit team number, or the league name plus the FA
 * suffix. The matching functions compare ASCII letters case-insensitively and take the kind from
 * the character after the point.
 */
#include "campfiles/camp_file_names.h"

#include "league/file_io.h"
#include "league/paths.h"

namespace tarvik {

namespace {

// Only 'A' to 'Z' are changed, so non-ASCII bytes compare exactly.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

char campLetter(CampKind kind) {
    switch (kind) {
        case CampKind::Itc:
            return kItcLetter;
        case CampKind::Ptc:
            return kPtcLetter;
        case CampKind::TcUpdate:
            return kTcUpdateLetter;
        case CampKind::Fa:
            break;
    }
    // The FA kind has no letter; its files use kFaSuffix instead.
    return '\0';
}

std::string campFileName(const std::string& leagueFileName, char letter, int team) {
    // Example: "LEAGUE", 'C' and team 3 give "LEAGUE.C03", assuming twoDigits pads to two places.
    return leagueFileName + "." + letter + twoDigits(team);
}

std::string campFilePath(const std::string& dataFolder, const std::string& leagueFileName, char letter,
                         int team) {
    // dataFolder is joined as given, so it must already end with a separator.
    return dataFolder + campFileName(leagueFileName, letter, team);
}

std::string faCampFileName(const std::string& leagueFileName) { return leagueFileName + kFaSuffix; }

std::string faCampFilePath(const std::string& dataFolder, const std::string& leagueFileName) {
    return dataFolder + faCampFileName(leagueFileName);
}

// Compared in place: a data folder can hold thousands of other files.
bool isLeagueCampName(std::string_view name, std::string_view prefix) {
    const std::size_t n = prefix.size();
    // Example: prefix "League" (6 characters) needs a name of exactly 10 characters with the point
    // at index 6, such as "LEAGUE.p12".
    if (name.size() != n + 4 || name[n] != '.') return false;
    for (std::size_t i = 0; i < n; ++i)
        if (lowerAscii(name[i]) != lowerAscii(prefix[i])) return false;
    return true;
}

bool isCampFileName(const std::string& name, const std::string& prefix, char letter) {
    // The kind letter sits right after the point; isLeagueCampName has already checked the name's
    // length.
    return isLeagueCampName(name, prefix) && lowerAscii(name[prefix.size() + 1]) == lowerAscii(letter);
}

bool isAnyLeaguesCampName(const std::string& name) {
    // At least one character must come before the four-character extension.
    if (name.size() < 5 || name[name.size() - 4] != '.') return false;
    const char* ext = name.c_str() + name.size() - 4;
    // Clearing bit 0x20 upper-cases an ASCII letter. Other characters may map to arbitrary bytes,
    // but those then fail to match any kind letter.
    const char kind = static_cast<char>(ext[1] & ~0x20);  // ASCII upper case
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (kind == kItcLetter || kind == kPtcLetter || kind == kTcUpdateLetter)
        return digit(ext[2]) && digit(ext[3]);
    // Any other extension only counts when it is the FA suffix, compared without regard to case.
    return sameNameNoCase(ext, kFaSuffix);
}

std::optional<CampKind> campKindOfName(const std::string& name) {
    // Unlike isAnyLeaguesCampName, this accepts a bare ".FAC" and does not check for team digits.
    if (name.size() < 4 || name[name.size() - 4] != '.') return std::nullopt;
    const std::string ext = name.substr(name.size() - 4);
    if (sameNameNoCase(ext, kFaSuffix)) return CampKind::Fa;
    for (const CampKind kind : {CampKind::Itc, CampKind::Ptc, CampKind::TcUpdate})
        if (lowerAscii(ext[1]) == lowerAscii(campLetter(kind))) return kind;
    return std::nullopt;
}

}  // namespace tarvik
