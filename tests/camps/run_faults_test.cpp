// Faults a camp run meets: backups that cannot be made, a player file that
// cannot be opened, a missing data folder, a camp file that cannot be read.
// None may change the player file, and each says why.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "camps/camp_fixture.h"
#include "camps/itc_run.h"
#include "camps/run_lock.h"
#include "league/paths.h"
#include "support/fixtures.h"

namespace fs = std::filesystem;

namespace tarvik {
namespace {

using campstest::CampLeague;
using campstest::itcBytes;
using campstest::linesStarting;
using campstest::Pct8;
using campstest::PermissionsBind;

// The same shares go into the camp file and into ruleRatings, so the expected ratings follow from
// the same input the run reads.
const Pct8 kEven = {25, 25, 25, 25, 25, 25, 25, 25};

// Player 100 is on team 1 and player 110 on team 2, each in slot 1.
LeagueSpec faultLeague() {
    LeagueSpec blueprint = test::smallLeague();
    test::addRostered(blueprint, 1, 1, test::makePlayer(100, 0, 90, 30, "One"));
    test::addRostered(blueprint, 2, 1, test::makePlayer(110, 2, 90, 30, "Two"));
    return blueprint;
}

// The run stopped before writing: one "Error" box, the status line saying
// why (naming `mentions`), the closing words never reached.
void expectStopped(const RecordingReport& report, const std::string& mentions) {
    // There must be exactly one stopped line, and it must be the last line written.
    const auto stopped = linesStarting(report, "Camp run stopped: ");
    ASSERT_EQ(stopped.size(), 1u) << "lines: " << ::testing::PrintToString(report.lines);
    EXPECT_EQ(report.lines.back(), stopped[0]);
    EXPECT_NE(stopped[0].find(mentions), std::string::npos) << stopped[0];
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].title, "Error");
    // The box says the same as the line, starting with a capital.
    const std::string reason = stopped[0].substr(std::string("Camp run stopped: ").size());
    ASSERT_FALSE(reason.empty());
    // Comparing from the second character on lets only the first letter differ; its case is
    // checked on the next line.
    EXPECT_EQ(report.messages[0].text.substr(1), reason.substr(1));
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(report.messages[0].text[0])));
    // A line starting with "Individual Training Camp" would be the closing "... finished" line.
    // The opening line starts with "Starting" and is not caught.
    EXPECT_TRUE(linesStarting(report, "Individual Training Camp").empty());
    EXPECT_TRUE(linesStarting(report, "Computer handled camp for ").empty());
    ASSERT_FALSE(report.statuses.empty());
}

// Each case names its folder recipe. needsPermissions marks the case that only works where
// permission bits are enforced.
struct BackupCase {
    const char* name;
    // Makes the program folder unusable; returns it. False: cannot be arranged here.
    std::function<std::string(const test::TempDir&)> folder;
    bool needsPermissions;
    // The folder is there but cannot be written: the run history, kept
    // before the backups are made, stops the run first.
    bool stopsAtHistory = false;
};

class BackupFailure : public ::testing::TestWithParam<BackupCase> {};

TEST_P(BackupFailure, StopsTheRunBeforeAnyWrite) {
    const BackupCase& c = GetParam();
    CampLeague camp(faultLeague());
    test::TempDir scratch;
    // The backups go to the program folder, which here points into scratch at a place the case has
    // spoiled.
    camp.session.programFolder = withTrailingSeparator(c.folder(scratch));
    camp.session.options.computer = true;
    camp.writeCamp("Camp.C01", itcBytes({{100, kEven}}));
    const Bytes before = camp.playerFile();
    // Held in an optional so that only the permission cases bind, and released right after the run
    // so the checks run with permissions as they were.
    std::optional<PermissionsBind> bind;
    if (c.needsPermissions) {
        bind.emplace();
        if (!bind->active()) GTEST_SKIP() << "file permissions cannot be made to bind here";
    }
    RecordingReport report;
    const RunResult result = runItc(camp.session, report);
    bind.reset();

    EXPECT_EQ(result, RunResult::Stopped);
    // The read-only folder stops the run at the history, which is kept before any backup. The
    // other folders stop it at the league file's backup, the first one made.
    expectStopped(report, c.stopsAtHistory ? std::string("the run could not be kept in the history: ")
                                           : "could not back up " + nativePath(camp.leaguePath));
    EXPECT_EQ(camp.playerFile(), before);
    EXPECT_TRUE(camp.inDataFolder("Camp.C01")) << "nothing was taken up";
    // The status bar is back to naming the current league.
    EXPECT_EQ(report.statuses.back(), "Current League: " + camp.league().leagueName);
}

// Three unusable folders: a path under a regular file, a nested path that does not exist, and a
// folder made read-only.
INSTANTIATE_TEST_SUITE_P(
    Folders, BackupFailure,
    ::testing::Values(BackupCase{"UnderARegularFile",
                                 [](const test::TempDir& d) {
                                     campstest::putFile(d.file("plain"), Bytes(3, 1));
                                     return d.file("plain") + "/backups";
                                 },
                                 false},
                      BackupCase{"Missing", [](const test::TempDir& d) { return d.file("no/such/folder"); },
                                 false},
                      BackupCase{"ReadOnly",
                                 [](const test::TempDir& d) {
                                     const std::string folder = d.subdir("locked");
                                     ::chmod(folder.c_str(), 0555);
                                     return folder;
                                 },
                                 true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerBackupFailure, StopsTheRunToo) {
    CampLeague camp(faultLeague());
    camp.writeCamp("Camp.C01", itcBytes({{100, kEven}}));
    // The player file's backup cannot replace a folder of its name.
    fs::create_directories(camp.programFolder() + "Camp.tbf2/inside");
    const Bytes before = camp.playerFile();
    RecordingReport report;
    EXPECT_EQ(runItc(camp.session, report), RunResult::Stopped);
    expectStopped(report, "could not back up " + nativePath(camp.playerFilePath));
    EXPECT_EQ(camp.playerFile(), before);
}

// Here the backups succeed and opening the player file for writing fails, so the player backup
// equals the untouched file.
TEST(PlayerFileFailure, ReadOnlyPlayerFileStopsTheRunAfterTheBackups) {
    CampLeague camp(faultLeague());
    camp.session.options.computer = true;
    camp.writeCamp("Camp.C01", itcBytes({{100, kEven}}));
    const Bytes before = camp.playerFile();
    ::chmod(camp.playerFilePath.c_str(), 0444);
    PermissionsBind bind;
    if (!bind.active()) GTEST_SKIP() << "file permissions cannot be made to bind here";
    RecordingReport report;
    const RunResult result = runItc(camp.session, report);
    EXPECT_EQ(result, RunResult::Stopped);
    expectStopped(report, "could not open " + nativePath(camp.playerFilePath) + " for writing");
    EXPECT_EQ(camp.playerFile(), before);
    EXPECT_EQ(campstest::fileBytes(camp.programFolder() + "Camp.tbf2"), before) << "backups come first";
    EXPECT_TRUE(camp.inDataFolder("Camp.C01"));
}

struct GoneCase {
    const char* name;
    std::function<void(const std::string&)> replace;
};

class PlayerFileGone : public ::testing::TestWithParam<GoneCase> {};

TEST_P(PlayerFileGone, StopsTheRunAndCreatesNothing) {
    CampLeague camp(faultLeague());
    camp.session.options.computer = true;
    camp.writeCamp("Camp.C01", itcBytes({{100, kEven}}));
    GetParam().replace(camp.playerFilePath);
    // Read after the replacement: true for the Folder case, false for Deleted.
    const bool wasFolder = fs::is_directory(camp.playerFilePath);
    RecordingReport report;
    EXPECT_EQ(runItc(camp.session, report), RunResult::Stopped);
    // The files are not those the league was loaded from.
    expectStopped(report, kFilesChangedText);
    EXPECT_EQ(fs::is_directory(camp.playerFilePath), wasFolder);
    // For Deleted, the path still does not exist. For Folder, it is still a folder, and nothing
    // was written in its place.
    EXPECT_EQ(fs::exists(camp.playerFilePath), wasFolder) << "a missing player file is not created";
    EXPECT_TRUE(camp.inDataFolder("Camp.C01"));
}

INSTANTIATE_TEST_SUITE_P(Replaced, PlayerFileGone,
                         ::testing::Values(GoneCase{"Deleted", [](const std::string& p) { fs::remove(p); }},
                                           GoneCase{"Folder",
                                                    [](const std::string& p) {
                                                        fs::remove(p);
                                                        fs::create_directory(p);
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolderFailure, MissingFolderStopsTheRunAndTrainsNobody) {
    CampLeague camp(faultLeague());
    camp.session.options.computer = true;
    // A subfolder named gone, with a trailing separator, that was never created.
    const std::string missing = camp.dataFolder() + "gone" + std::string(1, kSeparator);
    camp.session.setDataFolder(missing);
    const Bytes before = camp.playerFile();
    RecordingReport report;
    const RunResult result = runItc(camp.session, report);
    EXPECT_EQ(result, RunResult::Stopped);
    expectStopped(report, "the data folder " + nativePath(missing) + " does not exist");
    ASSERT_FALSE(report.messages.empty());
    EXPECT_EQ(result.reason, report.messages.back().text) << "the result carries what the box said";
    // The start line is written before the run stops at the missing folder.
    EXPECT_EQ(report.lines.front(), "Starting Individual Training Camp");
    EXPECT_EQ(camp.playerFile(), before);
    EXPECT_FALSE(fs::exists(missing));
}

TEST(CampFileFailure, UnreadableFileIsReportedKeptAndTheRunGoesOn) {
    CampLeague camp(faultLeague());
    camp.writeCamp("Camp.C01", itcBytes({{100, kEven}}));
    camp.writeCamp("Camp.C02", itcBytes({{110, kEven}}));
    ::chmod(camp.dataFile("Camp.C01").c_str(), 0);
    // Mode 0 makes Camp.C01 unreadable. The expected ratings of both players are taken before the
    // run: player 100's as they are, and player 110's as the rule gives them from kEven.
    const Ratings oneBefore = camp.find(1, 100)->actual;
    const Ratings twoExpected = campstest::ruleRatings(*camp.find(2, 110), kEven);
    PermissionsBind bind;
    // Skipped where permission bits do not bind, since the file would then be read after all.
    if (!bind.active()) GTEST_SKIP() << "file permissions cannot be made to bind here";
    RecordingReport report;
    const RunResult result = runItc(camp.session, report);
    const bool kept = camp.inDataFolder("Camp.C01");

    // The run still counts as Finished despite the unreadable file.
    EXPECT_EQ(result, RunResult::Finished);
    const auto couldNot = linesStarting(report, "Could not read Camp.C01: ");
    ASSERT_EQ(couldNot.size(), 1u) << ::testing::PrintToString(report.lines);
    EXPECT_GT(couldNot[0].size(), std::string("Could not read Camp.C01: ").size()) << "with its reason";
    EXPECT_TRUE(kept) << "a file that could not be read is not deleted";
    // Camp.C02 was read and taken up, so the run went on past the failed file.
    EXPECT_FALSE(camp.inDataFolder("Camp.C02"));
    EXPECT_EQ(camp.find(1, 100)->actual, oneBefore);
    EXPECT_EQ(camp.stored(*camp.find(1, 100)), oneBefore);
    EXPECT_EQ(camp.find(2, 110)->actual, twoExpected);
    EXPECT_EQ(camp.stored(*camp.find(2, 110)), twoExpected);
    EXPECT_EQ(report.lines.back(), "Individual Training Camp finished");
}

// A failed write in the middle of a file: the players before stay written,
// the one that failed is not half written, the file is not taken up.
TEST(WriteFailure, StopsMidFileAndKeepsWhatWasWritten) {
    LeagueSpec blueprint = faultLeague();
    test::addRostered(blueprint, 1, 2, test::makePlayer(400, 2, 90, 30, "Far"));
    CampLeague camp(blueprint);
    // The file is cut 5 bytes into player 400's ratings, so his record starts within the file and
    // runs past its end.
    const std::int64_t cut = camp.find(1, 400)->ratingsPos() + 5;
    fs::resize_file(camp.playerFilePath, static_cast<std::uintmax_t>(cut));
    const Bytes shortened = camp.playerFile();
    // Shortened by a program that ignores the league's lock, after the run's
    // check that the files are those loaded: the run meets it part way.
    camp.session.takeFilesAsLoaded();
    camp.writeCamp("Camp.C01", itcBytes({{100, kEven}, {400, kEven}}));
    const Ratings oneExpected = campstest::ruleRatings(*camp.find(1, 100), kEven);
    const Ratings farBefore = camp.find(1, 400)->actual;
    RecordingReport report;
    EXPECT_EQ(runItc(camp.session, report), RunResult::Stopped);

    expectStopped(report, "shorter");
    // Player 100 comes before the cut and is written both in memory and in the file.
    EXPECT_EQ(camp.find(1, 100)->actual, oneExpected);
    EXPECT_EQ(camp.stored(*camp.find(1, 100)), oneExpected);
    // Player 400 keeps his old ratings in memory.
    EXPECT_EQ(camp.find(1, 400)->actual, farBefore);
    const Bytes after = camp.playerFile();
    // The file keeps its shortened size, so the failed write did not extend it, and every byte
    // from player 400's ratings on is unchanged.
    ASSERT_EQ(after.size(), shortened.size());
    for (std::size_t i = static_cast<std::size_t>(camp.find(1, 400)->ratingsPos()); i < after.size(); ++i)
        EXPECT_EQ(after[i], shortened[i]) << "byte " << i;
    EXPECT_TRUE(camp.inDataFolder("Camp.C01"));
}

}  // namespace
}  // namespace tarvik
