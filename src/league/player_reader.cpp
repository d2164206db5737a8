#include "league/player_reader.h"

#include <algorithm>
#include <cstring>

namespace tarvik {

namespace {
constexpr int kRecordBytesRead = 49;  // record bytes 2..50
constexpr int kPositionByteAt = 39;   // within the bytes read

std::int64_t dataPosOf(const PlayerFileView& file, std::int32_t playerId) {
    return std::int64_t{file.recordSize} * (playerId - 99) + 2;
}

// Group of each position code: the rank of its sort base.
constexpr std::array<int, kPositions> groupsOfPositions() {
    std::array<int, kPositions> groups{};
    for (int p = 0; p < kPositions; ++p) {
        int rank = 0;
        for (int q = 0; q < kPositions; ++q)
            if (kPositionBases[q] < kPositionBases[p]) ++rank;
        groups[p] = rank;
    }
    return groups;
}
constexpr std::array<int, kPositions> kGroupOfPosition = groupsOfPositions();
}  // namespace

bool playerInFile(const PlayerFileView& file, std::int32_t playerId) {
    if (playerId < 100) return false;
    return dataPosOf(file, playerId) + kRecordBytesRead <= static_cast<std::int64_t>(file.bytes.size());
}

namespace {
// The display name from the name bytes as `plain(i)` gives them (first name
// 0..12, last name 13..25), asking only for the bytes it shows: loading
// decodes every name of the league.
// Written straight into the record: a name built in a buffer and copied
// stalls on the copy.
template <class Plain>
std::size_t writeDisplayName(Plain plain, char* name) {  // room for 26
    std::size_t length = 0;
    if (std::uint8_t b = plain(13); b != 0) {
        int i = 13;
        for (; i < 26 && b != 0; b = ++i < 26 ? plain(i) : 0) name[length++] = static_cast<char>(b);
        if (i < 26)
            while (length > 0 && name[length - 1] == ' ') --length;  // trailing blanks go when a zero ends it
    }
    if (std::uint8_t b = plain(0); b != 0) {
        // A first name that fills all 13 bytes is shown whole.
        name[length++] = ',';
        name[length++] = ' ';
        // Cut at 26.
        for (int i = 0; i < 13 && b != 0 && length < 26; b = ++i < 13 ? plain(i) : 0)
            name[length++] = static_cast<char>(b);
    }
    std::memset(name + length, ' ', 26 - length);
    return 26;
}
}  // namespace

FixedText<26> buildDisplayName(const std::uint8_t* firstName, const std::uint8_t* lastName) {
    FixedText<26> name;
    name.fill([&](char* text) {
        return writeDisplayName([&](int i) { return i < 13 ? firstName[i] : lastName[i - 13]; }, text);
    });
    return name;
}

void prefetchPlayer(const PlayerFileView& file, std::int32_t playerId) {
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

std::uint8_t positionCodeInFile(const PlayerFileView& file, std::int32_t playerId) {
    return file
        .decodeTable[file.bytes[static_cast<std::size_t>(dataPosOf(file, playerId)) + kPositionByteAt]];
}

int positionGroup(int positionCode) {
    return positionCode >= 0 && positionCode < kPositions ? kGroupOfPosition[positionCode] : kPositions;
}

void readPlayerData(const PlayerFileView& file, PlayerRecord& record) {
    record.dataPos = static_cast<std::int32_t>(dataPosOf(file, record.playerId));
    const std::uint8_t* coded = file.bytes.data() + record.dataPos;
    const std::uint8_t* decode = file.decodeTable.data();
    record.displayName.fill(
        [&](char* text) { return writeDisplayName([&](int i) { return decode[coded[i]]; }, text); });
    for (int i = 0; i < kRatings; ++i) record.potential[i] = decode[coded[26 + i]];
    record.positionCode = decode[coded[kPositionByteAt]];
    for (int i = 0; i < kRatings; ++i) record.actual[i] = decode[coded[kActualRatingsAt + i]];
    record.years = decode[coded[48]];
}

FixedText<4> depthLabelOf(int positionCode, int depth) {
    char label[4] = {kPositionLabels[positionCode][0], kPositionLabels[positionCode][1], ' ', ' '};
    if (depth >= 10) {
        label[2] = static_cast<char>('0' + depth / 10 % 10);
        label[3] = static_cast<char>('0' + depth % 10);
    } else {
        label[2] = static_cast<char>('0' + depth);
    }
    return FixedText<4>(label, 4);
}

const char* rosterStatusOfSlot(int slot) {
    if (slot <= 34) return "A ";
    if (slot <= 46) return "O ";
    if (slot <= 53) return "I ";
    return "IR";
}

std::string playerNotInFileLine(std::int32_t playerId, const std::string& owner) {
    return "Player " + std::to_string(playerId) + " of " + owner + " is not in the player file";
}

}  // namespace tarvik
