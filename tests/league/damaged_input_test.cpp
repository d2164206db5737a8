// Cut-off and damaged files load what they hold or fail with a message; no read
// goes past the bytes given (run these under the sanitizer build).
#include <gtest/gtest.h>

#include "league/league_loader.h"
#include "league/paths.h"
#include "support/fixtures.h"
#include "support/raw_league.h"

namespace tarvik::test {
namespace {

const std::string kNotALeague = "This does not appear to be a valid league file.";
const std::string kNoTeams = "This league file holds no teams.";

// Eight teams with players in several slots, free agents, and records of other
// kinds in the chain (the writer puts one before the teams).
LeagueSpec damagedFixture(int version) {
    LeagueSpec blueprint = smallLeague(version, 0);
    std::int32_t id = 100;
    for (int t = 1; t <= 8; ++t)
        for (int slot : {1, 7, 35, 60})
            addRostered(blueprint, t, slot, makePlayer(id++, (slot + t) % 17, 60, 50));
    for (int i = 0; i < 6; ++i) {
        blueprint.players.push_back(makePlayer(200 + i, i, 60, 50));
        blueprint.freeAgents.push_back(static_cast<std::int16_t>(200 + i));
    }
    return blueprint;
}

LeagueFiles filesOf(const WrittenLeague& written) {
    LeagueFiles files;
    files.leagueFile = written.leagueFile;
    files.playerFile = written.playerFile;
    files.faFile = written.faFile;
    return files;
}

// Where the writer's records start: after the 48-byte header a 12-byte record
// of another kind, eight team records, another version's roster record, eight
// roster records and a last 4-byte record.
struct Layout {
    std::size_t teamRecord;   // bytes of one team record
    std::size_t firstTeam;    // offset of the first team record
    std::size_t firstRoster;  // offset of the first roster record
    std::vector<std::size_t> recordStarts;
};
Layout layoutOf(int version) {
    Layout l;
    l.teamRecord = 8 + (version == 1 ? 159 : 171);
    l.firstTeam = 48 + 20;
    l.firstRoster = l.firstTeam + 8 * l.teamRecord + 333;
    l.recordStarts.push_back(48);
    for (std::size_t t = 0; t <= 8; ++t) l.recordStarts.push_back(l.firstTeam + t * l.teamRecord);
    for (std::size_t r = 0; r <= 8; ++r) l.recordStarts.push_back(l.firstRoster + r * 333);
    return l;
}

// Lengths to cut a file at: every length up to `head`, a few bytes around each
// boundary, the last bytes, and a sample of the rest.
std::vector<std::size_t> cutLengths(std::size_t size, std::size_t head,
                                    const std::vector<std::size_t>& boundaries, std::size_t sample = 101) {
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= size; ++n) {
        bool near = n <= head || n + 3 >= size || n % sample == 0;
        for (std::size_t b : boundaries) near = near || (n + 3 >= b && n <= b + 12);
        if (near) lengths.push_back(n);
    }
    return lengths;
}

TEST(DamagedInput, CutsOfTheLeagueFile) {
    for (int version : {1, 3}) {
        SCOPED_TRACE("version " + std::to_string(version));
        const WrittenLeague written = buildLeague(damagedFixture(version));
        const Layout layout = layoutOf(version);
        LeagueFiles files = filesOf(written);
        for (std::size_t length : cutLengths(written.leagueFile.size(), 60, layout.recordStarts)) {
            files.leagueFile.assign(written.leagueFile.begin(), written.leagueFile.begin() + length);
            RecordingReport report;
            const LoadResult result = parseLeague("/cut/Cut.lge", files, report);
            if (length < 48) {
                ASSERT_EQ(result.error, kNotALeague) << length;
                continue;
            }
            // A record counts when its payload ends inside the file.
            std::size_t teams = 0;
            while (teams < 8 && layout.firstTeam + (teams + 1) * layout.teamRecord <= length) ++teams;
            std::size_t rosters = 0;
            while (rosters < 8 && layout.firstRoster + (rosters + 1) * 333 <= length) ++rosters;
            if (teams == 0) {
                ASSERT_EQ(result.error, kNoTeams) << length;
                continue;
            }
            ASSERT_TRUE(result.league) << length << ": " << result.error;
            std::size_t teamsRead = 0;
            std::size_t rostersRead = 0;
            for (int t = 1; t <= 8; ++t) {
                teamsRead += result.league->teamTable[t].hasTeamRecord;
                rostersRead += result.league->teamTable[t].hasRoster();
            }
            ASSERT_EQ(teamsRead, teams) << length;
            ASSERT_EQ(rostersRead, rosters) << length;
            ASSERT_TRUE(result.lines.empty()) << length;
        }
    }
}

TEST(DamagedInput, CutsOfThePlayerFile) {
    for (int version : {1, 3}) {
        SCOPED_TRACE("version " + std::to_string(version));
        LeagueSpec blueprint = damagedFixture(version);
        // Players past the 256 records the substitution table needs.
        addRostered(blueprint, 1, 2, makePlayer(380, 4, 60, 50));
        addRostered(blueprint, 2, 2, makePlayer(400, 5, 60, 50));
        blueprint.players.push_back(makePlayer(390, 6, 60, 50));
        blueprint.freeAgents.push_back(390);
        const WrittenLeague written = buildLeague(blueprint);
        const std::size_t size = version == 3 ? 60 : 51;
        ASSERT_EQ(written.playerFile.size(), size * 302);
        std::vector<std::size_t> boundaries = {size * 257};
        for (std::int32_t id : {380, 390, 400}) {
            boundaries.push_back(size * static_cast<std::size_t>(id - 99));
            boundaries.push_back(size * static_cast<std::size_t>(id - 99) + 51);
        }
        LeagueFiles files = filesOf(written);
        for (std::size_t length : cutLengths(written.playerFile.size(), 3, boundaries, 997)) {
            files.playerFile.assign(written.playerFile.begin(), written.playerFile.begin() + length);
            RecordingReport report;
            const LoadResult result = parseLeague("/cut/Cut.lge", files, report);
            if (length < size * 257) {
                ASSERT_EQ(result.error,
                          "The player file " + nativePath("/cut/Cut.pyr") + " is missing or incomplete.")
                    << length;
                continue;
            }
            ASSERT_TRUE(result.league) << length << ": " << result.error;
            // A player whose whole record is in the file is read; one whose
            // record starts at or after the end is not.
            for (std::int32_t id : {380, 390, 400}) {
                const std::size_t start = size * (id - 99);
                bool listed = false;
                for (const std::string& line : result.lines)
                    listed = listed || line.rfind("Player " + std::to_string(id) + " of ", 0) == 0;
                if (start + size <= length) {
                    ASSERT_FALSE(listed) << id << " at " << length;
                }
                if (start >= length) {
                    ASSERT_TRUE(listed) << id << " at " << length;
                }
            }
        }
    }
}

TEST(DamagedInput, EveryCutOfTheFreeAgentFile) {
    const WrittenLeague written = buildLeague(damagedFixture(2));
    ASSERT_EQ(written.faFile.size(), 22u);
    LeagueFiles files = filesOf(written);
    for (std::size_t length = 0; length <= written.faFile.size(); ++length) {
        files.faFile = Bytes(written.faFile.begin(), written.faFile.begin() + length);
        RecordingReport report;
        const LoadResult result = parseLeague("/cut/Cut.lge", files, report);
        ASSERT_TRUE(result.league) << length << ": " << result.error;
        const int held = length < 10 ? 0 : static_cast<int>((length - 10) / 2);
        EXPECT_EQ(result.league->faCount(), held) << length;
    }
}

TEST(DamagedInput, ChangedHeaderAndRecordHeads) {
    // Every byte of the header, and the tag, length, team number and key byte
    // of every record, set to values that break sizes, signs and ranges.
    const WrittenLeague written = buildLeague(damagedFixture(3));
    std::vector<std::size_t> positions;
    for (std::size_t at = 0; at < 48; ++at) positions.push_back(at);
    for (std::size_t start : layoutOf(3).recordStarts)
        for (std::size_t at = start; at < start + 10 && at < written.leagueFile.size(); ++at)
            positions.push_back(at);
    LeagueFiles files = filesOf(written);
    for (std::size_t at : positions) {
        for (std::uint8_t value : {0x00, 0x80, 0xFF}) {
            if (written.leagueFile[at] == value) continue;
            files.leagueFile[at] = value;
            RecordingReport report;
            const LoadResult result = parseLeague("/cut/Cut.lge", files, report);
            ASSERT_TRUE(result.league || !result.error.empty()) << at;
            if (result.league) {
                ASSERT_GE(result.league->teamCount, 8) << at;
                ASSERT_LE(result.league->teamCount, 30) << at;
            }
        }
        files.leagueFile[at] = written.leagueFile[at];
    }
}

}  // namespace
}  // namespace tarvik::test
