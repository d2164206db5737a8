#pragma once
// Reading one player's record from the player file, and the team and pool sorts.
#include <string>
#include <vector>

#include "league/file_io.h"
#include "league/league.h"

namespace tarvik {

// The largest player file read: a player number is 16 bits, so the last
// record any roster can name is that of player 65535, which ends at
// 60 × (65535 − 98) in a file of the largest records (version 3).
inline constexpr std::uint64_t kMaxPlayerFileSize = std::uint64_t{60} * (65535 - 98);

// The player file's bytes and the league's substitution table.
struct PlayerFileView {
    const Bytes& bytes;
    const std::array<std::uint8_t, 256>& decodeTable;
    int recordSize;
};

// True when the player number names a record inside the player file.
bool playerInFile(const PlayerFileView& file, std::int32_t playerId);

// Fills name, ratings, position, years and positions of `record` from the file
// (its playerId must satisfy playerInFile). Depth label and sort key are the
// caller's: they differ between rostered players and free agents.
void readPlayerData(const PlayerFileView& file, PlayerRecord& record);

// Display name from the 13 first-name and 13 last-name bytes, 26 wide.
FixedText<26> buildDisplayName(const std::uint8_t* firstName, const std::uint8_t* lastName);

// Asks the processor to fetch the player's record ahead of reading it; a
// player number outside the file is ignored.
void prefetchPlayer(const PlayerFileView& file, std::int32_t playerId);

// The position code of a player in the file (playerInFile must hold).
std::uint8_t positionCodeInFile(const PlayerFileView& file, std::int32_t playerId);

// Where records go when ordered by position: the order of the sort bases,
// players of one position keeping their order, and those without a known
// position (and empty slots) last. Equal to ordering by sort key, as a
// rostered player's depth number never reaches the next base.
inline constexpr int kPositionGroups = kPositions + 1;
int positionGroup(int positionCode);

// A rostered player's depth label: position label and depth number, 4 wide
// ("QB1 ", "WR10", " C10").
FixedText<4> depthLabelOf(int positionCode, int depth);

// "A " for slots 1 to 34, "O " to 46, "I " to 53, "IR" to 63.
const char* rosterStatusOfSlot(int slot);

// The status line for a player number the player file does not hold.
std::string playerNotInFileLine(std::int32_t playerId, const std::string& owner);

}  // namespace tarvik
