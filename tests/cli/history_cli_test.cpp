// tarvik-cli history and restore over the run history, run in-process: a
// restore takes only runs of its own league, gives back the files byte for
// byte whatever became of them, writes through a link, and a run that stops
// before writing leaves the undo point before it in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "camps/camp_fixture.h"
#include "camps/folder_snapshot.h"
#include "cli/cli.h"
#include "cli/cli_capture.h"
#include "history/run_history.h"
#include "league/file_io.h"
#include "support/fixtures.h"
#include "support/process.h"
#include "support/sample_for_runs.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace tarvik::campstest {
namespace {

using test::Cli;
using test::runCli;

// The sample league with its camp files, in a folder of its own under `root`.
struct League {
    League(const test::TempDir& root, const std::string& name)
        : folder(root.subdir(name)),
          path(test::writeSampleForRuns(folder, folder, root.subdir(name + "-old"))),
          playerPath(path.substr(0, path.size() - 4) + ".pyr") {}
    std::string folder;
    std::string path;
    std::string playerPath;
    Bytes leagueBytes() const { return fileBytes(path); }
    Bytes playerBytes() const { return fileBytes(playerPath); }
};

class History : public ::testing::Test {
protected:
    Cli run(const std::string& command, const League& league, std::vector<std::string> extra = {}) const {
        std::vector<std::string> args{command, league.path, "--data", league.folder, "--backups", backups};
        args.insert(args.end(), extra.begin(), extra.end());
        return runCli(args, backups);
    }
    // The ids `history` lists, newest first.
    std::vector<std::string> ids(const League& league) const {
        const Cli listed = run("history", league);
        EXPECT_EQ(listed.status, 0) << listed.err;
        std::vector<std::string> out;
        std::istringstream lines(listed.out);
        for (std::string line; std::getline(lines, line);) out.push_back(line.substr(0, line.find(' ')));
        return out;
    }

    test::TempDir root;
    const std::string backups = root.subdir("program");
    League live{root, "live"};
};

TEST_F(History, ARunOnACopyIsNeverRestoredIntoTheOriginal) {
    League copy(root, "copy");
    ASSERT_EQ(run("run-ptc", copy).status, 0);
    const std::string copyRun = ids(copy).at(0);
    const FolderSnapshot before = snapshotFolder(live.folder);

    // The history holds no run of the live league: nothing to restore, and
    // the backups of the copy's run (same file name) are not taken either.
    const Cli plain = run("restore", live);
    EXPECT_EQ(plain.status, 1);
    EXPECT_NE(plain.err.find("history holds no run of"), std::string::npos) << plain.err;
    EXPECT_TRUE(sameFolder(snapshotFolder(live.folder), before));

    // Named, the copy's run is refused as another league's.
    const Cli named = run("restore", live, {"--run", copyRun});
    EXPECT_EQ(named.status, 1);
    const std::size_t on = named.err.find("was made on the league ");
    EXPECT_NE(on, std::string::npos) << named.err;
    EXPECT_NE(named.err.find("copy", on), std::string::npos) << "it names the copy: " << named.err;
    EXPECT_NE(named.out.find("[Error] "), std::string::npos);
    EXPECT_TRUE(sameFolder(snapshotFolder(live.folder), before));
    EXPECT_EQ(ids(live).size(), 0u);
}

TEST_F(History, ListsRunsNewestFirstAndWritesTheChangeReportOfOne) {
    ASSERT_EQ(run("run-ptc", live).status, 0);
    ASSERT_EQ(run("run-fa", live, {"--fa-zero"}).status, 0);
    const Cli listed = run("history", live);
    ASSERT_EQ(listed.status, 0) << listed.err;
    const std::vector<std::string> runs = ids(live);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_GT(runs[0], runs[1]);
    EXPECT_NE(listed.out.find("  run-fa  finished  "), std::string::npos) << listed.out;
    EXPECT_LT(listed.out.find("run-fa"), listed.out.find("run-ptc"));

    const std::string csv = root.file("ptc.csv");
    const Cli report = run("history", live, {"--run", runs[1], "--report", csv});
    ASSERT_EQ(report.status, 0) << report.err;
    std::string error;
    const auto generation = readGeneration(backups, runs[1], error);
    ASSERT_TRUE(generation) << error;
    EXPECT_EQ(test::readText(csv), test::readText(generation->changeReport()));
    EXPECT_NE(test::readText(csv).find("\r\n"), std::string::npos);

    EXPECT_EQ(run("history", live, {"--run", "20000101-000000-000000-1"}).status, 1);
}

TEST_F(History, AChangeReportNeverReplacesTheLeaguesOwnFiles) {
    ASSERT_EQ(run("run-ptc", live).status, 0);
    const std::string runId = ids(live).at(0);
    const std::string base = live.path.substr(0, live.path.size() - 4);
    for (const std::string& target :
         {live.path, live.playerPath, base + ".pyf", backups + "/history/x.csv"}) {
        const FolderSnapshot before = snapshotFolder(live.folder);
        const Bytes players = live.playerBytes();
        const Cli report = run("history", live, {"--run", runId, "--report", target});
        EXPECT_EQ(report.status, 1) << target;
        EXPECT_NE(report.err.find("the change report cannot be written to"), std::string::npos) << report.err;
        EXPECT_TRUE(sameFolder(snapshotFolder(live.folder), before)) << target;
        EXPECT_EQ(live.playerBytes(), players);
    }
}

TEST_F(History, KeepRunsPrunesToTheNewestAndZeroKeepsAll) {
    for (int i = 0; i < 3; ++i) ASSERT_EQ(run("run-fa", live, {"--keep-runs", "0"}).status, 0);
    EXPECT_EQ(ids(live).size(), 3u);
    const std::vector<std::string> before = ids(live);
    ASSERT_EQ(run("run-fa", live, {"--keep-runs", "2"}).status, 0);
    const std::vector<std::string> after = ids(live);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1], before[0]);
}

enum class Damage { Truncated, Deleted, Overwritten };

TEST_F(History, RestoreAfterThePlayerFileWasDamagedIsByteExact) {
    for (Damage damage : {Damage::Truncated, Damage::Deleted, Damage::Overwritten}) {
        SCOPED_TRACE(static_cast<int>(damage));
        League league(root, "damaged" + std::to_string(static_cast<int>(damage)));
        const Bytes leagueBefore = league.leagueBytes();
        const Bytes playersBefore = league.playerBytes();
        ASSERT_EQ(run("run-ptc", league).status, 0);
        ASSERT_NE(league.playerBytes(), playersBefore);
        switch (damage) {
            case Damage::Truncated:
                fs::resize_file(league.playerPath, 1000);
                break;
            case Damage::Deleted:
                fs::remove(league.playerPath);
                break;
            case Damage::Overwritten:
                ASSERT_TRUE(replaceFile(league.playerPath, Bytes{'o', 'o', 'p', 's'}));
                break;
        }
        const Cli restored = run("restore", league);
        EXPECT_EQ(restored.status, 0) << restored.out << restored.err;
        EXPECT_EQ(league.leagueBytes(), leagueBefore);
        EXPECT_EQ(league.playerBytes(), playersBefore);
        // The restore is a run of the history too: restoring again undoes it.
        EXPECT_EQ(ids(league).size(), 2u);
    }
}

// (Symbolic links and POSIX modes: not on Windows.)
#ifndef _WIN32
TEST_F(History, RestoreWritesBehindALinkAndKeepsTheMode) {
    const std::string target = root.subdir("elsewhere") + "real.pyr";
    fs::rename(live.playerPath, target);
    fs::create_symlink(target, live.playerPath);
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    const Bytes before = fileBytes(target);
    ASSERT_EQ(run("run-ptc", live).status, 0);
    ASSERT_NE(fileBytes(target), before);

    const Cli restored = run("restore", live);
    EXPECT_EQ(restored.status, 0) << restored.out << restored.err;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(live.playerPath)));
    EXPECT_EQ(fs::read_symlink(live.playerPath), target);
    EXPECT_EQ(fileBytes(target), before);
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}
#endif

TEST_F(History, ARunStoppedForAMissingDataFolderKeepsTheUndoPointBeforeIt) {
    const Bytes leagueBefore = live.leagueBytes();
    const Bytes playersBefore = live.playerBytes();
    ASSERT_EQ(run("run-ptc", live).status, 0);
    const std::vector<std::string> runs = ids(live);
    ASSERT_EQ(runs.size(), 1u);

    std::vector<std::string> args{"run-itc",   live.path, "--data", root.path() + "missing",
                                  "--backups", backups};
    const Cli stopped = runCli(args, backups);
    EXPECT_EQ(stopped.status, 1);
    EXPECT_EQ(ids(live), runs);
    EXPECT_FALSE(fs::exists(backups + "history/" + runs[0] + ".partial"));
    // Why it stopped is said once on each stream: its "[Error]" line, and standard error.
    const std::string why = "The data folder ";
    const auto count = [](const std::string& text, const std::string& part) {
        std::size_t n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(stopped.out, "[Error] " + why), 1u) << stopped.out;
    EXPECT_EQ(count(stopped.out, "he data folder "), 1u) << stopped.out;
    EXPECT_NE(stopped.out.find("\nCamp run stopped.\n"), std::string::npos) << stopped.out;
    EXPECT_EQ(stopped.err.rfind("tarvik-cli: " + why, 0), 0u) << stopped.err;
    EXPECT_EQ(count(stopped.err, "\n"), 1u) << stopped.err;

    // Running restore is the commissioner's Yes: the output says what it does, it asks nothing.
    const Cli restored = run("restore", live);
    EXPECT_EQ(restored.status, 0);
    EXPECT_NE(restored.out.find("[Restore League] Restoring the league. It puts back "), std::string::npos)
        << restored.out;
    EXPECT_EQ(restored.out.find('?'), std::string::npos) << restored.out;
    EXPECT_EQ(live.leagueBytes(), leagueBefore);
    EXPECT_EQ(live.playerBytes(), playersBefore);
}

TEST_F(History, LaterWorkIsLostOnlyWithForceAndDryRunChangesNothing) {
    const Bytes playersBefore = live.playerBytes();
    ASSERT_EQ(run("run-ptc", live).status, 0);
    ASSERT_EQ(run("run-fa", live).status, 0);
    const std::string ptcRun = ids(live).at(1);

    const FolderSnapshot before = snapshotFolder(root.path());
    const Cli warned = run("restore", live, {"--run", ptcRun});
    EXPECT_EQ(warned.status, 1);
    EXPECT_NE(warned.err.find("Restoring it would lose that work."), std::string::npos) << warned.err;
    const Cli previewed = run("restore", live, {"--run", ptcRun, "--force", "--dry-run"});
    EXPECT_EQ(previewed.status, 0) << previewed.err;
    EXPECT_NE(previewed.out.find("Preview: nothing will be changed.\n"), std::string::npos);
    EXPECT_TRUE(sameFolder(snapshotFolder(root.path()), before));

    EXPECT_EQ(run("restore", live, {"--run", ptcRun, "--force"}).status, 0);
    EXPECT_EQ(live.playerBytes(), playersBefore);
    // A second plain restore undoes the first.
    const Bytes restored = live.playerBytes();
    EXPECT_EQ(run("restore", live).status, 0);
    EXPECT_NE(live.playerBytes(), restored);
}

TEST_F(History, ALeagueThatDoesNotLoadIsStillRestored) {
    const Bytes leagueBefore = live.leagueBytes();
    ASSERT_EQ(run("run-ptc", live).status, 0);
    ASSERT_TRUE(replaceFile(live.path, Bytes(10, 0)));
    const Cli restored = run("restore", live);
    EXPECT_EQ(restored.status, 0) << restored.err;
    EXPECT_EQ(live.leagueBytes(), leagueBefore);
}

// A restore's line names the run it undid by the time its own line shows, and
// counts the player records it changed: restoring an older run undoes the
// later one too (PTC trains rostered players, FA the free agents: no player
// is in both), and a player file that was gone comes back whole.
TEST_F(History, ARestoreNamesTheRunItUndidAndCountsTheRecordsItChanged) {
    ASSERT_EQ(run("run-ptc", live).status, 0);
    ASSERT_EQ(run("run-fa", live).status, 0);
    std::string error;
    const auto fa = readGeneration(backups, ids(live).at(0), error);
    const auto ptc = readGeneration(backups, ids(live).at(1), error);
    ASSERT_TRUE(fa && ptc) << error;
    ASSERT_GT(fa->manifest.playersChanged, 0);
    ASSERT_GT(ptc->manifest.playersChanged, 0);

    ASSERT_EQ(run("restore", live, {"--run", ptc->manifest.id, "--force"}).status, 0);
    const int undone = ptc->manifest.playersChanged + fa->manifest.playersChanged;
    const std::string restoreId = ids(live).at(0);
    const std::string restoreLine = "  restore: undid run-ptc of " + ptc->manifest.started + "  finished  " +
                                    std::to_string(undone) + " players changed\n";
    const Cli listed = run("history", live);
    const std::string newest = listed.out.substr(0, listed.out.find('\n') + 1);
    EXPECT_EQ(newest.rfind(restoreId, 0), 0u) << listed.out;
    EXPECT_NE(newest.find(restoreLine), std::string::npos) << listed.out;
    const Cli one = run("history", live, {"--run", restoreId});
    EXPECT_NE(one.out.find(restoreLine), std::string::npos) << one.out;

    // Undoing the restore changes the same records back.
    ASSERT_EQ(run("restore", live).status, 0);
    const auto again = readGeneration(backups, ids(live).at(0), error);
    ASSERT_TRUE(again) << error;
    EXPECT_NE(run("history", live).out.find("  restore: undid restore of "), std::string::npos);
    EXPECT_EQ(again->manifest.playersChanged, undone);

    fs::remove(live.playerPath);
    ASSERT_EQ(run("restore", live).status, 0);
    const auto whole = readGeneration(backups, ids(live).at(0), error);
    ASSERT_TRUE(whole) << error;
    // Every record of the sample's player file (60 bytes each) but the first, which holds no player.
    EXPECT_EQ(whole->manifest.playersChanged, static_cast<int>(live.playerBytes().size() / 60) - 1);
}

}  // namespace
}  // namespace tarvik::campstest

namespace tarvik::campstest {
namespace {

// A hand-edited manifest may hold any byte: what `history` and restore show
// of it never carries a control character to the terminal.
TEST_F(History, ControlCharactersOfAHandEditedManifestAreShownEscaped) {
    ASSERT_EQ(run("run-ptc", live).status, 0);
    const std::string manifest = backups + "history/" + ids(live).front() + "/manifest.ini";
    std::string text = test::readText(manifest);
    const std::string command = "command=run-ptc\n";
    ASSERT_NE(text.find(command), std::string::npos);
    text.replace(text.find(command), command.size(), "command=run-ptc\\x1B[2J\\nforged line\n");
    ASSERT_TRUE(replaceFile(manifest, std::string_view(text)));

    const Cli listed = run("history", live);
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 1) << listed.out;
    EXPECT_EQ(listed.out.find('\x1b'), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("run-ptc\\x1B[2J\\nforged line"), std::string::npos) << listed.out;

    const Cli previewed = run("restore", live, {"--dry-run"});
    EXPECT_EQ(previewed.out.find('\x1b'), std::string::npos) << previewed.out;
    EXPECT_EQ(previewed.out.find("\nforged line"), std::string::npos) << previewed.out;
}

}  // namespace
}  // namespace tarvik::campstest

namespace tarvik::campstest {
namespace {

// Restore writes the league file it is asked for and the player file beside
// it, nowhere else: a hand-edited manifest's paths only say whose run it was.
TEST_F(History, AManifestsPathsNeverChooseWhereARestoreWrites) {
    const std::string elsewhere = root.subdir("elsewhere");
    const Bytes unrelated(333, 0x5a);
    ASSERT_TRUE(replaceFile(elsewhere + "unrelated.bin", unrelated));
    // As a manifest writes a path: a backslash (Windows) doubled.
    auto asWritten = [](const std::string& path) {
        std::string out;
        for (char c : path) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
        return out;
    };
    const struct {
        const char* what;
        std::string players;
    } cases[] = {
        {"an unrelated file", asWritten(elsewhere + "unrelated.bin")},
        {"a file in a new folder", asWritten(elsewhere + "new" + kSeparator + "Metro.pyr")},
        {"a name cut by a NUL", asWritten(elsewhere + "unrelated.bin") + "\\x00.pyr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        League league(root, std::string("edited-") + std::to_string(&c - cases));
        const Bytes leagueBefore = league.leagueBytes();
        const Bytes playersBefore = league.playerBytes();
        ASSERT_EQ(run("run-ptc", league).status, 0);
        fs::remove(league.playerPath);
        const std::string manifest = backups + "history/" + ids(league).front() + "/manifest.ini";
        std::string text = test::readText(manifest);
        const std::size_t at = text.find("players=");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, text.find('\n', at) - at, "players=" + c.players);
        ASSERT_TRUE(replaceFile(manifest, std::string_view(text)));
        const FolderSnapshot outside = snapshotFolder(elsewhere);

        const Cli restored = run("restore", league);
        EXPECT_EQ(restored.status, 0) << restored.out << restored.err;
        EXPECT_EQ(league.leagueBytes(), leagueBefore);
        EXPECT_EQ(league.playerBytes(), playersBefore) << "made beside the league file";
        EXPECT_TRUE(sameFolder(snapshotFolder(elsewhere), outside));
        EXPECT_EQ(run("info", league).status, 0) << "the league loads again";
    }
}

#ifndef _WIN32
// A player file that is a link pointing nowhere is not followed to make a
// file where it once pointed: the restore is refused and says why.
TEST_F(History, APlayerFileLinkPointingNowhereIsRefused) {
    ASSERT_EQ(run("run-ptc", live).status, 0);
    const std::string gone = root.subdir("gone") + "Metro.pyr";
    fs::remove(live.playerPath);
    fs::create_symlink(gone, live.playerPath);
    const Bytes leagueNow = live.leagueBytes();
    const std::vector<std::string> runs = ids(live);

    const Cli restored = run("restore", live, {"--force"});
    EXPECT_EQ(restored.status, 1) << restored.out;
    EXPECT_NE(
        restored.err.find(live.playerPath + " is a symbolic link to " + gone + ", which does not exist"),
        std::string::npos)
        << restored.err;
    EXPECT_EQ(live.leagueBytes(), leagueNow);
    EXPECT_EQ(ids(live), runs);
    EXPECT_FALSE(fs::exists(gone));
}
#endif

}  // namespace
}  // namespace tarvik::campstest

namespace tarvik::campstest {
namespace {

// A league file larger than any league's (a sparse file of 65 MB here) is
// recorded by its size and hash, never copied whole into the history; the
// restore of it goes through, and the run that would put it back says why not.
TEST_F(History, AFileLargerThanAnyLeaguesIsNeverCopiedIntoTheHistory) {
    const Bytes leagueBefore = live.leagueBytes();
    ASSERT_EQ(run("run-ptc", live).status, 0);
    fs::resize_file(live.path, std::uintmax_t{65} << 20);

    const Cli restored = run("restore", live);
    ASSERT_EQ(restored.status, 0) << restored.out << restored.err;
    EXPECT_EQ(live.leagueBytes(), leagueBefore);
    const std::string restoreRun = ids(live).front();
    EXPECT_FALSE(fs::exists(backups + "history/" + restoreRun + "/league.lge"));
    EXPECT_TRUE(fs::exists(backups + "history/" + restoreRun + "/players.pyr"));

    const Cli undo = run("restore", live, {"--run", restoreRun, "--force"});
    EXPECT_EQ(undo.status, 1);
    EXPECT_NE(undo.err.find("the league file was larger than any file of its kind before it"),
              std::string::npos)
        << undo.err;
    EXPECT_EQ(live.leagueBytes(), leagueBefore);
}

}  // namespace
}  // namespace tarvik::campstest

namespace tarvik::campstest {
namespace {

#ifndef _WIN32
// The clock set back a day for one run (a wrong system clock, a dead
// battery): the history still lists that run as the newest, a plain restore
// undoes it without calling it a change made outside, and pruning keeps it.
TEST_F(History, AClockSetBackDoesNotReorderTheRuns) {
    if (std::system("faketime -f '-1d' true > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "faketime is not installed";
    auto cli = [&](const std::string& command, std::vector<std::string> extra, bool dayBack) {
        std::vector<std::string> args{command, live.path, "--data", live.folder, "--backups", backups};
        args.insert(args.end(), extra.begin(), extra.end());
        if (!dayBack) return test::runProgram(TARVIK_CLI_PATH, args, root.path());
        args.insert(args.begin(), TARVIK_CLI_PATH);
        args.insert(args.begin(), "-1d");
        args.insert(args.begin(), "-f");
        args.insert(args.begin(), "faketime");
        // faketime is preloaded ahead of AddressSanitizer in a sanitizer build.
        args.insert(args.begin(), "ASAN_OPTIONS=verify_asan_link_order=0");
        return test::runProgram("env", args, root.path());
    };
    ASSERT_EQ(cli("run-ptc", {}, false).status, 0);
    const std::string ptcRun = ids(live).at(0);
    const Bytes afterPtc = live.playerBytes();
    const test::ProcessResult fa = cli("run-fa", {}, true);
    ASSERT_EQ(fa.status, 0) << fa.out << fa.err;
    const std::vector<std::string> runs = ids(live);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1], ptcRun) << "the run made with the clock set back is listed first";
    EXPECT_LT(runs[0], ptcRun) << "its id is the earlier by the clock";

    const test::ProcessResult restored = cli("restore", {}, false);
    EXPECT_EQ(restored.status, 0) << restored.out << restored.err;
    EXPECT_NE(restored.out.find("before the run " + runs[0]), std::string::npos) << restored.out;
    EXPECT_EQ(live.playerBytes(), afterPtc);

    // Pruning to two keeps the restore and the FA run, and drops the PTC run.
    ASSERT_EQ(cli("run-itc", {"--keep-runs", "2"}, true).status, 0);
    const std::vector<std::string> kept = ids(live);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), ptcRun), 0);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), runs[0]), 0)
        << "the ITC run and the restore are the newest";
}
#endif

}  // namespace
}  // namespace tarvik::campstest

namespace tarvik::campstest {
namespace {

// The ITC files a run processed and deleted come back, byte for byte, with
// the restore that undoes it, except where a file of that name is there
// again (it stays as it is); `history --run` lists what the run read.
TEST_F(History, RestoringAnItcRunPutsBackTheFilesItDeleted) {
    std::map<std::string, Bytes> itcFiles;
    for (const auto& entry : fs::directory_iterator(fs::u8path(live.folder))) {
        const std::string name = entry.path().filename().u8string();
        if (name.size() > 5 && name.compare(name.size() - 4, 2, ".C") == 0)
            itcFiles[name] = fileBytes(entry.path().u8string());
    }
    ASSERT_GE(itcFiles.size(), 2u);
    const Cli itc = run("run-itc", live);
    ASSERT_EQ(itc.status, 0) << itc.out << itc.err;
    for (const auto& [name, bytes] : itcFiles)
        ASSERT_FALSE(fs::exists(fs::u8path(live.folder + name))) << name;

    const std::string runId = ids(live).front();
    const Cli listed = run("history", live, {"--run", runId});
    ASSERT_EQ(listed.status, 0) << listed.err;
    for (const auto& [name, bytes] : itcFiles)
        EXPECT_NE(listed.out.find("  camp file " + name + "  "), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("applied and deleted by the run"), std::string::npos) << listed.out;

    // An owner has sent a new file for one team meanwhile: it stays.
    const std::string resent = itcFiles.begin()->first;
    const Bytes newer(764, 0x11);
    ASSERT_TRUE(replaceFile(live.folder + resent, newer));

    const Cli restored = run("restore", live);
    ASSERT_EQ(restored.status, 0) << restored.out << restored.err;
    EXPECT_NE(restored.out.find("Did not put back " + resent + ": a file of that name is there now"),
              std::string::npos)
        << restored.out;
    EXPECT_EQ(fileBytes(live.folder + resent), newer);
    for (const auto& [name, bytes] : itcFiles) {
        if (name == resent) continue;
        EXPECT_EQ(fileBytes(live.folder + name), bytes) << name;
        EXPECT_NE(restored.out.find(name), std::string::npos) << "the closing message names " << name;
    }
}

// A PTC run deletes nothing; its history record names the files it applied.
TEST_F(History, ARunRecordsTheCampFilesItApplied) {
    const Cli ptc = run("run-ptc", live);
    ASSERT_EQ(ptc.status, 0) << ptc.out << ptc.err;
    const Cli listed = run("history", live, {"--run", ids(live).front()});
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(listed.out.find("  camp file Metro.P03  128 bytes  applied  SHA-256 "), std::string::npos)
        << listed.out;
    const Cli restored = run("restore", live);
    ASSERT_EQ(restored.status, 0) << restored.out << restored.err;
    EXPECT_EQ(restored.out.find("Put back"), std::string::npos) << restored.out;
}

}  // namespace
}  // namespace tarvik::campstest
