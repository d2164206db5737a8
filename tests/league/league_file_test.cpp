// The league file: header, versions, scrambled team and roster records, and
// the record chain, checked against hand-built bytes.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "league/league_loader.h"
#include "support/raw_league.h"

namespace tarvik::test {
namespace {

// The exact message for a file that is not a league file; the tests compare it word for word.
const std::string kNotALeague = "This does not appear to be a valid league file.";
// The exact message when the chain yields no usable team record.
const std::string kNoTeams = "This league file holds no teams.";

// Walks team numbers 0 through kMaxTeams inclusive, so a record stored for team 0 would show too.
// Teams come out in ascending order, ready to compare with expected vectors.
std::vector<int> teamsWithRecord(const League& league) {
    std::vector<int> teams;
    for (int t = 0; t <= kMaxTeams; ++t)
        if (league.teamTable[t].hasTeamRecord) teams.push_back(t);
    return teams;
}

// Same walk as teamsWithRecord, over the teams whose roster is present.
std::vector<int> teamsWithRoster(const League& league) {
    std::vector<int> teams;
    for (int t = 0; t <= kMaxTeams; ++t)
        if (league.teamTable[t].hasRoster()) teams.push_back(t);
    return teams;
}

// --- The two scrambles, with the keys written out -------------------------

struct TeamKeyCase {
    // Picks the layout, and with it the name's offset: 43 in version 1, 55 after.
    int version;
    int team;
    int nameKey;  // key of the name's first byte
};

TEST(LeagueScramble, TeamNameIsDescrambledWithTheKeyOfItsTeamAndByte) {
    // Team 3 XORs payload byte 1 with (315 + 0) mod 256 = 59 and byte 2 with 60,
    // so the version 1 name at byte 43 with 101 and the later versions' at 55 with 113.
    const TeamKeyCase cases[] = {
        {1, 3, 101}, {2, 3, 113}, {3, 3, 113}, {1, 1, 147}, {3, 30, 132},
    };
    // Every case follows one rule: payload byte k is keyed with 105 times the team plus k − 1, mod
    // 256. Team 1 gives 105 + 42 = 147 at byte 43. Team 30 gives 3150 mod 256 = 78 at byte 1, and
    // 78 + 54 = 132 at byte 55.
    for (const TeamKeyCase& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version) + ", team " + std::to_string(c.team));
        const RawVersion& v = rawVersion(c.version);
        // 171 zero bytes with the team number in byte 0, which stays unscrambled.
        Bytes payload(171, 0);
        payload[0] = static_cast<std::uint8_t>(c.team);
        const char plain[] = "Hawks";  // and its zero byte
        // Scrambles the five letters and the zero after them, each with the next key, wrapping at
        // 256.
        for (int i = 0; i < 6; ++i)
            payload[v.nameOffset + i] = static_cast<std::uint8_t>(plain[i] ^ ((c.nameKey + i) % 256));
        RawFiles files = rawSmallLeague(c.version);
        // Size code 5 makes room for 30 teams, so team 30 lies inside the league.
        files.league = rawHeader(v.versionTag, 5);
        appendRaw(files.league, v.teamTag, payload);

        RecordingReport report;
        const LoadResult result = parseRaw(files, report);
        ASSERT_TRUE(result.league) << result.error;
        // teamName is padded with blanks to 17 characters; teamListEntry gives the name as stored.
        EXPECT_EQ(result.league->teamTable[c.team].teamName, "Hawks            ");
        EXPECT_EQ(result.league->teamListEntry(c.team), "Hawks");
    }
}

struct RosterKeyCase {
    int team;
    int keyByte;
    int byte2Key;  // key of payload byte 2
};

TEST(LeagueScramble, RosterIsDescrambledWithTheKeyOfItsTeamKeyByteAndByte) {
    // Team 3 with key byte 10 XORs byte 2 with (315 + 0 + 10) mod 256 = 69 and byte 3 with 70.
    const RosterKeyCase cases[] = {{3, 10, 69}, {3, 250, 53}, {30, 0, 78}, {1, 200, 49}};
    for (const RosterKeyCase& c : cases) {
        SCOPED_TRACE("team " + std::to_string(c.team) + ", key byte " + std::to_string(c.keyByte));
        // Slot 1's player is at byte 2 and slot 2's at byte 4, and the roster numbers of slots 1
        // and 2 are at 128 and 129. Everything else stays zero.
        Bytes plain(325, 0);
        plain[2] = 100;   // slot 1: player 100
        plain[4] = 101;   // slot 2: player 101
        plain[128] = 77;  // roster number of slot 1
        plain[129] = 88;
        Bytes payload(325, 0);
        // Bytes 0 and 1 hold the team number and key byte in the clear; scrambling starts at byte
        // 2.
        payload[0] = static_cast<std::uint8_t>(c.team);
        payload[1] = static_cast<std::uint8_t>(c.keyByte);
        for (int k = 2; k < 325; ++k)
            payload[k] = static_cast<std::uint8_t>(plain[k] ^ ((c.byte2Key + k - 2) % 256));
        // Checks the scramble arithmetic itself: byte 3 is zero in the plain bytes, so its
        // scrambled value is just its key.
        ASSERT_EQ(payload[2], 100 ^ c.byte2Key);
        ASSERT_EQ(payload[3], c.byte2Key + 1);

        RawFiles files = rawSmallLeague(3);
        files.league = rawHeader("L03:", 5);
        appendRaw(files.league, "T03:", rawTeamPayload(c.team, 55, 171, raw("Hawks\0")));
        // The roster payload starts 8 bytes past the current end, after its tag and length.
        const std::int64_t payloadAt = static_cast<std::int64_t>(files.league.size()) + 8;
        appendRaw(files.league, "R03:", payload);

        RecordingReport report;
        const LoadResult result = parseRaw(files, report);
        ASSERT_TRUE(result.league) << result.error;
        const League& league = *result.league;
        // rosterListPos points 2 bytes into the payload, past the team number and key byte.
        EXPECT_EQ(league.teamTable[c.team].rosterListPos, payloadAt + 2);
        EXPECT_EQ(league.player(c.team, 1).playerId, 100);  // a QB
        EXPECT_EQ(league.player(c.team, 1).rosterNumber, 77);
        EXPECT_EQ(league.player(c.team, 2).playerId, 101);  // an HB
        EXPECT_EQ(league.player(c.team, 2).rosterNumber, 88);
        // Every other slot up to kSlots stays empty.
        for (int s = 3; s <= kSlots; ++s) EXPECT_FALSE(league.player(c.team, s).occupied()) << "slot " << s;
        // A clean load adds no report lines.
        EXPECT_TRUE(result.lines.empty());
    }
}

// --- Versions --------------------------------------------------------------

TEST(LeagueVersion, ReadsOnlyTheTeamAndRosterTagsOfItsVersion) {
    // One chain with every tag: T01 holds team 1, T02 team 2, T03 team 3 (each
    // in its own version's layout), R01 team 4's roster, R03 team 5's.
    struct Case {
        int version;
        int team;
        int roster;
    };
    // Versions 1 and 2 both read the R01 roster of team 4, while version 3 reads R03, team 5's.
    // Each version reads only its own T tag.
    const Case cases[] = {{1, 1, 4}, {2, 2, 4}, {3, 3, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        const RawVersion& v = rawVersion(c.version);
        RawFiles files = rawSmallLeague(c.version);
        // Size code 0 gives 8 teams, enough for teams 1 to 5.
        files.league = rawHeader(v.versionTag, 0);
        // Version 1's layout puts the name at 43 in 159 scrambled bytes; versions 2 and 3 put it
        // at 55 in 171.
        appendRaw(files.league, "T01:", rawTeamPayload(1, 43, 159, raw("One\0")));
        appendRaw(files.league, "T02:", rawTeamPayload(2, 55, 171, raw("Two\0")));
        appendRaw(files.league, "T03:", rawTeamPayload(3, 55, 171, raw("Three\0")));
        appendRaw(files.league, "R01:", rawRosterPayload(4, 9, {{1, 100}}));
        appendRaw(files.league, "R03:", rawRosterPayload(5, 9, {{1, 101}}));

        RecordingReport report;
        const LoadResult result = parseRaw(files, report);
        ASSERT_TRUE(result.league) << result.error;
        const League& league = *result.league;
        EXPECT_EQ(league.leagueVersion, c.version);
        // The player record size comes from the version.
        EXPECT_EQ(league.playerRecordSize, v.recordSize);
        EXPECT_EQ(teamsWithRecord(league), std::vector<int>{c.team});
        EXPECT_EQ(teamsWithRoster(league), std::vector<int>{c.roster});
        const char* const names[] = {"", "One              ", "Two              ", "Three            "};
        EXPECT_EQ(league.teamTable[c.team].teamName, names[c.team]);
        // The player record size shows in where the player's bytes are found.
        const int id = c.roster == 4 ? 100 : 101;
        EXPECT_EQ(league.player(c.roster, 1).playerId, id);
        EXPECT_EQ(league.player(c.roster, 1).displayName, fitWidth(id == 100 ? "Jones, Al" : "Ng, Bo", 26));
        // The player's data lies at recordSize × (id − 99) + 2: one record plus 2 bytes in for
        // player 100, two records plus 2 for 101.
        EXPECT_EQ(league.player(c.roster, 1).dataPos, v.recordSize * (id - 99) + 2);
    }
}

TEST(LeagueVersion, SizeCodeGivesTheTeamCount) {
    // Each size code from 0 to 5 paired with the team count it must give.
    const std::pair<int, int> cases[] = {{0, 8}, {1, 10}, {2, 12}, {3, 18}, {4, 28}, {5, 30}};
    for (int version = 1; version <= 3; ++version) {
        for (const auto& [code, count] : cases) {
            SCOPED_TRACE("version " + std::to_string(version) + ", size code " + std::to_string(code));
            RawFiles files = rawSmallLeague(version);
            // Byte 8 of the header holds the size code.
            files.league[8] = static_cast<std::uint8_t>(code);
            RecordingReport report;
            const LoadResult result = parseRaw(files, report);
            ASSERT_TRUE(result.league) << result.error;
            EXPECT_EQ(result.league->teamCount, count);
        }
    }
}

TEST(LeagueVersion, WhatIsNotALeagueFileIsRejected) {
    struct Case {
        const char* what;
        std::function<void(RawFiles&)> change;
    };
    const Case cases[] = {
        {"size code 6", [](RawFiles& f) { f.league[8] = 6; }},
        {"size code 255", [](RawFiles& f) { f.league[8] = 255; }},
        {"version tag L04:", [](RawFiles& f) { f.league[2] = '4'; }},
        {"version tag L00:", [](RawFiles& f) { f.league[2] = '0'; }},
        {"lower-case tag", [](RawFiles& f) { f.league[0] = 'l'; }},
        {"tag without its colon", [](RawFiles& f) { f.league[3] = ' '; }},
        {"a team tag first", [](RawFiles& f) { std::memcpy(f.league.data(), "T03:", 4); }},
        {"a text file",
         [](RawFiles& f) {
             const std::string text = "League notes: Hawks beat the Owls 21-14 on Sunday.\n";
             f.league.assign(text.begin(), text.end());
         }},
        {"an empty file", [](RawFiles& f) { f.league.clear(); }},
        {"the version tag alone", [](RawFiles& f) { f.league.resize(4); }},
        {"a header one byte short", [](RawFiles& f) { f.league.resize(47); }},
        {"a bad tag and no player file",
         [](RawFiles& f) {
             // With a bad tag, the missing player file makes no difference: the result is still
             // the not-a-league message.
             f.league[1] = '9';
             f.players.clear();
         }},
        {"size code 6 and no player file",
         [](RawFiles& f) {
             f.league[8] = 6;
             f.players.clear();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawFiles files = rawSmallLeague(3);
        c.change(files);
        RecordingReport report;
        const LoadResult result = parseRaw(files, report);
        // A rejected file gives no league, no status report and no lines.
        EXPECT_FALSE(result.league);
        EXPECT_EQ(result.error, kNotALeague);
        EXPECT_TRUE(report.statuses.empty());
        EXPECT_TRUE(result.lines.empty());
    }
}

// --- Header ----------------------------------------------------------------

TEST(LeagueHeader, NamesPathsAndCount) {
    RawFiles files = rawSmallLeague(2);
    // Offset 16 holds a signed 32-bit little-endian count, so -2 comes back as -2.
    putLe32(files.league, 16, -2);
    RecordingReport report;
    // From the given path, leagueBase drops the extension, the player file sits beside it as .pyr,
    // and leagueFileName is the bare name.
    LoadResult result = parseRaw(files, report, "/leagues/metro/Metro.lge");
    ASSERT_TRUE(result.league) << result.error;
    EXPECT_EQ(result.league->leagueBase, "/leagues/metro/Metro");
    EXPECT_EQ(result.league->leaguePath, "/leagues/metro/Metro.lge");
    EXPECT_EQ(result.league->playerFilePath, "/leagues/metro/Metro.pyr");
    EXPECT_EQ(result.league->leagueFileName, "Metro");
    EXPECT_EQ(result.league->headerCount16, -2);

    // 0x01020304 read little-endian is 16909060.
    putLe32(files.league, 16, 0x01020304);
    // With an upper-case extension, leaguePath keeps it while the player path is built with .pyr.
    result = parseRaw(files, report, "Metro.LGE");
    ASSERT_TRUE(result.league) << result.error;
    EXPECT_EQ(result.league->leagueBase, "Metro");
    EXPECT_EQ(result.league->leaguePath, "Metro.LGE") << "the name as it is on disk";
    EXPECT_EQ(result.league->playerFilePath, "Metro.pyr");
    EXPECT_EQ(result.league->leagueFileName, "Metro");
    EXPECT_EQ(result.league->headerCount16, 16909060);
}

TEST(LeagueHeader, LeagueNameBytes) {
    struct Case {
        std::string bytes;
        std::string name;
    };
    // The league name field is bytes 23 to 47, 25 bytes, read up to the first zero and padded with
    // blanks to 25.
    const Case cases[] = {
        {raw("Metro League\0Junk"), "Metro League             "},
        // No zero byte in bytes 23..47: all 25 characters.
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
        // 32..122 are characters; 123 and above, and 1..31, become blanks.
        {raw("z{\x7f\x80\xff\x1f\x01 !\0"), "z       !                "},
        {raw("\0Metro"), "                         "},
    };
    // In the third case 'z' stays, the next six bytes turn to blanks, ' ' and '!' stay, and the
    // zero ends the name, which is then padded.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawFiles files = rawSmallLeague(3);
        // Clears the whole field first, so bytes of the default name cannot show after a shorter
        // one.
        std::fill(files.league.begin() + 23, files.league.begin() + 48, 0);
        std::copy(c.bytes.begin(), c.bytes.end(), files.league.begin() + 23);
        RecordingReport report;
        const LoadResult result = parseRaw(files, report);
        ASSERT_TRUE(result.league) << result.error;
        EXPECT_EQ(result.league->leagueName, c.name);
    }
}

TEST(LeagueHeader, ChainStartsAfterTheHeaderBody) {
    // A header body of 40 + 179 bytes that holds a team record of its own at
    // offset 48: it is header, not chain.
    RawFiles files = rawSmallLeague(3);
    // The header body is 40 bytes plus 179 more. 179 is exactly one T03 record: 8 bytes of tag and
    // length and 171 of payload.
    Bytes league = rawHeader("L03:", 0, "Raw League", 40 + 179);
    Bytes decoy = rawHeader("L03:", 0);
    appendRaw(decoy, "T03:", rawTeamPayload(2, 55, 171, raw("Decoy\0")));
    // Copies the decoy's team 2 record into the header's extra bytes, from offset 48 on.
    std::copy(decoy.begin() + 48, decoy.end(), league.begin() + 48);
    appendRaw(league, "T03:", rawTeamPayload(1, 55, 171, raw("Hawks\0")));
    files.league = league;

    RecordingReport report;
    const LoadResult result = parseRaw(files, report);
    ASSERT_TRUE(result.league) << result.error;
    // Only team 1, which lies after the header, is read: the walk starts where the header's own
    // length says the header ends, not at offset 48.
    EXPECT_EQ(teamsWithRecord(*result.league), std::vector<int>{1});
}

// --- Team records and names ------------------------------------------------

TEST(LeagueTeams, TeamNameBytes) {
    struct Case {
        std::string bytes;
        std::string teamName;   // 17 characters
        std::string listEntry;  // as built, up to 18
    };
    // teamName is the first 17 characters padded with blanks. The list entry is up to 18 bytes as
    // read, stopping at a zero, with the same 32 to 122 filter, so " Owls " keeps its blanks.
    const Case cases[] = {
        {raw("Hawks\0Junk"), "Hawks            ", "Hawks"},
        {"ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOPQR"},
        // At most 18 bytes are read.
        {"ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOPQR"},
        {raw("z{\x7f\x80\xff\x1f\x01 !\0"), "z       !        ", "z       !"},
        {raw(" Owls \0"), " Owls            ", " Owls "},
        {raw("\0Hawks"), "                 ", ""},
    };
    // Versions 1 and 3 put the name at different offsets within different scrambled lengths, and
    // the rules must hold for both.
    for (int version : {1, 3}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("version " + std::to_string(version) + ", \"" + c.listEntry + "\"");
            const RawVersion& v = rawVersion(version);
            RawFiles files = rawSmallLeague(version);
            files.league = rawHeader(v.versionTag, 0);
            appendRaw(files.league, v.teamTag, rawTeamPayload(2, v.nameOffset, v.scrambled, c.bytes));
            RecordingReport report;
            const LoadResult result = parseRaw(files, report);
            ASSERT_TRUE(result.league) << result.error;
            EXPECT_EQ(result.league->teamTable[2].teamName, c.teamName);
            EXPECT_EQ(result.league->teamListEntry(2), c.listEntry);
        }
    }
}

TEST(LeagueTeams, TeamListIsInTeamNumberOrder) {
    LeagueSpec blueprint;
    // Version 2 with size code 0: an 8-team league.
    blueprint.version = 2;
    blueprint.sizeCode = 0;
    blueprint.name = "Order";
    for (int number : {3, 1, 2, 12}) {
        TeamSpec team;
        team.number = number;
        team.name = "Team No " + std::to_string(number);
        // Team 2 gets no team record, so its entry falls back to "Team 2", like teams 4 to 8,
        // which have none.
        team.writeTeamRecord = number != 2;
        blueprint.teams.push_back(team);
    }
    // Team 12's name is exactly 18 characters.
    blueprint.teams.back().name = "A Name Of Eighteen";
    RecordingReport report;
    const LoadResult result = parseBuilt(blueprint, report);
    ASSERT_TRUE(result.league) << result.error;
    const League& league = *result.league;
    // teamCount follows the size code, not the numbers of the teams written.
    ASSERT_EQ(league.teamCount, 8);
    const std::vector<std::string> expected = {"Team No 1", "Team 2", "Team No 3", "Team 4",
                                               "Team 5",    "Team 6", "Team 7",    "Team 8"};
    std::vector<std::string> entries;
    for (int t = 1; t <= league.teamCount; ++t) entries.push_back(league.teamListEntry(t));
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(league.teamTable[0].teamName, "Not Yet Avaiable ");
    // A team beyond the league's size keeps its record and name.
    EXPECT_EQ(league.teamListEntry(12), "A Name Of Eighteen");
    // The 17-character teamName drops the last letter that the 18-character entry keeps.
    EXPECT_EQ(league.teamTable[12].teamName, "A Name Of Eightee");
}

// --- The record chain --------------------------------------------------------

Bytes teamPayload(int team, const std::string& name = raw("Hawks\0")) {
    // A version 3 team payload: the name at 55, in 171 bytes.
    return rawTeamPayload(team, 55, 171, name);
}
// The team's roster with key byte 10 and players 100 and 101.
Bytes rosterPayload(int team) { return rawRosterPayload(team, 10, {{1, 100}, {2, 101}}); }

struct ChainCase {
    const char* what;
    std::function<void(Bytes&)> records;  // appended to a version 3 header
    std::string error;                    // empty: loads
    std::vector<int> teams;               // with a team record
    std::vector<int> rosters;             // with a roster record
};

TEST(LeagueChain, WalkReadsSkipsAndStops) {
    const ChainCase cases[] = {
        {"last record ends at the end of the file",
         [](Bytes& f) {
             appendRaw(f, "T03:", teamPayload(1));
             appendRaw(f, "R03:", rosterPayload(1));
         },
         "",
         {1},
         {1}},
        {"bytes after the last record too few for a record",
         [](Bytes& f) {
             appendRaw(f, "T03:", teamPayload(1));
             appendRaw(f, "R03:", rosterPayload(1));
             // Five trailing bytes are too few for a tag and length, so the walk stops there
             // quietly.
             f.insert(f.end(), {'T', '0', '3', ':', 9});
         },
         "",
         {1},
         {1}},
        {"other tags are skipped by their length",
         [](Bytes& f) {
             Bytes lookalike;
             appendRaw(lookalike, "T03:", teamPayload(2));
             // An INF0 record whose payload looks like a team record is skipped by its length, so
             // team 2 inside it is never read. R01, T01, T02 and L03 belong to other versions or
             // to the header and are skipped too.
             appendRaw(f, "INF0", lookalike);
             appendRaw(f, "R01:", rosterPayload(3));
             appendRaw(f, "T01:", rawTeamPayload(4, 43, 159, raw("Four\0")));
             appendRaw(f, "T02:", teamPayload(5));
             appendRaw(f, "L03:", Bytes{});
             appendRaw(f, "T03:", teamPayload(1));
             appendRaw(f, "\0\0\0\0", Bytes(3, 0));
             appendRaw(f, "R03:", rosterPayload(1));
         },
         "",
         {1},
         {1}},
        {"a roster payload past the end ends the walk",
         [](Bytes& f) {
             appendRaw(f, "T03:", teamPayload(1));
             // 326 bytes are stated for a 325-byte payload at the end. The record runs past the
             // file, the walk ends, and team 1 has no roster.
             appendRaw(f, "R03:", 326, rosterPayload(1));
         },
         "",
         {1},
         {}},
        {"a team payload past the end ends the walk",
         [](Bytes& f) {
             appendRaw(f, "T03:", teamPayload(1));
             appendRaw(f, "R03:", rosterPayload(1));
             // The last team record claims 172 bytes, one more than is there, so team 2 is not
             // read.
             appendRaw(f, "T03:", 172, teamPayload(2));
         },
         "",
         {1},
         {1}},
        {"a skipped record past the end ends the walk",
         [](Bytes& f) {
             appendRaw(f, "T03:", teamPayload(1));
             // A length of 0x7FFFFFFF reaches past the end, so the walk ends and team 2 after it
             // is never seen.
             appendRaw(f, "INF0", 0x7FFFFFFF, Bytes(8, 0));
             appendRaw(f, "T03:", teamPayload(2));
         },
         "",
         {1},
         {}},
        {"a short team record is followed by the next record",
         [](Bytes& f) {
             Bytes shortPayload = teamPayload(1);
             // An 80-byte team record still yields its team, and the walk goes on after its stated
             // length.
             shortPayload.resize(80);
             appendRaw(f, "T03:", shortPayload);
             appendRaw(f, "R03:", rosterPayload(1));
             appendRaw(f, "T03:", teamPayload(2));
         },
         "",
         {1, 2},
         {1}},
        {"a short team record at the end is read",
         [](Bytes& f) {
             appendRaw(f, "T03:", teamPayload(1));
             Bytes shortPayload = teamPayload(2);
             shortPayload.resize(80);
             appendRaw(f, "T03:", shortPayload);
         },
         "",
         {1, 2},
         {}},
        {"team numbers outside 1..30 are skipped",
         [](Bytes& f) {
             // Numbers 0, 31 and 255 fall outside 1 to 30, so only team 1 is kept.
             appendRaw(f, "T03:", teamPayload(0, raw("Zero\0")));
             appendRaw(f, "T03:", teamPayload(31));
             appendRaw(f, "T03:", teamPayload(255));
             appendRaw(f, "T03:", teamPayload(1));
         },
         "",
         {1},
         {}},
        {"roster numbers outside 1..30 are skipped",
         [](Bytes& f) {
             appendRaw(f, "R03:", rosterPayload(0));
             appendRaw(f, "R03:", rosterPayload(31));
             appendRaw(f, "R03:", rosterPayload(200));
             appendRaw(f, "T03:", teamPayload(1));
         },
         "",
         {1},
         {}},
        {"rosters only", [](Bytes& f) { appendRaw(f, "R03:", rosterPayload(1)); }, kNoTeams, {}, {}},
        {"team numbers outside 1..30 only",
         [](Bytes& f) {
             appendRaw(f, "T03:", teamPayload(0));
             appendRaw(f, "T03:", teamPayload(31));
         },
         kNoTeams,
         {},
         {}},
        {"no records", [](Bytes&) {}, kNoTeams, {}, {}},
        {"the only team record runs past the end",
         [](Bytes& f) { appendRaw(f, "T03:", 1000, teamPayload(1)); },
         kNoTeams,
         {},
         {}},
        {"header length pointing past the end",
         [](Bytes& f) {
             appendRaw(f, "T03:", teamPayload(1));
             // A header length at offset 4 that points past the end leaves no chain to walk, so no
             // team is found.
             putLe32(f, 4, 100000);
         },
         kNoTeams,
         {},
         {}},
        {"negative header length",
         [](Bytes& f) {
             appendRaw(f, "T03:", teamPayload(1));
             // A negative header length also leaves no chain to walk.
             putLe32(f, 4, -1000);
         },
         kNoTeams,
         {},
         {}},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case keeps the small league's player and free agent files and replaces only the
        // league file: a version 3 header with size code 0, then the case's records.
        RawFiles files = rawSmallLeague(3);
        files.league = rawHeader("L03:", 0);
        c.records(files.league);
        RecordingReport report;
        const LoadResult result = parseRaw(files, report);
        // A case with an error must load no league and give exactly that message.
        if (!c.error.empty()) {
            EXPECT_FALSE(result.league);
            EXPECT_EQ(result.error, c.error);
            continue;
        }
        ASSERT_TRUE(result.league) << result.error;
        EXPECT_EQ(teamsWithRecord(*result.league), c.teams);
        EXPECT_EQ(teamsWithRoster(*result.league), c.rosters);
        // Every team in these chains is built as Hawks.
        for (int t : c.teams) EXPECT_EQ(result.league->teamTable[t].teamName, "Hawks            ");
        EXPECT_TRUE(result.lines.empty());
        // Nothing was written outside the tables: the pool is as the .pyf lists it.
        ASSERT_EQ(result.league->faCount(), 2);
        EXPECT_EQ(result.league->faPool[0].playerId, 103);
        EXPECT_EQ(result.league->faPool[1].playerId, 102);
    }
}

// A team's later roster record replaces the earlier one whole: no player,
// roster number or label of the earlier one is left in a slot.
TEST(LeagueChain, ALaterRosterOfATeamReplacesTheEarlierOneWhole) {
    RawFiles files = rawSmallLeague(3);  // team 1: players 100 (QB) and 101 (HB)
    // A second R03 for team 1, with key byte 7, carrying one player, 103, with roster number 9.
    appendRaw(files.league, "R03:", rawRosterPayload(1, 7, {{5, 103, 9}}));  // 103, a QB
    RecordingReport report;
    const LoadResult result = parseRaw(files, report);
    ASSERT_TRUE(result.league) << result.error;
    const League& league = *result.league;
    const PlayerRecord& first = league.player(1, 1);
    // Player 103 is in slot 1 with roster number 9, labelled QB1 and with status A.
    EXPECT_EQ(first.playerId, 103);
    EXPECT_EQ(first.rosterNumber, 9);
    EXPECT_EQ(first.depthLabel, "QB1 ");
    EXPECT_EQ(first.rosterStatus, "A ");
    // Every other slot is back to empty values, down to the sort key, so nothing of players 100
    // and 101 remains.
    for (int slot = 2; slot <= kSlots; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const PlayerRecord& r = league.player(1, slot);
        EXPECT_EQ(r.playerId, 0);
        EXPECT_EQ(r.rosterNumber, 0);
        EXPECT_EQ(r.displayName, "");
        EXPECT_EQ(r.depthLabel, "    ");
        EXPECT_EQ(r.rosterStatus, "  ");
        EXPECT_EQ(r.campMark, 0);
        EXPECT_EQ(r.sortKey, kEmptySortKey);
    }
}

// A length that does not move the walk forward must still end it. Each case
// runs in a child process under an alarm, so a walk that never ends fails the
// test instead of hanging it.
TEST(LeagueChainDeathTest, NegativeLengthsEndTheWalk) {
    // The threadsafe style starts each child by running the test binary again instead of forking
    // the running process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        std::int32_t length;
        bool teamBefore;
    };
    // -8 points the walk back at this same record, and -16 back at the team record before it; -1
    // and INT32_MIN also go backward. With no team before, the load must end with no teams.
    const Case cases[] = {
        {"length -8 (the same record again)", -8, true},
        {"length -16 (back into the record before)", -16, true},
        {"length -1", -1, true},
        {"the lowest length", INT32_MIN, true},
        {"length -8 before any team record", -8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawFiles files = rawSmallLeague(3);
        files.league = rawHeader("L03:", 0);
        if (c.teamBefore) appendRaw(files.league, "T03:", teamPayload(1));
        // The INF0 record with the negative length comes before team 2, which must never be read.
        appendRaw(files.league, "INF0", c.length, Bytes(16, 0));
        appendRaw(files.league, "T03:", teamPayload(2));
        // In the child, alarm(20) ends the process with a signal if the walk does not stop. _Exit
        // returns 0 for the expected result and 3 otherwise, without running any cleanup.
        EXPECT_EXIT(
            {
#ifndef _WIN32
                alarm(20);
#endif
                RecordingReport report;
                const LoadResult result = parseRaw(files, report);
                const bool ok = c.teamBefore
                                    ? result.league && teamsWithRecord(*result.league) == std::vector<int>{1}
                                    : !result.league && result.error == kNoTeams;
                std::_Exit(ok ? 0 : 3);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

}  // namespace
}  // namespace tarvik::test
