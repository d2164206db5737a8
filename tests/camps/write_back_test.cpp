// Putting trained ratings back into the player file: coding, the eight bytes
// at the ratings position, and the two backups made before a run.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>

#include "camps/camp_fixture.h"
#include "camps/camp_run.h"
#include "camps/itc_run.h"
#include "league/league_loader.h"
#include "league/ratings_writer.h"
#include "support/fixtures.h"

namespace tarvik {
namespace {

using campstest::CampLeague;
using campstest::fileBytes;
using campstest::itcBytes;
using campstest::putFile;

// A session holding a hand-made league whose player file is `size` bytes of 0xEE.
struct HandMadeLeague {
    // Each instance gets its own folder, and the session is rooted there.
    test::TempDir folder;
    Session session{folder.path()};

    // The encode table is derived from the decode table the test passes in, so a test controls how
    // values are coded by shaping that table.
    explicit HandMadeLeague(const std::array<std::uint8_t, 256>& decodeTable, std::size_t size = 2000) {
        auto league = std::make_unique<League>();
        league->leagueBase = folder.path() + "Hand";
        league->leaguePath = league->leagueBase + ".lge";
        league->playerFilePath = league->leagueBase + ".pyr";
        league->leagueFileName = "Hand";
        league->teamCount = 8;
        league->decodeTable = decodeTable;
        league->encodeTable = buildEncodeTable(decodeTable);
        // The league file only has to exist, as a hundred bytes of 0x11.
        putFile(league->leaguePath, Bytes(100, 0x11));
        // The 0xEE filler makes any byte written outside a player's eight ratings easy to spot.
        putFile(league->playerFilePath, Bytes(size, 0xEE));
        // The session takes ownership of the league; the player file path is read back from it in
        // playerFile.
        session.league = std::move(league);
    }
    Bytes playerFile() const { return fileBytes(session.league->playerFilePath); }
};

// Each byte decodes to itself, so written bytes equal the rating values.
std::array<std::uint8_t, 256> identityTable() {
    std::array<std::uint8_t, 256> table{};
    std::iota(table.begin(), table.end(), 0);
    return table;
}

PlayerRecord playerAt(std::int64_t ratingsPos) {
    PlayerRecord player;
    player.playerId = 100;
    player.displayName = "Hand, Made";
    // Subtracting kActualRatingsAt makes the player's ratings start at ratingsPos; playerAt(1000)
    // puts them at bytes 1000..1007.
    player.dataPos = static_cast<std::int32_t>(ratingsPos - kActualRatingsAt);
    return player;
}

TEST(WriteBack, CodesEachValueByTheLowestMatchingIndex) {
    std::array<std::uint8_t, 256> table = identityTable();
    table[17] = 60;  // 60 now at 17, 60 and 230: written as 17
    table[230] = 60;
    table[5] = 200;  // 200 now at 5 and 200: written as 5
    HandMadeLeague hand(table);
    RecordingReport report;
    CampRun run(hand.session, report, "Test");
    ASSERT_TRUE(run.openPlayerFile());
    PlayerRecord player = playerAt(1000);
    const Ratings values = {60, 200, 0, 255, 60, 1, 99, 60};  // AC AG DI EN HA IN SP ST
    ASSERT_TRUE(run.writePlayer(player, 1, values));
    run.closeFiles();

    const Bytes bytes = hand.playerFile();
    // Each value becomes the lowest byte that decodes to it: 60 becomes 17, 200 becomes 5, and the
    // rest map to themselves.
    const std::uint8_t expected[kRatings] = {17, 5, 0, 255, 17, 1, 99, 17};
    for (int i = 0; i < kRatings; ++i) EXPECT_EQ(bytes[1000 + i], expected[i]) << "byte " << 1000 + i;
    // After a successful write the in-memory ratings take the written values.
    EXPECT_EQ(player.actual, values);
    EXPECT_TRUE(report.lines.empty());
}

TEST(WriteBack, EightBytesFromTheRatingsPositionInRecordOrder) {
    HandMadeLeague hand(identityTable());
    RecordingReport report;
    CampRun run(hand.session, report, "Test");
    ASSERT_TRUE(run.openPlayerFile());
    PlayerRecord player = playerAt(1000);
    Ratings values{};
    // Each rating's value is 10 plus its own constant, placed at that rating's file index, so each
    // byte names the rating that landed there.
    for (int r = 0; r < kRatings; ++r) values[campstest::fileIndexOf(r)] = static_cast<std::uint8_t>(10 + r);
    ASSERT_TRUE(run.writePlayer(player, 1, values));
    run.closeFiles();

    const Bytes bytes = hand.playerFile();
    // Writing a player never changes the file's length.
    ASSERT_EQ(bytes.size(), 2000u);
    EXPECT_EQ(bytes[1000], 10 + AC) << "AC comes first";
    EXPECT_EQ(bytes[1006], 10 + SP) << "SP is the seventh byte";
    EXPECT_EQ(bytes[1007], 10 + ST);
    // All bytes outside 1000..1007 keep the 0xEE filler.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i >= 1000 && i < 1008) continue;
        ASSERT_EQ(bytes[i], 0xEE) << "byte " << i << " is not the player's";
    }
}

TEST(WriteBack, RecordAtTheVeryEndIsWrittenAndOnePastItStopsTheRun) {
    // The file is 1008 bytes long, so a record at 1000 ends exactly at its end.
    HandMadeLeague hand(identityTable(), 1008);
    RecordingReport report;
    CampRun run(hand.session, report, "Test");
    ASSERT_TRUE(run.openPlayerFile());
    PlayerRecord last = playerAt(1000);
    ASSERT_TRUE(run.writePlayer(last, 1, Ratings{1, 2, 3, 4, 5, 6, 7, 8}));
    // A record at 1001 would need byte 1008, one past the end.
    PlayerRecord beyond = playerAt(1001);
    EXPECT_FALSE(run.writePlayer(beyond, 1, Ratings{9, 9, 9, 9, 9, 9, 9, 9}));
    // Running out of file stops the whole run, not just this player.
    EXPECT_TRUE(run.stopped());
    // playerAt leaves actual at its default, so that default is what must remain.
    EXPECT_EQ(beyond.actual, Ratings{}) << "a player who was not written keeps his ratings in memory";
    const Bytes bytes = hand.playerFile();
    ASSERT_EQ(bytes.size(), 1008u) << "the file never grows";
    // The last byte still holds 8 from the first write; the failed write changed nothing.
    EXPECT_EQ(bytes[1007], 8);
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].title, "Error");
    ASSERT_EQ(campstest::linesStarting(report, "Camp run stopped: ").size(), 1u);
}

TEST(WriteBack, UnchangedRatingsLeaveThePlayerFileByteForByte) {
    LeagueSpec blueprint = test::smallLeague();
    // i % 3 spreads the twelve players over teams 1..3, and i / 3 fills slots 1..4 of each.
    for (int i = 0; i < 12; ++i)
        test::addRostered(blueprint, 1 + i % 3, 1 + i / 3,
                          campstest::variedPlayer(100 + 7 * i, i % 15, {90, 80, 70, 60, 50, 40, 30, 20},
                                                  {15 + i, 25 + i, 35, 45, 55, 65, 75, 85 + i}));
    CampLeague camp(blueprint);
    const Bytes before = camp.playerFile();
    RecordingReport report;
    CampRun run(camp.session, report, "Test");
    ASSERT_TRUE(run.openPlayerFile());
    int written = 0;
    for (int t = 1; t <= camp.league().teamCount; ++t)
        for (int s = 1; s <= kSlots; ++s) {
            PlayerRecord& player = camp.league().player(t, s);
            if (!player.occupied()) continue;
            // Writing each player's loaded ratings back must reproduce the bytes they were read
            // from.
            ASSERT_TRUE(run.writePlayer(player, 1, player.actual));
            ++written;
        }
    run.closeFiles();
    // Guards against the loop silently skipping players, which would make the comparison below
    // hold trivially.
    EXPECT_EQ(written, 12);
    EXPECT_EQ(camp.playerFile(), before);
    EXPECT_TRUE(report.lines.empty());
}

// A substitution table built from record bytes that collide holds no byte for
// some value; a player trained to it is skipped, not written as another byte.
TEST(WriteBack, ValueTheTableCannotCodeSkipsThePlayer) {
    LeagueSpec blueprint = test::smallLeague();
    // Plain 60 and 61 share one coded byte; the loader keeps 61 for it, so
    // no byte decodes to 60.
    blueprint.encodeTable[60] = blueprint.encodeTable[61];
    test::addRostered(blueprint, 1, 1, test::makePlayer(100, 0, 70, 50, "Coded", "Cannot"));
    test::addRostered(blueprint, 1, 2, test::makePlayer(101, 2, 80, 50, "Coded", "Can"));
    CampLeague camp(blueprint);
    // Precondition: encodeRating returns -1 when no byte decodes to the value.
    ASSERT_EQ(encodeRating(camp.league().decodeTable, 60), -1) << "the fixture must lose the value 60";
    const Bytes before = camp.playerFile();
    PlayerRecord& cannot = *camp.find(1, 100);
    PlayerRecord& can = *camp.find(1, 101);
    const Ratings cannotBefore = cannot.actual;

    // 50% of 50..70 is 60 for every rating of player 100; 50..80 gives 65 for 101.
    const campstest::Pct8 half = {50, 50, 50, 50, 50, 50, 50, 50};
    camp.writeCamp("Camp.C01", itcBytes({{100, half}, {101, half}}));
    RecordingReport report;
    // The run still finishes; one uncodable player does not stop it.
    ASSERT_EQ(runItc(camp.session, report), RunResult::Finished);

    // Exactly one skip line, naming the player.
    EXPECT_EQ(campstest::linesStarting(report, "Ratings of "),
              std::vector<std::string>{"Ratings of Coded, Cannot could not be coded; player skipped"});
    EXPECT_EQ(cannot.actual, cannotBefore) << "unchanged in memory";
    EXPECT_EQ(camp.stored(cannot), cannotBefore) << "unchanged in the file";
    Ratings expected;
    expected.fill(65);
    // Player 101 comes after the skipped one and is still written with 65 for every rating.
    EXPECT_EQ(can.actual, expected) << "the next player is still trained";
    EXPECT_EQ(camp.stored(can), expected);
    const Bytes after = camp.playerFile();
    // The skipped player's eight bytes in the file are the ones from before the run.
    for (int i = 0; i < kRatings; ++i)
        EXPECT_EQ(after[static_cast<std::size_t>(cannot.ratingsPos()) + i],
                  before[static_cast<std::size_t>(cannot.ratingsPos()) + i]);
}

TEST(Backups, GoToTheProgramFolderOnlyAndCopyBothFiles) {
    LeagueSpec blueprint = test::smallLeague();
    test::addRostered(blueprint, 1, 1, test::makePlayer(100, 0, 70, 50));
    CampLeague camp(blueprint);
    const Bytes league = fileBytes(camp.leaguePath);
    const Bytes players = camp.playerFile();
    camp.writeCamp("Camp.C01", itcBytes({{100, {25, 25, 25, 25, 25, 25, 25, 25}}}));
    RecordingReport report;
    ASSERT_EQ(runItc(camp.session, report), RunResult::Finished);

    // The league file is backed up as Camp.tbf1 and the player file as Camp.tbf2, each holding the
    // file as it was before the run.
    EXPECT_EQ(fileBytes(camp.programFolder() + "Camp.tbf1"), league);
    EXPECT_EQ(fileBytes(camp.programFolder() + "Camp.tbf2"), players);
    // No backup is written to the data folder or the league folder.
    for (const std::string& folder : {camp.dataFolder(), camp.leagueFolder()})
        for (const char* suffix : {".tbf1", ".tbf2"})
            EXPECT_FALSE(fileExists(folder + "Camp" + suffix)) << folder << suffix;
    // Confirms that the run changed the player file, so the backup's equality to the old bytes is
    // meaningful.
    EXPECT_NE(camp.playerFile(), players) << "the run did train";
}

TEST(Backups, AfterTwoRunsHoldTheLeagueAsItWasBeforeTheSecond) {
    LeagueSpec blueprint = test::smallLeague();
    test::addRostered(blueprint, 1, 1, test::makePlayer(100, 0, 90, 20));
    CampLeague camp(blueprint);
    // The camp file is kept, so that the second run trains again.
    camp.session.options.deleteFiles = false;
    camp.writeCamp("Camp.C01", itcBytes({{100, {25, 25, 25, 25, 25, 25, 25, 25}}}));
    const Bytes original = camp.playerFile();
    RecordingReport first;
    ASSERT_EQ(runItc(camp.session, first), RunResult::Finished);
    const Bytes afterFirst = camp.playerFile();
    ASSERT_NE(afterFirst, original);
    RecordingReport second;
    ASSERT_EQ(runItc(camp.session, second), RunResult::Finished);
    ASSERT_NE(camp.playerFile(), afterFirst);

    // Each run replaces the backups: after two runs Camp.tbf2 holds the player file as the first
    // run left it.
    EXPECT_EQ(fileBytes(camp.programFolder() + "Camp.tbf2"), afterFirst);
    // The expectation is that the second run leaves the league file as it found it, so the backup
    // matches the current file.
    EXPECT_EQ(fileBytes(camp.programFolder() + "Camp.tbf1"), fileBytes(camp.leaguePath));
}

TEST(Backups, RunWithNothingToApplyStillMakesBoth) {
    LeagueSpec blueprint = test::smallLeague();
    test::addRostered(blueprint, 1, 1, test::makePlayer(100, 0, 70, 50));
    CampLeague camp(blueprint);
    RecordingReport report;
    // No camp file is written, yet the run finishes and still backs up both files.
    ASSERT_EQ(runItc(camp.session, report), RunResult::Finished);
    EXPECT_EQ(fileBytes(camp.programFolder() + "Camp.tbf1"), fileBytes(camp.leaguePath));
    EXPECT_EQ(fileBytes(camp.programFolder() + "Camp.tbf2"), camp.playerFile());
}

}  // namespace
}  // namespace tarvik
