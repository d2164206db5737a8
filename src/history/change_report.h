#pragma once
// What the last run did to each player it trained: his ratings before and
// after, for the change report window and its CSV export.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "history/csv_text.h"
#include "league/league.h"

namespace tarvik {

inline constexpr const char* kFaPoolOwner = "FA Pool";

// The largest player number: a player number is 16 bits.
inline constexpr int kMaxPlayerNumber = 65535;

// One row, held in place: a run adds one per trained player, tens of
// thousands for the FA pool, so a row needs no heap block of its own.
struct PlayerChange {
    int team = 0;                    // 0 for a free agent
    std::uint16_t playerNumber = 0;  // his record's number in the player file; 0 in an older report
    FixedText<17> teamName;          // the team's 17-character name, or "FA Pool"
    FixedText<4> depthLabel;
    FixedText<26> displayName;
    Ratings before{};  // SP AC AG ST HA EN IN DI
    Ratings after{};
    // His potentials, SP..DI: none in an older report, nor where the league
    // masks them (they are never revealed).
    std::optional<Ratings> potentials;
    bool changed() const { return before != after; }
};
static_assert(sizeof(PlayerChange) <= 84, "a row of a run's report stays small");

// The largest change report read back: far above the largest a run writes
// (every one of 65,535 players, in rows of at most about 210 bytes).
inline constexpr std::uint64_t kMaxChangeReportSize = std::uint64_t{32} << 20;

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
// Columns: Team, Team Name, Position, Player, each rating's Before and After
// (SP..DI), then Player Number and each rating's Potential (each empty when
// not known). The first twenty are those of the reports before the player's
// number and potentials were kept, in the same order.
std::string changeReportCsv(const ChangeReport& report);

// The report's column names, comma-separated, without the line end; and one
// row's fields, without the line end: other CSV files carry them after their
// own columns.
std::string changeReportColumns();
void appendChangeRow(std::string& csv, const PlayerChange& row);

// Reads back the rows of a report written by changeReportCsv (the run's name
// is not in it), of either layout: an older report's rows have player number
// 0 and no potentials. A text that is not such a report gives false, never a
// guess.
bool parseChangeReportCsv(const std::string& csv, ChangeReport& report);

}  // namespace tarvik
