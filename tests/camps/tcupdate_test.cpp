// TCUpdate files: creating a team's file from the league file's roster block,
// and applying such files back into the league file, checked or not.
#include "camps/tcupdate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "camps/camp_fixture.h"
#include "camps/position_camp_bytes.h"
#include "league/paths.h"
#include "support/fixtures.h"

namespace tarvik::campstest {
namespace {

using test::addRostered;
using test::makePlayer;

// Expected closing line of an apply run that wrote every TCUpdate file it took up; runs that skip
// a file end with an "N of the M team found" line instead.
const std::string kUpdatedAll = "TCUpdate has updated correct camp percentages for all teams found.";
// Expected sole line when no file in the data folder is taken up, including files whose names do
// not fit or name team 0.
const std::string kNoneFound = "No TCUpdate files were found to process.";

// Report lines carry the team name passed through fitWidth with width 17, so expected lines must
// be built with the same call to match its padding or cutting.
std::string team(int k) { return fitWidth("Team Number " + std::to_string(k), 17); }
// Line for a file written into the league file.
std::string updated(int k) { return "TCUpdate updated camp numbers for " + team(k); }
// Line for a file refused because a byte falls outside minCampPct..maxCampPct while the check is
// on.
std::string refused(int k) {
    return "TCUpdate did not update due to camp values failing min/max check for " + team(k);
}

// The block is the first 74 bytes of the roster list, scrambled with
// 105 * team + k + key. With this key and the first 37 slots empty, team
// `number`'s block stored in the league file is exactly 0, 1, ..., 73.
std::uint8_t countingKey(int number) { return static_cast<std::uint8_t>((256 - (105 * number) % 256) % 256); }

// The expected stored block of team 3 under countingKey: byte i holds i. For team 3 the key is
// 197, and 105 * 3 + k + 197 = 512 + k, which wraps to k.
Bytes countingBlock() {
    Bytes block(74);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i);
    return block;
}

// Team 3's block counts 0..73 (its players sit in slots 40 and up); the other
// teams keep the usual keys and have players in their first slots, so their
// stored blocks hold bytes far above 100.
LeagueSpec tcLeague() {
    // Team numbers count from 1 while teams[] counts from 0, so teams[2] below is team 3.
    LeagueSpec blueprint = test::smallLeague();
    blueprint.teams[2].keyByte = countingKey(3);
    // Putting team 3's players at slots 40 and 41 leaves slots 1..37 empty, which the counting
    // block needs.
    addRostered(blueprint, 3, 40, makePlayer(300, 0, 80, 40, "Late"));
    addRostered(blueprint, 3, 41, makePlayer(301, 2, 80, 40, "Later"));
    // Teams 1, 2 and 4 get players in slots 1 and 2, so their blocks hold bytes above 100 and fail
    // a 0..100 check.
    for (int t : {1, 2, 4}) {
        addRostered(blueprint, t, 1, makePlayer(100 * t + 10, 4, 80, 40, "First"));
        addRostered(blueprint, t, 2, makePlayer(100 * t + 11, 5, 80, 40, "Second"));
    }
    return blueprint;
}

// Holds one league on disk with its session and a report. It adds helpers that locate and compare
// a team's 74-byte block in the league file.
struct TcLeague {
    LeagueSpec blueprint;
    // The league file as buildLeague produces it from the same spec, kept as the reference for
    // "unchanged" and for expected patched files.
    Bytes original;
    CampLeague camp;
    // Collects report lines and message boxes. Tests reset it between steps, so that only the step
    // under test is compared.
    RecordingReport report;

    explicit TcLeague(const LeagueSpec& s = tcLeague())
        : blueprint(s), original(buildLeague(s).leagueFile), camp(s, "Metro") {}

    Bytes leagueFile() const { return fileBytes(camp.leaguePath); }
    // Position of team t's block in the league file, read from the loaded team table, which is
    // indexed by team number.
    std::size_t blockAt(int t) { return static_cast<std::size_t>(camp.league().teamTable[t].rosterListPos); }
    // Rereads the league file on each call, so it shows what an apply has just written.
    Bytes storedBlock(int t) {
        const Bytes file = leagueFile();
        return Bytes(file.begin() + blockAt(t), file.begin() + blockAt(t) + 74);
    }
    // The league file as written, with team t's block replaced.
    Bytes originalWithBlock(int t, const Bytes& block) {
        // Starts from the untouched file, so the result shows what a single applied block should
        // look like. Only the first 74 bytes of block are used, so block must hold at least 74.
        Bytes file = original;
        std::copy(block.begin(), block.begin() + 74, file.begin() + blockAt(t));
        return file;
    }
    bool create(int t) {
        // createTcUpdateFile takes the team from the session, so the selection has to be set
        // before the call.
        camp.session.selectedTeam = t;
        // Any result other than Created counts as failure, which is why the no-roster test expects
        // false.
        return createTcUpdateFile(camp.session, report) == TcUpdateFileResult::Created;
    }
    RunResult apply() { return applyTcUpdateFiles(camp.session, report); }
};

// In capitals only where that still names the file (a case-insensitive file system).
TEST(TcUpdateCreate, WritesTheTeamsStoredBlockAndNamesTheFile) {
    TcLeague t;
    EXPECT_TRUE(t.create(3));

    // The file holds the block exactly as stored in the league file, which for team 3 is 0..73.
    EXPECT_EQ(fileBytes(t.camp.dataFile("Metro.T03")), countingBlock());
    EXPECT_EQ(t.report.lines, (std::vector<std::string>{"TCUpdate file created for " + team(3)}));
    ASSERT_EQ(t.report.messages.size(), 1u);
    EXPECT_EQ(t.report.messages[0].title, "Finished");
    // The message may name the path in capitals. It does so only when a case-insensitive file
    // system still finds the file under that name.
    const std::string path = pathInCapitals(nativePath(t.camp.dataFile("Metro.T03")));
    EXPECT_EQ(t.report.messages[0].text,
              "  TCUpdate file created. Please send " + path + " to your league commissioner.");
    // On a case-sensitive system the capitalised path must equal the native one. Otherwise it must
    // differ, which holds because the temporary folder's name has small letters.
    EXPECT_EQ(path != nativePath(t.camp.dataFile("Metro.T03")), kCaseInsensitiveFileSystem)
        << "the temporary folder's name has small letters";
    // Creating a file only reads the league file.
    EXPECT_TRUE(sameBytes(t.leagueFile(), t.original));
}

TEST(TcUpdateCreate, WritesFromTheStartWithoutCuttingALongerFile) {
    TcLeague t;
    // A 100-byte file already exists under the target name, filled with 0xEE.
    putFile(t.camp.dataFile("Metro.T03"), Bytes(100, 0xEE));
    EXPECT_TRUE(t.create(3));

    Bytes expected = countingBlock();
    // Creation overwrites bytes 0..73 and leaves bytes 74..99 as they were, so the file stays 100
    // bytes long.
    expected.resize(100, 0xEE);
    EXPECT_EQ(fileBytes(t.camp.dataFile("Metro.T03")), expected);
}

TEST(TcUpdateCreate, ATeamWithoutARosterRecordGetsAnErrorAndNoFile) {
    LeagueSpec blueprint = tcLeague();
    // teams[5] is team 6; without its roster record there is no block to copy.
    blueprint.teams[5].writeRosterRecord = false;  // team 6
    TcLeague t(blueprint);
    EXPECT_FALSE(t.create(6));

    // The failure is reported only as an Error message box, with no report line and no file.
    EXPECT_TRUE(t.report.lines.empty());
    ASSERT_EQ(t.report.messages.size(), 1u);
    EXPECT_EQ(t.report.messages[0].title, "Error");
    EXPECT_FALSE(fileExists(t.camp.dataFile("Metro.T06")));
}

TEST(TcUpdateApply, CreatingAndApplyingOnTheSameLeagueLeavesItsFileUnchanged) {
    struct Case {
        const char* what;
        int team;
        bool verify;
    };
    const Case cases[] = {
        {"check off, bytes above 100", 1, false},
        {"check on, every byte within 0..100", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TcLeague t;
        t.camp.session.options.verify = c.verify;
        ASSERT_TRUE(t.create(c.team));
        // Drops the creation line and message, so that only apply's output is compared.
        t.report = RecordingReport{};

        EXPECT_EQ(t.apply(), RunResult::Finished);

        EXPECT_EQ(t.report.lines, (std::vector<std::string>{updated(c.team), kUpdatedAll}));
        // Writing back the block just read gives the league file byte for byte.
        EXPECT_TRUE(sameBytes(t.leagueFile(), t.original));
    }
}

TEST(TcUpdateApply, ABlockFromAnotherLeagueChangesOnlyThose74Bytes) {
    // The owner's league: team 2 with other players in its first slots.
    LeagueSpec ownerSpec = tcLeague();
    // Team 2's first and third slots now hold other players, so the owner's stored block for team
    // 2 differs from the commissioner's.
    ownerSpec.teams[1].roster[0] = 300;
    ownerSpec.teams[1].roster[2] = 301;
    TcLeague owner(ownerSpec);
    TcLeague commissioner;
    // The owner's file is written into the commissioner's data folder, where the commissioner's
    // apply looks for it.
    owner.camp.session.setDataFolder(commissioner.camp.dataFolder());
    ASSERT_TRUE(owner.create(2));
    const Bytes block = owner.storedBlock(2);
    // Without a difference the patched file would equal the original and prove nothing.
    ASSERT_NE(block, commissioner.storedBlock(2));
    // Both leagues keep team 2's block at the same offset, so the owner's bytes land where they
    // were read from.
    ASSERT_EQ(owner.blockAt(2), commissioner.blockAt(2));
    // Team 2's block holds bytes above 100 (it keeps the usual key), so the check would refuse it.
    commissioner.camp.session.options.verify = false;
    // Copied, because the loop below compares it with the league held in the session after apply.
    const League before = commissioner.camp.league();

    EXPECT_EQ(commissioner.apply(), RunResult::Finished);

    EXPECT_EQ(commissioner.report.lines, (std::vector<std::string>{updated(2), kUpdatedAll}));
    // Exactly the 74 bytes at team 2's offset change; every other byte keeps the commissioner's
    // value.
    EXPECT_TRUE(sameBytes(commissioner.leagueFile(), commissioner.originalWithBlock(2, block)));
    // Nothing held in memory changes.
    const League& after = commissioner.camp.league();
    // Apply writes to disk only: names, block positions, player ids and ratings held in memory
    // keep the values loaded before it.
    for (int t = 1; t <= after.teamCount; ++t) {
        EXPECT_EQ(after.teamTable[t].teamName, before.teamTable[t].teamName);
        EXPECT_EQ(after.teamTable[t].rosterListPos, before.teamTable[t].rosterListPos);
        for (int s = 1; s <= kSlots; ++s) {
            EXPECT_EQ(after.player(t, s).playerId, before.player(t, s).playerId);
            EXPECT_EQ(after.player(t, s).actual, before.player(t, s).actual);
        }
    }
}

TEST(TcUpdateApply, AFileWithAByteOutsideTheLimitsIsRefusedAndTheOthersStillApplied) {
    struct Case {
        const char* what;
        bool verify;
        int min, max;
        std::uint8_t badByte;
        bool refused;
    };
    const Case cases[] = {
        {"101 over maximum 100", true, 0, 100, 101, true},  {"9 under minimum 10", true, 10, 100, 9, true},
        {"55 over maximum 50", true, 0, 50, 55, true},      {"check off", false, 10, 50, 255, false},
        {"the limits themselves", true, 10, 60, 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TcLeague t;
        t.camp.session.options.verify = c.verify;
        t.camp.session.minCampPct = c.min;
        t.camp.session.maxCampPct = c.max;
        // Only byte 73 varies, so a refusal shows that the check reaches the last byte of the
        // block.
        Bytes bad(74, 10);
        bad[73] = c.badByte;
        const Bytes good(74, 50);
        putFile(t.camp.dataFile("Metro.T02"), bad);
        // Written in small letters; it is still taken up on every platform, so names are matched
        // without regard to case.
        putFile(t.camp.dataFile("metro.t04"), good);

        EXPECT_EQ(t.apply(), RunResult::Finished);

        Bytes expected = t.originalWithBlock(4, good);
        // A refused file leaves team 2's block as it was but does not stop team 4's file.
        if (c.refused) {
            EXPECT_EQ(t.report.lines, (std::vector<std::string>{refused(2), updated(4), kUpdatedAll}));
        } else {
            EXPECT_EQ(t.report.lines, (std::vector<std::string>{updated(2), updated(4), kUpdatedAll}));
            // When team 2's block is accepted, the expected file also carries the bad block at
            // team 2's offset.
            std::copy(bad.begin(), bad.end(), expected.begin() + t.blockAt(2));
        }
        EXPECT_TRUE(sameBytes(t.leagueFile(), expected));
    }
}

TEST(TcUpdateApply, OnlyTheFirst74BytesOfALongerFileAreCheckedAndWritten) {
    TcLeague t;
    Bytes file(74, 50);
    // Bytes 74..89 are 255; the file is still reported as updated, so those bytes were neither
    // checked nor written.
    file.resize(90, 255);
    putFile(t.camp.dataFile("Metro.T03"), file);

    EXPECT_EQ(t.apply(), RunResult::Finished);

    EXPECT_EQ(t.report.lines, (std::vector<std::string>{updated(3), kUpdatedAll}));
    // The league file gets only the 74 bytes of 50.
    EXPECT_TRUE(sameBytes(t.leagueFile(), t.originalWithBlock(3, Bytes(74, 50))));
}

TEST(TcUpdateApply, FilesThatAreNotTakenUpEndWithNoFilesFound) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"no file", {}, {kNoneFound}},
        {"team number 0", {"Metro.T00"}, {kNoneFound}},
        {"team beyond the league",
         {"Metro.T09"},
         {"Skipped Metro.T09: no team 9 in this league", kNoneFound}},
        {"other kinds and leagues", {"Metro.P03", "Other.T03", "Metro.T3"}, {kNoneFound}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TcLeague t;
        for (const std::string& name : c.files) putFile(t.camp.dataFile(name), Bytes(74, 50));

        EXPECT_EQ(t.apply(), RunResult::Finished);

        EXPECT_EQ(t.report.lines, c.lines);
        // None of these cases shows a message box, and none writes the league file.
        EXPECT_TRUE(t.report.messages.empty());
        EXPECT_TRUE(sameBytes(t.leagueFile(), t.original));
    }
}

// Skipped, not refused by the check: the closing line does not claim them.
TEST(TcUpdateApply, FilesTakenUpButNotWrittenAreNotClaimedAsUpdated) {
    struct Case {
        const char* what;
        std::size_t size;
        bool withoutRoster;
        std::string line;
    };
    const Case cases[] = {
        {"73 bytes", 73, false, "Skipped Metro.T06: shorter than 74 bytes"},
        {"empty", 0, false, "Skipped Metro.T06: shorter than 74 bytes"},
        {"no roster record", 74, true, "Skipped Metro.T06: team 6 has no roster in this league"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LeagueSpec blueprint = tcLeague();
        blueprint.teams[5].writeRosterRecord = !c.withoutRoster;
        TcLeague t(blueprint);
        putFile(t.camp.dataFile("Metro.T06"), Bytes(c.size, 50));

        EXPECT_EQ(t.apply(), RunResult::Finished);

        EXPECT_EQ(t.report.lines,
                  (std::vector<std::string>{c.line,
                                            "TCUpdate updated camp percentages for 0 of the 1 team found."}));
        EXPECT_TRUE(t.report.messages.empty());
        EXPECT_TRUE(sameBytes(t.leagueFile(), t.original));
    }
}

}  // namespace
}  // namespace tarvik::campstest
