#include "league/league_writer.h"

#include <algorithm>
#include <cstring>

namespace tarvik {

namespace {

void put32(Bytes& out, std::size_t at, std::int32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
}

void appendRecord(Bytes& out, const char* tag, const Bytes& payload) {
    const std::size_t at = out.size();
    out.resize(at + 8);
    std::memcpy(out.data() + at, tag, 4);
    put32(out, at + 4, static_cast<std::int32_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
}

void putName(Bytes& out, std::size_t at, const std::string& text, std::size_t width) {
    for (std::size_t i = 0; i < width && i < text.size(); ++i) out[at + i] = static_cast<std::uint8_t>(text[i]);
}

int recordSizeOf(int version) { return version == 3 ? 60 : 51; }

}  // namespace

std::array<std::uint8_t, 256> LeagueSpec::defaultEncodeTable() {
    // 167 is odd, so i * 167 + 29 visits every byte once.
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>((i * 167 + 29) % 256);
    return table;
}

std::int64_t ratingsPosOf(const LeagueSpec& blueprint, std::int32_t playerId) {
    return std::int64_t{recordSizeOf(blueprint.version)} * (playerId - 99) + 42;
}

WrittenLeague buildLeague(const LeagueSpec& blueprint) {
    WrittenLeague out;
    const int version = std::clamp(blueprint.version, 1, 3);
    const std::string versionTag = "L0" + std::to_string(version) + ":";
    const std::string teamTag = "T0" + std::to_string(version) + ":";
    const std::string rosterTag = version == 3 ? "R03:" : "R01:";
    const int teamBytes = version == 1 ? 159 : 171;
    const int nameOffset = version == 1 ? 43 : 55;

    // Header.
    const int h = std::max(blueprint.headerBodyLength, 40);
    Bytes& lge = out.leagueFile;
    lge.assign(8 + h, 0);
    std::memcpy(lge.data(), versionTag.data(), 4);
    put32(lge, 4, h);
    lge[8] = static_cast<std::uint8_t>(blueprint.sizeCode);
    put32(lge, 16, blueprint.headerCount16);
    putName(lge, 23, blueprint.name, 25);

    if (blueprint.extraRecords) appendRecord(lge, "INF0", Bytes(12, 0x5A));
    for (const TeamSpec& team : blueprint.teams) {
        if (!team.writeTeamRecord) continue;
        Bytes payload(teamBytes, 0);
        payload[0] = static_cast<std::uint8_t>(team.number);
        putName(payload, nameOffset, team.name, 18);
        for (int k = 1; k < teamBytes; ++k)
            payload[k] ^= static_cast<std::uint8_t>((105 * team.number + k - 1) % 256);
        appendRecord(lge, teamTag.c_str(), payload);
    }
    if (blueprint.extraRecords) appendRecord(lge, version == 3 ? "R01:" : "R03:", Bytes(325, 0x33));
    for (const TeamSpec& team : blueprint.teams) {
        if (!team.writeRosterRecord) continue;
        Bytes payload(325, 0);
        payload[0] = static_cast<std::uint8_t>(team.number);
        payload[1] = team.keyByte;
        for (int s = 1; s <= kSlots; ++s) {
            payload[2 * s] = static_cast<std::uint8_t>(team.roster[s - 1] & 0xFF);
            payload[2 * s + 1] = static_cast<std::uint8_t>((team.roster[s - 1] >> 8) & 0xFF);
            payload[127 + s] = team.rosterNumbers[s - 1];
        }
        for (int k = 191; k < 325; ++k) payload[k] = static_cast<std::uint8_t>(k * 7);
        for (int k = 2; k < 325; ++k)
            payload[k] ^= static_cast<std::uint8_t>((105 * team.number + (k - 2) + team.keyByte) % 256);
        appendRecord(lge, rosterTag.c_str(), payload);
    }
    if (blueprint.extraRecords) appendRecord(lge, "END0", Bytes(4, 0));

    // Player file: 256 records at least, each byte through the substitution.
    const int size = recordSizeOf(version);
    std::int32_t maxId = 355;
    for (const PlayerSpec& p : blueprint.players) maxId = std::max(maxId, p.id);
    const auto& enc = blueprint.encodeTable;
    Bytes& pyr = out.playerFile;
    pyr.assign(static_cast<std::size_t>(size) * (maxId - 99 + 1), 0);
    for (std::int32_t id = 100; id <= maxId; ++id) {
        const std::size_t at = static_cast<std::size_t>(size) * (id - 99);
        for (int i = 0; i < size; ++i) pyr[at + i] = enc[0];
        pyr[at] = enc[id % 256];
        pyr[at + 1] = enc[(id >> 8) & 0xFF];
    }
    for (const PlayerSpec& p : blueprint.players) {
        if (p.id < 100) continue;
        const std::size_t at = static_cast<std::size_t>(size) * (p.id - 99);
        Bytes plain(size, 0);
        plain[0] = static_cast<std::uint8_t>(p.id % 256);
        plain[1] = static_cast<std::uint8_t>((p.id >> 8) & 0xFF);
        putName(plain, 2, p.firstName, 13);
        putName(plain, 15, p.lastName, 13);
        std::copy(p.potential.begin(), p.potential.end(), plain.begin() + 28);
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
        pyf.assign(10 + 2 * blueprint.freeAgents.size(), 0);
        std::memcpy(pyf.data(), "FAGENTS1", 8);
        const auto n = static_cast<std::uint16_t>(blueprint.freeAgents.size());
        pyf[8] = static_cast<std::uint8_t>(n & 0xFF);
        pyf[9] = static_cast<std::uint8_t>(n >> 8);
        for (std::size_t i = 0; i < blueprint.freeAgents.size(); ++i) {
            const auto id = static_cast<std::uint16_t>(blueprint.freeAgents[i]);
            pyf[10 + 2 * i] = static_cast<std::uint8_t>(id & 0xFF);
            pyf[11 + 2 * i] = static_cast<std::uint8_t>(id >> 8);
        }
    }
    return out;
}

IoResult writeLeague(const LeagueSpec& blueprint, const std::string& base) {
    const WrittenLeague files = buildLeague(blueprint);
    IoResult result = replaceFile(base + ".lge", files.leagueFile);
    if (result) result = replaceFile(base + ".pyr", files.playerFile);
    if (result && blueprint.writeFreeAgentFile) result = replaceFile(base + ".pyf", files.faFile);
    return result;
}

}  // namespace tarvik
