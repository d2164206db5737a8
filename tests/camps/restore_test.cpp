// Putting a league back from the backups of the last run: the exact bytes and
// the league loaded again; nothing changed when the commissioner says No, a
// backup is missing or the backups cannot belong to this league. The backups
// are taken only while the run history holds no run of a league of that name
// (backups made before there was a history): these tests take the history
// of their runs away.
#include "camps/restore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "camps/camp_fixture.h"
#include "camps/camp_run.h"
#include "camps/folder_snapshot.h"
#include "camps/position_camp_bytes.h"
#include "camps/position_runs.h"
#include "camps/tcupdate.h"
#include "history/run_history.h"
#include "league/league_writer.h"
#include "support/fixtures.h"

namespace tarvik::campstest {
namespace {

// The version, size code and name can be varied, so the refused cases below can build a league
// file that differs from the original in just one of them. Player 100's eight distinct ratings
// make any change by the run easy to see.
LeagueSpec restoreLayout(int version = 3, int sizeCode = 0, const std::string& name = "Test League") {
    LeagueSpec layout = test::smallLeague(version, sizeCode);
    layout.name = name;
    test::addRostered(
        layout, 1, 1,
        variedPlayer(100, 0, {90, 80, 70, 60, 85, 75, 65, 95}, {40, 50, 30, 20, 45, 35, 25, 55}));
    test::addRostered(layout, 2, 1, test::makePlayer(110, 4, 90, 30, "Two"));
    layout.players.push_back(test::makePlayer(400, 2, 80, 20, "Free"));
    layout.freeAgents = {400};
    return layout;
}

// A history folder with nothing in it holds no run.
FolderSnapshot withoutEmptyHistory(FolderSnapshot snapshot) {
    // Snapshot keys of folders end in "/". Any other key that starts with this prefix lies inside
    // the history folder.
    const std::string folder = std::string(kHistoryFolderName) + "/";
    bool empty = true;
    for (const auto& entry : snapshot)
        if (entry.first.rfind(folder, 0) == 0 && entry.first != folder) empty = false;
    // Dropping an empty history folder lets a snapshot taken after a declined or refused restore
    // match one taken before it, at a point where AfterRun had removed the history altogether.
    if (empty) snapshot.erase(folder);
    return snapshot;
}

// A league after a positional camp (its backups made) and a TCUpdate that
// changed the league file since.
struct AfterRun {
    // The members that follow read from camp in their initializers, so camp must stay declared
    // first.
    CampLeague camp{restoreLayout()};
    Bytes leagueBefore = fileBytes(camp.leaguePath);
    Bytes playerBefore = camp.playerFile();
    std::vector<std::string> playersBefore = playerStates(camp.league());
    std::vector<std::string> playersAfterRun;
    Bytes leagueAfterRun;
    Bytes playerAfterRun;

    // A positional camp run makes the backups in the program folder, then a TCUpdate changes the
    // league file again, so the files on disk no longer match the backups. If either step fails,
    // the constructor throws, so the test errors out instead of going on with a half-made league.
    AfterRun() {
        camp.writeCamp("Camp.P01", positionCampBytes(rowsOf(50)));
        camp.session.options.computer = true;
        RecordingReport report;
        if (runPtc(camp.session, report) != RunResult::Finished) throw std::runtime_error("the run failed");
        camp.writeCamp("Camp.T01", Bytes(74, 7));
        camp.session.options.verify = false;
        if (applyTcUpdateFiles(camp.session, report) != RunResult::Finished)
            throw std::runtime_error("no TCUpdate");
        // With the history gone, restoreLeague can only take its files from the Camp.tbf backups.
        std::filesystem::remove_all(std::filesystem::u8path(camp.programFolder() + kHistoryFolderName));
        leagueAfterRun = fileBytes(camp.leaguePath);
        playerAfterRun = camp.playerFile();
        playersAfterRun = playerStates(camp.league());
    }
    // For example, backup(".tbf1") names Camp.tbf1 in the program folder, the league file's
    // backup, and ".tbf2" names the player file's backup.
    std::string backup(const char* suffix) const { return camp.programFolder() + "Camp" + suffix; }

    // Nothing changed since the run: files, backups, the league in memory.
    void expectUnchanged(const FolderSnapshot& program) {
        EXPECT_EQ(fileBytes(camp.leaguePath), leagueAfterRun);
        EXPECT_EQ(camp.playerFile(), playerAfterRun);
        EXPECT_EQ(playerStates(camp.league()), playersAfterRun);
        EXPECT_TRUE(sameFolder(withoutEmptyHistory(snapshotFolder(camp.programFolder())), program));
        // The league folder must hold exactly these three files. Camp.pyf is read back from disk,
        // so only its presence is checked.
        EXPECT_TRUE(sameFolder(snapshotFolder(camp.leagueFolder()),
                               {{"Camp.lge", leagueAfterRun},
                                {"Camp.pyr", playerAfterRun},
                                {"Camp.pyf", fileBytes(camp.leagueFolder() + "Camp.pyf")}}));
    }
};

TEST(Restore, GivesBackTheExactFilesAndReloadsTheLeague) {
    AfterRun after;
    // These preconditions make sure the run changed both files and the players in memory;
    // otherwise a restore would prove nothing.
    ASSERT_NE(after.leagueAfterRun, after.leagueBefore);
    ASSERT_NE(after.playerAfterRun, after.playerBefore);
    ASSERT_NE(after.playersAfterRun, after.playersBefore);

    RecordingReport report;
    // Restored also means the league was loaded again, which the last status line below confirms
    // by naming it.
    EXPECT_EQ(restoreLeague(after.camp.session, report), RestoreResult::Restored);

    EXPECT_EQ(fileBytes(after.camp.leaguePath), after.leagueBefore);
    EXPECT_EQ(after.camp.playerFile(), after.playerBefore);
    EXPECT_EQ(playerStates(after.camp.league()), after.playersBefore) << "the new ratings are gone in memory";
    ASSERT_EQ(report.questions.size(), 1u);
    EXPECT_EQ(report.questions[0].title, "Restore League");
    // The question must begin with the league's name and must name both backup files.
    EXPECT_EQ(report.questions[0].text.rfind("Restore Test League from its backups?\n", 0), 0u);
    EXPECT_NE(report.questions[0].text.find(after.backup(".tbf1")), std::string::npos);
    EXPECT_NE(report.questions[0].text.find(after.backup(".tbf2")), std::string::npos);
    EXPECT_EQ(report.lines.back(), "Loaded " + after.camp.league().leagueName);
    ASSERT_FALSE(report.messages.empty());
    EXPECT_EQ(report.messages.back().title, "Finished");
    // No temporary file beside the targets or the backups.
    EXPECT_TRUE(sameFolder(snapshotFolder(after.camp.leagueFolder()),
                           {{"Camp.lge", after.leagueBefore},
                            {"Camp.pyr", after.playerBefore},
                            {"Camp.pyf", fileBytes(after.camp.leagueFolder() + "Camp.pyf")}}));
    // The backups as they were, and the restore itself kept in the history.
    FolderSnapshot program = snapshotFolder(after.camp.programFolder());
    EXPECT_EQ(program["Camp.tbf1"], after.leagueBefore);
    EXPECT_EQ(program["Camp.tbf2"], after.playerBefore);
    // The restore keeps one generation of its own. Its player copy holds the file as it was after
    // the run, which is the state the restore replaced.
    const HistoryListing history = listGenerations(after.camp.programFolder(), after.camp.leaguePath);
    ASSERT_EQ(history.generations.size(), 1u);
    EXPECT_EQ(history.generations[0].manifest.command, kRestoreCommand);
    EXPECT_EQ(fileBytes(history.generations[0].playerCopy()), after.playerAfterRun);
}

TEST(Restore, AnsweringNoChangesNothing) {
    AfterRun after;
    const FolderSnapshot program = snapshotFolder(after.camp.programFolder());
    RecordingReport report;
    report.answer = false;
    // Answering No leaves no message and no status line, only the one question.
    EXPECT_EQ(restoreLeague(after.camp.session, report), RestoreResult::Declined);
    EXPECT_EQ(report.questions.size(), 1u);
    EXPECT_TRUE(report.messages.empty());
    EXPECT_TRUE(report.lines.empty());
    after.expectUnchanged(program);
}

TEST(Restore, APreviewChecksTheBackupsAndChangesNothing) {
    AfterRun after;
    after.camp.session.options.preview = true;
    const FolderSnapshot program = snapshotFolder(after.camp.programFolder());
    RecordingReport report;
    EXPECT_EQ(restoreLeague(after.camp.session, report), RestoreResult::Previewed);
    EXPECT_TRUE(report.questions.empty());
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].title, "Restore League");
    const std::string text = report.messages[0].text;
    const std::string previewLine = "\nPreview only: no file was changed.";
    // This is asserted first because substr would throw if the text were shorter than the line it
    // must end with.
    ASSERT_GE(text.size(), previewLine.size());
    EXPECT_EQ(text.substr(text.size() - previewLine.size()), previewLine);
    after.expectUnchanged(program);
}

struct RefusedCase {
    const char* name;
    // Spoils the backups in the program folder.
    std::function<void(const AfterRun&)> spoil;
    const char* mentions;
};
// Lets gtest print a case by its name, since the std::function member has no printer of its own.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RestoreRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RestoreRefused, SaysWhyAndChangesNothing) {
    const RefusedCase& c = GetParam();
    AfterRun after;
    // The spoiling happens before the snapshot, so the check afterwards is that the refusal left
    // even the spoiled backups as they were.
    c.spoil(after);
    const FolderSnapshot program = snapshotFolder(after.camp.programFolder());
    RecordingReport report;
    EXPECT_EQ(restoreLeague(after.camp.session, report), RestoreResult::Refused);
    EXPECT_TRUE(report.questions.empty()) << "nothing is asked of backups that cannot be used";
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].title, "Error");
    EXPECT_NE(report.messages[0].text.find(c.mentions), std::string::npos) << report.messages[0].text;
    after.expectUnchanged(program);
}

Bytes cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// The league file built from another layout.
Bytes otherLeagueFile(const LeagueSpec& layout) { return buildLeague(layout).leagueFile; }

// The cases cover: a backup removed; a leftover .tarvik-new file beside a backup; a player backup
// of the wrong size (one byte short, cut where the last player's ratings start, 100 bytes, or 64
// bytes too long); and a league backup of another version, team count or name, filled with one
// repeated byte, or 10 bytes short.
INSTANTIATE_TEST_SUITE_P(
    Backups, RestoreRefused,
    ::testing::Values(
        RefusedCase{"LeagueBackupMissing",
                    [](const AfterRun& a) { std::filesystem::remove(a.backup(".tbf1")); }, "does not exist"},
        RefusedCase{"PlayerBackupMissing",
                    [](const AfterRun& a) { std::filesystem::remove(a.backup(".tbf2")); }, "does not exist"},
        RefusedCase{"PlayerBackupInterruptedWhileMade",
                    [](const AfterRun& a) { putFile(a.backup(".tbf2.tarvik-new"), Bytes(100, 0)); },
                    "stopped while it made the backups"},
        RefusedCase{"LeagueBackupInterruptedWhileMade",
                    [](const AfterRun& a) { putFile(a.backup(".tbf1.tarvik-new"), Bytes(100, 0)); },
                    "stopped while it made the backups"},
        RefusedCase{"PlayerBackupOneByteShort",
                    [](const AfterRun& a) {
                        putFile(a.backup(".tbf2"), cut(a.playerBefore, a.playerBefore.size() - 1));
                    },
                    "do not belong to this league"},
        RefusedCase{"PlayerBackupWithoutTheLastPlayer",
                    [](const AfterRun& a) {
                        // Cut at the ratings position of free agent 400, the player backup ends
                        // just before that player's ratings.
                        putFile(a.backup(".tbf2"), cut(a.playerBefore, static_cast<std::size_t>(ratingsPosOf(
                                                                           restoreLayout(), 400))));
                    },
                    "do not belong to this league"},
        RefusedCase{"PlayerBackupOfAFewBytes",
                    [](const AfterRun& a) { putFile(a.backup(".tbf2"), cut(a.playerBefore, 100)); },
                    "do not belong to this league"},
        RefusedCase{"PlayerBackupLonger",
                    [](const AfterRun& a) {
                        Bytes longer = a.playerBefore;
                        longer.resize(longer.size() + 64, 0);
                        putFile(a.backup(".tbf2"), longer);
                    },
                    "do not belong to this league"},
        RefusedCase{"LeagueBackupOfAnotherVersion",
                    [](const AfterRun& a) { putFile(a.backup(".tbf1"), otherLeagueFile(restoreLayout(2))); },
                    "do not belong to this league"},
        RefusedCase{
            "LeagueBackupWithAnotherTeamCount",
            [](const AfterRun& a) { putFile(a.backup(".tbf1"), otherLeagueFile(restoreLayout(3, 1))); },
            "do not belong to this league"},
        RefusedCase{"LeagueBackupOfAnotherLeague",
                    [](const AfterRun& a) {
                        putFile(a.backup(".tbf1"), otherLeagueFile(restoreLayout(3, 0, "Other League")));
                    },
                    "do not belong to this league"},
        RefusedCase{"LeagueBackupNotALeague",
                    [](const AfterRun& a) { putFile(a.backup(".tbf1"), Bytes(a.leagueBefore.size(), 0x41)); },
                    "do not belong to this league"},
        RefusedCase{"LeagueBackupShort",
                    [](const AfterRun& a) {
                        putFile(a.backup(".tbf1"), cut(a.leagueBefore, a.leagueBefore.size() - 10));
                    },
                    "do not belong to this league"}),
    [](const auto& info) { return std::string(info.param.name); });

// The cases above are refused for what they change: a league file built as
// the original was is taken.
TEST(RestoreRefused, ALeagueFileBuiltAsTheOriginalIsTaken) {
    // A league file rebuilt from the same layout is restored. This shows the refusals above come
    // from the field each case changes, not from the backup having been rewritten.
    AfterRun after;
    putFile(after.backup(".tbf1"), otherLeagueFile(restoreLayout()));
    RecordingReport report;
    EXPECT_EQ(restoreLeague(after.camp.session, report), RestoreResult::Restored);
}

TEST(Restore, AFolderThatCannotBeWrittenLeavesEverythingAsItWas) {
    AfterRun after;
    const FolderSnapshot program = snapshotFolder(after.camp.programFolder());
    ::chmod(after.camp.leagueFolder().c_str(), 0555);
    // PermissionsBind reports whether permission bits take effect here. If they do not, the folder
    // is made writable again before skipping.
    PermissionsBind bind;
    if (!bind.active()) {
        ::chmod(after.camp.leagueFolder().c_str(), 0755);
        GTEST_SKIP() << "file permissions cannot be made to bind here";
    }
    RecordingReport report;
    const RestoreResult result = restoreLeague(after.camp.session, report);
    ::chmod(after.camp.leagueFolder().c_str(), 0755);
    // The folder was made writable again right after the call, before any assertion could end the
    // test and leave it read-only.
    EXPECT_EQ(result, RestoreResult::Refused);
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].title, "Error");
    after.expectUnchanged(program);
}

// A session over an empty program folder has no league loaded, so the restore is refused with an
// error box.
TEST(Restore, WithoutALeagueSaysSo) {
    test::TempDir program;
    Session session(program.path());
    RecordingReport report;
    EXPECT_EQ(restoreLeague(session, report), RestoreResult::Refused);
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].title, "Error");
}

}  // namespace
}  // namespace tarvik::campstest
