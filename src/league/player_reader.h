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

// The bytes of a record read (bytes 2..50), and where the position is among them.
inline constexpr int kRecordBytesRead = 49;
inline constexpr int kPositionByteAt = 39;

// Where the data of a player's record starts in the player file.
inline std::int64_t dataPosOf(const PlayerFileView& file, std::int32_t playerId) {
    return std::int64_t{file.recordSize} * (playerId - 99) + 2;
}

// True when the player number names a record inside the player file.
// (Inline, as the ones below: loading asks for each player several times.)
inline bool playerInFile(const PlayerFileView& file, std::int32_t playerId) {
    return playerId >= 100 &&
           dataPosOf(file, playerId) + kRecordBytesRead <= static_cast<std::int64_t>(file.bytes.size());
}

// Fills name, ratings, position, years and positions of `record` from the file
// (its playerId must satisfy playerInFile). Depth label and sort key are the
// caller's: they differ between rostered players and free agents.
void readPlayerData(const PlayerFileView& file, PlayerRecord& record);

// Display name from the 13 first-name and 13 last-name bytes, 26 wide.
FixedText<26> buildDisplayName(const std::uint8_t* firstName, const std::uint8_t* lastName);

// Asks the processor to fetch the player's record ahead of reading it; a
// player number outside the file is ignored.
inline void prefetchPlayer(const PlayerFileView& file, std::int32_t playerId) {
#if defined(__GNUC__)
    if (!playerInFile(file, playerId)) return;
    const std::uint8_t* record = file.bytes.data() + dataPosOf(file, playerId);
    __builtin_prefetch(record);
    __builtin_prefetch(record + kRecordBytesRead - 1);  // the record may cross into the next cache line
#else
    (void)file;
    (void)playerId;
#endif
}

// The position code of a player in the file (playerInFile must hold).
inline std::uint8_t positionCodeInFile(const PlayerFileView& file, std::int32_t playerId) {
    return file
        .decodeTable[file.bytes[static_cast<std::size_t>(dataPosOf(file, playerId)) + kPositionByteAt]];
}

// Where records go when ordered by position: the order of the sort bases,
// players of one position keeping their order, and those without a known
// position (and empty slots) last. Equal to ordering by sort key, as a
// rostered player's depth number never reaches the next base.
inline constexpr int kPositionGroups = kPositions + 1;
namespace detail {
// Group of each position code: the rank of its sort base.
constexpr std::array<std::uint8_t, kPositions> groupsOfPositions() {
    std::array<std::uint8_t, kPositions> groups{};
    for (int p = 0; p < kPositions; ++p) {
        int rank = 0;
        for (int q = 0; q < kPositions; ++q)
            if (kPositionBases[q] < kPositionBases[p]) ++rank;
        groups[p] = static_cast<std::uint8_t>(rank);
    }
    return groups;
}
inline constexpr std::array<std::uint8_t, kPositions> kGroupOfPosition = groupsOfPositions();
}  // namespace detail
inline int positionGroup(int positionCode) {
    return positionCode >= 0 && positionCode < kPositions ? detail::kGroupOfPosition[positionCode]
                                                          : kPositions;
}

// A player's depth label: position label and depth number, 4 wide ("QB1 ",
// "WR10", " C10"; a free agent, depth 0, "QB  "), written into `label` in
// place. Inline, as the one below: every player of the league gets one, and a
// small text built apart and copied whole stalls the processor on each.
inline void setDepthLabel(FixedText<4>& label, int positionCode, int depth) {
    label.fill([&](char* text) {
        text[0] = kPositionLabels[positionCode][0];
        text[1] = kPositionLabels[positionCode][1];
        text[2] = depth == 0 ? ' ' : static_cast<char>('0' + (depth >= 10 ? depth / 10 % 10 : depth));
        text[3] = depth >= 10 ? static_cast<char>('0' + depth % 10) : ' ';
        return 4;
    });
}

// "A " for slots 1 to 34, "O " to 46, "I " to 53, "IR" to 63 (two characters).
inline const char* rosterStatusOfSlot(int slot) {
    return slot <= 34 ? "A " : slot <= 46 ? "O " : slot <= 53 ? "I " : "IR";
}

// The status line for a player number the player file does not hold.
std::string playerNotInFileLine(std::int32_t playerId, const std::string& owner);

}  // namespace tarvik
