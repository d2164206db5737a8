#include "league/player_reader.h"

#include <algorithm>

namespace tarvik {

namespace {
constexpr int kRecordBytesRead = 49;  // record bytes 2..50
}

bool playerInFile(const PlayerFileView& file, std::int32_t playerId) {
    if (playerId < 100) return false;
    const std::int64_t dataPos = std::int64_t{file.recordSize} * (playerId - 99) + 2;
    return dataPos + kRecordBytesRead <= static_cast<std::int64_t>(file.bytes.size());
}

std::string buildDisplayName(const std::uint8_t* firstName, const std::uint8_t* lastName) {
    std::string last;
    if (lastName[0] != 0) {
        const std::uint8_t* zero = std::find(lastName, lastName + 13, 0);
        last.assign(lastName, zero);
        if (zero != lastName + 13) last = trimRight(last);
    }
    std::string name = last;
    if (firstName[0] != 0) {
        // A first name that fills all 13 bytes is shown whole.
        const std::uint8_t* zero = std::find(firstName, firstName + 13, 0);
        name += ", " + std::string(firstName, zero);
    }
    return fitWidth(name, 26);
}

void readPlayerData(const PlayerFileView& file, PlayerRecord& record) {
    record.dataPos = std::int64_t{file.recordSize} * (record.playerId - 99) + 2;
    std::uint8_t plain[kRecordBytesRead];
    for (int i = 0; i < kRecordBytesRead; ++i)
        plain[i] = file.decodeTable[file.bytes[static_cast<std::size_t>(record.dataPos) + i]];
    record.displayName = buildDisplayName(plain + 0, plain + 13);
    std::copy(plain + 26, plain + 34, record.potential.begin());
    record.positionCode = plain[39];
    std::copy(plain + 40, plain + 48, record.actual.begin());
    record.years = plain[48];
    record.ratingsPos = record.dataPos + 40;
}

void sortByKey(PlayerRecord* first, PlayerRecord* last) {
    std::stable_sort(first, last, [](const PlayerRecord& a, const PlayerRecord& b) {
        return a.sortKey < b.sortKey;
    });
}

std::string rosterStatusOfSlot(int slot) {
    if (slot <= 34) return "A ";
    if (slot <= 46) return "O ";
    if (slot <= 53) return "I ";
    return "IR";
}

std::string playerNotInFileLine(std::int32_t playerId, const std::string& owner) {
    return "Player " + std::to_string(playerId) + " of " + owner + " is not in the player file";
}

}  // namespace tarvik
