// The commissioner's Individual Training Camp run: the sample league end to
// end, and the cases at its edges on small leagues built for each test.
#include "camps/itc_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "camps/camp_fixture.h"
#include "camps/sample_league.h"
#include "league/league_loader.h"
#include "support/fixtures.h"

namespace tarvik {
namespace {

using campstest::CampLeague;
using campstest::fileBytes;
using campstest::itcBytes;
using campstest::ItcLine;
using campstest::linesStarting;
using campstest::Pct8;
using campstest::ruleRatings;

// Texts the report is expected to hold. The three lines above are written as they stand; the three
// message texts below are followed by the league name, as the tests append it.
constexpr const char* kStarting = "Starting Individual Training Camp";
constexpr const char* kFinishedLine = "Individual Training Camp finished";
constexpr const char* kNotRunLine = "Individual Training Camp was not run";
constexpr const char* kHasBeenRun = "  Individual Training Camp has been run on ";
constexpr const char* kWasNotRun = "  Individual Training Camp was not run on ";
constexpr const char* kFoundNone = "  Tarvik found no Individual Training Camp data files for the ";

// The 63 entries of a 764-byte ITC file, read here byte by byte.
std::vector<ItcLine> entriesOf(const Bytes& file) {
    // Entry k starts at byte 12 * k: a 4-byte little-endian player id, then one percentage byte
    // per rating. For example, entry 2 has its id in bytes 24..27 and its percentages from byte
    // 28. The 63 entries cover the first 756 bytes, and nothing after them is read here.
    std::vector<ItcLine> lines;
    for (std::size_t k = 0; k < 63; ++k) {
        ItcLine line{};
        // The top byte is widened to unsigned before the 24-bit shift, so a byte of 128 or more
        // does not shift into the sign bit of an int; the cast back then gives the signed id.
        line.playerId = static_cast<std::int32_t>(file.at(12 * k) | (file.at(12 * k + 1) << 8) |
                                                  (file.at(12 * k + 2) << 16) |
                                                  (static_cast<std::uint32_t>(file.at(12 * k + 3)) << 24));
        for (int r = 0; r < kRatings; ++r) line.pct[r] = file.at(12 * k + 4 + r);
        lines.push_back(line);
    }
    return lines;
}

// Slots are searched from the highest down, so a player who holds two slots is found in the later
// one. This is the slot the run trains, as the duplicate-slot test shows. It returns nullptr when
// the id is on no slot of that team.
const PlayerRecord* findIn(const League& league, int team, std::int32_t id) {
    for (int s = kSlots; s >= 1; --s)
        if (league.player(team, s).playerId == id) return &league.player(team, s);
    return nullptr;
}

// ---------------------------------------------------------------------------
// The sample league.

class SampleLeagueRun : public ::testing::Test {
protected:
    // The sample league and its camp files go into one temporary folder, which is both the
    // league's folder and the data folder. Backups go to the separate program folder given to the
    // Session.
    void SetUp() override {
        ASSERT_TRUE(writeSampleLeague(folder.path(), leaguePath).ok);
        session.setDataFolder(folder.path());
        RecordingReport load;
        ASSERT_EQ(session.openLeague(leaguePath, load), OpenOutcome::Loaded);
        // The expected ratings are computed from the records as loaded, which include potentials,
        // so the test needs them unmasked.
        ASSERT_FALSE(session.league->potentialsMasked);
        // Both team files are read before any run, because the default run deletes them; `files`
        // is keyed by team number 1 and 2.
        for (int t = 1; t <= 2; ++t)
            files[t] = entriesOf(fileBytes(folder.file("Metro.C0" + std::to_string(t))));
    }

    // Expected actual ratings of every listed player after applying both files
    // once to `from`, keyed by ratings position.
    std::map<std::int64_t, Ratings> expectedAfterCamp(const League& from) const {
        // The key is the byte offset of the player's actual ratings in the player file, which is
        // what expectFileHolds checks.
        std::map<std::int64_t, Ratings> expected;
        for (const auto& [team, lines] : files)
            for (const ItcLine& line : lines) {
                // An id of 0 marks an empty entry; it trains nobody and must not be looked up.
                if (line.playerId == 0) continue;
                const PlayerRecord* player = findIn(from, team, line.playerId);
                EXPECT_NE(player, nullptr) << "sample file lists player " << line.playerId;
                // ruleRatings applies the camp rule once to the ratings in `from`. When computed
                // from a league that has already been through one run, this gives the result of a
                // second run.
                if (player) expected[player->ratingsPos()] = ruleRatings(*player, line.pct);
            }
        return expected;
    }

    // The player file holds `expected` at the listed players' positions and
    // `reference` everywhere else.
    void expectFileHolds(const Bytes& reference, const std::map<std::int64_t, Ratings>& expected) const {
        const Bytes now = fileBytes(session.league->playerFilePath);
        ASSERT_EQ(now.size(), reference.size());
        // Every byte of a listed player's ratings is marked. For example, pos 1000 marks bytes
        // 1000 through 1000 + kRatings - 1, and only unmarked bytes are compared with `reference`
        // afterwards.
        std::vector<bool> listed(now.size(), false);
        for (const auto& [pos, ratings] : expected)
            for (int i = 0; i < kRatings; ++i) {
                const std::size_t at = static_cast<std::size_t>(pos) + i;
                listed[at] = true;
                // The byte is checked both ways: it must decode to the expected rating and must
                // equal the byte that encodeRating chooses. A different byte that happens to
                // decode to the same value would fail.
                EXPECT_EQ(session.league->decodeTable[now[at]], ratings[i]) << "byte " << at;
                EXPECT_EQ(now[at], encodeRating(session.league->decodeTable, ratings[i])) << "byte " << at;
            }
        // One count over the whole file, instead of an assertion per byte, keeps the failure
        // output short.
        std::size_t changedOutside = 0;
        for (std::size_t i = 0; i < now.size(); ++i)
            if (!listed[i] && now[i] != reference[i]) ++changedOutside;
        EXPECT_EQ(changedOutside, 0u) << "bytes changed that belong to no listed player's actual ratings";
    }

    // `folder` holds the league and its camp files; `program` receives the backups such as
    // Metro.tbf2; `files` is filled by SetUp.
    test::TempDir folder;
    test::TempDir program;
    Session session{program.path()};
    std::string leaguePath;
    std::map<int, std::vector<ItcLine>> files;
};

TEST_F(SampleLeagueRun, ChangesExactlyTheListedPlayersActualRatings) {
    const Bytes original = fileBytes(session.league->playerFilePath);
    // A copy is taken because the run changes session.league in place, and the expectations must
    // come from the ratings as they were before it.
    const auto before = std::make_unique<League>(*session.league);
    const auto expected = expectedAfterCamp(*before);
    // Makes sure the sample lists enough players for the comparison to mean something.
    ASSERT_GT(expected.size(), 80u);

    RecordingReport report;
    ASSERT_EQ(runItc(session, report), RunResult::Finished);

    const League& L = *session.league;
    // One success line is written per team file, in order team 1 then team 2, between the starting
    // and the closing line.
    EXPECT_EQ(report.lines, (std::vector<std::string>{
                                kStarting, "Successful camp run for " + L.teamTable[1].teamName,
                                "Successful camp run for " + L.teamTable[2].teamName, kFinishedLine}));
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].title, "Finished");
    EXPECT_EQ(report.messages[0].text, kHasBeenRun + L.leagueName);
    EXPECT_EQ(report.statuses, (std::vector<std::string>{"Running Individual Training Camp",
                                                         "Current League: " + L.leagueName}));

    // The backup lives in the program folder and holds the player file as it was just before the
    // run.
    const Bytes backup = fileBytes(program.file("Metro.tbf2"));
    EXPECT_EQ(backup, original);
    expectFileHolds(backup, expected);
    // Makes sure the camp changed something, so the comparison above cannot pass on an untouched
    // file.
    EXPECT_NE(fileBytes(L.playerFilePath), original);

    // Memory agrees with the file; nobody else changed, potentials never do.
    for (int t = 1; t <= L.teamCount; ++t)
        for (int s = 1; s <= kSlots; ++s) {
            const PlayerRecord& now = L.player(t, s);
            const PlayerRecord& then = before->player(t, s);
            ASSERT_EQ(now.playerId, then.playerId);
            EXPECT_EQ(now.potential, then.potential);
            // Only occupied slots are looked up by ratings position; any other slot, and any
            // player not listed, must keep the ratings it had.
            const auto it = now.occupied() ? expected.find(now.ratingsPos()) : expected.end();
            EXPECT_EQ(now.actual, it == expected.end() ? then.actual : it->second)
                << "team " << t << " slot " << s;
        }
    // Applied files are deleted by default; the other camp files stay.
    EXPECT_FALSE(fileExists(folder.file("Metro.C01")));
    EXPECT_FALSE(fileExists(folder.file("Metro.C02")));
    EXPECT_TRUE(fileExists(folder.file("Metro.P03")));
}

TEST_F(SampleLeagueRun, SecondRunWithFilesKeptAppliesTheCampAgainAndReloadShowsIt) {
    // With deleteFiles off, both team files survive the first run, so the second run reads the
    // same entries again.
    session.options.deleteFiles = false;
    const auto before = std::make_unique<League>(*session.league);
    RecordingReport first;
    ASSERT_EQ(runItc(session, first), RunResult::Finished);
    ASSERT_TRUE(fileExists(folder.file("Metro.C01")));
    const Bytes afterFirst = fileBytes(session.league->playerFilePath);
    const auto once = std::make_unique<League>(*session.league);

    RecordingReport second;
    ASSERT_EQ(runItc(session, second), RunResult::Finished);
    EXPECT_EQ(second.lines, first.lines);
    // Each run makes a fresh backup, so after the second run Metro.tbf2 holds the player file as
    // the first run left it.
    EXPECT_EQ(fileBytes(program.file("Metro.tbf2")), afterFirst);
    // The second run's expectations start from the league after one run, so each entry is applied
    // on top of its own earlier result.
    const auto twice = expectedAfterCamp(*once);
    expectFileHolds(afterFirst, twice);
    // At least one rating moved again (the camp is not idempotent).
    bool movedAgain = false;
    // Compares the one-run and two-run results position by position; a single difference is
    // enough.
    for (const auto& [pos, ratings] : expectedAfterCamp(*before)) movedAgain |= twice.at(pos) != ratings;
    EXPECT_TRUE(movedAgain);

    RecordingReport quiet;
    // Reloading from disk shows that the player file, and not just memory, holds the trained
    // ratings.
    const LoadResult reloaded = loadLeague(leaguePath, quiet);
    ASSERT_TRUE(reloaded.league) << reloaded.error;
    for (int t = 1; t <= session.league->teamCount; ++t)
        for (int s = 1; s <= kSlots; ++s) {
            EXPECT_EQ(reloaded.league->player(t, s).playerId, session.league->player(t, s).playerId);
            EXPECT_EQ(reloaded.league->player(t, s).actual, session.league->player(t, s).actual)
                << "team " << t << " slot " << s;
        }
    // Each expected position must belong to an occupied slot on team 1 or 2 of the reloaded
    // league, and that slot must show the twice-trained ratings.
    for (const auto& [pos, ratings] : twice) {
        bool seen = false;
        for (int t = 1; t <= 2; ++t)
            for (int s = 1; s <= kSlots; ++s)
                if (reloaded.league->player(t, s).occupied() &&
                    reloaded.league->player(t, s).ratingsPos() == pos) {
                    EXPECT_EQ(reloaded.league->player(t, s).actual, ratings);
                    seen = true;
                }
        EXPECT_TRUE(seen);
    }
}

// ---------------------------------------------------------------------------
// Small leagues: "Camp.lge", 8 teams named "Team Number N".

const Pct8 kEven = {25, 25, 25, 25, 25, 25, 25, 25};
// An all-0% entry applies the 0% branch of the rule to every rating, taking 12 off each down to a
// floor of 1.
const Pct8 kZero = {0, 0, 0, 0, 0, 0, 0, 0};
const Pct8 kMixed = {20, 10, 10, 20, 10, 10, 10, 10};

// Team 1: players 100 (QB), 101 (HB), 102 (WR); team 2: 110, 111; team 7: 170.
LeagueSpec smallCampLeague() {
    // The first list is potentials and the second is actuals. Bravo's actuals (13, 14, 12, 1) sit
    // near the floor of the 0% rule, and Alpha's differ per rating so each percentage shows in its
    // own rating.
    LeagueSpec blueprint = test::smallLeague();
    test::addRostered(blueprint, 1, 1,
                      campstest::variedPlayer(100, 0, {90, 80, 70, 60, 75, 85, 95, 65},
                                              {40, 45, 50, 30, 35, 60, 70, 20}, "Alpha"));
    test::addRostered(blueprint, 1, 2,
                      campstest::variedPlayer(101, 2, {70, 70, 70, 70, 70, 70, 70, 70},
                                              {50, 13, 14, 12, 1, 25, 99, 60}, "Bravo"));
    test::addRostered(blueprint, 1, 3, test::makePlayer(102, 4, 80, 40, "Charlie"));
    test::addRostered(blueprint, 2, 1, test::makePlayer(110, 0, 90, 30, "Delta"));
    test::addRostered(blueprint, 2, 2, test::makePlayer(111, 10, 60, 45, "Echo"));
    test::addRostered(blueprint, 7, 1, test::makePlayer(170, 8, 70, 50, "Foxtrot"));
    return blueprint;
}

// The team name is padded with spaces to 17 characters. For example, "Team Number 1" has 13
// characters and gets 4 spaces after it.
std::string teamLine(const char* head, int team) {
    std::string name = "Team Number " + std::to_string(team);
    return head + name + std::string(17 - name.size(), ' ');
}

class SmallRun : public ::testing::Test {
protected:
    CampLeague camp{smallCampLeague()};
    RecordingReport report;

    RunResult run() { return runItc(camp.session, report); }
    // The test expects the player to exist; camp.find is dereferenced without a check.
    PlayerRecord& player(int team, std::int32_t id) { return *camp.find(team, id); }
    // Gives an empty text when the run wrote no message, so a comparison fails instead of reading
    // past the end.
    std::string finishedText() const { return report.messages.empty() ? "" : report.messages.back().text; }
    std::string leagueName() { return camp.league().leagueName; }
};

// A legacy-layout file is converted into the current layout in place, then applied. Its empty
// entry with kEven trains nobody, so Bravo keeps his ratings.
TEST_F(SmallRun, LegacyFileIsConvertedThenApplied) {
    PlayerRecord& alpha = player(1, 100);
    const Ratings expected = ruleRatings(alpha, kMixed);
    const Ratings bravo = player(1, 101).actual;
    camp.writeCamp("Camp.C01", campstest::legacyItcBytes({{0, kEven}, {100, kMixed}}, 0, 100));
    camp.session.options.deleteFiles = false;
    ASSERT_EQ(run(), RunResult::Finished);

    EXPECT_EQ(alpha.actual, expected);
    EXPECT_EQ(camp.stored(alpha), expected);
    EXPECT_EQ(player(1, 101).actual, bravo);
    const Bytes converted = fileBytes(camp.dataFile("Camp.C01"));
    // The converted file matches a current-layout file with the same entries and the limits 0..100
    // given to the legacy writer.
    EXPECT_EQ(converted, itcBytes({{0, kEven}, {100, kMixed}}, 0, 100));
    // The conversion's temporary file must be gone from both folders once the run is done.
    EXPECT_FALSE(fileExists(camp.programFolder() + "itctemp.dat"));
    EXPECT_FALSE(fileExists(camp.dataFolder() + "itctemp.dat"));
    EXPECT_EQ(linesStarting(report, "Successful camp run for "),
              std::vector<std::string>{teamLine("Successful camp run for ", 1)});
}

// When the conversion cannot be made (here the camp file is a link, which a
// conversion never replaces), the 1268-byte file stays as it was and is read
// the way the conversion would have read it: older layout, or a current file
// followed by stale bytes.
struct UnconvertedCase {
    const char* name;
    Bytes file;
};

class UnconvertedFile : public ::testing::TestWithParam<UnconvertedCase> {};

// The bytes are written under another name, and Camp.C01 is made a symbolic link to them. The test
// is skipped where links cannot be made.
TEST_P(UnconvertedFile, IsStillReadInTheLayoutItHolds) {
    CampLeague camp(smallCampLeague());
    // Files are kept, so the link's target can still be compared after the run.
    camp.session.options.deleteFiles = false;
    camp.writeCamp("Camp.C01.linked", GetParam().file);
    std::error_code ec;
    std::filesystem::create_symlink(std::filesystem::u8path(camp.dataFile("Camp.C01.linked")),
                                    std::filesystem::u8path(camp.dataFile("Camp.C01")), ec);
    if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
    const Ratings expected = ruleRatings(*camp.find(1, 100), kMixed);
    const Ratings bravo = camp.find(1, 101)->actual;
    RecordingReport report;
    ASSERT_EQ(runItc(camp.session, report), RunResult::Finished);

    // Exactly one "could not convert" line, yet the file is still applied, as the lines below
    // check.
    ASSERT_EQ(linesStarting(report, "Could not convert Camp.C01: ").size(), 1u)
        << ::testing::PrintToString(report.lines);
    // fileBytes follows the link, so this compares the target's bytes with what was written.
    EXPECT_EQ(fileBytes(camp.dataFile("Camp.C01")), GetParam().file) << "the camp file stays as it was";
    EXPECT_EQ(linesStarting(report, "Successful camp run for "),
              std::vector<std::string>{teamLine("Successful camp run for ", 1)});
    EXPECT_EQ(camp.find(1, 100)->actual, expected);
    EXPECT_EQ(camp.stored(*camp.find(1, 100)), expected);
    EXPECT_EQ(camp.find(1, 101)->actual, bravo);
}

// A current 764-byte file padded to 1268 bytes, the legacy length, with 0x41 bytes. Only its
// leading current-layout entries may be read, so entry 100 is trained with kMixed.
Bytes currentWithStaleBytes() {
    Bytes file = itcBytes({{100, kMixed}, {0, kEven}});
    file.resize(1268, 0x41);
    return file;
}

INSTANTIATE_TEST_SUITE_P(Layouts, UnconvertedFile,
                         ::testing::Values(UnconvertedCase{"Older",
                                                           campstest::legacyItcBytes({{100, kMixed}})},
                                           UnconvertedCase{"CurrentWithStaleBytes", currentWithStaleBytes()}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CheckCase {
    const char* name;
    int minPct;
    int maxPct;
    bool verify;
    std::vector<ItcLine> lines;
    // Counts one line per offending value, not one per entry. For example, in
    // "EveryOffendingValueCounts" with limits 10..15, the values 0, 20, 25, 5, 100 and 30 fail
    // while 10 and 15 pass, giving 6.
    std::size_t invalidLines;  // 0: applied
};

class PercentageCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(PercentageCheck, RejectsOffendingValuesOfListedPlayersOnly) {
    const CheckCase& c = GetParam();
    CampLeague camp(smallCampLeague());
    camp.session.minCampPct = c.minPct;
    camp.session.maxCampPct = c.maxPct;
    camp.session.options.verify = c.verify;
    camp.writeCamp("Camp.C01", itcBytes(c.lines));
    const Bytes before = camp.playerFile();
    // Expectations are computed before the run, from the same records the run will train; entries
    // with id 0 are left out.
    std::map<std::int32_t, Ratings> expected;
    for (const ItcLine& line : c.lines)
        if (line.playerId != 0) expected[line.playerId] = ruleRatings(*camp.find(1, line.playerId), line.pct);
    RecordingReport report;
    ASSERT_EQ(runItc(camp.session, report), RunResult::Finished);

    const std::vector<std::string> invalid(c.invalidLines, teamLine("Invalid min/max numbers for ", 1));
    EXPECT_EQ(linesStarting(report, "Invalid min/max numbers for "), invalid);
    ASSERT_EQ(report.messages.size(), 1u);
    if (c.invalidLines > 0) {
        // A rejected file trains nobody: the whole player file is byte for byte as before.
        EXPECT_EQ(camp.playerFile(), before) << "no player of a rejected file changes";
        EXPECT_TRUE(linesStarting(report, "Successful camp run for ").empty());
        EXPECT_EQ(report.lines.back(), kNotRunLine);
        EXPECT_EQ(report.messages[0].text, kWasNotRun + camp.league().leagueName);
    } else {
        for (const auto& [id, ratings] : expected) {
            EXPECT_EQ(camp.find(1, id)->actual, ratings) << "player " << id;
            EXPECT_EQ(camp.stored(*camp.find(1, id)), ratings) << "player " << id;
        }
        EXPECT_EQ(report.lines.back(), kFinishedLine);
        EXPECT_EQ(report.messages[0].text, kHasBeenRun + camp.league().leagueName);
    }
    // With deleteFiles on by default, a rejected file is removed just as an applied one is.
    EXPECT_FALSE(camp.inDataFolder("Camp.C01")) << "rejected or applied, the file is taken up";
}

// In "TwoFivesUnderMinimumTen" the entry of id 0 is all 5s but is not checked. Players 100 and 101
// each have one 5, giving two invalid lines.
INSTANTIATE_TEST_SUITE_P(
    Limits, PercentageCheck,
    ::testing::Values(
        CheckCase{"TwoFivesUnderMinimumTen",
                  10,
                  100,
                  true,
                  {{100, {10, 5, 10, 10, 10, 10, 10, 35}},
                   {0, {5, 5, 5, 5, 5, 5, 5, 5}},
                   {101, {5, 15, 10, 10, 10, 20, 20, 10}}},
                  2},
        CheckCase{"FiftyFiveOverMaximumFifty", 0, 50, true, {{100, {55, 5, 5, 5, 10, 10, 5, 5}}}, 1},
        CheckCase{"BoundsThemselvesPass", 10, 50, true, {{100, {10, 50, 10, 10, 10, 10, 10, 50}}}, 0},
        CheckCase{"EntryWithoutPlayerIsNotChecked",
                  10,
                  50,
                  true,
                  {{0, {0, 99, 0, 0, 0, 0, 0, 0}}, {101, kEven}},
                  0},
        CheckCase{"CheckOffAppliesValuesUnderTheMinimum",
                  10,
                  100,
                  false,
                  {{100, {5, 5, 0, 10, 10, 10, 10, 10}}},
                  0},
        CheckCase{"CheckOffAppliesValuesOverTheMaximum",
                  0,
                  50,
                  false,
                  {{100, {200, 150, 101, 100, 60, 0, 0, 0}}},
                  0},
        CheckCase{"EveryOffendingValueCounts", 10, 15, true, {{100, {0, 20, 25, 5, 10, 15, 100, 30}}}, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// C01's 25s pass the minimum of 10 and are applied first. C02's 5 is below it, so team 2 is
// untouched, yet the closing line and message still say the camp was not run.
TEST_F(SmallRun, LastFileRejectedSaysNotRunAlthoughEarlierFilesWereApplied) {
    camp.session.minCampPct = 10;
    const Ratings alphaExpected = ruleRatings(player(1, 100), kEven);
    const Ratings deltaBefore = player(2, 110).actual;
    camp.writeCamp("Camp.C01", itcBytes({{100, kEven}}));
    camp.writeCamp("Camp.C02", itcBytes({{110, {5, 15, 20, 20, 10, 10, 10, 10}}}));
    ASSERT_EQ(run(), RunResult::Finished);

    EXPECT_EQ(player(1, 100).actual, alphaExpected);
    EXPECT_EQ(camp.stored(player(1, 100)), alphaExpected);
    EXPECT_EQ(player(2, 110).actual, deltaBefore);
    EXPECT_EQ(camp.stored(player(2, 110)), deltaBefore);
    EXPECT_EQ(report.lines,
              (std::vector<std::string>{kStarting, teamLine("Successful camp run for ", 1),
                                        teamLine("Invalid min/max numbers for ", 2), kNotRunLine}));
    EXPECT_EQ(finishedText(), kWasNotRun + leagueName());
}

// The opposite order: team 1's file is rejected, team 2's passes, and the closing words follow the
// file checked last.
TEST_F(SmallRun, OnlyTheLastCheckedFileDecidesTheClosingWords) {
    camp.session.minCampPct = 10;
    camp.writeCamp("Camp.C01", itcBytes({{100, {5, 15, 20, 20, 10, 10, 10, 10}}}));
    camp.writeCamp("Camp.C02", itcBytes({{110, kEven}}));
    ASSERT_EQ(run(), RunResult::Finished);
    EXPECT_EQ(report.lines.back(), kFinishedLine);
    EXPECT_EQ(finishedText(), kHasBeenRun + leagueName());
}

TEST_F(SmallRun, ZeroPercentLosesTwelveDownToOneAndEachPercentageTrainsItsRating) {
    // The check is turned off so that 0%, 1% and 5% all reach the rule.
    camp.session.options.verify = false;
    const Pct8 partly = {10, 0, 100, 5, 0, 50, 0, 1};
    // Bravo: potentials 70, actuals SP 50, AC 13, AG 14, ST 12, HA 1, EN 25, IN 99, DI 60.
    camp.writeCamp("Camp.C01", itcBytes({{101, kZero}}));
    camp.writeCamp("Camp.C02", itcBytes({{110, partly}}));
    ASSERT_EQ(run(), RunResult::Finished);

    // Bravo, all at 0%: each rating loses 12, down to a floor of 1. For example, 50 goes to 38, 13
    // to 1, 14 to 2, 12 to 1, 1 stays 1, 25 goes to 13, 99 to 87 and 60 to 48.
    const Pct8 bravoSpDi = {38, 1, 2, 1, 1, 13, 87, 48};
    // fileIndexOf maps the display order of kRatingNames to the ratings' order in the record.
    for (int r = 0; r < kRatings; ++r)
        EXPECT_EQ(player(1, 101).actual[campstest::fileIndexOf(r)], bravoSpDi[r]) << kRatingNames[r];
    EXPECT_EQ(camp.stored(player(1, 101)), player(1, 101).actual);
    // Delta: 90 over 30; p 10 gives 36, 100 gives 90, 5 gives 33, 50 gives 60, 1 gives 31 (30.6).
    const Pct8 deltaSpDi = {36, 18, 90, 33, 18, 60, 18, 31};
    for (int r = 0; r < kRatings; ++r)
        EXPECT_EQ(player(2, 110).actual[campstest::fileIndexOf(r)], deltaSpDi[r]) << kRatingNames[r];
}

TEST(ItcRunAbovePotential, NonZeroPercentagesBringActualDownToPotential) {
    LeagueSpec blueprint = test::smallLeague();
    test::addRostered(
        blueprint, 3, 1,
        campstest::variedPlayer(130, 5, {60, 60, 60, 60, 60, 60, 60, 60}, {70, 61, 99, 60, 80, 75, 65, 90}));
    CampLeague camp(blueprint);
    // ST is already at its potential of 60, so 10% leaves it at 60. AC's 100% brings 61 down to 60
    // just as 5% brings 70 down.
    camp.writeCamp("Camp.C03", itcBytes({{130, {5, 100, 40, 10, 0, 0, 15, 15}}}));
    RecordingReport report;
    ASSERT_EQ(runItc(camp.session, report), RunResult::Finished);
    // Non-zero: down to 60 whatever the percentage; 0%: HA 80 and EN 75 lose 12.
    const Pct8 expected = {60, 60, 60, 60, 68, 63, 60, 60};
    for (int r = 0; r < kRatings; ++r)
        EXPECT_EQ(camp.find(3, 130)->actual[campstest::fileIndexOf(r)], expected[r]) << kRatingNames[r];
    EXPECT_EQ(camp.stored(*camp.find(3, 130)), camp.find(3, 130)->actual);
}

TEST_F(SmallRun, PlayerWithoutEntryKeepsRatingsAndEntryForAnotherTeamsPlayerIsSkipped) {
    const Ratings bravo = player(1, 101).actual;
    const Ratings charlie = player(1, 102).actual;
    const Ratings delta = player(2, 110).actual;
    const Ratings alphaExpected = ruleRatings(player(1, 100), kEven);
    const Bytes before = camp.playerFile();
    // 110 plays for team 2, 999 for nobody: both skipped without a word.
    camp.writeCamp("Camp.C01", itcBytes({{110, kEven}, {999, kEven}, {100, kEven}}));
    ASSERT_EQ(run(), RunResult::Finished);

    EXPECT_EQ(player(1, 100).actual, alphaExpected);
    EXPECT_EQ(player(1, 101).actual, bravo);
    EXPECT_EQ(player(1, 102).actual, charlie);
    EXPECT_EQ(player(2, 110).actual, delta);
    EXPECT_EQ(camp.stored(player(2, 110)), delta);
    const Bytes after = camp.playerFile();
    // Every byte outside player 100's ratings must be unchanged. This covers players 110 and 999's
    // neighbours and the rest of the file.
    const auto pos = static_cast<std::size_t>(player(1, 100).ratingsPos());
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i < pos || i >= pos + kRatings) {
            ASSERT_EQ(after[i], before[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(report.lines,
              (std::vector<std::string>{kStarting, teamLine("Successful camp run for ", 1), kFinishedLine}));
}

// A roster that lists one player twice: the entry trains the later slot only.
TEST(ItcRunDuplicateSlots, EntryTrainsTheHighestSlotHoldingThePlayer) {
    LeagueSpec blueprint = test::smallLeague();
    // The same spec in slots 1 and 2 gives two records with the same id and the same starting
    // ratings.
    const PlayerSpec twice = test::makePlayer(100, 0, 90, 30, "Twice");
    test::addRostered(blueprint, 1, 1, twice);
    test::addRostered(blueprint, 1, 2, twice);
    CampLeague camp(blueprint);
    ASSERT_EQ(camp.league().player(1, 1).playerId, 100);
    ASSERT_EQ(camp.league().player(1, 2).playerId, 100);
    const Ratings before = camp.league().player(1, 1).actual;
    // Computed from slot 2, the slot findIn and the run both pick, since the search goes from the
    // highest slot down.
    const Ratings expected = ruleRatings(camp.league().player(1, 2), kEven);
    camp.writeCamp("Camp.C01", itcBytes({{100, kEven}}));
    RecordingReport report;
    ASSERT_EQ(runItc(camp.session, report), RunResult::Finished);
    EXPECT_EQ(camp.league().player(1, 2).actual, expected);
    EXPECT_EQ(camp.league().player(1, 1).actual, before);
    EXPECT_EQ(camp.stored(camp.league().player(1, 2)), expected);
}

TEST_F(SmallRun, TwoFilesForOneTeamAreBothAppliedInNameOrder) {
    // C07 takes 12 off (50 -> 38), then C7x trains half the gap (38 -> 54).
    // The other order would give 48.
    camp.writeCamp("Camp.C7x", itcBytes({{170, {50, 50, 50, 50, 50, 50, 50, 50}}}));
    // C7x is written before C07, so the order the run applies them in must come from the names and
    // not from when the files were made. Both names give team 7.
    camp.writeCamp("Camp.C07", itcBytes({{170, kZero}}));
    ASSERT_EQ(run(), RunResult::Finished);
    Ratings expected;
    expected.fill(54);
    EXPECT_EQ(player(7, 170).actual, expected);
    EXPECT_EQ(camp.stored(player(7, 170)), expected);
    EXPECT_EQ(linesStarting(report, "Successful camp run for "),
              std::vector<std::string>(2, teamLine("Successful camp run for ", 7)));
    EXPECT_FALSE(camp.inDataFolder("Camp.C07"));
    EXPECT_FALSE(camp.inDataFolder("Camp.C7x"));
}

TEST_F(SmallRun, NamesMatchIgnoringCase) {
    const Ratings expected = ruleRatings(player(2, 110), kEven);
    // Lower-case name and extension still match team 2, and the file is taken up like any other.
    camp.writeCamp("camp.c02", itcBytes({{110, kEven}}));
    ASSERT_EQ(run(), RunResult::Finished);
    EXPECT_EQ(player(2, 110).actual, expected);
    EXPECT_EQ(camp.stored(player(2, 110)), expected);
    EXPECT_FALSE(camp.inDataFolder("camp.c02"));
}

// (A folder of a matching name is no file the run can read: see the unreadable camp files' tests.)
TEST_F(SmallRun, OtherNamesDoNotMatch) {
    const Bytes before = camp.playerFile();
    // None of these match. C1 and C001 do not have two characters after the C, P01 has the wrong
    // letter, Other is another league's name, .bak adds a suffix, and CampC01 has no dot.
    for (const char* name : {"Camp.C1", "Camp.C001", "Camp.P01", "Other.C01", "Camp.C01.bak", "CampC01"})
        camp.writeCamp(name, itcBytes({{100, kEven}}));
    ASSERT_EQ(run(), RunResult::Finished);
    EXPECT_EQ(camp.playerFile(), before);
    EXPECT_EQ(report.lines, (std::vector<std::string>{kStarting, kFinishedLine}));
    EXPECT_EQ(finishedText(), kFoundNone + leagueName());
    // Files that do not match are left in place even with deleteFiles on.
    EXPECT_TRUE(camp.inDataFolder("Camp.C1"));
    EXPECT_TRUE(camp.inDataFolder("Other.C01"));
}

struct SkipCase {
    const char* name;
    const char* file;
    // Entries are zero-padded or cut to this size. For example, 763 cuts the last byte, 800 pads,
    // 0 leaves an empty file, and 1269 is one past the legacy length.
    std::size_t size;                // bytes of a valid entry list, cut or padded
    // Only a team number above the league's 8 teams is reported. A bad length, a number of 0, or a
    // name whose number does not start with a digit is skipped silently.
    std::vector<std::string> lines;  // between the starting and the closing line
};

class SkippedFile : public ::testing::TestWithParam<std::tuple<SkipCase, bool>> {};

TEST_P(SkippedFile, TrainsNobodyAndGoesOnlyWhenFilesAreDeleted) {
    const auto& [c, deleteFiles] = GetParam();
    CampLeague camp(smallCampLeague());
    camp.session.options.deleteFiles = deleteFiles;
    Bytes bytes = itcBytes({{100, kEven}, {110, kEven}, {170, kEven}});
    // resize pads with zeros or cuts the three valid entries to the case's size.
    bytes.resize(c.size, 0);
    camp.writeCamp(c.file, bytes);
    const Bytes before = camp.playerFile();
    RecordingReport report;
    ASSERT_EQ(runItc(camp.session, report), RunResult::Finished);

    std::vector<std::string> expected{kStarting};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    expected.push_back(kFinishedLine);
    EXPECT_EQ(report.lines, expected);
    EXPECT_EQ(camp.playerFile(), before);
    ASSERT_EQ(report.messages.size(), 1u);
    // A skipped file counts as no file found, so the closing message is the "found none" text.
    EXPECT_EQ(report.messages[0].text, kFoundNone + camp.league().leagueName)
        << "a skipped file raises no count";
    // A skipped file is still deleted when files are deleted, and otherwise stays.
    EXPECT_EQ(camp.inDataFolder(c.file), !deleteFiles);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SkippedFile,
    ::testing::Combine(
        ::testing::Values(
            SkipCase{"TooShort", "Camp.C01", 763, {}}, SkipCase{"TooLong", "Camp.C01", 800, {}},
            SkipCase{"Empty", "Camp.C02", 0, {}}, SkipCase{"LegacyLengthPlusOne", "Camp.C01", 1269, {}},
            SkipCase{"NumberZero", "Camp.C00", 764, {}}, SkipCase{"NoNumber", "Camp.Cxy", 764, {}},
            SkipCase{"DigitAfterLetter", "Camp.Cx7", 764, {}},
            SkipCase{"NumberAboveTeamCount", "Camp.C09", 764, {"Skipped Camp.C09: no team 9 in this league"}},
            SkipCase{"NumberAboveThirty", "Camp.C99", 764, {"Skipped Camp.C99: no team 99 in this league"}}),
        ::testing::Bool()),
    [](const auto& info) {
        // Each name gets a Deleted or Kept suffix, so the two runs of a case have distinct names.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Deleted" : "Kept");
    });

TEST_F(SmallRun, DeletingTakesUpRejectedAndAppliedFilesAlike) {
    // C01 passes, C02's 55 exceeds the maximum of 50, and C03 has no valid length. All three must
    // still be removed.
    camp.session.maxCampPct = 50;
    camp.writeCamp("Camp.C01", itcBytes({{100, kEven}}));
    camp.writeCamp("Camp.C02", itcBytes({{110, {55, 5, 5, 5, 10, 10, 5, 5}}}));
    camp.writeCamp("Camp.C03", Bytes(100, 0));
    ASSERT_EQ(run(), RunResult::Finished);
    for (const char* name : {"Camp.C01", "Camp.C02", "Camp.C03"})
        EXPECT_FALSE(camp.inDataFolder(name)) << name;
}

// With no camp file and computer training off, the run writes only its starting and closing lines
// and the "found none" message.
TEST_F(SmallRun, NoFileAndNoComputerTrainingFindsNothing) {
    const Bytes before = camp.playerFile();
    ASSERT_EQ(run(), RunResult::Finished);
    EXPECT_EQ(report.lines, (std::vector<std::string>{kStarting, kFinishedLine}));
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].title, "Finished");
    EXPECT_EQ(report.messages[0].text, kFoundNone + leagueName());
    EXPECT_EQ(camp.playerFile(), before);
}

// Right after start the options check percentages, leave computer training off
// and delete the files taken up; an option chosen twice is as it was.
TEST(CommissionerOptions, DefaultsAndAnOptionChosenTwice) {
    const CampOptions defaults;
    EXPECT_TRUE(defaults.verify);
    EXPECT_FALSE(defaults.computer);
    EXPECT_TRUE(defaults.deleteFiles);
    EXPECT_FALSE(defaults.faZero);

    // C01's 150 is rejected while its seven 0s are not. So, under the default limits and with the
    // check on, team 1 gets one invalid line and team 2 is applied.
    auto runWith = [](void (*choose)(CampOptions&)) {
        CampLeague camp(smallCampLeague());
        choose(camp.session.options);
        camp.writeCamp("Camp.C01", itcBytes({{100, {150, 0, 0, 0, 0, 0, 0, 0}}}));
        camp.writeCamp("Camp.C02", itcBytes({{110, kEven}}));
        RecordingReport report;
        runItc(camp.session, report);
        // The lines, whether C02 survived, and the player file together show which of the three
        // options was in effect.
        return std::make_tuple(report.lines, camp.inDataFolder("Camp.C02"), camp.playerFile());
    };
    const auto atStart = runWith([](CampOptions&) {});
    const auto [lines, kept, file] = atStart;
    EXPECT_EQ(lines, (std::vector<std::string>{kStarting, teamLine("Invalid min/max numbers for ", 1),
                                               teamLine("Successful camp run for ", 2), kFinishedLine}))
        << "checked, and no computer training";
    EXPECT_FALSE(kept);
    // Flipping each option twice must give exactly the same lines, files and player bytes as the
    // defaults.
    const auto flippedTwice = runWith([](CampOptions& o) {
        for (int i = 0; i < 2; ++i) {
            o.verify = !o.verify;
            o.computer = !o.computer;
            o.deleteFiles = !o.deleteFiles;
        }
    });
    EXPECT_EQ(flippedTwice, atStart);
}

}  // namespace
}  // namespace tarvik
