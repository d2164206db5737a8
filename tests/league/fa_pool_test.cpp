// The free-agent pool: the .pyf list, each free agent's record and the pool's order.
#include <gtest/gtest.h>

#include <algorithm>

#include "league/league_loader.h"
#include "support/fixtures.h"
#include "support/raw_league.h"

namespace tarvik::test {
namespace {

// Status reported when a positive count makes the parser read the list.
const std::string kGettingFa = "Getting FA data";

// Only presence is checked here, not where the status falls among the others.
bool shown(const RecordingReport& report, const std::string& status) {
    return std::find(report.statuses.begin(), report.statuses.end(), status) != report.statuses.end();
}

// A missing or empty file, or a count at or below 0, gives an empty pool with no status; a
// positive count with no entries still shows the status.
TEST(FreeAgentPool, EmptyWithoutAListOfPlayers) {
    struct Case {
        const char* what;
        std::optional<Bytes> file;
        bool statusShown;
    };
    // Nine bytes stop short of the ten the list starts after, so the nonzero last byte must not be
    // taken as a count.
    Bytes nineBytes(9, 0);
    nineBytes[8] = 2;
    const Case cases[] = {
        {"no free-agent file", std::nullopt, false},
        {"a count of 0", rawFaFile(0, {102, 103}), false},
        {"an empty file", Bytes{}, false},
        {"a file that ends inside the count", nineBytes, false},
        {"a negative count", rawFaFile(-2, {102, 103}), false},
        {"the lowest count", rawFaFile(-32768, {102, 103}), false},
        {"a count with no list", rawFaFile(3, {}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawFiles files = rawSmallLeague(3);
        files.freeAgents = c.file;
        RecordingReport report;
        const LoadResult result = parseRaw(files, report);
        ASSERT_TRUE(result.league) << result.error;
        EXPECT_EQ(result.league->faCount(), 0);
        EXPECT_EQ(shown(report, kGettingFa), c.statusShown);
        // None of these inputs may add a warning line.
        EXPECT_TRUE(result.lines.empty());
    }
}

// The pool takes as many entries as both the count and the bytes allow: a count of 5 over two
// entries gives 2, and a count of 2 leaves a third entry unread.
TEST(FreeAgentPool, AListShorterThanItsCountGivesTheEntriesItHolds) {
    const std::pair<Bytes, int> cases[] = {
        {rawFaFile(5, {102, 103}), 2},
        {rawFaFile(2, {102, 103, 101}), 2},  // bytes after the list are not read
        {rawFaFile(1, {102}), 1},
    };
    for (const auto& [file, count] : cases) {
        Bytes odd = file;
        // One byte past the last whole entry must be ignored, not read as a further entry.
        odd.push_back(0x66);  // half an entry
        for (const Bytes& bytes : {file, odd}) {
            RawFiles files = rawSmallLeague(3);
            files.freeAgents = bytes;
            RecordingReport report;
            const LoadResult result = parseRaw(files, report);
            ASSERT_TRUE(result.league) << result.error;
            EXPECT_EQ(result.league->faCount(), count);
            // Exactly these two statuses, in this order, whatever the count says.
            EXPECT_EQ(report.statuses, (std::vector<std::string>{"Getting FA data", "Sorting FA data"}));
        }
    }
}

TEST(FreeAgentPool, FreeAgentsAreReadLikeRosteredPlayers) {
    RawFiles files = rawSmallLeague(3);  // free agents 102 (WR "Cy Fox") and 103 (QB "Di Lee")
    RecordingReport report;
    const LoadResult result = parseRaw(files, report);
    ASSERT_TRUE(result.league) << result.error;
    const League& league = *result.league;
    ASSERT_EQ(league.faCount(), 2);
    const PlayerRecord& qb = league.faPool[0];
    const PlayerRecord& wr = league.faPool[1];
    EXPECT_EQ(qb.playerId, 103);
    // Version 3 player records are 60 bytes and player 103's starts at (103 - 99) * 60; his data
    // starts 2 bytes in and his ratings 42.
    EXPECT_EQ(qb.dataPos, 60 * 4 + 2);
    EXPECT_EQ(qb.ratingsPos(), 60 * 4 + 42);
    EXPECT_EQ(qb.displayName, "Lee, Di                   ");
    EXPECT_EQ(qb.years, 2);
    EXPECT_EQ(wr.playerId, 102);
    EXPECT_EQ(wr.ratingsPos(), 60 * 3 + 42);
    EXPECT_EQ(wr.displayName, "Fox, Cy                   ");
    for (const PlayerRecord& r : league.faPool) {
        // The fixture gives these players the same ratings as team 1's slot-1 player, so the
        // values read are compared with his.
        EXPECT_EQ(r.potential, league.player(1, 1).potential);
        EXPECT_EQ(r.actual, league.player(1, 1).actual);
        EXPECT_EQ(r.rosterStatus, "  ");
        EXPECT_EQ(r.rosterNumber, 0);
        EXPECT_EQ(r.campMark, 0);
    }
    EXPECT_EQ(qb.depthLabel, "QB  ");
    // Sort keys are the position's rank times 100; QB 103 comes first although 102 is listed
    // first.
    EXPECT_EQ(qb.sortKey, 100);
    EXPECT_EQ(wr.depthLabel, "WR  ");
    EXPECT_EQ(wr.sortKey, 400);
}

// The pool is ordered by sort key, which is not code order (code 2 HB sorts before code 1 FB), and
// within a key by the order in the .pyf list.
TEST(FreeAgentPool, PoolRunsByPositionKeepingFileOrderWithinAPosition) {
    LeagueSpec blueprint = smallLeague(2);
    for (int code = 0; code < kPositions; ++code)
        blueprint.players.push_back(makePlayer(300 + code, code, 60, 50));
    for (int id : {201, 202, 203}) blueprint.players.push_back(makePlayer(id, 4, 60, 50));
    blueprint.players.push_back(makePlayer(399, 20, 60, 50));
    // Id 0 and code 20 player 399 both get a blank label and key 1600, so they come last in list
    // order, after every known position.
    blueprint.freeAgents = {0,   203, 314, 313, 312, 311, 310, 309, 308, 307,
                            306, 305, 304, 201, 303, 302, 301, 300, 399, 202};
    RecordingReport report;
    const LoadResult result = parseBuilt(blueprint, report);
    ASSERT_TRUE(result.league) << result.error;
    const League& league = *result.league;
    ASSERT_EQ(league.faCount(), 20);

    struct Expected {
        std::int32_t id;
        const char* label;
        int key;
    };
    // The four WRs keep their list order: 203, 304, 201, 202.
    const Expected expected[] = {
        {300, "QB  ", 100},  {302, "HB  ", 200},  {301, "FB  ", 300},  {203, "WR  ", 400},
        {304, "WR  ", 400},  {201, "WR  ", 400},  {202, "WR  ", 400},  {303, "TE  ", 500},
        {305, " C  ", 600},  {306, " G  ", 700},  {307, " T  ", 800},  {313, " K  ", 900},
        {314, " P  ", 1000}, {308, "DE  ", 1100}, {309, "DT  ", 1200}, {310, "LB  ", 1300},
        {312, " S  ", 1400}, {311, "CB  ", 1500}, {0, "    ", 1600},   {399, "    ", 1600},
    };
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("pool entry " + std::to_string(i + 1));
        EXPECT_EQ(league.faPool[i].playerId, expected[i].id);
        EXPECT_EQ(league.faPool[i].depthLabel, expected[i].label);
        EXPECT_EQ(league.faPool[i].sortKey, expected[i].key);
    }
    // An unknown position code is kept as read, and the player's ratings are still located.
    EXPECT_EQ(league.faPool[19].positionCode, 20);
    EXPECT_EQ(league.faPool[19].ratingsPos(), ratingsPosOf(blueprint, 399));
    EXPECT_TRUE(result.lines.empty());
    EXPECT_EQ(report.statuses, (std::vector<std::string>{"Getting FA data", "Sorting FA data"}));
}

}  // namespace
}  // namespace tarvik::test
