#include "league/player_reader.h"

#include <algorithm>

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

FixedText<26> buildDisplayName(const std::uint8_t* firstName, const std::uint8_t* lastName) {
    char name[13 + 2 + 13];
    std::size_t length = 0;
    if (lastName[0] != 0) {
        const std::uint8_t* zero = std::find(lastName, lastName + 13, 0);
        const std::uint8_t* end = zero;
        if (zero != lastName + 13)
            while (end != lastName && end[-1] == ' ') --end;  // trailing blanks go when a zero ends it
        for (const std::uint8_t* p = lastName; p != end; ++p) name[length++] = static_cast<char>(*p);
    }
    if (firstName[0] != 0) {
        // A first name that fills all 13 bytes is shown whole.
        name[length++] = ',';
        name[length++] = ' ';
        for (const std::uint8_t* p = firstName; p != firstName + 13 && *p != 0; ++p)
            name[length++] = static_cast<char>(*p);
    }
    while (length < 26) name[length++] = ' ';
    return FixedText<26>(name, 26);
}

std::uint8_t positionCodeInFile(const PlayerFileView& file, std::int32_t playerId) {
    return file
        .decodeTable[file.bytes[static_cast<std::size_t>(dataPosOf(file, playerId)) + kPositionByteAt]];
}

int positionGroup(int positionCode) {
    return positionCode >= 0 && positionCode < kPositions ? kGroupOfPosition[positionCode] : kPositions;
}

void readPlayerData(const PlayerFileView& file, PlayerRecord& record) {
    record.dataPos = dataPosOf(file, record.playerId);
    std::uint8_t plain[kRecordBytesRead];
    const std::uint8_t* coded = file.bytes.data() + record.dataPos;
    for (int i = 0; i < kRecordBytesRead; ++i) plain[i] = file.decodeTable[coded[i]];
    record.displayName = buildDisplayName(plain + 0, plain + 13);
    std::copy(plain + 26, plain + 34, record.potential.begin());
    record.positionCode = plain[kPositionByteAt];
    std::copy(plain + 40, plain + 48, record.actual.begin());
    record.years = plain[48];
    record.ratingsPos = record.dataPos + 40;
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
