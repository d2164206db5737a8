#pragma once
// League, player and free-agent files put together byte by byte, without the
// league writer, so that a mistake the writer and the loader share still shows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "league/file_io.h"
#include "league/league.h"
#include "league/league_loader.h"
#include "league/league_writer.h"
#include "league/report.h"

namespace tarvik::test {

// The raw player files below store every byte as plain XOR kRawCode, so the
// loader's substitution table must come out as x -> x XOR kRawCode.
inline constexpr std::uint8_t kRawCode = 0xA5;

void putLe16(Bytes& bytes, std::size_t at, int value);
void putLe32(Bytes& bytes, std::size_t at, std::int32_t value);

// The bytes of a text, embedded zero bytes included: raw("Ab\0c") is 4 bytes.
template <std::size_t N>
std::string raw(const char (&text)[N]) {
    return std::string(text, N - 1);
}

// Header of 8 + h bytes: version tag, h, size code at 8, `count16` at 16 and
// the name's bytes (at most 25) at 23.
Bytes rawHeader(const std::string& versionTag, int sizeCode, const std::string& name = "Raw League",
                std::int32_t h = 40, std::int32_t count16 = 0);

// Appends a record: tag, length (the payload's size unless given) and payload.
void appendRaw(Bytes& file, const std::string& tag, const Bytes& payload);
void appendRaw(Bytes& file, const std::string& tag, std::int32_t length, const Bytes& payload);

// A team record payload of `size` bytes: the team number, then the name's
// bytes at `nameOffset` (as many as given), scrambled over bytes 1..scrambled-1
// with byte k XOR (105 * team + k - 1).
Bytes rawTeamPayload(int team, int nameOffset, int scrambled, const std::string& name, int size = 171);

// A roster record payload of 325 bytes: team number, key byte, then the plain
// player number and roster number of each listed slot, scrambled over bytes
// 2..324 with byte k XOR (105 * team + k - 2 + key).
struct RawSlot {
    int slot;  // 1..63
    int playerId;
    int rosterNumber = 0;
};
Bytes rawRosterPayload(int team, std::uint8_t key, const std::vector<RawSlot>& slots);

// A player file of `records` records of `recordSize` bytes (player 100 is
// record 0 at offset recordSize), every byte coded; record bytes other than
// byte 0 (the player number's low byte) are plain zeros.
Bytes rawPlayerFile(int recordSize, int records);

struct RawPlayer {
    int id = 100;
    std::string first;  // bytes 2..14, as given (at most 13), zeros after
    std::string last;   // bytes 15..27
    Ratings potential{};
    int position = 0;  // byte 41
    Ratings actual{};  // bytes 42..49
    int years = 0;     // byte 50
};
// Writes a player's record bytes 2..50, coded; the file grows when needed.
void putRawPlayer(Bytes& playerFile, int recordSize, const RawPlayer& player);

// A free-agent file: 8 bytes of anything, the count, then the listed numbers.
Bytes rawFaFile(int count, const std::vector<int>& ids);

// Tags and sizes of a league version (1..3), written out for the tests.
struct RawVersion {
    std::string versionTag;
    std::string teamTag;
    std::string rosterTag;
    int recordSize;
    int nameOffset;  // of the team name in the team payload
    int scrambled;   // team payload bytes 1..scrambled-1 are scrambled
};
const RawVersion& rawVersion(int version);

// A league's three files in memory; no free-agent file when `freeAgents` is empty.
struct RawFiles {
    Bytes league;
    Bytes players;
    std::optional<Bytes> freeAgents;
};

// A small hand-built league: size code 0, team 1 "Hawks" (key byte 10) with
// player 100 (QB "Al Jones") in slot 1 and player 101 (HB "Bo Ng") in slot 2,
// 256 player records, and free agents 102 (WR) and 103 (QB).
RawFiles rawSmallLeague(int version);

inline constexpr const char* kRawLeaguePath = "/leagues/Raw.lge";

// Loads files held in memory as if they were the league at `path`.
LoadResult parseRaw(const RawFiles& files, Report& report, const std::string& path = kRawLeaguePath);
// Builds the league with the league writer and loads it in memory.
LoadResult parseBuilt(const LeagueSpec& blueprint, Report& report, const std::string& path = kRawLeaguePath);

}  // namespace tarvik::test
