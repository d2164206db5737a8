/*
 * Puts together league, roster, player and free-agent files without the league writer. Headers and
 * tagged records are written little-endian, team and roster payloads are scrambled with per-team
 * XOR sequences, and every player byte is XORed with kRawCode. rawSmallLeague combines these into
 * one small league. parseRaw hands files held in memory to parseLeague. parseBuilt instead takes
 * the writer's output, so the two paths can be compared.
 */
#include "support/raw_league.h"

#include <algorithm>

namespace tarvik::test {

// Low byte first, e.g. 300 becomes 2C 01. at() throws past the buffer.
void putLe16(Bytes& bytes, std::size_t at, int value) {
    bytes.at(at) = static_cast<std::uint8_t>(value & 0xFF);
    bytes.at(at + 1) = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

void putLe32(Bytes& bytes, std::size_t at, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

// The buffer never goes below 48 bytes, so the fields up to the name's end at 47 always fit, while
// h is stored as given. Tags shorter than 4 bytes leave zeros, and longer ones are cut.
Bytes rawHeader(const std::string& versionTag, int sizeCode, const std::string& name, std::int32_t h,
                std::int32_t count16) {
    Bytes header(static_cast<std::size_t>(8 + std::max(h, 40)), 0);
    std::copy(versionTag.begin(), versionTag.begin() + std::min<std::size_t>(4, versionTag.size()),
              header.begin());
    putLe32(header, 4, h);
    header[8] = static_cast<std::uint8_t>(sizeCode);
    putLe32(header, 16, count16);
    for (std::size_t i = 0; i < name.size() && i < 25; ++i)
        header[23 + i] = static_cast<std::uint8_t>(name[i]);
    return header;
}

// The stated length defaults to the payload's real size.
void appendRaw(Bytes& file, const std::string& tag, const Bytes& payload) {
    appendRaw(file, tag, static_cast<std::int32_t>(payload.size()), payload);
}

// Each record is an 8-byte head (tag, then 32-bit length) followed by the payload. Because the
// length is written apart from the payload, a record can state a length its bytes do not match.
void appendRaw(Bytes& file, const std::string& tag, std::int32_t length, const Bytes& payload) {
    const std::size_t at = file.size();
    file.resize(at + 8, 0);
    for (std::size_t i = 0; i < 4 && i < tag.size(); ++i) file[at + i] = static_cast<std::uint8_t>(tag[i]);
    putLe32(file, at + 4, length);
    file.insert(file.end(), payload.begin(), payload.end());
}

// The buffer first holds the whole name, then it is scrambled, then it is cut or padded to size.
// Scrambling stops at the buffer's end. For team 1, byte 1 is XORed with 105 and byte 2 with 106.
Bytes rawTeamPayload(int team, int nameOffset, int scrambled, const std::string& name, int size) {
    Bytes payload(static_cast<std::size_t>(std::max(size, nameOffset + static_cast<int>(name.size()))), 0);
    payload[0] = static_cast<std::uint8_t>(team);
    for (std::size_t i = 0; i < name.size(); ++i)
        payload[nameOffset + i] = static_cast<std::uint8_t>(name[i]);
    for (int k = 1; k < scrambled && k < static_cast<int>(payload.size()); ++k)
        payload[k] ^= static_cast<std::uint8_t>((105 * team + k - 1) % 256);
    payload.resize(static_cast<std::size_t>(size));
    return payload;
}

// Slot s puts its player number at 2 * s, so slot 1 uses bytes 2 to 3, and its roster number at
// 127 + s. Bytes 0 and 1 stay plain. For team 1 with key 10, byte 2 is XORed with 115.
Bytes rawRosterPayload(int team, std::uint8_t key, const std::vector<RawSlot>& slots) {
    Bytes payload(325, 0);
    payload[0] = static_cast<std::uint8_t>(team);
    payload[1] = key;
    for (const RawSlot& s : slots) {
        putLe16(payload, 2 * s.slot, s.playerId);
        payload[127 + s.slot] = static_cast<std::uint8_t>(s.rosterNumber);
    }
    for (int k = 2; k < 325; ++k) payload[k] ^= static_cast<std::uint8_t>((105 * team + k - 2 + key) % 256);
    return payload;
}

// The file holds records + 1 records. Record 0 at offset 0 is coded filler, and record j + 1 holds
// player 100 + j with only byte 0 set.
Bytes rawPlayerFile(int recordSize, int records) {
    Bytes file(static_cast<std::size_t>(recordSize) * (records + 1), kRawCode);
    for (int j = 0; j < records; ++j)
        file[static_cast<std::size_t>(recordSize) * (j + 1)] =
            static_cast<std::uint8_t>(((100 + j) % 256) ^ kRawCode);
    return file;
}

void putRawPlayer(Bytes& playerFile, int recordSize, const RawPlayer& player) {
    // Player 100 sits at recordSize and player 99 at 0. The file grows with kRawCode filler, which
    // decodes to zero.
    const std::size_t at = static_cast<std::size_t>(recordSize) * (player.id - 99);
    if (playerFile.size() < at + recordSize) playerFile.resize(at + recordSize, kRawCode);
    // All 51 plain bytes are coded over the record's start. Byte 0 is the id's low byte and byte 1
    // is zero. Each name is cut at 13 bytes, and record bytes past 50 are left as they are.
    Bytes plain(51, 0);
    plain[0] = static_cast<std::uint8_t>(player.id % 256);
    for (std::size_t i = 0; i < player.first.size() && i < 13; ++i)
        plain[2 + i] = static_cast<std::uint8_t>(player.first[i]);
    for (std::size_t i = 0; i < player.last.size() && i < 13; ++i)
        plain[15 + i] = static_cast<std::uint8_t>(player.last[i]);
    std::copy(player.potential.begin(), player.potential.end(), plain.begin() + 28);
    plain[41] = static_cast<std::uint8_t>(player.position);
    std::copy(player.actual.begin(), player.actual.end(), plain.begin() + 42);
    plain[50] = static_cast<std::uint8_t>(player.years);
    for (std::size_t i = 0; i < plain.size(); ++i) playerFile[at + i] = plain[i] ^ kRawCode;
}

// The stored count is independent of the ids listed, so a file can claim more or fewer entries
// than it holds.
Bytes rawFaFile(int count, const std::vector<int>& ids) {
    Bytes file(10 + 2 * ids.size(), 0x77);
    putLe16(file, 8, count);
    for (std::size_t i = 0; i < ids.size(); ++i) putLe16(file, 10 + 2 * i, ids[i]);
    return file;
}

const RawVersion& rawVersion(int version) {
    static const RawVersion kVersions[3] = {
        {"L01:", "T01:", "R01:", 51, 43, 159},
        {"L02:", "T02:", "R01:", 51, 55, 171},
        {"L03:", "T03:", "R03:", 60, 55, 171},
    };
    // Out-of-range versions are clamped, e.g. 0 gives version 1 and 9 gives version 3.
    return kVersions[std::clamp(version, 1, 3) - 1];
}

RawFiles rawSmallLeague(int version) {
    const RawVersion& v = rawVersion(version);
    RawFiles files;
    // The header states h = 40 and 77 as its 16-bit count.
    files.league = rawHeader(v.versionTag, 0, "Raw League", 40, 77);
    // The team name carries its terminating zero byte.
    appendRaw(files.league, v.teamTag, rawTeamPayload(1, v.nameOffset, v.scrambled, raw("Hawks\0")));
    // Key 10 scrambles team 1's roster. Slot 1 holds player 100 with roster number 12, and slot 2
    // holds player 101 with roster number 34.
    appendRaw(files.league, v.rosterTag, rawRosterPayload(1, 10, {{1, 100, 12}, {2, 101, 34}}));
    // 256 records cover players 100 to 355, so all four players below fit without growing the
    // file.
    files.players = rawPlayerFile(v.recordSize, 256);
    Ratings potential{};
    potential.fill(60);
    Ratings actual{};
    actual.fill(40);
    putRawPlayer(files.players, v.recordSize, {100, raw("Al\0"), raw("Jones\0"), potential, 0, actual, 4});
    putRawPlayer(files.players, v.recordSize, {101, raw("Bo\0"), raw("Ng\0"), potential, 2, actual, 0});
    putRawPlayer(files.players, v.recordSize, {102, raw("Cy\0"), raw("Fox\0"), potential, 4, actual, 1});
    putRawPlayer(files.players, v.recordSize, {103, raw("Di\0"), raw("Lee\0"), potential, 0, actual, 2});
    files.freeAgents = rawFaFile(2, {102, 103});
    return files;
}

LoadResult parseRaw(const RawFiles& files, Report& report, const std::string& path) {
    LeagueFiles in;
    in.leagueFile = files.league;
    in.playerFile = files.players;
    in.faFile = files.freeAgents;
    return parseLeague(path, in, report);
}

// The writer's free-agent file is dropped unless the blueprint asks for one, so freeAgents stays
// empty otherwise.
LoadResult parseBuilt(const LeagueSpec& blueprint, Report& report, const std::string& path) {
    WrittenLeague written = buildLeague(blueprint);
    RawFiles files{std::move(written.leagueFile), std::move(written.playerFile), std::nullopt};
    if (blueprint.writeFreeAgentFile) files.freeAgents = std::move(written.faFile);
    return parseRaw(files, report, path);
}

}  // namespace tarvik::test
