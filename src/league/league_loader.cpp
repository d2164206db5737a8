#include "league/league_loader.h"

#include <algorithm>
#include <cstring>

#include "league/fa_pool.h"
#include "league/le_bytes.h"
#include "league/league_format.h"
#include "league/league_paths.h"
#include "league/paths.h"
#include "league/player_reader.h"

namespace tarvik {

namespace {

// Up to `count` bytes from `offset`; what lies past the end of the file reads as zero.
Bytes bytesAt(const Bytes& bytes, std::size_t offset, std::size_t count) {
    Bytes result(count, 0);
    if (offset < bytes.size())
        std::memcpy(result.data(), bytes.data() + offset, std::min(count, bytes.size() - offset));
    return result;
}

// Name bytes: 32..122 as characters, zero ends, anything else a blank.
std::string readName(const std::uint8_t* bytes, int count) {
    std::string name;
    for (int i = 0; i < count; ++i) {
        std::uint8_t b = bytes[i];
        if (b == 0) break;
        name += (b >= 32 && b <= 122) ? static_cast<char>(b) : ' ';
    }
    return name;
}

struct MissingPlayer {
    int team;
    std::int32_t playerId;
};

class Loader {
public:
    Loader(League& league, const PlayerFileView& file, const LeagueVersion& info)
        : league_(league), file_(file), info_(info) {}

    void teamRecord(Bytes payload) {
        league_.teamTable[0].teamName = fitWidth("Not Yet Avaiable", 17);
        const int t = payload[0];
        if (t < 1 || t > kMaxTeams) return;  // no such team slot: skipped
        scrambleTeamPayload(payload, t, info_.teamBytes);
        TeamRecord& team = league_.teamTable[t];
        team.listName = readName(payload.data() + info_.teamNameOffset, kTeamNameWidth);
        team.teamName = fitWidth(team.listName, 17);
        team.hasTeamRecord = true;
        ++teamRecords_;
    }

    void rosterRecord(Bytes payload, std::int64_t payloadOffset) {
        const int t = payload[0];
        if (t < 1 || t > kMaxTeams) return;
        scrambleRosterPayload(payload, t, payload[1]);
        // The slots are as the league was made unless an earlier roster
        // record of this team filled them.
        const bool filledBefore = league_.teamTable[t].hasRoster();
        league_.teamTable[t].rosterListPos = payloadOffset + 2;

        // Each player is read straight into his place in position order: a
        // stable counting sort by position group, no record moved afterwards.
        std::array<std::int32_t, kSlots + 1> ids{};
        std::array<std::uint8_t, kSlots + 1> groups{};
        std::array<int, kPositionGroups + 1> next{};
        for (int s = 1; s <= kSlots; ++s) {
            ids[s] = leU16At(payload, rosterIdAt(s));
            groups[s] = static_cast<std::uint8_t>(ids[s] != 0 && playerInFile(file_, ids[s])
                                                      ? positionGroup(positionCodeInFile(file_, ids[s]))
                                                      : kPositions);
            ++next[groups[s] + 1];
        }
        for (int g = 1; g <= kPositionGroups; ++g) next[g] += next[g - 1];

        std::array<int, kPositions> depth{};
        auto& slots = league_.playerTable[t];
        // Copied from one blank: a temporary built field by field for each
        // slot and copied whole stalls the processor on every slot.
        static const PlayerRecord blank{};
        for (int s = 1; s <= kSlots; ++s) {
            PlayerRecord& record = slots[1 + next[groups[s]]++];
            if (filledBefore) record = blank;
            record.playerId = ids[s];
            record.rosterNumber = payload[rosterNumberAt(s)];
            readRostered(t, s, record, depth);
        }
    }

    int teamRecords() const { return teamRecords_; }
    const std::vector<MissingPlayer>& missing() const { return missing_; }

private:
    // Reads one rostered player (team t, roster slot s).
    void readRostered(int t, int s, PlayerRecord& r, std::array<int, kPositions>& depth) {
        if (r.playerId == 0) return;
        if (!playerInFile(file_, r.playerId)) {
            missing_.push_back({t, r.playerId});
            r.playerId = 0;  // the rest is still blank
            r.rosterNumber = 0;
            return;
        }
        r.rosterStatus.assign(rosterStatusOfSlot(s), 2);
        r.campMark = ' ';
        readPlayerData(file_, r);
        bool allZero = true;
        for (auto p : r.potential) allZero = allZero && p == 0;
        if (allZero) league_.potentialsMasked = true;
        if (r.positionCode < kPositions) {
            const int number = ++depth[r.positionCode];
            setDepthLabel(r.depthLabel, r.positionCode, number);
            r.sortKey = static_cast<std::int16_t>(kPositionBases[r.positionCode] + number);
        } else {
            r.sortKey = kEmptySortKey;
        }
    }

    League& league_;
    const PlayerFileView& file_;
    const LeagueVersion& info_;
    int teamRecords_ = 0;
    std::vector<MissingPlayer> missing_;
};

}  // namespace

std::string playerFileMissingText(const std::string& path) {
    return "The player file " + nativePath(path) + " is missing or incomplete.";
}

int encodeRating(const std::array<std::uint8_t, 256>& decodeTable, std::uint8_t value) {
    return buildEncodeTable(decodeTable)[value];
}

std::array<std::int16_t, 256> buildEncodeTable(const std::array<std::uint8_t, 256>& decodeTable) {
    std::array<std::int16_t, 256> table;
    table.fill(-1);
    // From the top down, so the lowest index holding a value is the one that stays.
    for (int i = 255; i >= 0; --i) table[decodeTable[i]] = static_cast<std::int16_t>(i);
    return table;
}

std::optional<std::string> leagueNameInHeader(const Bytes& leagueFile) {
    if (leagueFile.size() < kLeagueHeaderSize || !leagueVersionOf(leagueFile) ||
        leagueFile[kSizeCodeAt] >= kTeamCounts.size())
        return std::nullopt;
    return fitWidth(readName(leagueFile.data() + kLeagueNameAt, kLeagueNameWidth), kLeagueNameWidth);
}

LoadResult parseLeague(const std::string& leagueFilePath, const LeagueFiles& files, Report& report) {
    LoadResult result;
    const Bytes& lge = files.leagueFile;
    auto fail = [&](std::string why) {
        result.league.reset();
        result.error = std::move(why);
        return std::move(result);
    };

    // Header and version.
    std::optional<std::string> leagueName = leagueNameInHeader(lge);
    if (!leagueName) return fail(kNotALeagueText);
    const LeagueVersion* info = leagueVersionOf(lge);
    const int sizeCode = lge[kSizeCodeAt];

    // Default-initialised, not value-initialised: every member has its own
    // initialiser, and zeroing the 150 KB player table first would double the cost.
    std::unique_ptr<League> league(new League);
    League& L = *league;
    L.leagueBase = leagueBaseOf(leagueFilePath);
    L.leaguePath = leagueFilePath;
    L.playerFilePath =
        files.playerFilePath.empty() ? L.leagueBase + kPlayerFileExtension : files.playerFilePath;
    if (files.faFile)
        L.faFilePath = files.faFilePath.empty() ? L.leagueBase + kFreeAgentFileExtension : files.faFilePath;
    L.leagueFileName = lastComponent(L.leagueBase);
    L.leagueVersion = info->version;
    L.playerRecordSize = info->playerRecordSize;
    L.teamCount = kTeamCounts[sizeCode];
    L.headerCount16 = le32At(lge, kHeaderCount16At);
    L.leagueName = std::move(*leagueName);

    if (!files.sideFileError.empty()) return fail(files.sideFileError);

    // Substitution table from byte 0 of the first 256 player records.
    const Bytes& pyr = files.playerFile;
    const std::size_t needed = static_cast<std::size_t>(L.playerRecordSize) * 257;
    if (pyr.size() < needed) return fail(playerFileMissingText(L.playerFilePath));
    for (int j = 0; j < 256; ++j)
        L.decodeTable[pyr[static_cast<std::size_t>(L.playerRecordSize) * (j + 1)]] =
            static_cast<std::uint8_t>((j + 100) % 256);
    L.encodeTable = buildEncodeTable(L.decodeTable);
    const PlayerFileView view{pyr, L.decodeTable, L.playerRecordSize};

    // Record chain.
    Loader loader(L, view, *info);
    const std::int64_t fileLength = static_cast<std::int64_t>(lge.size());
    constexpr auto kHeader = static_cast<std::int64_t>(kRecordHeaderSize);
    std::int64_t offset = kHeader + std::int64_t{le32At(lge, kRecordLengthAt)};
    while (offset >= 0 && offset + kHeader <= fileLength) {
        const std::int64_t length = le32At(lge, static_cast<std::size_t>(offset) + kRecordLengthAt);
        const std::int64_t payload = offset + kHeader;
        if (length < 0 || payload + length > fileLength) break;  // a broken record ends the walk
        const char* tag = reinterpret_cast<const char*>(lge.data() + offset);
        if (std::memcmp(tag, info->teamTag, kTagSize) == 0)
            loader.teamRecord(bytesAt(lge, static_cast<std::size_t>(payload), kTeamPayloadSize));
        else if (std::memcmp(tag, info->rosterTag, kTagSize) == 0)
            loader.rosterRecord(bytesAt(lge, static_cast<std::size_t>(payload), kRosterPayloadSize), payload);
        offset = payload + length;
    }
    if (loader.teamRecords() == 0) return fail(kNoTeamsText);

    for (const MissingPlayer& m : loader.missing())
        result.lines.push_back(playerNotInFileLine(m.playerId, trimRight(L.teamTable[m.team].teamName)));

    loadFreeAgents(L, view, files.faFile, report, result.lines);
    result.league = std::move(league);
    return result;
}

LoadResult loadLeague(const std::string& leagueFilePath, Report& report, const LeagueLock* held) {
    LeagueFiles files;
    LoadResult failed;
    std::optional<LeagueLock> shared;
    if (!held || !held->holdsExclusively(leagueFilePath)) {
        IoResult why;
        shared = LeagueLock::acquire(leagueFilePath, why, LeagueLock::Access::Shared, kLoadWaitsForWriter);
        if (!shared) {
            failed.error = why.error;
            return failed;
        }
    }
    // A file that cannot be read at all is named with the reason; judging it
    // "not a league file" would send the user looking in the wrong place.
    const IoResult read = readRegularFile(leagueFilePath, kMaxLeagueFileSize, files.leagueFile);
    if (!read) {
        failed.error = "The league file " + nativePath(leagueFilePath) + " could not be read: " + read.error;
        return failed;
    }
    const std::string base = leagueBaseOf(leagueFilePath);
    // Both side files found with one listing of the folder.
    const SideFiles sides = findSideFiles(leagueFilePath);
    // Reads one side file: false when there is none.
    auto readSide = [&](const FoundFile& found, const char* extension, const char* what,
                        std::uint64_t ceiling, Bytes& bytes, std::string& path) {
        if (!found.error.empty()) {
            if (files.sideFileError.empty())
                files.sideFileError = std::string("The ") + what + " " + nativePath(base + extension) +
                                      " cannot be told apart: " + found.error + ".";
            return false;
        }
        if (!found.found()) return false;
        path = found.path;
        const IoResult sideRead = readRegularFile(found.path, ceiling, bytes);
        if (!sideRead && files.sideFileError.empty())
            files.sideFileError = std::string("The ") + what + " " + nativePath(found.path) +
                                  " could not be read: " + sideRead.error;
        return sideRead.ok;
    };
    // A missing player file reads as empty: the header is judged first.
    if (!readSide(sides.player, kPlayerFileExtension, "player file", kMaxPlayerFileSize, files.playerFile,
                  files.playerFilePath))
        files.playerFile.clear();
    // A league without a free-agent file has an empty pool.
    Bytes fa;
    if (readSide(sides.freeAgents, kFreeAgentFileExtension, "free-agent file", kMaxFreeAgentFileSize, fa,
                 files.faFilePath))
        files.faFile = std::move(fa);
    LoadResult result = parseLeague(leagueFilePath, files, report);
    if (result.league) {
        result.league->leagueFileRead = fingerprintOf(files.leagueFile);
        result.league->playerFileRead = fingerprintOf(files.playerFile);
    }
    return result;
}

}  // namespace tarvik
