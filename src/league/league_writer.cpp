/*
 * Builds a league's league, player and free-agent files in memory from a LeagueSpec, and writes
 * them beside a base path. buildLeague lays out a header record, then team and roster records
 * (each scrambled once its fields are placed) with optional fixed filler records between them. The
 * player file holds one fixed-size record per id from 100 up, every byte passed through the
 * blueprint's encode table. writeLeague writes the files in turn.
 */
#include "league/league_writer.h"

#include <algorithm>
#include <cstring>

#include "league/le_bytes.h"
#include "league/league_format.h"

namespace tarvik {

namespace {

// A record is a tag of kTagSize bytes and a little-endian 32-bit payload length, filling
// kRecordHeaderSize bytes, then the payload; resize zero-fills the header first.
void appendRecord(Bytes& out, const char* tag, const Bytes& payload) {
    const std::size_t at = out.size();
    out.resize(at + kRecordHeaderSize);
    std::memcpy(out.data() + at, tag, kTagSize);
    putLe32(out, at + kRecordLengthAt, static_cast<std::int32_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
}

// Copies at most `width` bytes with no terminator: shorter text leaves the rest as it was, longer
// text is cut.
void putName(Bytes& out, std::size_t at, const std::string& text, std::size_t width) {
    for (std::size_t i = 0; i < width && i < text.size(); ++i)
        out[at + i] = static_cast<std::uint8_t>(text[i]);
}

// A blueprint's format; a version outside 1..3 is taken as the nearest.
const LeagueVersion& formatOf(const LeagueSpec& blueprint) {
    // The version maps to index version - 1: version 0 uses the first format, version 7 the third.
    return kLeagueVersions[static_cast<std::size_t>(std::clamp(blueprint.version, 1, 3) - 1)];
}

}  // namespace

std::array<std::uint8_t, 256> LeagueSpec::defaultEncodeTable() {
    // 167 is odd, so i * 167 + 29 visits every byte once.
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>((i * 167 + 29) % 256);
    return table;
}

std::int64_t ratingsPosOf(const LeagueSpec& blueprint, std::int32_t playerId) {
    // Record n starts at size * (n - 99), so id 100 is one record in, and 42 is where buildLeague
    // puts the actual ratings: with a record size of 64, id 101 gives 64 * 2 + 42 = 170.
    return std::int64_t{formatOf(blueprint).playerRecordSize} * (playerId - 99) + 42;
}

WrittenLeague buildLeague(const LeagueSpec& blueprint) {
    WrittenLeague out;
    const LeagueVersion& format = formatOf(blueprint);

    // Header.
    const int h = std::max(blueprint.headerBodyLength, 40);
    Bytes& lge = out.leagueFile;
    lge.assign(kRecordHeaderSize + h, 0);
    std::memcpy(lge.data(), format.versionTag, kTagSize);
    putLe32(lge, kRecordLengthAt, h);
    lge[kSizeCodeAt] = static_cast<std::uint8_t>(blueprint.sizeCode);
    putLe32(lge, kHeaderCount16At, blueprint.headerCount16);
    putName(lge, kLeagueNameAt, blueprint.name, kLeagueNameWidth);

    if (blueprint.extraRecords) appendRecord(lge, "INF0", Bytes(12, 0x5A));
    for (const TeamSpec& team : blueprint.teams) {
        // A team may leave out its team record, its roster record, or both.
        if (!team.writeTeamRecord) continue;
        Bytes payload(format.teamBytes, 0);
        payload[0] = static_cast<std::uint8_t>(team.number);
        putName(payload, format.teamNameOffset, team.name, kTeamNameWidth);
        scrambleTeamPayload(payload, team.number, format.teamBytes);
        appendRecord(lge, format.teamTag, payload);
    }
    if (blueprint.extraRecords)
        appendRecord(lge, format.version == 3 ? "R01:" : "R03:", Bytes(kRosterPayloadSize, 0x33));
    for (const TeamSpec& team : blueprint.teams) {
        if (!team.writeRosterRecord) continue;
        Bytes payload(kRosterPayloadSize, 0);
        payload[0] = static_cast<std::uint8_t>(team.number);
        payload[1] = team.keyByte;
        // Slots are numbered from 1; the roster arrays are indexed from 0.
        for (int s = 1; s <= kSlots; ++s) {
            putLe16(payload, rosterIdAt(s), static_cast<std::uint16_t>(team.roster[s - 1]));
            payload[rosterNumberAt(s)] = team.rosterNumbers[s - 1];
        }
        // Filler after the last roster number.
        for (std::size_t k = rosterNumberAt(kSlots) + 1; k < kRosterPayloadSize; ++k)
            payload[k] = static_cast<std::uint8_t>(k * 7);
        scrambleRosterPayload(payload, team.number, team.keyByte);
        appendRecord(lge, format.rosterTag, payload);
    }
    if (blueprint.extraRecords) appendRecord(lge, "END0", Bytes(4, 0));

    // Player file: 256 records at least, each byte through the substitution.
    const int size = format.playerRecordSize;
    // Starting at 355 gives at least the 256 records for ids 100 to 355; record 0, before id 100,
    // stays all zero.
    std::int32_t maxId = 355;
    for (const PlayerSpec& p : blueprint.players) maxId = std::max(maxId, p.id);
    const auto& enc = blueprint.encodeTable;
    Bytes& pyr = out.playerFile;
    pyr.assign(static_cast<std::size_t>(size) * (maxId - 99 + 1), 0);
    for (std::int32_t id = 100; id <= maxId; ++id) {
        const std::size_t at = static_cast<std::size_t>(size) * (id - 99);
        for (int i = 0; i < size; ++i) pyr[at + i] = enc[0];
        // An unused record is enc[0] throughout, with its id's low and high bytes encoded first:
        // id 300 gives enc[44], enc[1].
        pyr[at] = enc[id % 256];
        pyr[at + 1] = enc[(id >> 8) & 0xFF];
    }
    for (const PlayerSpec& p : blueprint.players) {
        // Ids under 100 have no record and are skipped; for a repeated id the later player wins.
        if (p.id < 100) continue;
        const std::size_t at = static_cast<std::size_t>(size) * (p.id - 99);
        Bytes plain(size, 0);
        putLe16(plain, 0, static_cast<std::uint16_t>(p.id));
        putName(plain, 2, p.firstName, 13);
        putName(plain, 15, p.lastName, 13);
        std::copy(p.potential.begin(), p.potential.end(), plain.begin() + 28);
        // Plain layout: id in bytes 0 and 1, names at 2 and 15, potential from 28, bytes 36 to 40
        // holding their own index, position at 41, actual from 42, years at 50, and every later
        // byte its own index.
        for (int i = 36; i <= 40; ++i) plain[i] = static_cast<std::uint8_t>(i);
        plain[41] = static_cast<std::uint8_t>(p.positionCode);
        std::copy(p.actual.begin(), p.actual.end(), plain.begin() + 42);
        plain[50] = static_cast<std::uint8_t>(p.years);
        for (int i = 51; i < size; ++i) plain[i] = static_cast<std::uint8_t>(i);
        for (int i = 0; i < size; ++i) pyr[at + i] = enc[plain[i]];
    }

    // Free-agent file.
    if (blueprint.writeFreeAgentFile) {
        Bytes& pyf = out.faFile;
        // A 16-bit count, then each free agent's id as two little-endian bytes from kFaListAt.
        pyf.assign(kFaListAt + 2 * blueprint.freeAgents.size(), 0);
        std::memcpy(pyf.data(), kFaFileTag, std::strlen(kFaFileTag));
        putLe16(pyf, kFaCountAt, static_cast<std::uint16_t>(blueprint.freeAgents.size()));
        for (std::size_t i = 0; i < blueprint.freeAgents.size(); ++i)
            putLe16(pyf, kFaListAt + 2 * i, static_cast<std::uint16_t>(blueprint.freeAgents[i]));
    }
    return out;
}

IoResult writeLeague(const LeagueSpec& blueprint, const std::string& base) {
    const WrittenLeague files = buildLeague(blueprint);
    // The first failed write stops the rest; files already replaced stay replaced.
    IoResult result = replaceFile(base + ".lge", files.leagueFile);
    if (result) result = replaceFile(base + ".pyr", files.playerFile);
    if (result && blueprint.writeFreeAgentFile) result = replaceFile(base + ".pyf", files.faFile);
    return result;
}

}  // namespace tarvik
