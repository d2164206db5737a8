// Counting the player records two versions of a player file differ in: what
// a restore records as the players it changed.
#include "league/player_file_compare.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

constexpr int kSize = 4;  // small records, so a case is easy to read

// `records` records of kSize bytes, the first (no player's) included; record
// k holds the byte k throughout.
Bytes recordsOf(int records) {
    Bytes bytes;
    for (int k = 0; k < records; ++k) bytes.insert(bytes.end(), kSize, static_cast<std::uint8_t>(k));
    return bytes;
}

Bytes changedAt(Bytes bytes, std::size_t at) {
    bytes.at(at) ^= 0xFF;
    return bytes;
}

struct Case {
    const char* name;
    Bytes before;
    Bytes after;
    int differing;
};

TEST(PlayerFileCompare, CountsEachRecordThatDiffersOnce) {
    const Bytes five = recordsOf(5);
    Bytes cutShort = five;
    cutShort.resize(five.size() - 1);
    Bytes partLonger = five;
    partLonger.push_back(9);
    const Case cases[] = {
        {"the same", five, five, 0},
        {"one byte of one record", five, changedAt(five, 2 * kSize + 1), 1},
        {"every byte of one record still counts it once", five,
         changedAt(changedAt(changedAt(changedAt(five, 12), 13), 14), 15), 1},
        {"first and last byte of two records", five, changedAt(changedAt(five, kSize), 4 * kSize + 3), 2},
        {"the first record holds no player", five, changedAt(five, 0), 0},
        {"two records more", five, recordsOf(7), 2},
        {"two records fewer", recordsOf(7), five, 2},
        {"the last record cut short", five, cutShort, 1},
        {"a part of a record more", five, partLonger, 1},
        {"missing before: every record of the other", Bytes{}, five, 4},
        {"missing after: every record of the other", five, Bytes{}, 4},
        {"both missing", Bytes{}, Bytes{}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(differingPlayerRecords(c.before, c.after, kSize), c.differing) << c.name;
}

}  // namespace
}  // namespace tarvik
