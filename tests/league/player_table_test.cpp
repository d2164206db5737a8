// The player table: player records read from the player file, depth labels,
// the team sort, names, masked potentials and players the file does not hold.
#include <gtest/gtest.h>

#include "league/league_loader.h"
#include "support/fixtures.h"
#include "support/raw_league.h"
#include "support/temp_dir.h"

namespace tarvik::test {
namespace {

// Fills a Ratings array from the list, starting at index 0; entries not listed stay zero.
Ratings ratings(std::initializer_list<int> values) {
    Ratings r{};
    std::size_t i = 0;
    for (int v : values) r[i++] = static_cast<std::uint8_t>(v);
    return r;
}

// A league of 8 teams whose team 1 holds the given players in the given roster slots.
struct Placed {
    // The 1-based roster slot of team 1, as addRostered takes it.
    int slot;
    PlayerSpec player;
};
LeagueSpec teamOneWith(const std::vector<Placed>& placed, int version = 3) {
    LeagueSpec blueprint = smallLeague(version);
    for (const Placed& p : placed) addRostered(blueprint, 1, p.slot, p.player);
    return blueprint;
}

// Player ids of one team in table order after the loader's sort, from slot 1 to kSlots; an empty
// slot reads 0.
std::vector<std::int32_t> idsInOrder(const League& league, int team) {
    std::vector<std::int32_t> ids;
    for (int s = 1; s <= kSlots; ++s) ids.push_back(league.player(team, s).playerId);
    return ids;
}

TEST(PlayerRecord, FieldsComeFromTheRecordBytes) {
    // Player 100 is record 0, at offset recordSize; player 150 is at recordSize * 51.
    for (int version : {2, 3}) {
        SCOPED_TRACE("version " + std::to_string(version));
        // Version 3 records are 60 bytes long and version 2 records 51.
        const int size = version == 3 ? 60 : 51;
        RawFiles files = rawSmallLeague(version);
        const RawVersion& v = rawVersion(version);
        // Replaces the built league file with a header and records written by hand for this
        // version, so the test sets every byte.
        files.league = rawHeader(v.versionTag, 0);
        // Team 1, named "Hawks", written at the version's name offset and scrambled as that
        // version needs.
        appendRaw(files.league, v.teamTag, rawTeamPayload(1, v.nameOffset, v.scrambled, raw("Hawks\0")));
        // Roster of team 1, as triples of slot, player and roster number: player 100 in slot 5
        // with number 21, and player 150 in slot 40 with number 85.
        appendRaw(files.league, v.rosterTag, rawRosterPayload(1, 10, {{5, 100, 21}, {40, 150, 85}}));
        // Fields in order: id, first name, last name, potentials, position code, actual ratings
        // and years.
        putRawPlayer(files.players, size,
                     {100, raw("Al\0"), raw("Jones\0"), ratings({11, 12, 13, 14, 15, 16, 17, 18}), 3,
                      ratings({21, 22, 23, 24, 25, 26, 27, 28}), 7});
        putRawPlayer(files.players, size,
                     {150, raw("Bo\0"), raw("Ng\0"), ratings({31, 32, 33, 34, 35, 36, 37, 38}), 14,
                      ratings({41, 42, 43, 44, 45, 46, 47, 48}), 0});

        RecordingReport report;
        const LoadResult result = parseRaw(files, report);
        ASSERT_TRUE(result.league) << result.error;
        const League& league = *result.league;
        // For every one of the 256 byte values, the decode table must undo kRawCode.
        for (int x = 0; x < 256; ++x) ASSERT_EQ(league.decodeTable[x], x ^ kRawCode) << "stored byte " << x;

        const PlayerRecord& te = league.player(1, 1);  // TE sorts before P
        EXPECT_EQ(te.playerId, 100);
        // Worked for version 3: player 100's record starts at 60, so its data starts at 62 and its
        // ratings at 102.
        EXPECT_EQ(te.dataPos, size + 2);
        EXPECT_EQ(te.ratingsPos(), size + 42);
        EXPECT_EQ(te.displayName, "Jones, Al                 ");
        EXPECT_EQ(te.potential, ratings({11, 12, 13, 14, 15, 16, 17, 18}));
        EXPECT_EQ(te.actual, ratings({21, 22, 23, 24, 25, 26, 27, 28}));
        EXPECT_EQ(te.positionCode, 3);
        EXPECT_EQ(te.years, 7);
        EXPECT_EQ(te.rosterNumber, 21);
        // Slot 5 lies in the "A " range, slots 1 to 34.
        EXPECT_EQ(te.rosterStatus, "A ");
        EXPECT_EQ(te.campMark, ' ');
        EXPECT_EQ(te.depthLabel, "TE1 ");
        // The sort key is the position's rank in the sort order times 100, plus the depth: TE
        // ranks fifth, so 5*100+1 = 501.
        EXPECT_EQ(te.sortKey, 501);

        const PlayerRecord& punter = league.player(1, 2);
        EXPECT_EQ(punter.playerId, 150);
        // Player 150 is record 50; in version 3 it starts at 60*51 = 3060, its data at 3062 and
        // its ratings at 3102.
        EXPECT_EQ(punter.dataPos, size * 51 + 2);
        EXPECT_EQ(punter.ratingsPos(), size * 51 + 42);
        EXPECT_EQ(punter.displayName, "Ng, Bo                    ");
        EXPECT_EQ(punter.potential, ratings({31, 32, 33, 34, 35, 36, 37, 38}));
        EXPECT_EQ(punter.actual, ratings({41, 42, 43, 44, 45, 46, 47, 48}));
        EXPECT_EQ(punter.years, 0);
        EXPECT_EQ(punter.rosterNumber, 85);
        // Slot 40 lies in the "O " range, slots 35 to 46.
        EXPECT_EQ(punter.rosterStatus, "O ");
        // A one-letter position is right-aligned in the four-character label.
        EXPECT_EQ(punter.depthLabel, " P1 ");
        // P ranks tenth, so its key is 10*100+1 = 1001.
        EXPECT_EQ(punter.sortKey, 1001);
    }
}

TEST(PlayerRecord, WriterAndLoaderAgreeOnEveryPosition) {
    // Version 1 with size code 5, so team 30 has slots up to 63.
    LeagueSpec blueprint = smallLeague(1, 5);
    for (int code = 0; code < kPositions; ++code)
        addRostered(blueprint, 30, 63 - code, makePlayer(200 + code, code, 50 + code, 30 + code));
    RecordingReport report;
    const LoadResult result = parseBuilt(blueprint, report);
    ASSERT_TRUE(result.league) << result.error;
    // After sorting, the fifteen players fill slots 1 to 15.
    for (int s = 1; s <= kPositions; ++s) {
        const PlayerRecord& r = result.league->player(30, s);
        ASSERT_TRUE(r.occupied());
        // For every position, the loader's ratings offset must match the writer's.
        EXPECT_EQ(r.ratingsPos(), ratingsPosOf(blueprint, r.playerId));
        EXPECT_EQ(r.potential[0], 50 + r.positionCode);
        EXPECT_EQ(r.actual[7], 30 + r.positionCode);
    }
    // Encoding through the loaded decode table must give back the blueprint's encode table for
    // each byte value.
    for (int v = 0; v < 256; ++v)
        EXPECT_EQ(encodeRating(result.league->decodeTable, static_cast<std::uint8_t>(v)),
                  blueprint.encodeTable[v]);
}

TEST(PlayerTable, DepthFollowsRosterSlotsAndSortingPutsDepthOneFirst) {
    // Slot 3 is placed first, so the result shows that depth follows the roster slot, not the
    // order of placing.
    const LeagueSpec blueprint =
        teamOneWith({{3, makePlayer(103, 0, 60, 50)}, {1, makePlayer(101, 0, 60, 50)}});
    RecordingReport report;
    const LoadResult result = parseBuilt(blueprint, report);
    ASSERT_TRUE(result.league) << result.error;
    const League& league = *result.league;
    EXPECT_EQ(league.player(1, 1).playerId, 101);
    EXPECT_EQ(league.player(1, 1).depthLabel, "QB1 ");
    // QB ranks first, so its key is 1*100+1 = 101, and the second QB's is 102.
    EXPECT_EQ(league.player(1, 1).sortKey, 101);
    EXPECT_EQ(league.player(1, 2).playerId, 103);
    EXPECT_EQ(league.player(1, 2).depthLabel, "QB2 ");
    EXPECT_EQ(league.player(1, 2).sortKey, 102);
    // The two players fill slots 1 and 2 after sorting, leaving slot 3 empty.
    EXPECT_FALSE(league.player(1, 3).occupied());
}

TEST(PlayerTable, TeamSortsByPositionOrder) {
    // One player per position, in reverse code order across the roster slots.
    std::vector<Placed> placed;
    for (int code = 0; code < kPositions; ++code)
        placed.push_back({kPositions - code, makePlayer(100 + code, code, 60, 50)});
    RecordingReport report;
    const LoadResult result = parseBuilt(teamOneWith(placed), report);
    ASSERT_TRUE(result.league) << result.error;
    std::vector<std::string> labels;
    for (int s = 1; s <= kPositions; ++s) labels.push_back(result.league->player(1, s).depthLabel);
    // The sort order is not code order: code 3 is TE and code 4 is WR, yet WR sorts ahead of TE.
    const std::vector<std::string> expected = {"QB1 ", "HB1 ", "FB1 ", "WR1 ", "TE1 ", " C1 ", " G1 ", " T1 ",
                                               " K1 ", " P1 ", "DE1 ", "DT1 ", "LB1 ", " S1 ", "CB1 "};
    EXPECT_EQ(labels, expected);
}

TEST(PlayerTable, TenthReceiverAndCenterFillTheLabel) {
    std::vector<Placed> placed;
    // Ten WRs (code 4) go in slots 1 to 10, and ten Cs (code 5) in slots 21 to 30.
    for (int i = 0; i < 10; ++i) {
        placed.push_back({1 + i, makePlayer(100 + i, 4, 60, 50)});
        placed.push_back({21 + i, makePlayer(200 + i, 5, 60, 50)});
    }
    RecordingReport report;
    const LoadResult result = parseBuilt(teamOneWith(placed), report);
    ASSERT_TRUE(result.league) << result.error;
    const League& league = *result.league;
    EXPECT_EQ(league.player(1, 1).depthLabel, "WR1 ");
    // A two-digit depth fills all four characters: "WR10" has no trailing blank, and " C10" keeps
    // the leading blank of a one-letter position.
    EXPECT_EQ(league.player(1, 10).depthLabel, "WR10");
    EXPECT_EQ(league.player(1, 10).playerId, 109);
    // WR ranks fourth, so its key is 4*100+10 = 410; C ranks sixth, so 6*100+10 = 610.
    EXPECT_EQ(league.player(1, 10).sortKey, 410);
    EXPECT_EQ(league.player(1, 11).depthLabel, " C1 ");
    EXPECT_EQ(league.player(1, 20).depthLabel, " C10");
    EXPECT_EQ(league.player(1, 20).playerId, 209);
    EXPECT_EQ(league.player(1, 20).sortKey, 610);
}

TEST(PlayerTable, EmptySlotsAndUnknownPositionsSortLastInSlotOrder) {
    // Slot 1 empty, 2 position 20, 3 QB, 4 empty, 5 position 15, 6 HB.
    const LeagueSpec blueprint = teamOneWith({{2, makePlayer(120, 20, 60, 50)},
                                              {3, makePlayer(130, 0, 60, 50)},
                                              {5, makePlayer(150, 15, 60, 50)},
                                              {6, makePlayer(160, 2, 60, 50)}});
    RecordingReport report;
    const LoadResult result = parseBuilt(blueprint, report);
    ASSERT_TRUE(result.league) << result.error;
    const League& league = *result.league;
    const std::vector<std::int32_t> ids = idsInOrder(league, 1);
    const std::vector<std::int32_t> head(ids.begin(), ids.begin() + 7);
    // QB 130 and HB 160 come first. Then every entry with the empty sort key keeps its slot order:
    // slot 1 empty, slot 2 player 120, slot 4 empty, slot 5 player 150, then the later empty
    // slots.
    EXPECT_EQ(head, (std::vector<std::int32_t>{130, 160, 0, 120, 0, 150, 0}));
    // Player 120 from slot 2 keeps its position code and its slot's "A " status, even with no
    // label or sort key.
    const PlayerRecord& unknown = league.player(1, 4);
    EXPECT_EQ(unknown.sortKey, kEmptySortKey);
    EXPECT_EQ(unknown.depthLabel, "    ");
    EXPECT_EQ(unknown.positionCode, 20);
    EXPECT_EQ(unknown.rosterStatus, "A ");
    // An unknown position takes no depth number from the others.
    EXPECT_EQ(league.player(1, 1).depthLabel, "QB1 ");
    // Slot 3 now holds the empty entry that came from slot 1.
    EXPECT_EQ(league.player(1, 3).sortKey, kEmptySortKey);
}

TEST(PlayerTable, RosterStatusByRosterSlotTravelsWithThePlayer) {
    // Slots on each side of each status boundary: A up to 34, O 35 to 46, I 47 to 53, IR 54 to 63.
    const std::pair<int, const char*> cases[] = {{1, "A "},  {34, "A "}, {35, "O "}, {46, "O "},
                                                 {47, "I "}, {53, "I "}, {54, "IR"}, {63, "IR"}};
    std::vector<Placed> placed;
    int id = 300;
    // Later slots get earlier positions, so the sort moves every player.
    for (const auto& [slot, status] : cases)
        placed.push_back({slot, makePlayer(id++, 14 - slot / 5, 60, 50)});
    LeagueSpec blueprint = teamOneWith(placed);
    for (const auto& [slot, status] : cases)
        blueprint.teams[0].rosterNumbers[slot - 1] = static_cast<std::uint8_t>(slot + 10);
    RecordingReport report;
    const LoadResult result = parseBuilt(blueprint, report);
    ASSERT_TRUE(result.league) << result.error;
    id = 300;
    for (const auto& [slot, status] : cases) {
        SCOPED_TRACE("roster slot " + std::to_string(slot));
        const PlayerRecord* found = nullptr;
        // Each player is found by id, since sorting moved them.
        for (int s = 1; s <= kSlots; ++s)
            if (result.league->player(1, s).playerId == id) found = &result.league->player(1, s);
        ++id;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->rosterStatus, status);
        EXPECT_EQ(found->rosterNumber, slot + 10);
        EXPECT_EQ(found->ratingsPos(), ratingsPosOf(blueprint, found->playerId));
    }
}

TEST(PlayerTable, DisplayNames) {
    struct Case {
        std::string first;  // the 13 bytes as written (zeros after)
        std::string last;
        std::string name;
    };
    const Case cases[] = {
        {raw("Al\0"), raw("Jones\0"), "Jones, Al"},
        {raw("\0Al"), raw("Jones\0"), "Jones"},
        // A first name that fills all 13 bytes is shown whole.
        {"Bartholomewxy", raw("Jones\0"), "Jones, Bartholomewxy"},
        // A last name whose first byte is zero is empty.
        {raw("Al\0"), raw("\0Jones"), ", Al"},
        {raw("\0"), raw("\0"), ""},
        // Blanks before the last name's zero byte go; a full last name stays as read.
        {raw("Al\0"), raw("Ng   \0"), "Ng, Al"},
        {raw("Al\0"), "Ng           ", "Ng           , Al"},
        {raw("Al  \0"), raw("Ng\0"), "Ng, Al  "},
        {raw("Al\0"), raw("   \0"), ", Al"},
        // Cut to 26.
        {"Bartholomewxy", "Abcdefghijklm", "Abcdefghijklm, Bartholomew"},
        {"Bartholomewxy", raw("Abcdefghijkl\0"), "Abcdefghijkl, Bartholomewx"},
    };
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        placed.push_back({static_cast<int>(i) + 1,
                          makePlayer(100 + static_cast<int>(i), 0, 60, 50, cases[i].last, cases[i].first)});
    RecordingReport report;
    const LoadResult result = parseBuilt(teamOneWith(placed), report);
    ASSERT_TRUE(result.league) << result.error;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const PlayerRecord& r = result.league->player(1, static_cast<int>(i) + 1);  // QBs keep slot order
        ASSERT_EQ(r.playerId, 100 + static_cast<int>(i));
        // Each expected name is padded to 26 characters; in the cut case, 13 letters plus ", "
        // plus 11 letters make 26, which drops "xy".
        EXPECT_EQ(r.displayName, fitWidth(cases[i].name, 26));
        EXPECT_EQ(r.displayName.size(), 26u);
    }
}

TEST(PlayerTable, MaskedPotentialsComeFromRosteredPlayersOnly) {
    struct Case {
        const char* what;
        Ratings rostered;
        Ratings freeAgent;
        bool masked;
    };
    const Ratings zero{};
    // Only rostered players decide masking: an all-zero free agent does not mask, and a single
    // potential of 1 in the rostered player is enough to clear it.
    const Case cases[] = {
        {"a rostered player with every potential zero", zero, ratings({5, 5, 5, 5, 5, 5, 5, 5}), true},
        {"a free agent with every potential zero", ratings({5, 5, 5, 5, 5, 5, 5, 5}), zero, false},
        {"one potential above zero", ratings({0, 0, 0, 0, 0, 0, 0, 1}), zero, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LeagueSpec blueprint = smallLeague(3);
        PlayerSpec rostered = makePlayer(100, 0, 0, 0);
        rostered.potential = c.rostered;
        addRostered(blueprint, 2, 10, rostered);
        PlayerSpec freeAgent = makePlayer(101, 0, 0, 0);
        freeAgent.potential = c.freeAgent;
        blueprint.players.push_back(freeAgent);
        blueprint.freeAgents = {101};
        RecordingReport report;
        const LoadResult result = parseBuilt(blueprint, report);
        ASSERT_TRUE(result.league) << result.error;
        EXPECT_EQ(result.league->potentialsMasked, c.masked);
        // The free agent is counted either way.
        EXPECT_EQ(result.league->faCount(), 1);
    }
}

TEST(PlayerTable, PlayerNumbersTheFileDoesNotHoldLeaveTheSlotEmpty) {
    // The writer's player file ends with player 355 unless a higher one is written.
    LeagueSpec blueprint = smallLeague(1);
    // Trailing blanks in a team name are dropped in report lines, so "Hawks  " reads "Hawks".
    blueprint.teams[0].name = "Hawks  ";
    // teams[2] is team 3; its roster entries below are all missing, so it ends with every slot
    // empty.
    blueprint.teams[2].name = "Owls";
    // Player 99 falls before the file's first player, 100, since record 0 holds no player.
    blueprint.teams[0].roster[0] = 99;
    blueprint.teams[0].roster[1] = 355;  // the last record of the file
    blueprint.teams[0].roster[2] = 356;
    blueprint.teams[0].roster[3] = 100;
    blueprint.teams[2].roster[5] = 0x8001;  // high byte 128
    blueprint.teams[2].roster[6] = 65535;
    blueprint.players.push_back(makePlayer(100, 4, 60, 50));
    blueprint.players.push_back(makePlayer(355, 0, 60, 50));
    // A free-agent number of 0 is an empty entry and gets no line; player 101 has a record, since
    // the writer's file covers players 100 to 355.
    blueprint.freeAgents = {50, 101, -3, 356, 0, 355};
    RecordingReport report;
    const LoadResult result = parseBuilt(blueprint, report);
    ASSERT_TRUE(result.league) << result.error;
    const League& league = *result.league;
    const std::vector<std::string> expected = {
        "Player 99 of Hawks is not in the player file",
        "Player 356 of Hawks is not in the player file",
        "Player 32769 of Owls is not in the player file",
        "Player 65535 of Owls is not in the player file",
        "Player 50 of the free-agent list is not in the player file",
        "Player -3 of the free-agent list is not in the player file",
        "Player 356 of the free-agent list is not in the player file",
    };
    // Team lines come before free-agent lines, each in roster or list order.
    EXPECT_EQ(result.lines, expected);
    // 355 is a QB and 100 a WR, so the sort puts 355 first.
    EXPECT_EQ(league.player(1, 1).playerId, 355);
    EXPECT_EQ(league.player(1, 2).playerId, 100);
    EXPECT_FALSE(league.player(1, 3).occupied());
    EXPECT_EQ(league.player(1, 3).sortKey, kEmptySortKey);
    for (int s = 1; s <= kSlots; ++s) EXPECT_FALSE(league.player(3, s).occupied());
    // The missing free agents are empty entries, sorted to the end.
    ASSERT_EQ(league.faCount(), 6);
    EXPECT_EQ(league.faPool[0].playerId, 101);
    EXPECT_EQ(league.faPool[1].playerId, 355);
    for (int i = 2; i < 6; ++i) {
        EXPECT_FALSE(league.faPool[i].occupied());
        EXPECT_EQ(league.faPool[i].sortKey, kEmptySortKey);
    }
}

TEST(PlayerFile, MissingOrIncompleteFileIsReported) {
    struct Case {
        int version;
        long sizeChange;  // bytes added to 257 records' length; -1000000: no file
        bool loads;
    };
    const Case cases[] = {
        {3, -1000000, false}, {1, -1000000, false}, {3, -60 * 257, false}, {3, -1, false}, {2, -1, false},
        {3, -51, false},      {2, 0, true},         {3, 0, true},          {1, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version) + ", " + std::to_string(c.sizeChange));
        // A separate folder for each case, so a removed or resized file does not carry over.
        TempDir dir;
        LeagueSpec blueprint = smallLeague(c.version);
        blueprint.players.push_back(makePlayer(120, 0, 60, 50));
        blueprint.teams[0].roster[0] = 120;
        ASSERT_TRUE(writeLeague(blueprint, dir.file("Metro")));
        const std::string playerFile = dir.file("Metro.pyr");
        if (c.sizeChange == -1000000) {
            ASSERT_TRUE(removeFile(playerFile));
        } else {
            Bytes bytes;
            ASSERT_TRUE(readFile(playerFile, bytes));
            // Versions 1 and 2 both use 51-byte records.
            const int size = c.version == 3 ? 60 : 51;
            // The writer writes exactly 257 records: record 0, then players 100 to 355.
            ASSERT_EQ(bytes.size(), static_cast<std::size_t>(size) * 257);
            // A negative change cuts the file short; -60*257 leaves it empty.
            bytes.resize(bytes.size() + c.sizeChange, 0);
            ASSERT_TRUE(replaceFile(playerFile, bytes));
        }
        RecordingReport report;
        const LoadResult result = loadLeague(dir.file("Metro.lge"), report);
        if (c.loads) {
            ASSERT_TRUE(result.league) << result.error;
            EXPECT_EQ(result.league->player(1, 1).playerId, 120);
        } else {
            EXPECT_FALSE(result.league);
            EXPECT_EQ(result.error,
                      "The player file " + dir.file("Metro.pyr") + " is missing or incomplete.");
        }
    }
}

}  // namespace
}  // namespace tarvik::test
