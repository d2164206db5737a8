#include "league/player_reader.h"

#include <algorithm>
#include <cstring>

namespace tarvik {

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

std::string playerNotInFileLine(std::int32_t playerId, const std::string& owner) {
    return "Player " + std::to_string(playerId) + " of " + owner + " is not in the player file";
}

}  // namespace tarvik
