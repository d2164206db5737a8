#pragma once
// The league file's layout, shared by the loader and the writer: the header,
// the record chain, the three format versions and the scramble of team and
// roster records; and the free-agent file's layout.
#include <array>
#include <cstdint>
#include <cstring>

#include "league/file_io.h"

namespace tarvik {

// Every record, the header included: a four-byte tag, the payload's length
// at 4, the payload. The record chain follows the header.
inline constexpr std::size_t kTagSize = 4;
inline constexpr std::size_t kRecordLengthAt = 4;
inline constexpr std::size_t kRecordHeaderSize = 8;

// Header: the version tag, then size code at 8, a count at 16, the league
// name at 23..47.
inline constexpr std::size_t kLeagueHeaderSize = 48;
inline constexpr std::size_t kSizeCodeAt = 8;
inline constexpr std::size_t kHeaderCount16At = 16;
inline constexpr std::size_t kLeagueNameAt = 23;
inline constexpr int kLeagueNameWidth = 25;
// Teams in a league by size code.
inline constexpr std::array<int, 6> kTeamCounts = {8, 10, 12, 18, 28, 30};

// Team and roster payloads.
inline constexpr std::size_t kTeamPayloadSize = 171;
inline constexpr std::size_t kRosterPayloadSize = 325;
inline constexpr int kTeamNameWidth = 18;
// Roster slot s (1..63): its player number (16 bits) and its roster number.
inline constexpr std::size_t rosterIdAt(int slot) { return 2 * static_cast<std::size_t>(slot); }
inline constexpr std::size_t rosterNumberAt(int slot) { return 127 + static_cast<std::size_t>(slot); }

struct LeagueVersion {
    const char* versionTag;
    int version;
    const char* teamTag;
    const char* rosterTag;
    int playerRecordSize;
    int teamBytes;  // team payload bytes used (scrambled)
    int teamNameOffset;
};

inline constexpr std::array<LeagueVersion, 3> kLeagueVersions = {{
    {"L01:", 1, "T01:", "R01:", 51, 159, 43},
    {"L02:", 2, "T02:", "R01:", 51, 171, 55},
    {"L03:", 3, "T03:", "R03:", 60, 171, 55},
}};

// The format of a league file by its version tag; nullptr for none of them.
inline const LeagueVersion* leagueVersionOf(const Bytes& leagueFile) {
    if (leagueFile.size() < kTagSize) return nullptr;
    for (const LeagueVersion& candidate : kLeagueVersions)
        if (std::memcmp(leagueFile.data(), candidate.versionTag, kTagSize) == 0) return &candidate;
    return nullptr;
}

// The scramble is an XOR, so one call scrambles and a second unscrambles.
// Team records: bytes 1..teamBytes-1 of team t's payload.
inline void scrambleTeamPayload(Bytes& payload, int team, int teamBytes) {
    std::uint8_t* bytes = payload.data();  // one pointer, so the loop can run in wide steps
    for (int k = 1; k < teamBytes; ++k) bytes[k] ^= static_cast<std::uint8_t>((105 * team + k - 1) % 256);
}
// Roster records: bytes 2..324, keyed by the team and the payload's byte 1.
inline void scrambleRosterPayload(Bytes& payload, int team, int keyByte) {
    std::uint8_t* bytes = payload.data();
    for (int k = 2; k < static_cast<int>(kRosterPayloadSize); ++k)
        bytes[k] ^= static_cast<std::uint8_t>((105 * team + (k - 2) + keyByte) % 256);
}

// The free-agent file: an eight-byte tag, the count at 8, then the player
// numbers from 10 (16 bits each).
inline constexpr const char* kFaFileTag = "FAGENTS1";
inline constexpr std::size_t kFaCountAt = 8;
inline constexpr std::size_t kFaListAt = 10;

}  // namespace tarvik
