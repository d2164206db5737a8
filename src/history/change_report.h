#pragma once
// What the last run did to each player it trained: his ratings before and
// after, for the change report window and its CSV export.
#include <array>
#include <string>
#include <vector>

#include "league/league.h"

namespace tarvik {

inline constexpr const char* kFaPoolOwner = "FA Pool";

// One row, held in place: a run adds one per trained player, tens of
// thousands for the FA pool, so a row needs no heap block of its own.
struct PlayerChange {
    int team = 0;            // 0 for a free agent
    FixedText<17> teamName;  // the team's 17-character name, or "FA Pool"
    FixedText<4> depthLabel;
    FixedText<26> displayName;
    Ratings before{};  // SP AC AG ST HA EN IN DI
    Ratings after{};
    bool changed() const { return before != after; }
};

struct ChangeReport {
    std::string runName;  // "Individual Training Camp", ...
    bool preview = false;
    std::string note;  // said under the run's name (a run of the history restored away)
    std::vector<PlayerChange> rows;
};

// A player's ratings in the order SP, AC, AG, ST, HA, EN, IN, DI.
Ratings inRatingOrder(const Ratings& fileOrder);

// The report as CSV (RFC 4180, UTF-8, CRLF): one header line, one row per
// trained player in the order trained; names quoted, without trailing blanks.
std::string changeReportCsv(const ChangeReport& report);

// Latin-1 text (as the game stores names) in UTF-8.
std::string latin1ToUtf8(const std::string& text);

// Reads back the rows of a report written by changeReportCsv (the run's name
// is not in it). A text that is not such a report gives false, never a guess.
bool parseChangeReportCsv(const std::string& csv, ChangeReport& report);

}  // namespace tarvik
