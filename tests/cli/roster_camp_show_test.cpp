// tarvik-cli roster and camp-show.
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>

#include "campfiles/itc_camp_file.h"
#include "campfiles/position_camp_file.h"
#include "camps/camp_file_verdict.h"
#include "camps/camp_fixture.h"
#include "cli/cli.h"
#include "league/file_io.h"
#include "league/league.h"
#include "support/camp_files.h"
#include "support/fixtures.h"
#include "support/temp_dir.h"

namespace tarvik {
namespace {

using test::TempDir;

// One in-process run's exit status and everything it wrote to each stream, so a test can compare
// whole outputs exactly.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the command in this process with string streams standing in for standard output and error.
// No separate program is started. programFolder is passed straight through to cli::run.
CliRun runCli(const std::vector<std::string>& args, const std::string& programFolder) {
    std::ostringstream out, err;
    const int status = cli::run(args, out, err, programFolder);
    return {status, out.str(), err.str()};
}

// Before each test, writes a small league to the temporary folder with three players on team 1.
// The league's base name is Metro, so the tests open it through the path in league.
class RosterTest : public ::testing::Test {
protected:
    TempDir dir;
    // Declared after dir on purpose: members are built in declaration order, and this initializer
    // needs dir to exist already.
    std::string league = dir.file("Metro.lge");

    void SetUp() override {
        LeagueSpec blueprint = test::smallLeague();
        PlayerSpec wr = test::makePlayer(120, 4, 60, 45, "Young", "Kid");
        // Zero years shows as R in the roster's years column, as the expected WR1 row confirms.
        wr.years = 0;
        test::addRostered(blueprint, 1, 54, wr);  // injured reserve
        PlayerSpec qb = test::makePlayer(101, 0, 90, 0, "Smith", "Joe");
        // The eight values all differ, so the expected row 71 62 53 44 35 26 17 8 proves each
        // rating lands in its own column. They are stored through kFileIndex[r], so the r-th shown
        // rating goes wherever the file keeps it.
        const int shown[kRatings] = {71, 62, 53, 44, 35, 26, 17, 8};  // SP..DI
        for (int r = 0; r < kRatings; ++r) qb.actual[kFileIndex[r]] = static_cast<std::uint8_t>(shown[r]);
        qb.years = 3;
        test::addRostered(blueprint, 1, 1, qb);
        PlayerSpec k = test::makePlayer(130, 13, 60, 55, "Boot", "Al");
        k.years = 11;
        test::addRostered(blueprint, 1, 40, k);
        // Roster numbers are indexed from 0 while addRostered took slots counted from 1. Slots 1,
        // 54 and 40 therefore get numbers 12, 88 and 3, as the expected rows show.
        blueprint.teams[0].rosterNumbers[0] = 12;
        blueprint.teams[0].rosterNumbers[53] = 88;
        blueprint.teams[0].rosterNumbers[39] = 3;
        // An ASSERT in SetUp ends the test before its body runs, so no test reads a league that
        // was never written.
        ASSERT_TRUE(writeLeague(blueprint, dir.file("Metro")).ok);
    }
};

// The rows are not in slot order: the injured-reserve player from slot 54 is printed before the
// kicker from slot 40. The Loaded line pads the league name to a fixed width.
TEST_F(RosterTest, PrintsTheFormsPlayerListAfterTheLoadedLine) {
    const CliRun run = runCli({"roster", league, "--team", "1"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Loaded Test League              \n"
              "   A  QB1  12 Smith, Joe                 3   71 62 53 44 35 26 17  8\n"
              "   IR WR1  88 Young, Kid                 R   45 45 45 45 45 45 45 45\n"
              "   O   K1   3 Boot, Al                  11   55 55 55 55 55 55 55 55\n");
    EXPECT_EQ(run.err, "");
}

// Team 2 has no rostered players, so only the Loaded line is printed and the status is still 0.
TEST_F(RosterTest, ATeamWithoutPlayersPrintsOnlyTheLoadedLine) {
    const CliRun run = runCli({"roster", league, "--team", "2"}, dir.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Loaded Test League              \n");
}

// Leaving out --team exits with 2. A team number the league lacks exits with 1 and says why on
// stderr.
TEST_F(RosterTest, NeedsATeamOfTheLeague) {
    EXPECT_EQ(runCli({"roster", league}, dir.path()).status, 2);
    const CliRun run = runCli({"roster", league, "--team", "9"}, dir.path());  // 8 teams
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err, "");
}

// ---- camp-show ----

class CampShowTest : public ::testing::Test {
protected:
    // The temporary folder both holds the written camp files and serves as the program folder for
    // each run.
    TempDir dir;

    // EXPECT rather than ASSERT: an ASSERT cannot stand in a function that returns a value. A
    // failed write is recorded and the path is still returned.
    std::string write(const std::string& name, const Bytes& bytes) {
        const std::string path = dir.file(name);
        EXPECT_TRUE(replaceFile(path, bytes).ok);
        return path;
    }
    CliRun show(const std::string& path) { return runCli({"camp-show", path}, dir.path()); }
};

// Entry 62 has player id 0, so it is left out of the listing even though its percentages are set.
// A 764-byte file is shown without a layout note.
TEST_F(CampShowTest, ItcFileShowsItsEntriesAndLimits) {
    ItcCampFile file;
    file.entries[0] = {101, {15, 15, 10, 10, 15, 15, 10, 10}};
    file.entries[5] = {70000, {100, 0, 0, 0, 0, 0, 0, 0}};
    file.entries[62] = {0, {5, 5, 5, 5, 5, 5, 5, 5}};  // empty entries are left out
    file.minCampPct = 10;
    file.maxCampPct = 60;
    const CliRun run = show(write("Metro.C05", encodeItcCampFile(file)));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Individual Training Camp data file, 764 bytes\n"
              "    Player  SP  AC  AG  ST  HA  EN  IN  DI\n"
              "       101  15  15  10  10  15  15  10  10\n"
              "     70000 100   0   0   0   0   0   0   0\n"
              "Minimum: 10  Maximum: 60\n");
}

// An older-layout file is shown as the ITC run applies it: converted (in
// memory; the file stays as it is), so a 16-bit percentage keeps its low
// byte, as the run and the check read it, rather than its stored value.
TEST(CampShowOlderLayout, ShowsWhatTheRunAppliesAndLeavesTheFile) {
    campstest::CampLeague camp{test::smallLeague()};
    std::vector<test::ItcLine> beyondTheTestedEntries(61, test::ItcLine{0, {}});
    // Only the low byte survives conversion: 300 (0x12C) becomes 0x2C = 44 and 261 (0x105) becomes
    // 5. That is exactly the expected row 4242 44 10 0 0 0 0 0 5.
    beyondTheTestedEntries[60] = {4242, {300, 10, 0, 0, 0, 0, 0, 261}};  // 0x12C, 0x105
    struct Case {
        const char* what;
        Bytes bytes;
        std::vector<std::string> rows;
        const char* limits;
    } const cases[] = {
        {"percentages that fit a byte",
         test::legacyItcBytes({{101, {44, 0, 0, 0, 0, 0, 0, 56}}}, 5, 95),
         {"       101  44   0   0   0   0   0   0  56"},
         "Minimum: 5  Maximum: 95"},
        {"16-bit percentages past the entries that tell the layout",
         test::legacyItcBytes(beyondTheTestedEntries),
         {"      4242  44  10   0   0   0   0   0   5"},
         "Minimum: 0  Maximum: 100"},
    };
    // Both cases share one CampLeague, and each one overwrites Camp.c01 before showing it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        camp.writeCamp("Camp.c01", c.bytes);
        const CliRun run = runCli({"camp-show", camp.dataFile("Camp.c01")}, camp.programFolder());
        EXPECT_EQ(run.status, 0) << run.err;
        std::string expected =
            "Individual Training Camp data file, 1268 bytes, older layout, shown as the run converts it\n"
            "    Player  SP  AC  AG  ST  HA  EN  IN  DI\n";
        for (const std::string& row : c.rows) expected += row + "\n";
        EXPECT_EQ(run.out, expected + c.limits + "\n");
        // Showing converts only in memory: the bytes on disk must still be the ones written.
        EXPECT_EQ(test::fileBytes(camp.dataFile("Camp.c01")), c.bytes);

        // The run takes these very percentages: the file is ready for it.
        const CampFileVerdict verdict = judgeCampFile(camp.session, CampKind::Itc, "Camp.c01");
        EXPECT_EQ(verdict.verdict, CampVerdict::Ready);
        // Each shown row is read back as integers, the player id followed by eight percentages.
        // These are compared with the verdict's converted entries, skipping id 0, so the listing
        // and the run agree number for number.
        std::vector<std::vector<int>> shown, applied;
        for (const std::string& row : c.rows) {
            std::istringstream numbers(row);
            shown.emplace_back(std::istream_iterator<int>(numbers), std::istream_iterator<int>());
        }
        for (const ItcEntry& entry : verdict.itc.entries) {
            if (entry.playerId == 0) continue;
            applied.push_back({entry.playerId});
            applied.back().insert(applied.back().end(), entry.pct.begin(), entry.pct.end());
        }
        EXPECT_EQ(shown, applied);
    }
}

// 1268 bytes less the 764-byte current layout leaves 504 trailing bytes. They are filled with 0x11
// and never shown.
TEST_F(CampShowTest, CurrentItcFileFollowedByStaleBytesShowsItsFirst764) {
    ItcCampFile file;
    file.entries[0] = {101, {50, 50, 0, 0, 0, 0, 0, 0}};
    Bytes bytes = encodeItcCampFile(file);
    bytes.resize(1268, 0x11);
    const CliRun run = show(write("Metro.C01", bytes));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(
        run.out,
        "Individual Training Camp data file, 1268 bytes: the current layout followed by 504 stale bytes\n"
        "    Player  SP  AC  AG  ST  HA  EN  IN  DI\n"
        "       101  50  50   0   0   0   0   0   0\n"
        "Minimum: 0  Maximum: 100\n");
}

// The output has two header lines, so position row i is got[i + 2]. Row 11 is got[13], and the
// Punter line is got[16], just above the limits line.
TEST_F(CampShowTest, PositionFilesShowTheirFormsRowNames) {
    PositionCampFile file;
    file.rows[0] = {20, 15, 15, 10, 10, 10, 10, 10};
    file.rows[11] = {30, 30, 10, 0, 0, 0, 0, 30};
    file.minCampPct = 0;
    file.maxCampPct = 40;
    const Bytes bytes = encodePositionCampFile(file);

    const CliRun ptc = show(write("Metro.P03", bytes));
    EXPECT_EQ(ptc.status, 0) << ptc.err;
    std::istringstream lines(ptc.out);
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);) got.push_back(line);
    ASSERT_EQ(got.size(), 18u);
    EXPECT_EQ(got[0], "Positional Training Camp data file, 128 bytes");
    EXPECT_EQ(got[1], "Position            SP  AC  AG  ST  HA  EN  IN  DI");
    EXPECT_EQ(got[2], "Quarterback         20  15  15  10  10  10  10  10");
    EXPECT_EQ(got[13], "Corner Back         30  30  10   0   0   0   0  30");
    EXPECT_EQ(got[16], "Punter               0   0   0   0   0   0   0   0");
    EXPECT_EQ(got[17], "Minimum: 0  Maximum: 40");

    // The same 128 bytes under a .fac name are titled as a free-agent file and use that form's
    // spelling, Cornerback.
    const CliRun fa = show(write("Metro.fac", bytes));
    EXPECT_EQ(fa.status, 0) << fa.err;
    EXPECT_EQ(fa.out.substr(0, fa.out.find('\n')), "Free Agent mini-camp data file, 128 bytes");
    EXPECT_NE(fa.out.find("\nCornerback          30  30  10"), std::string::npos) << fa.out;
}

// i * 3 makes every byte distinct. The 74 bytes fill four rows of 16 and a fifth row of 10 at
// offset 0x40.
TEST_F(CampShowTest, TcUpdateFileIsShownInHex) {
    Bytes block(74);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i * 3);
    const CliRun run = show(write("Metro.T12", block));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "TCUpdate data file, 74 bytes\n"
              "0000  00 03 06 09 0c 0f 12 15 18 1b 1e 21 24 27 2a 2d\n"
              "0010  30 33 36 39 3c 3f 42 45 48 4b 4e 51 54 57 5a 5d\n"
              "0020  60 63 66 69 6c 6f 72 75 78 7b 7e 81 84 87 8a 8d\n"
              "0030  90 93 96 99 9c 9f a2 a5 a8 ab ae b1 b4 b7 ba bd\n"
              "0040  c0 c3 c6 c9 cc cf d2 d5 d8 db\n");

    // The largest test byte is 73 * 3 = 219 (0xdb), so any "ff" in the output could only come from
    // the padding. Its absence shows the extra bytes are not listed.
    block.resize(80, 0xFF);
    const CliRun longer = show(write("Metro.T13", block));
    EXPECT_EQ(longer.status, 0);
    EXPECT_EQ(longer.out.substr(0, longer.out.find('\n')),
              "TCUpdate data file, 80 bytes (only the first 74 are read)");
    EXPECT_EQ(longer.out.find("ff"), std::string::npos);
}

TEST_F(CampShowTest, FilesItCannotShowFailWithAReason) {
    struct Case {
        std::string name;
        // A size of 0 means the file is never written, so the run must report that it could not
        // read it.
        std::size_t size;  // 0: not written
        const char* says;
    } const cases[] = {
        {"Metro.C01", 800, "800 bytes long"}, {"Metro.C02", 763, "764 or 1268"},
        {"Metro.P01", 129, "128 bytes"},      {"Metro.FAC", 127, "128 bytes"},
        {"Metro.T01", 73, "74 bytes"},        {"Metro.lge", 128, "not a camp data file"},
        {"Metro.C03", 0, "could not read"},
    };
    // Each wrong size is rejected with the size it expects. The capitalised FAC extension is still
    // taken as a camp file, whereas a .lge file is refused by its kind.
    for (const Case& c : cases) {
        const std::string path = c.size ? write(c.name, Bytes(c.size, 0)) : dir.file(c.name);
        const CliRun run = show(path);
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.name << ": " << run.err;
    }
}

}  // namespace
}  // namespace tarvik
