#pragma once
// The loaded league: its state, team table, player table and free-agent pool.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "league/file_fingerprint.h"
#include "league/fixed_text.h"

namespace tarvik {

inline constexpr int kMaxTeams = 30;
inline constexpr int kSlots = 63;
inline constexpr int kRatings = 8;
inline constexpr int kPositions = 15;
inline constexpr int kEmptySortKey = 1600;

using Ratings = std::array<std::uint8_t, kRatings>;

// Ratings the user sees and camp files use, in this order.
enum Rating { SP, AC, AG, ST, HA, EN, IN, DI };
// Index in the player file's alphabetical order (AC AG DI EN HA IN SP ST) of
// each rating in the order SP, AC, AG, ST, HA, EN, IN, DI.
inline constexpr std::array<int, kRatings> kFileIndex = {6, 0, 1, 7, 4, 3, 5, 2};
inline constexpr std::array<const char*, kRatings> kRatingNames = {"SP", "AC", "AG", "ST",
                                                                   "HA", "EN", "IN", "DI"};

// Where a player's actual ratings start within his record's data.
inline constexpr int kActualRatingsAt = 40;

// One player as loaded: plain bytes in place, so the pool of tens of
// thousands needs no heap block per player. Widest members first, so no
// byte is lost to padding; a player file holds at most 65,535 records of 60
// bytes, so positions in it fit 32 bits.
struct PlayerRecord {
    std::int32_t playerId = 0;  // 0 = empty slot
    std::int32_t dataPos = 0;   // where his record's data starts in the player file
    std::int16_t sortKey = kEmptySortKey;
    char campMark = 0;  // ITC mark: '*', ' ', or 0 for a slot never loaded
    std::uint8_t rosterNumber = 0;
    Ratings campPct{};    // ITC camp percentages, SP AC AG ST HA EN IN DI
    Ratings potential{};  // file order AC AG DI EN HA IN SP ST
    Ratings actual{};     // file order AC AG DI EN HA IN SP ST
    std::uint8_t years = 0;
    std::uint8_t positionCode = 0;
    FixedText<2> rosterStatus = "  ";
    FixedText<4> depthLabel = "    ";
    FixedText<26> displayName;  // 26 characters once read; empty for an empty slot

    // Where his actual ratings are in the player file.
    std::int32_t ratingsPos() const { return dataPos + kActualRatingsAt; }
    bool occupied() const { return playerId != 0; }
};

struct TeamRecord {
    std::string teamName = std::string(17, ' ');  // 17 characters, space-padded
    std::string listName;                         // as built by the loader, up to 18 characters
    bool hasTeamRecord = false;
    std::int64_t rosterListPos = -1;  // -1: the league file holds no roster record
    bool hasRoster() const { return rosterListPos >= 0; }
};

struct League {
    std::string leagueBase;
    std::string leaguePath;      // the league file as it was opened
    std::string playerFilePath;  // the player file as it is named on disk
    std::string faFilePath;      // the free-agent file as named on disk; empty when there is none
    std::string leagueFileName;
    int leagueVersion = 0;
    int teamCount = 0;
    std::string leagueName = std::string(25, ' ');
    std::int32_t headerCount16 = 0;
    int playerRecordSize = 0;
    std::array<std::uint8_t, 256> decodeTable{};
    std::array<std::int16_t, 256> encodeTable{};  // coded byte per plain value, -1: none
    bool potentialsMasked = false;

    std::array<TeamRecord, kMaxTeams + 1> teamTable{};  // entry n: team number n
    // playerTable[team][slot], team 1..30, slot 1..63 (index 0 unused).
    std::array<std::array<PlayerRecord, kSlots + 1>, kMaxTeams + 1> playerTable{};
    std::vector<PlayerRecord> faPool;  // faPool[i - 1] is free agent i
    // The league file and the player file as they were read (or as the
    // program's own last run left them): a run refuses files changed since.
    FileFingerprint leagueFileRead;
    FileFingerprint playerFileRead;

    int faCount() const { return static_cast<int>(faPool.size()); }
    PlayerRecord& player(int team, int slot) { return playerTable.at(team).at(slot); }
    const PlayerRecord& player(int team, int slot) const { return playerTable.at(team).at(slot); }
    // The team list's entry for team k (1..teamCount).
    std::string teamListEntry(int team) const;
};

// Position labels and sort bases by position code 0..14.
inline constexpr std::array<const char*, kPositions> kPositionLabels = {
    "QB", "FB", "HB", "TE", "WR", " C", " G", " T", "DE", "DT", "LB", "CB", " S", " K", " P"};
inline constexpr std::array<int, kPositions> kPositionBases = {100,  300,  200,  500,  400,  600, 700, 800,
                                                               1100, 1200, 1300, 1500, 1400, 900, 1000};

// Text cut or space-padded to a width.
std::string fitWidth(const std::string& text, std::size_t width);
// Text without trailing blanks.
std::string trimRight(const std::string& text);
// Text without leading or trailing blanks.
std::string trimmed(const std::string& text);
// A decimal number of at most `maxDigits` digits (no sign, no blanks) within
// lo..hi; false for anything else.
bool parseBoundedNumber(const std::string& text, std::size_t maxDigits, int lo, int hi, int& out);

}  // namespace tarvik
