// The ITC entry form's behaviour: player list lines, percentage lists and
// their selections, totals and marks, estimates, copy and paste, loading and
// saving the team's camp file.
#include "forms/itc_entry_form.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "campfiles/itc_camp_file.h"
#include "league/file_io.h"
#include "league/paths.h"
#include "support/file_case.h"
#include "support/fixtures.h"
#include "support/temp_dir.h"

namespace tarvik {
namespace {

using test::containsIgnoringCase;
using test::holdsNamesDifferingOnlyInCase;
using test::namesIgnoringCase;
using test::TempDir;

// Ratings given in the order SP AC AG ST HA EN IN DI, stored in file order.
Ratings fileOrder(const std::array<int, kRatings>& shown) {
    // Entry r of `shown` lands at stored[kFileIndex[r]], so tests can give ratings in the
    // on-screen SP..DI order while records keep file order; values must fit 0..255.
    Ratings stored{};
    for (int r = 0; r < kRatings; ++r) stored[kFileIndex[r]] = static_cast<std::uint8_t>(shown[r]);
    return stored;
}

// Every rating is set to `value`, cut to a byte.
Ratings all(int value) {
    Ratings r;
    r.fill(static_cast<std::uint8_t>(value));
    return r;
}

// ---- Player list lines ----

struct LineCase {
    const char* what;
    char mark;
    const char* status;
    const char* depth;
    int number;
    const char* name;
    int years;
    // In on-screen order; the test turns it into file order with fileOrder.
    std::array<int, kRatings> actual;  // SP..DI
    const char* expected;
};

// The layout the cases show: mark, two blanks, status, a blank, the four-character depth, the
// number in three columns, a blank, the 26-column name, years in two columns (0 shown as " R"),
// two blanks, then eight ratings of three columns with no separator, so 100 and above run
// together, as in "99100101250".
TEST(ItcPlayerLine, IsBuiltFromItsPieces) {
    const LineCase cases[] = {
        {"veteran",
         ' ',
         "A ",
         "QB1 ",
         7,
         "Smith, Joe",
         3,
         {71, 62, 53, 44, 35, 26, 17, 8},
         "   A  QB1   7 Smith, Joe                 3   71 62 53 44 35 26 17  8"},
        {"rookie",
         ' ',
         "O ",
         "WR10",
         81,
         "Long, Anthony",
         0,
         {1, 2, 3, 4, 5, 6, 7, 100},
         "   O  WR10 81 Long, Anthony              R    1  2  3  4  5  6  7100"},
        {"complete, injured, ten years",
         '*',
         "IR",
         " C10",
         123,
         "Abcdefghijklmnopqrstuvwxyz",
         12,
         {255, 0, 9, 10, 99, 100, 101, 250},
         "*  IR  C10123 Abcdefghijklmnopqrstuvwxyz12  255  0  9 10 99100101250"},
        {"never loaded mark",
         0,
         "I ",
         " K1 ",
         0,
         "Kick, Al",
         1,
         {50, 50, 50, 50, 50, 50, 50, 50},
         "   I   K1   0 Kick, Al                   1   50 50 50 50 50 50 50 50"},
    };
    // A mark of 0 prints as a blank; potential is set for each player but never appears in the
    // line.
    for (const LineCase& c : cases) {
        PlayerRecord p;
        p.playerId = 100;
        p.campMark = c.mark;
        p.rosterStatus = c.status;
        p.depthLabel = c.depth;
        p.rosterNumber = static_cast<std::uint8_t>(c.number);
        p.displayName = fitWidth(c.name, 26);
        p.years = static_cast<std::uint8_t>(c.years);
        p.actual = fileOrder(c.actual);
        p.potential = all(99);
        EXPECT_EQ(itcPlayerLine(p), c.expected) << c.what;
    }
}

// ---- Estimates ----

TEST(ItcEstimate, ShowsTheCampRuleUnrounded) {
    // The cases fit this rule: with p above 0 the estimate is a + p% of (t − a), e.g. 40 + 0.35 ×
    // 7 = 42.45, written without trailing zeros and held at t when a is above t ({10, 72, 70}
    // gives 70); with p at 0 it is a − 12 but at least 1, so 40 gives 28, 13 gives 1 and 0 gives
    // 1, whatever t is.
    struct Case {
        int p, a, t;
        const char* shown;
    } const cases[] = {
        {35, 40, 47, "42.45"}, {25, 50, 70, "55"},    {50, 41, 48, "44.5"}, {40, 60, 60, "60"},
        {10, 72, 70, "70"},    {100, 40, 80, "80"},   {5, 0, 1, "0.05"},    {0, 40, 80, "28"},
        {0, 13, 80, "1"},      {0, 14, 80, "2"},      {0, 0, 0, "1"},       {0, 90, 20, "78"},
        {15, 33, 34, "33.15"}, {95, 10, 99, "94.55"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(itcEstimateText(c.p, static_cast<std::uint8_t>(c.a), static_cast<std::uint8_t>(c.t)),
                  c.shown)
            << c.p << "% of " << c.a << " towards " << c.t;
}

// ---- The form on a loaded league ----

class ItcFormTest : public ::testing::Test {
protected:
    // Each test gets its own temporary data and program folders, and the session is built on the
    // program folder.
    TempDir dir;
    std::string data = dir.subdir("data");
    std::string program = dir.subdir("program");
    Session session{program};
    // Collects the messages and questions the form raises; its default answer to a question loads
    // the offered file, as LoadingAFileTakesItsEntriesAndLimits shows.
    RecordingReport report;
    LeagueSpec blueprint = test::smallLeague();

    ItcFormTest() {
        // Team 1: a wide receiver, a quarterback and a halfback (listed QB, HB, WR).
        test::addRostered(blueprint, 1, 1, test::makePlayer(103, 4, 80, 50, "Wide", "Will"));
        PlayerSpec qb = test::makePlayer(101, 0, 0, 0, "Arm", "Strong");
        // The quarterback's ratings repeat the ItcEstimate cases, so
        // EstimatesFollowTheSelectedPlayersRatings can check the same figures through the form.
        qb.actual = fileOrder({40, 40, 13, 72, 50, 41, 14, 60});
        qb.potential = fileOrder({47, 80, 80, 70, 70, 48, 80, 60});
        test::addRostered(blueprint, 1, 2, qb);
        test::addRostered(blueprint, 1, 3, test::makePlayer(102, 2, 70, 60, "Runner", "Ray"));
        // Team 3 holds a player whose number also appears in team 1's files.
        test::addRostered(blueprint, 3, 1, test::makePlayer(999, 0, 70, 60, "Other", "Guy"));
        // Team 2 has a roster without players.
    }

    // Writes the league as Metro files, opens Metro.lge with the data folder set and selects team
    // 1; the report is reset last, so nothing raised while opening counts in a test.
    void open() {
        ASSERT_TRUE(writeLeague(blueprint, dir.file("Metro")).ok);
        session.setDataFolder(data);
        ASSERT_EQ(session.openLeague(dir.file("Metro.lge"), report), OpenOutcome::Loaded);
        session.selectedTeam = 1;
        report = RecordingReport{};
    }

    // Searches the team's slots by id and throws when none matches, so a wrong id fails the test
    // instead of touching another record.
    PlayerRecord& player(std::int32_t id, int team = 1) {
        for (int s = 1; s <= kSlots; ++s)
            if (session.league->player(team, s).playerId == id) return session.league->player(team, s);
        throw std::runtime_error("no player " + std::to_string(id));
    }

    // Team 1's camp file is the league's base name with C01; team 2's is Metro.C02, as
    // ATeamWithoutPlayers shows.
    std::string campPath() const { return data + "Metro.C01"; }

    // Chooses the entry for `value` in every list for the selected player.
    static void chooseAll(ItcEntryForm& form, const std::array<int, kRatings>& values, int minimum = 0) {
        // The entry index is (value − minimum) / 5, since lists run from the minimum in steps of
        // five; e.g. 30 with minimum 10 is entry 4. Values off that step are cut down to the entry
        // below.
        for (int r = 0; r < kRatings; ++r) form.choosePercentage(r, (values[r] - minimum) / 5);
    }
};

// Rows follow depth order (QB, HB, WR); the picker starts at the limits 0..100 with every list on
// entry 0, a total of 0 and an all-zero copy buffer.
TEST_F(ItcFormTest, OpensOnTheFirstPlayerWithFreshState) {
    open();
    ItcEntryForm form(session, report);
    form.load();
    EXPECT_TRUE(report.questions.empty());
    EXPECT_TRUE(report.messages.empty());
    ASSERT_TRUE(form.hasPlayers());
    ASSERT_EQ(form.playerLines().size(), 3u);
    EXPECT_EQ(form.playerLines()[0].substr(0, 14), "   A  QB1   0 ");
    EXPECT_EQ(form.playerLines()[1].substr(0, 14), "   A  HB1   0 ");
    EXPECT_EQ(form.playerLines()[2].substr(0, 14), "   A  WR1   0 ");
    EXPECT_EQ(form.slotOfRow(0), 1);
    EXPECT_EQ(form.currentRow(), 0);
    EXPECT_TRUE(form.picker().filled());
    EXPECT_EQ(form.picker().minText(), "0");
    EXPECT_EQ(form.picker().maxText(), "100");
    EXPECT_EQ(form.picker().totalText(), "0");
    EXPECT_EQ(form.copyBuffer(), ItcEntryForm::Percentages{});
    for (int r = 0; r < kRatings; ++r) EXPECT_EQ(form.picker().selectedEntry(r), 0) << r;
}

// Entries start at the minimum and go up by five while not above the maximum, so 5..17 stops at
// 15; each has a leading blank, so " 100" is wider than " 0".
TEST_F(ItcFormTest, ListsRunFromTheMinimumInStepsOfFiveToTheMaximum) {
    struct Case {
        int min, max;
        std::vector<std::string> entries;
    } const cases[] = {
        {10, 15, {" 10", " 15"}},
        {10, 30, {" 10", " 15", " 20", " 25", " 30"}},
        {0, 0, {" 0"}},
        {5, 17, {" 5", " 10", " 15"}},
    };
    open();
    for (const Case& c : cases) {
        session.minCampPct = c.min;
        session.maxCampPct = c.max;
        ItcEntryForm form(session, report);
        form.load();
        EXPECT_EQ(form.picker().entries(), c.entries) << c.min << ".." << c.max;
    }
    // Back to 0..100, which gives 21 entries.
    session.minCampPct = 0;
    session.maxCampPct = 100;
    ItcEntryForm form(session, report);
    form.load();
    ASSERT_EQ(form.picker().entries().size(), 21u);
    EXPECT_EQ(form.picker().entries().front(), " 0");
    EXPECT_EQ(form.picker().entries()[1], " 5");
    EXPECT_EQ(form.picker().entries().back(), " 100");
}

TEST_F(ItcFormTest, ListsAreFilledOncePerOpening) {
    open();
    ItcEntryForm form(session, report);
    form.load();
    // The lists are built by load; selectPlayer keeps the 21 entries made then.
    session.minCampPct = 50;  // limits changed behind the open form do not refill the lists
    form.selectPlayer(1);
    EXPECT_EQ(form.picker().entries().size(), 21u);
}

TEST_F(ItcFormTest, SelectingMovesStoredValuesOntoTheNearestEntry) {
    // Stored values snap to the nearest entry counted from the minimum: 12 to 10 and 13 to 15 with
    // 0..100. Values below the minimum or above the maximum go to the end entry, so 255 with
    // 10..15 becomes 15 (index 1), and 23 with minimum 5 becomes 25 (index 4). The snapped value
    // is also written back to the record, and the total is eight times it.
    struct Case {
        int min, max, stored, shown, index;
    } const cases[] = {
        {0, 100, 12, 10, 2},    {0, 100, 13, 15, 3}, {0, 100, 17, 15, 3},  {0, 100, 18, 20, 4},
        {0, 100, 100, 100, 20}, {10, 100, 0, 10, 0}, {10, 100, 7, 10, 0},  {10, 100, 12, 10, 0},
        {10, 100, 13, 15, 1},   {0, 50, 80, 50, 10}, {10, 15, 255, 15, 1}, {5, 100, 23, 25, 4},
    };
    open();
    for (const Case& c : cases) {
        session.minCampPct = c.min;
        session.maxCampPct = c.max;
        player(101).campPct = all(c.stored);
        ItcEntryForm form(session, report);
        form.load();
        const std::string what =
            std::to_string(c.stored) + " with limits " + std::to_string(c.min) + ".." + std::to_string(c.max);
        for (int r = 0; r < kRatings; ++r) {
            EXPECT_EQ(form.picker().selectedEntry(r), c.index) << what;
            EXPECT_EQ(form.picker().working()[r], c.shown) << what;
        }
        EXPECT_EQ(player(101).campPct, all(c.shown)) << what;
        EXPECT_EQ(form.picker().totalText(), std::to_string(8 * c.shown)) << what;
    }
}

TEST_F(ItcFormTest, MarkShowsWhetherTheTotalIsExactly100) {
    open();
    ItcEntryForm form(session, report);
    form.load();
    // Only a total of exactly 100 gives the '*' mark: 50 + 45 is 95, AC entry 1 adds 5 for 100,
    // and entry 2 (10) makes 105, which clears the line's mark again.
    chooseAll(form, {50, 0, 0, 0, 0, 0, 0, 45});
    EXPECT_EQ(form.picker().totalText(), "95");
    EXPECT_EQ(form.playerLines()[0][0], ' ');
    form.choosePercentage(AC, 1);
    EXPECT_EQ(form.picker().totalText(), "100");
    EXPECT_EQ(form.playerLines()[0][0], '*');
    EXPECT_EQ(player(101).campMark, '*');
    EXPECT_EQ(player(101).campPct, (Ratings{50, 5, 0, 0, 0, 0, 0, 45}));
    form.choosePercentage(AC, 2);
    EXPECT_EQ(form.picker().totalText(), "105");
    EXPECT_EQ(form.playerLines()[0][0], ' ');
    // Another player's line is not touched.
    form.selectPlayer(1);
    form.choosePercentage(SP, 20);
    EXPECT_EQ(form.playerLines()[1][0], '*');
    EXPECT_EQ(form.playerLines()[0][0], ' ');
    // Apart from its mark, the form's first line matches what itcPlayerLines builds from the
    // league itself.
    EXPECT_EQ(form.playerLines()[0].substr(1), itcPlayerLines(*session.league, 1)[0].substr(1));
}

TEST_F(ItcFormTest, EstimatesFollowTheSelectedPlayersRatings) {
    open();
    ItcEntryForm form(session, report);
    form.load();
    // These are the same figures as the ItcEstimate table: e.g. SP 40 at 35% towards 47 gives
    // 42.45, and AC 40 at 0% gives 28.
    chooseAll(form, {35, 0, 0, 10, 25, 50, 0, 40});
    const char* expected[kRatings] = {"42.45", "28", "1", "70", "55", "44.5", "2", "60"};
    for (int r = 0; r < kRatings; ++r) EXPECT_EQ(form.estimateText(r), expected[r]) << kRatingNames[r];
    form.selectPlayer(2);  // the receiver: actual 50, potential 80, all at 0%
    // 50 − 12 = 38 for each rating, by the zero-percent case.
    for (int r = 0; r < kRatings; ++r) EXPECT_EQ(form.estimateText(r), "38") << kRatingNames[r];
}

TEST_F(ItcFormTest, OutOfRangeClicksChangeNothing) {
    open();
    ItcEntryForm form(session, report);
    form.load();
    // Entry 4 (20) is taken; every later click is out of range, since rows run 0..2, entries 0..20
    // and ratings 0..kRatings − 1.
    form.choosePercentage(SP, 4);
    form.selectPlayer(3);
    form.selectPlayer(-1);
    form.choosePercentage(SP, 21);
    form.choosePercentage(kRatings, 1);
    EXPECT_EQ(form.currentRow(), 0);
    EXPECT_EQ(player(101).campPct, (Ratings{20, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ItcFormTest, PercentagesStayInTheTableForTheNextOpening) {
    open();
    {
        ItcEntryForm form(session, report);
        form.load();
        form.selectPlayer(1);
        // The choices go straight into the league's records, so the next form on the same session
        // finds them; SP 30 is entry 6 there.
        chooseAll(form, {30, 10, 10, 10, 10, 10, 10, 10});
    }
    ItcEntryForm again(session, report);
    again.load();
    EXPECT_EQ(again.playerLines()[1][0], '*');
    again.selectPlayer(1);
    EXPECT_EQ(again.picker().working(), (ItcEntryForm::Percentages{30, 10, 10, 10, 10, 10, 10, 10}));
    EXPECT_EQ(again.picker().selectedEntry(SP), 6);
}

TEST_F(ItcFormTest, CopyAndPaste) {
    session.minCampPct = 10;
    open();
    // Set again after open(), so the minimum is 10 whatever opening the league left it at.
    session.minCampPct = 10;
    ItcEntryForm form(session, report);
    form.load();
    // Pasting before copying pastes zeros, which land on the first entry.
    form.choosePercentage(SP, 3);
    // The empty buffer holds zeros, which snap up to the minimum 10 in every list and replace the
    // SP 25 chosen just before; 8 × 10 gives 80.
    form.pastePercentages();
    EXPECT_EQ(form.picker().working(), (ItcEntryForm::Percentages{10, 10, 10, 10, 10, 10, 10, 10}));
    EXPECT_EQ(player(101).campPct, all(10));
    EXPECT_EQ(form.picker().totalText(), "80");

    // Minimum 10 is passed so that chooseAll picks entries (value − 10) / 5.
    chooseAll(form, {30, 10, 10, 10, 10, 10, 10, 10}, 10);
    form.copyPercentages();
    EXPECT_EQ(form.copyBuffer(), (ItcEntryForm::Percentages{30, 10, 10, 10, 10, 10, 10, 10}));
    form.selectPlayer(2);
    EXPECT_EQ(form.playerLines()[2][0], ' ');
    // Pasting onto the receiver (row 2) writes its record, marks its line since 30 + 7 × 10 = 100,
    // and moves SP to entry 4, which is (30 − 10) / 5.
    form.pastePercentages();
    EXPECT_EQ(player(103).campPct, (Ratings{30, 10, 10, 10, 10, 10, 10, 10}));
    EXPECT_EQ(form.picker().selectedEntry(SP), 4);
    EXPECT_EQ(form.picker().totalText(), "100");
    EXPECT_EQ(form.playerLines()[2][0], '*');
    EXPECT_EQ(form.estimateText(SP), "59");  // 50 + 0.3 * 30

    // A new opening starts with an empty copy buffer.
    ItcEntryForm again(session, report);
    // The copy buffer belongs to one form, so a new one starts at zeros.
    again.load();
    EXPECT_EQ(again.copyBuffer(), ItcEntryForm::Percentages{});
}

TEST_F(ItcFormTest, SaveWritesTheTeamAndSaysWhetherItIsFinished) {
    open();
    ItcEntryForm form(session, report);
    form.load();
    // Row r gets SP entry 10 + r and DI entry 10 − r, i.e. 50 + 50, 55 + 45 and 60 + 40; every row
    // totals 100, so the message ends in a plain full stop.
    for (int row = 0; row < 3; ++row) {
        form.selectPlayer(row);
        form.choosePercentage(SP, 10 + row);
        form.choosePercentage(DI, 10 - row);
    }
    form.save();
    const std::string start = "  Training camp values have been saved. Please send " +
                              nativePath(campPath()) + " to your league commissioner";
    ASSERT_EQ(report.messages.size(), 1u);
    // The title is the team name with its trailing blanks kept.
    EXPECT_EQ(report.messages[0].title, "Team Number 1    ");
    EXPECT_EQ(report.messages[0].text, start + ".");

    Bytes bytes;
    ASSERT_TRUE(readFile(campPath(), bytes).ok);
    // 764 bytes: entries start at offset 0, and the minimum and maximum sit at 760 and 762, as
    // SaveOverALongerFileKeepsItsTail and ATeamWithoutPlayers show.
    ASSERT_EQ(bytes.size(), 764u);
    ItcCampFile file;
    ASSERT_TRUE(decodeItcCampFile(bytes, false, file));
    // Entries follow row order, which here is also id order; the unused entries have id 0.
    EXPECT_EQ(file.entries[0].playerId, 101);
    EXPECT_EQ(file.entries[1].playerId, 102);
    EXPECT_EQ(file.entries[2].playerId, 103);
    EXPECT_EQ(file.entries[1].pct, (ItcEntry{0, {55, 0, 0, 0, 0, 0, 0, 45}}.pct));
    for (int k = 3; k < kSlots; ++k) EXPECT_EQ(file.entries[k].playerId, 0) << k;
    EXPECT_EQ(file.minCampPct, 0);
    EXPECT_EQ(file.maxCampPct, 100);

    form.selectPlayer(2);
    // IN entry 1 adds 5 to the receiver's 100, and the resulting total of 105 makes the message
    // ask for the rest.
    form.choosePercentage(IN, 1);
    form.save();
    ASSERT_EQ(report.messages.size(), 2u);
    EXPECT_EQ(report.messages[1].text, start + " when finished entering camp numbers.");
}

TEST_F(ItcFormTest, PlayersNeverSetCountAsUnfinished) {
    open();
    ItcEntryForm form(session, report);
    form.load();
    // Only the first player reaches 100; the other two, never set, stay at 0 and keep the team
    // unfinished.
    chooseAll(form, {100, 0, 0, 0, 0, 0, 0, 0});
    form.save();
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_NE(report.messages[0].text.find(" when finished entering camp numbers."), std::string::npos);
}

TEST_F(ItcFormTest, SaveOverALongerFileKeepsItsTail) {
    open();
    // An 800-byte file; answering no keeps its values from being loaded, so save writes over it.
    ASSERT_TRUE(replaceFile(campPath(), Bytes(800, 0xEE)).ok);
    report.answer = false;
    ItcEntryForm form(session, report);
    form.load();
    form.save();
    Bytes bytes;
    ASSERT_TRUE(readFile(campPath(), bytes).ok);
    // Save overwrites the first 764 bytes without shortening the file: byte 0 is the first id, 760
    // and 762 hold the limits 0 and 100, and the last 36 bytes keep their 0xEE.
    ASSERT_EQ(bytes.size(), 800u);
    EXPECT_EQ(bytes[0], 101);
    EXPECT_EQ(Bytes(bytes.begin() + 756, bytes.begin() + 764), (Bytes{0, 0, 0, 0, 0, 0, 100, 0}));
    EXPECT_EQ(Bytes(bytes.begin() + 764, bytes.end()), Bytes(36, 0xEE));
}

TEST_F(ItcFormTest, SaveThatCannotWriteSaysWhyAndChangesNothing) {
    open();
    // A data folder that does not exist makes the write fail.
    session.setDataFolder(dir.file("no-such-folder"));
    ItcEntryForm form(session, report);
    form.load();
    form.choosePercentage(SP, 20);
    form.save();
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].title, "Error");
    const std::string path = nativePath(form.campFilePath());
    // The message names the path and adds a reason after the colon, which is checked only to be
    // non-empty.
    EXPECT_EQ(report.messages[0].text.rfind("The camp file " + path + " could not be written: ", 0), 0u)
        << report.messages[0].text;
    EXPECT_GT(report.messages[0].text.size(), ("The camp file " + path + " could not be written: ").size());
    EXPECT_FALSE(fileExists(form.campFilePath()));
    // The failed save leaves the choice in the record and the line's mark.
    EXPECT_EQ(player(101).campPct, (Ratings{100, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(form.playerLines()[0][0], '*');
}

// The entries outlast the form: what changed since the last save or load is
// known after it has closed, and only a save or a load makes it saved again.
TEST_F(ItcFormTest, UnsavedEntriesFollowChangesSavesAndLoads) {
    open();
    UnsavedEntries unsaved;
    {
        ItcEntryForm form(session, report, &unsaved);
        form.load();
        form.selectPlayer(1);
        // Choosing the entry already selected is no change; choosing SP entry 7 is one, and it
        // records team 1 under the ITC kind.
        form.choosePercentage(SP, 0);  // the entry already chosen
        EXPECT_FALSE(unsaved.any());
        form.choosePercentage(SP, 7);
        EXPECT_TRUE(unsaved.has(EntryFormKind::Itc, 1));
        form.save();
        EXPECT_FALSE(unsaved.any());
        form.copyPercentages();
        form.selectPlayer(2);
        form.pastePercentages();
        EXPECT_TRUE(unsaved.has(EntryFormKind::Itc, 1));
        session.setDataFolder(dir.file("no-such-folder"));
        form.save();  // fails
        EXPECT_TRUE(unsaved.has(EntryFormKind::Itc, 1));
        // Restored before the form closes, so the later forms can load what was saved.
        session.setDataFolder(data);
    }
    // The record of unsaved changes lives outside the form and outlasts it.
    EXPECT_TRUE(unsaved.has(EntryFormKind::Itc, 1));
    report.answer = false;  // not loading the saved file keeps the entries as they are
    {
        ItcEntryForm form(session, report, &unsaved);
        form.load();
    }
    EXPECT_TRUE(unsaved.has(EntryFormKind::Itc, 1));
    report.answer = true;
    {
        ItcEntryForm form(session, report, &unsaved);
        // Accepting the saved file makes the entries saved again.
        form.load();
    }
    EXPECT_FALSE(unsaved.any());
}

TEST_F(ItcFormTest, SavesOverTheFileInAnotherCaseButNeverThroughALink) {
    open();
    // Decides which checks below can hold: where the file system keeps names differing only in
    // case apart, the existing spelling must be kept exactly.
    const bool caseSensitive = holdsNamesDifferingOnlyInCase(data);
    // The camp file under another case of the same name; the form finds it and offers it on load.
    ASSERT_TRUE(replaceFile(data + "METRO.c01", Bytes(kItcFileSize, 0)));
    {
        ItcEntryForm form(session, report);
        form.load();  // offers the file in its other case
        EXPECT_EQ(report.questions.size(), 1u);
        report = RecordingReport{};
        form.choosePercentage(SP, 20);
        form.save();
        ASSERT_EQ(report.messages.size(), 1u);
        const std::string& text = report.messages[0].text;
        EXPECT_TRUE(containsIgnoringCase(text, nativePath(data + "METRO.c01"))) << text;
        if (caseSensitive) {
            EXPECT_NE(text.find(nativePath(data + "METRO.c01")), std::string::npos) << text;
        }
        // One file under either name, holding what was saved; where names
        // keep their case apart it is the existing one, named as it is.
        const std::vector<std::string> names = namesIgnoringCase(data, "METRO.c01");
        ASSERT_EQ(names.size(), 1u) << "no second file";
        // Exactly one entry in the data folder: save wrote through the existing name and made no
        // second file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::u8path(data)),
                                std::filesystem::directory_iterator()),
                  1);
        Bytes saved;
        ASSERT_TRUE(readFile(data + names[0], saved));
        EXPECT_NE(saved, Bytes(kItcFileSize, 0)) << "what was saved is in it";
        if (caseSensitive) {
            EXPECT_EQ(names[0], "METRO.c01");
        }
    }
#ifndef _WIN32
    TempDir elsewhere;
    // The other-case file is removed first, so campPath is free for the link.
    ASSERT_TRUE(removeFile(data + "METRO.c01"));
    ASSERT_TRUE(replaceFile(elsewhere.file("precious"), Bytes(7, 7)));
    std::error_code ec;
    // The camp path becomes a link to a file outside the data folder; save must refuse it and
    // leave that file's seven bytes as they were.
    std::filesystem::create_symlink(elsewhere.file("precious"), campPath(), ec);
    if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
    ItcEntryForm form(session, report);
    form.load();
    report = RecordingReport{};
    form.save();
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].text, "The camp file " + nativePath(campPath()) +
                                           " could not be written: it is a symbolic link; Tarvik writes only "
                                           "regular files, never through a link");
    Bytes bytes;
    ASSERT_TRUE(readFile(elsewhere.file("precious"), bytes));
    EXPECT_EQ(bytes, Bytes(7, 7));
#endif
}

TEST_F(ItcFormTest, LoadingAFileTakesItsEntriesAndLimits) {
    open();
    // Player 102 is not in the file below and keeps these values.
    player(102).campPct = all(5);  // not in the file: keeps these
    // Team 3's player 999 shares an id with an entry in team 1's file and must be left alone.
    player(999, 3).campPct = all(7);
    ItcCampFile file;
    file.entries[0] = {999, {50, 50, 0, 0, 0, 0, 0, 0}};  // left the club
    file.entries[4] = {103, {30, 10, 10, 10, 10, 10, 10, 10}};
    // An entry's position in the file does not matter: 101 sits at entry 9 and still reaches the
    // quarterback.
    file.entries[9] = {101, {20, 20, 20, 20, 10, 10, 10, 10}};
    file.minCampPct = 10;
    file.maxCampPct = 60;
    ASSERT_TRUE(replaceFile(campPath(), encodeItcCampFile(file)).ok);

    ItcEntryForm form(session, report);
    form.load();
    ASSERT_EQ(report.questions.size(), 1u);
    EXPECT_EQ(report.questions[0].title, "Team Number 1    ");
    EXPECT_EQ(report.questions[0].text,
              " A previously edited training camp file for this team exists. Do you wish to load the camp "
              "values contained in this file?");
    // The file's limits replace the session's, and the lists are rebuilt from them: 10..60 gives
    // 11 entries.
    EXPECT_EQ(session.minCampPct, 10);
    EXPECT_EQ(session.maxCampPct, 60);
    EXPECT_EQ(form.picker().minText(), "10");
    EXPECT_EQ(form.picker().maxText(), "60");
    ASSERT_EQ(form.picker().entries().size(), 11u);
    EXPECT_EQ(form.picker().entries().front(), " 10");
    EXPECT_EQ(form.picker().entries().back(), " 60");
    EXPECT_EQ(form.picker().selectedEntry(SP), 2);  // 20 with minimum 10

    EXPECT_EQ(player(101).campPct, (Ratings{20, 20, 20, 20, 10, 10, 10, 10}));
    EXPECT_EQ(player(103).campPct, (Ratings{30, 10, 10, 10, 10, 10, 10, 10}));
    EXPECT_EQ(player(102).campPct, all(5));
    EXPECT_EQ(player(999, 3).campPct, all(7));
    EXPECT_EQ(form.playerLines()[0][0], ' ');  // 101: 120
    EXPECT_EQ(form.playerLines()[1][0], ' ');  // 102: not in the file
    EXPECT_EQ(form.playerLines()[2][0], '*');  // 103: 100
    EXPECT_TRUE(report.messages.empty());
}

TEST_F(ItcFormTest, AFileWithLimitsThatCannotBeUsedChangesNothing) {
    open();
    player(101).campPct = all(5);
    ItcCampFile file;
    file.entries[0] = {101, {100, 0, 0, 0, 0, 0, 0, 0}};
    // A maximum below the minimum cannot make a list, so the file is refused as a whole.
    file.minCampPct = 60;
    file.maxCampPct = 20;
    ASSERT_TRUE(replaceFile(campPath(), encodeItcCampFile(file)).ok);
    ItcEntryForm form(session, report);
    form.load();
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].title, "Error");
    EXPECT_NE(report.messages[0].text.find("the limits 60\xE2\x80\x93"
                                           "20 %"),
              std::string::npos)
        << report.messages[0].text;
    // Nothing from the refused file is taken, neither limits nor entries.
    EXPECT_EQ(session.minCampPct, 0);
    EXPECT_EQ(session.maxCampPct, 100);
    EXPECT_EQ(player(101).campPct, all(5));
}

TEST_F(ItcFormTest, AnsweringNoLeavesEverythingAsItWas) {
    open();
    player(101).campPct = all(5);
    ItcCampFile file;
    file.entries[0] = {101, {100, 0, 0, 0, 0, 0, 0, 0}};
    file.minCampPct = 10;
    file.maxCampPct = 60;
    ASSERT_TRUE(replaceFile(campPath(), encodeItcCampFile(file)).ok);
    // Declines the offered file.
    report.answer = false;
    ItcEntryForm form(session, report);
    form.load();
    EXPECT_EQ(report.questions.size(), 1u);
    EXPECT_EQ(session.minCampPct, 0);
    EXPECT_EQ(session.maxCampPct, 100);
    EXPECT_EQ(form.picker().entries().size(), 21u);
    EXPECT_EQ(player(101).campPct, all(5));
}

TEST_F(ItcFormTest, AnOlderFileIsConvertedBeforeTheQuestion) {
    open();
    // The older layout: 1268 bytes, 20 bytes per entry with the eight ratings two bytes apart from
    // +4 to +18, and the limits at 1260 and 1262.
    Bytes legacy(1268, 0);
    legacy[20 * 3] = 102;  // entry 3: player 102, SP 60 and DI 40 as 16-bit values
    legacy[20 * 3 + 4] = 60;
    legacy[20 * 3 + 18] = 40;
    legacy[1260] = 5;
    legacy[1262] = 80;
    ASSERT_TRUE(replaceFile(campPath(), legacy).ok);
    ItcEntryForm form(session, report);
    form.load();
    // The file is rewritten to the 764-byte layout, and no itctemp.dat is left in the program
    // folder.
    EXPECT_EQ(*fileSize(campPath()), 764u);
    EXPECT_FALSE(fileExists(program + "itctemp.dat"));
    EXPECT_EQ(report.questions.size(), 1u);
    // SP 60 and DI 40 total 100, so player 102's row is marked.
    EXPECT_EQ(player(102).campPct, (Ratings{60, 0, 0, 0, 0, 0, 0, 40}));
    EXPECT_EQ(form.playerLines()[1][0], '*');
    EXPECT_EQ(session.minCampPct, 5);
    EXPECT_EQ(session.maxCampPct, 80);
}

TEST_F(ItcFormTest, AFileThatCannotBeConvertedIsReportedAndNotOffered) {
    open();
    // A program folder that does not exist makes the conversion fail.
    session.programFolder = dir.file("no-such-folder") + kSeparator;
    Bytes legacy(1268, 0);
    legacy[0] = 101;
    legacy[4] = 100;
    ASSERT_TRUE(replaceFile(campPath(), legacy).ok);
    ItcEntryForm form(session, report);
    form.load();
    // A file that could not be converted is not offered, and it keeps its old bytes.
    EXPECT_TRUE(report.questions.empty());
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].title, "Error");
    EXPECT_EQ(report.messages[0].text.rfind(
                  "The camp file " + nativePath(campPath()) + " could not be converted: ", 0),
              0u);
    Bytes bytes;
    ASSERT_TRUE(readFile(campPath(), bytes).ok);
    EXPECT_EQ(bytes, legacy);
    EXPECT_EQ(player(101).campPct, all(0));
    EXPECT_TRUE(form.hasPlayers());
}

TEST_F(ItcFormTest, AFileTooShortToReadIsReportedAndChangesNothing) {
    open();
    // 100 bytes is neither layout; the file is reported unreadable and left as it is.
    ASSERT_TRUE(replaceFile(campPath(), Bytes(100, 0)).ok);
    ItcEntryForm form(session, report);
    form.load();
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].title, "Error");
    EXPECT_EQ(
        report.messages[0].text.rfind("The camp file " + nativePath(campPath()) + " could not be read: ", 0),
        0u);
    EXPECT_EQ(session.minCampPct, 0);
    EXPECT_EQ(session.maxCampPct, 100);
    EXPECT_EQ(*fileSize(campPath()), 100u);
}

TEST_F(ItcFormTest, ATeamWithoutPlayers) {
    open();
    // Team 2 has no players; its limits 10..50 give 9 entries.
    session.selectedTeam = 2;
    session.minCampPct = 10;
    session.maxCampPct = 50;
    ItcEntryForm form(session, report);
    form.load();
    EXPECT_FALSE(form.hasPlayers());
    EXPECT_TRUE(form.playerLines().empty());
    EXPECT_EQ(form.currentRow(), -1);
    EXPECT_EQ(form.picker().entries().size(), 9u);
    for (int r = 0; r < kRatings; ++r) {
        // With no player selected, the lists show no entry and the estimates are empty.
        EXPECT_EQ(form.picker().selectedEntry(r), -1);
        EXPECT_EQ(form.estimateText(r), "");
    }
    // With no rows, every click, copy and paste does nothing.
    form.selectPlayer(0);
    form.choosePercentage(SP, 1);
    form.copyPercentages();
    form.pastePercentages();
    EXPECT_EQ(form.currentRow(), -1);
    EXPECT_EQ(form.picker().totalText(), "0");

    // Save still writes a file, with all entries zero and the limits at bytes 760 and 762, and
    // gives the finished message, as no player is unfinished.
    form.save();
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].text, "  Training camp values have been saved. Please send " +
                                           nativePath(data + "Metro.C02") + " to your league commissioner.");
    Bytes bytes;
    ASSERT_TRUE(readFile(data + "Metro.C02", bytes).ok);
    Bytes expected(764, 0);
    expected[760] = 10;
    expected[762] = 50;
    EXPECT_EQ(bytes, expected);
}

TEST_F(ItcFormTest, PrintLinesShowTheTeamsPercentages) {
    open();
    ItcEntryForm form(session, report);
    form.load();
    // The quarterback gets SP 100 and DI 5.
    chooseAll(form, {100, 0, 0, 0, 0, 0, 0, 5});
    const std::vector<std::string> lines = form.printLines();
    // Four head lines and one per player; the title loses its trailing blanks.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Team Number 1");
    EXPECT_EQ(lines[4], "QB1  Arm, Strong               100   0   0   0   0   0   0   5 ");
    EXPECT_EQ(lines[6].substr(0, 31), "WR1  Wide, Will                ");
}

}  // namespace
}  // namespace tarvik
