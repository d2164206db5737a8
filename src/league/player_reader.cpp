#include "league/player_reader.h"

#include <algorithm>
#include <vector>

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
    // Built in a buffer: one allocation per player, as loading reads thousands.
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
    return std::string(name, 26);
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

namespace {
// Positions of the records in sorted order (stable), or empty when already sorted.
std::vector<std::size_t> sortedOrder(const PlayerRecord* first, std::size_t count) {
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [first](std::size_t a, std::size_t b) { return first[a].sortKey < first[b].sortKey; });
    for (std::size_t i = 0; i < count; ++i)
        if (order[i] != i) return order;
    return {};
}
}  // namespace

// Sorts positions, then moves each record once: records are large.
void sortByKey(PlayerRecord* first, PlayerRecord* last) {
    const std::vector<std::size_t> order = sortedOrder(first, static_cast<std::size_t>(last - first));
    if (order.empty()) return;
    std::vector<PlayerRecord> moved;
    moved.reserve(order.size());
    for (std::size_t i : order) moved.push_back(std::move(first[i]));
    std::move(moved.begin(), moved.end(), first);
}

void sortByKey(std::vector<PlayerRecord>& records) {
    const std::vector<std::size_t> order = sortedOrder(records.data(), records.size());
    if (order.empty()) return;
    std::vector<PlayerRecord> moved;
    moved.reserve(order.size());
    for (std::size_t i : order) moved.push_back(std::move(records[i]));
    records.swap(moved);
}

std::string depthLabelOf(int positionCode, int depth) {
    std::string label(4, ' ');
    label[0] = kPositionLabels[positionCode][0];
    label[1] = kPositionLabels[positionCode][1];
    if (depth >= 10) {
        label[2] = static_cast<char>('0' + depth / 10 % 10);
        label[3] = static_cast<char>('0' + depth % 10);
    } else {
        label[2] = static_cast<char>('0' + depth);
    }
    return label;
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
