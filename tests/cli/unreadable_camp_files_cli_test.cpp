// Camp files the runs find but cannot read, and processed files they cannot
// delete: each is named with its reason, the closing message never claims it,
// and a run that could apply nothing because of one fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "camps/camp_fixture.h"
#include "camps/sample_league.h"
#include "cli/cli_capture.h"
#include "league/file_io.h"
#include "support/camp_files.h"
#include "support/fixtures.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace tarvik::campstest {
namespace {

using test::Cli;
using test::runCli;

const std::string kMetro = "Metro Football League    ";  // 25 characters as stored

using test::contains;

// The sample league with its camp files (ITC 1 and 2, PTC 3 and 4, the FA
// file, TCUpdate 5) in one folder, backups in another.
class SampleWorld {
public:
    SampleWorld() {
        std::string path;
        if (!writeSampleLeague(folder, path) || path != league) throw std::runtime_error("no sample league");
    }
    Cli run(const std::string& command, const std::vector<std::string>& extra = {}) const {
        std::vector<std::string> args{command, league, "--data", folder, "--backups", backups};
        args.insert(args.end(), extra.begin(), extra.end());
        return runCli(args, backups);
    }
    bool present(const std::string& name) const {
        std::error_code ec;
        return fs::exists(fs::symlink_status(fs::u8path(folder + name), ec));
    }

    test::TempDir tmp;
    const std::string folder = tmp.subdir("league");
    const std::string backups = tmp.subdir("backups");
    const std::string league = folder + "Metro.lge";
};

// How a camp file is made unreadable, and the reason the run gives.
enum class Unreadable { NoPermission, Folder, Fifo };

struct Way {
    Unreadable how;
    const char* reason;
};

const Way kWays[] = {
    {Unreadable::NoPermission, "Permission denied"},
    {Unreadable::Folder, "it is a folder, not a file"},
#ifndef _WIN32
    {Unreadable::Fifo, "it is a named pipe (FIFO), not a regular file"},
#endif
};

void makeUnreadable(const std::string& path, Unreadable how) {
    if (how == Unreadable::NoPermission) {
        fs::permissions(fs::u8path(path), fs::perms::none);
        return;
    }
    fs::remove(fs::u8path(path));
    if (how == Unreadable::Folder) {
        fs::create_directory(fs::u8path(path));
        return;
    }
#ifndef _WIN32
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
#endif
}

struct Kind {
    const char* command;
    std::vector<std::string> extra;
    const char* file;    // made unreadable
    const char* other;   // another file of the kind, applied with it, or "" (none can be)
    std::string notRun;  // the closing text when nothing was applied
    std::string hasRun;  // the closing text when the other file was applied
};

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> table = {
        {"run-itc",
         {},
         "Metro.C01",
         "Metro.C02",
         "  Individual Training Camp was not run on " + kMetro,
         "  Individual Training Camp has been run on " + kMetro},
        {"run-ptc",
         {},
         "Metro.P03",
         "Metro.P04",
         "  Positional Training Camp was not run on " + kMetro,
         "  Positional Training Camp has been run on " + kMetro},
        {"run-fa", {}, "Metro.FAC", "", "  FA mini-camp was not run on " + kMetro, ""},
        // The sample's block holds bytes above 100.
        {"tcupdate-apply",
         {"--no-verify"},
         "Metro.T05",
         "Metro.T06",
         "TCUpdate updated camp percentages for 0 of the 1 team found.",
         "TCUpdate updated camp percentages for 1 of the 2 teams found."},
    };
    return table;
}

TEST(UnreadableCampFile, IsNamedWithItsReasonNeverClaimedAndFailsARunThatAppliedNothing) {
    std::string leftOut;
    for (const Kind& kind : kinds()) {
        for (const Way& way : kWays) {
            for (const bool withOther : {false, true}) {
                if (withOther && !*kind.other) continue;
                SCOPED_TRACE(std::string(kind.command) + ", " + way.reason +
                             (withOther ? ", another applied" : ""));
                SampleWorld world;
                const std::string name = kind.file;
                const std::string other = kind.other;
                if (!other.empty() && !withOther) fs::remove(fs::u8path(world.folder + other));
                if (withOther && !world.present(other))  // a second TCUpdate file: the same block
                    fs::copy_file(fs::u8path(world.folder + name), fs::u8path(world.folder + other));
                makeUnreadable(world.folder + name, way.how);
                PermissionsBind bind;
                if (way.how == Unreadable::NoPermission && !bind.active()) {
                    leftOut = "a file of mode 000 can be read here";
                    continue;
                }
                const Bytes leagueBefore = test::fileBytes(world.league);
                const Bytes playersBefore = test::fileBytes(world.folder + "Metro.pyr");

                // The check says what the run will say.
                const Cli check = world.run("check");
                EXPECT_EQ(check.status, 4) << check.out << check.err;
                EXPECT_TRUE(contains(check.out, std::string("cannot be read: ") + way.reason)) << check.out;

                const Cli result = world.run(kind.command, kind.extra);
                const std::string unread = "1 camp file could not be read: " + name + " (" + way.reason + ")";
                EXPECT_TRUE(contains(result.out, "Could not read " + name + ": " + way.reason + "\n"))
                    << result.out;
                EXPECT_TRUE(contains(result.out, "[Finished] " + (withOther ? kind.hasRun : kind.notRun) +
                                                     "\n" + unread + "\n"))
                    << result.out;
                for (const char* claim : {"found no", "for all teams found", "No TCUpdate files were found"})
                    EXPECT_FALSE(contains(result.out, claim)) << result.out;
                if (withOther) {
                    EXPECT_EQ(result.status, 0) << result.err;
                    EXPECT_EQ(result.err, "");
                } else {
                    EXPECT_EQ(result.status, 1) << result.out;
                    EXPECT_EQ(result.err, "tarvik-cli: " + unread + "\n");
                    EXPECT_EQ(test::fileBytes(world.league), leagueBefore);
                    EXPECT_EQ(test::fileBytes(world.folder + "Metro.pyr"), playersBefore);
                }
                EXPECT_TRUE(world.present(name)) << "a file that could not be read stays";
            }
        }
    }
    if (!leftOut.empty()) GTEST_SKIP() << "the mode 000 cases: " << leftOut;
}

// Two files in one run, each with its reason.
TEST(UnreadableCampFile, SeveralAreCountedAndEachNamed) {
    SampleWorld world;
    makeUnreadable(world.folder + "Metro.C01", Unreadable::Folder);
    makeUnreadable(world.folder + "Metro.C02", Unreadable::Folder);
    const Cli result = world.run("run-itc");
    const std::string unread =
        "2 camp files could not be read: Metro.C01 (it is a folder, not a file), Metro.C02 (it is a folder, "
        "not a "
        "file)";
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(contains(result.out, "Individual Training Camp was not run\n")) << result.out;
    EXPECT_TRUE(contains(result.out, unread + "\n")) << result.out;
    EXPECT_EQ(result.err, "tarvik-cli: " + unread + "\n");
}

// The ITC run deletes the files it took up; in a folder where it cannot, each
// is named, and one whose players were trained is said to be trained again.
TEST(UndeletedCampFile, IsNamedInTheLinesAndTheClosingMessage) {
    SampleWorld world;
    fs::permissions(fs::u8path(world.folder), fs::perms::owner_read | fs::perms::owner_exec |
                                                  fs::perms::group_read | fs::perms::group_exec |
                                                  fs::perms::others_read | fs::perms::others_exec);
    PermissionsBind bind;
    if (!bind.active()) GTEST_SKIP() << "a read-only folder can be written to here";
    // Team 2's file has percentages of 5: refused by --min 10.
    const Cli result = world.run("run-itc", {"--min", "10"});
    fs::permissions(fs::u8path(world.folder), fs::perms::owner_all, fs::perm_options::add);

    const std::string applied =
        "Metro.C01 could not be deleted: Permission denied; it will be trained again by the next run unless "
        "removed";
    const std::string refused =
        "Metro.C02 could not be deleted: Permission denied; it stays in the data folder";
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(contains(result.out, "Successful camp run for")) << result.out;
    EXPECT_TRUE(contains(result.out, "\n" + applied + "\n")) << result.out;
    EXPECT_TRUE(contains(result.out, "\n" + refused + "\n")) << result.out;
    EXPECT_TRUE(contains(result.out, "[Finished]   Individual Training Camp was not run on " + kMetro + "\n" +
                                         applied + "\n" + refused + "\n"))
        << result.out;
    EXPECT_TRUE(world.present("Metro.C01"));
    EXPECT_TRUE(world.present("Metro.C02"));
}

}  // namespace
}  // namespace tarvik::campstest
