// tarvik-cli on files as they come from DOS and Windows machines and from a
// data folder nobody can trust: league triplets in any case, links where the
// program writes, FIFOs and devices where it reads, folders and files it may
// not read, a --report that names a file the run works on, a full disk.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <new>
#include <sstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "camps/camp_fixture.h"
#include "camps/folder_snapshot.h"
#include "cli/cli.h"
#include "cli/cli_capture.h"
#include "history/change_report.h"
#include "history/run_history.h"
#include "league/file_io.h"
#include "league/paths.h"
#include "support/disk_full.h"
#include "support/fixtures.h"
#include "support/sample_for_runs.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace fs = std::filesystem;

namespace tarvik::campstest {
namespace {

using test::Cli;
using test::runCli;

using test::contains;

// The sample league set up for runs in its own folder, its camp files in the
// data folder, earlier backups in the backups folder.
class World {
public:
    World() : leaguePath(test::writeSampleForRuns(leagueFolder, data, backups)) {}

    // tarvik-cli COMMAND LEAGUE --data data --backups backups EXTRA...
    Cli run(const std::string& command, const std::vector<std::string>& extra = {}) const {
        std::vector<std::string> args{command, leaguePath, "--data", data, "--backups", backups};
        args.insert(args.end(), extra.begin(), extra.end());
        return runCli(args, backups);
    }
    // Gives the league's three files these names.
    // By way of another name: where names ignore case, renaming a file to
    // another spelling of its own name may leave it as it was.
    void rename(const std::string& lge, const std::string& pyr, const std::string& pyf) {
        const auto respell = [this](const std::string& from, const std::string& to) {
            const fs::path aside = fs::u8path(leagueFolder + "respelled.tmp");
            fs::rename(fs::u8path(from), aside);
            fs::rename(aside, fs::u8path(leagueFolder + to));
        };
        respell(leagueFolder + "Metro.pyr", pyr);
        respell(leagueFolder + "Metro.pyf", pyf);
        respell(leaguePath, lge);
        leaguePath = leagueFolder + lge;
    }
    FolderSnapshot snapshot() const { return snapshotFolder(root.path()); }

    test::TempDir root;
    const std::string leagueFolder = root.subdir("league");
    const std::string data = root.subdir("data");
    const std::string backups = root.subdir("backups");
    std::string leaguePath;
};

#ifndef _WIN32
// A link, or a skip where the system makes none.
#define MAKE_SYMLINK(target, link)                                                  \
    do {                                                                            \
        std::error_code linkEc;                                                     \
        fs::create_symlink(fs::u8path(target), fs::u8path(link), linkEc);           \
        if (linkEc) GTEST_SKIP() << "no symbolic links here: " << linkEc.message(); \
    } while (false)
#endif

// ---- Any case, one file ----

TEST(RealFiles, UpperAndMixedCaseTripletsOpenRunBackUpAndRestore) {
    struct Case {
        const char* lge;
        const char* pyr;
        const char* pyf;
    };
    const Case cases[] = {{"METRO.LGE", "METRO.PYR", "METRO.PYF"}, {"METRO.LGE", "METRO.pyr", "METRO.PYF"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pyr);
        World world;
        world.rename(c.lge, c.pyr, c.pyf);
        const FolderSnapshot leagueBefore = snapshotFolder(world.leagueFolder);

        const Cli info = world.run("info");
        ASSERT_EQ(info.status, 0) << info.err;
        EXPECT_FALSE(contains(info.out, "Free agents: 0\n")) << info.out;

        // Camp files named Metro.P?? belong to the league METRO.
        const Cli ran = world.run("run-ptc");
        ASSERT_EQ(ran.status, 0) << ran.err;
        EXPECT_TRUE(contains(ran.out, "[Finished]   Positional Training Camp has been run on ")) << ran.out;
        EXPECT_EQ(fileBytes(world.backups + "METRO.tbf1"), leagueBefore.at(c.lge));
        EXPECT_EQ(fileBytes(world.backups + "METRO.tbf2"), leagueBefore.at(c.pyr));
        const FolderSnapshot afterRun = snapshotFolder(world.leagueFolder);
        EXPECT_NE(afterRun.at(c.pyr), leagueBefore.at(c.pyr)) << "the run wrote the player file";
        EXPECT_EQ(afterRun.size(), leagueBefore.size()) << "no second file in another case";

        const Cli restored = world.run("restore");
        ASSERT_EQ(restored.status, 0) << restored.err << restored.out;
        EXPECT_TRUE(sameFolder(snapshotFolder(world.leagueFolder), leagueBefore));
    }
}

TEST(RealFiles, MessagesNameFilesAsTheyAreOnDisk) {
    World world;
    // A TCUpdate file from a DOS machine: saving team 7's replaces it.
    fs::remove(fs::u8path(world.data + "Metro.T07"));
    ASSERT_TRUE(replaceFile(world.data + "METRO.T07", Bytes(80, 9)));
    // The data folder as typed, with a "." in it.
    const Cli created = world.run("tcupdate-create", {"--team", "7", "--data", world.root.path() + "./data"});
    ASSERT_EQ(created.status, 0) << created.err;
    const std::string written = nativePath(world.data + "METRO.T07");
    EXPECT_TRUE(contains(created.out, "Please send " +
                                          (kCaseInsensitiveFileSystem ? upperCase(written) : written) +
                                          " to your league commissioner."))
        << created.out;
    EXPECT_FALSE(contains(created.out, "/./")) << created.out;
    EXPECT_EQ(snapshotFolder(world.data).count("METRO.T07"), 1u);
    EXPECT_EQ(snapshotFolder(world.data).count("Metro.T07"), 0u) << "no second file";
    EXPECT_EQ(fileBytes(world.data + "METRO.T07").size(), 80u) << "a longer file is not shortened";
}

// ---- Never write through a name the program did not make ----

#ifndef _WIN32
TEST(RealFiles, ALinkBesideAnOldLayoutCampFileRedirectsNothing) {
    struct Case {
        const char* what;
        bool toPlayerFile;
    };
    for (const Case c : {Case{"a file elsewhere", false}, Case{"the player file", true}}) {
        SCOPED_TRACE(c.what);
        World world;
        test::TempDir elsewhere;
        const std::string outside = elsewhere.file("precious");
        ASSERT_TRUE(replaceFile(outside, Bytes(2000, 5)));
        const std::string target = c.toPlayerFile ? world.leagueFolder + "Metro.pyr" : outside;
        const Bytes targetBefore = fileBytes(target);
        MAKE_SYMLINK(target, world.data + "Metro.C06" + kNewFileSuffix);

        const Cli ran = world.run("run-itc", {"--keep-files"});
        ASSERT_EQ(ran.status, 0) << ran.err;
        EXPECT_EQ(fileBytes(outside), Bytes(2000, 5));
        if (c.toPlayerFile) {
            EXPECT_EQ(fileBytes(target).size(), targetBefore.size()) << "the player file kept its size";
        }
        EXPECT_EQ(fileBytes(world.data + "Metro.C06").size(), 764u) << "converted all the same";
        EXPECT_TRUE(contains(ran.out, "Successful camp run for ")) << ran.out;
    }
}

TEST(RealFiles, ATcUpdateFileThatIsALinkToTheLeagueIsRefused) {
    World world;
    fs::remove(fs::u8path(world.data + "Metro.T05"));
    MAKE_SYMLINK(world.leaguePath, world.data + "Metro.T05");
    const FolderSnapshot before = world.snapshot();

    const Cli created = world.run("tcupdate-create", {"--team", "5"});
    EXPECT_EQ(created.status, 1);
    const std::string why = "The camp file cannot be written to " + nativePath(world.data + "Metro.T05") +
                            ": it is the league file (" + nativePath(world.leaguePath) + ")";
    EXPECT_TRUE(contains(created.out, "[Error] " + why)) << created.out;
    EXPECT_TRUE(contains(created.err, why)) << created.err;
    EXPECT_FALSE(contains(created.out, "TCUpdate file created")) << created.out;
    EXPECT_TRUE(sameFolder(world.snapshot(), before));
}

// ---- Read only what is a regular file ----

TEST(RealFiles, AFifoOrADeviceInPlaceOfAFileGivesAnErrorWithinASecond) {
    struct Case {
        const char* what;
        const char* command;
        const char* file;  // in the league folder, or the data folder for camp files
        bool fifo;         // else a link to /dev/zero
        int status;
    };
    const Case cases[] = {
        {"league file FIFO", "info", "Metro.lge", true, 1},
        {"player file FIFO", "info", "Metro.pyr", true, 1},
        {"player file /dev/zero", "info", "Metro.pyr", false, 1},
        {"free-agent file FIFO", "info", "Metro.pyf", true, 1},
        {"free-agent file /dev/zero", "info", "Metro.pyf", false, 1},
        {"camp-show FIFO", "camp-show", "Metro.P03", true, 1},
        {"camp-show /dev/zero", "camp-show", "Metro.P03", false, 1},
        // In the data folder a name that is not a regular file is said to be
        // unreadable, and the sample's other PTC file is still applied.
        {"PTC camp file FIFO", "run-ptc", "Metro.P03", true, 0},
        {"PTC camp file /dev/zero", "run-ptc", "Metro.P03", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        const bool campFile = std::string(c.file).find(".P") != std::string::npos;
        const std::string path = (campFile ? world.data : world.leagueFolder) + c.file;
        fs::remove(fs::u8path(path));
        if (c.fifo)
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        else
            MAKE_SYMLINK("/dev/zero", path);

        const auto start = std::chrono::steady_clock::now();
        Cli result;
        if (std::string(c.command) == "camp-show") {
            std::ostringstream out, err;
            result.status = cli::run({"camp-show", path}, out, err, world.backups);
            result.out = out.str();
            result.err = err.str();
        } else {
            result = world.run(c.command);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_EQ(result.status, c.status) << result.out << result.err;
        if (c.status != 0) {
            EXPECT_TRUE(contains(result.err, "not a regular file") || contains(result.err, "(FIFO)"))
                << result.err;
        }
    }
}

// ---- An unreadable folder or file is a stop, with the reason ----

TEST(RealFiles, AnUnreadableDataFolderStopsEveryRunWithItsReason) {
    for (const char* command : {"run-itc", "run-ptc", "run-fa"}) {
        SCOPED_TRACE(command);
        World world;
        // The unprivileged user writes the backups and may read the league.
        std::error_code ec;
        fs::permissions(fs::u8path(world.backups), fs::perms::all, ec);
        fs::permissions(fs::u8path(world.data),
                        fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec, ec);
        const FolderSnapshot leagueBefore = snapshotFolder(world.leagueFolder);
        const std::string reason =
            "the data folder " + nativePath(world.data) + " could not be read: Permission denied";
        const test::UnprivilegedRun run = test::runUnprivileged([&]() -> std::string {
            // With computer training every team would be trained: the run must stop first.
            const Cli result = world.run(command, {"--computer"});
            if (result.status != 1) return "exit status " + std::to_string(result.status) + "\n" + result.out;
            if (!contains(result.out, "[Error] T" + reason.substr(1))) return "output: " + result.out;
            if (result.err != "tarvik-cli: T" + reason.substr(1) + "\n") return "stderr: " + result.err;
            return "";
        });
        if (!run.skipped.empty()) GTEST_SKIP() << run.skipped;
        EXPECT_EQ(run.result, "");
        EXPECT_TRUE(sameFolder(snapshotFolder(world.leagueFolder), leagueBefore));
    }
}

TEST(RealFiles, AnUnreadablePlayerOrFreeAgentFileStopsWithTheSystemsReason) {
    for (const char* name : {"Metro.pyr", "Metro.pyf"}) {
        SCOPED_TRACE(name);
        World world;
        std::error_code ec;
        fs::permissions(fs::u8path(world.leagueFolder + name), fs::perms::none, ec);
        const test::UnprivilegedRun run = test::runUnprivileged([&]() -> std::string {
            const Cli result = world.run("run-fa");
            if (result.status != 1) return "exit status " + std::to_string(result.status) + "\n" + result.out;
            if (!contains(result.err,
                          nativePath(world.leagueFolder + name) + " could not be read: Permission denied"))
                return "stderr: " + result.err;
            return "";
        });
        if (!run.skipped.empty()) GTEST_SKIP() << run.skipped;
        EXPECT_EQ(run.result, "");
    }
}
#endif

// ---- Exit status that scripts can trust ----

TEST(RealFiles, AReportNamingAFileTheRunKeepsIsRefusedBeforeTheRun) {
    struct Case {
        const char* what;
        std::function<std::string(const World&)> path;
    };
    const Case cases[] = {
        {"the league file", [](const World& w) { return w.leaguePath; }},
        {"the player file", [](const World& w) { return w.leagueFolder + "Metro.pyr"; }},
        {"the free-agent file", [](const World& w) { return w.leagueFolder + "Metro.pyf"; }},
        // A name in another case: it is the file the report would replace.
        {"the player file in capitals", [](const World& w) { return w.leagueFolder + "METRO.PYR"; }},
        {"the player file by another way", [](const World& w) { return w.data + "../league/./Metro.pyr"; }},
        {"the league file's backup", [](const World& w) { return w.backups + "Metro.tbf1"; }},
        {"a file in the history", [](const World& w) { return historyFolder(w.backups) + "changes.csv"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        const FolderSnapshot before = world.snapshot();
        const std::string path = c.path(world);
        const Cli result = world.run("run-itc", {"--report", path});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "Loaded Metro Football League    \n") << "the run never started";
        EXPECT_TRUE(contains(result.err, "the change report cannot be written to " + nativePath(path) + ": "))
            << result.err;
        EXPECT_TRUE(sameFolder(world.snapshot(), before));
    }
}

TEST(RealFiles, ARunDoneButItsReportNotWrittenExitsWith3) {
    World world;
    const Bytes playersBefore = fileBytes(world.leagueFolder + "Metro.pyr");
    const std::string report = world.root.path() + "missing" + kSeparator + "changes.csv";
    const Cli result = world.run("run-ptc", {"--report", report});
    EXPECT_EQ(result.status, 3);
    EXPECT_TRUE(contains(result.out, "[Finished]   Positional Training Camp has been run on ")) << result.out;
    EXPECT_EQ(result.err, "tarvik-cli: could not write the change report " + nativePath(report) +
                              ": No such file or directory\n");
    EXPECT_NE(fileBytes(world.leagueFolder + "Metro.pyr"), playersBefore) << "the run itself was written";

    // The same run with a report that can be written: everything asked was done.
    World again;
    test::TempDir elsewhere;
    EXPECT_EQ(again.run("run-ptc", {"--report", elsewhere.file("changes.csv")}).status, 0);
}

TEST(RealFiles, HelpListsEveryExitStatus) {
    std::ostringstream out, err;
    ASSERT_EQ(cli::run({"--help"}, out, err, "."), 0);
    for (const char* line : {"  0  ", "  1  ", "  2  ", "  3  ", "  4  "})
        EXPECT_TRUE(contains(out.str(), std::string("\n") + line)) << line;
}

TEST(RealFiles, AnExceptionEscapingACommandIsAnErrorWithStatus1) {
    std::ostringstream out, err;
    const int status = cli::guarded(out, err, []() -> int { throw std::bad_alloc(); });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out.str(), "[Error] Tarvik stopped because of an unexpected error: not enough memory.\n");
    EXPECT_EQ(err.str(), "tarvik-cli: Tarvik stopped because of an unexpected error: not enough memory.\n");
}

// ---- Every file written is complete or absent ----

#ifndef _WIN32
TEST(RealFiles, ATcUpdateFileOnAFullDiskLeavesNoFile) {
    World world;
    fs::remove(fs::u8path(world.data + "Metro.T05"));
    const FolderSnapshot before = world.snapshot();
    Cli created;
    {
        test::DiskFullAfter full(10);
        created = world.run("tcupdate-create", {"--team", "5"});
    }
    EXPECT_EQ(created.status, 1);
    EXPECT_TRUE(contains(
        created.out, "[Error] Could not write " + nativePath(world.data + "Metro.T05") + ": File too large"))
        << created.out;
    EXPECT_TRUE(sameFolder(world.snapshot(), before)) << "not even an empty file";
}
#endif

}  // namespace
}  // namespace tarvik::campstest
