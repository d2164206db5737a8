// tarvik-cli's camp runs, verification and TCUpdate commands, run in-process:
// the lines they print, and their exit status.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>

#include "camps/camp_fixture.h"
#include "camps/position_camp_bytes.h"
#include "camps/ratings_verification.h"
#include "camps/sample_league.h"
#include "cli/cli.h"
#include "cli/cli_capture.h"
#include "league/league_loader.h"
#include "league/paths.h"
#include "support/fixtures.h"
#include "support/private_lock_folder.h"
#include "support/temp_dir.h"

namespace tarvik::campstest {
namespace {

// The league name stored in a 25-character field, padded with blanks, as the run lines print it.
const std::string kMetro = "Metro Football League    ";  // 25 characters as stored
const std::string kLoadedMetro = "Loaded " + kMetro + "\n";

using test::Cli;
using test::runCli;

// Each byte is cast to unsigned char first, because std::toupper on a negative char value is
// undefined.
std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The sample league (with its camp files for teams 3 and 4, the FA file and
// team 5's TCUpdate file) in one folder, backups in another.
class SampleCli : public ::testing::Test {
protected:
    // writeSampleLeague reports where it put the league, and that has to be folder + "Metro.lge",
    // which run() passes on.
    void SetUp() override {
        std::string path;
        ASSERT_TRUE(writeSampleLeague(folder, path));
        ASSERT_EQ(path, league);
    }
    // The program folder is kept apart from the backups, so backups go where --backups says.
    Cli run(const std::string& command, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{command, league, "--data", folder, "--backups", backups};
        args.insert(args.end(), extra.begin(), extra.end());
        return runCli(args, program);
    }

    test::TempDir tmp;
    const std::string folder = tmp.subdir("league");
    const std::string backups = tmp.subdir("backups");
    const std::string program = tmp.subdir("program");
    const std::string league = folder + "Metro.lge";
};

TEST_F(SampleCli, CampRunsPrintTheirLinesAndTheirFinishedMessage) {
    struct Case {
        const char* command;
        std::vector<std::string> extra;
        std::string out;
    };
    // The cases run in order on the same folder, each on what the one before left behind; padded
    // team names keep their trailing blanks. With --min 20 or --max 15 the camp files fail the
    // limits, yet the exit is still 0.
    const Case cases[] = {
        {"run-ptc",
         {},
         kLoadedMetro +
             "Starting Positional Training Camp\n"
             "Successful camp run for Cedar Falls Elk  \n"
             "Successful camp run for Dunmore Drovers  \n"
             "Finished running Positional Training Camp\n"
             "[Finished]   Positional Training Camp has been run on " +
             kMetro + "\n"},
        {"run-ptc",
         {"--min", "20"},
         kLoadedMetro +
             "Starting Positional Training Camp\n"
             "Invalid min/max numbers for Cedar Falls Elk  \n"
             "Invalid min/max numbers for Dunmore Drovers  \n"
             "Positional Training Camp was not run\n"
             "[Finished]   Positional Training Camp was not run on " +
             kMetro + "\n"},
        {"run-fa",
         {"--fa-zero"},
         kLoadedMetro + "Running FA Mini-Camp on " + kMetro + "\n" + "Successful FA mini-camp run for " +
             kMetro + "\n" + "Finished running FA mini-camp on " + kMetro + "\n" +
             "[Finished]   FA mini-camp has been run on " + kMetro + "\n"},
        {"run-fa",
         {"--max", "15"},
         kLoadedMetro + "Running FA Mini-Camp on " + kMetro + "\n" +
             "Invalid min/max numbers for FA mini-camp\n" + "FA mini-camp was not run on " + kMetro + "\n" +
             "[Finished]   FA mini-camp was not run on " + kMetro + "\n"},
        {"tcupdate-apply",
         {"--no-verify"},
         kLoadedMetro + "TCUpdate updated camp numbers for Eastport Eagles  \n"
                        "TCUpdate has updated correct camp percentages for all teams found.\n"},
    };
    for (const Case& c : cases) {
        // The trace names the command and its first extra argument, for example "run-ptc --min".
        SCOPED_TRACE(std::string(c.command) + (c.extra.empty() ? "" : " " + c.extra.front()));
        const Cli result = run(c.command, c.extra);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, "");
    }
    // After both kinds of camp run, the numbered backups tbf1 and tbf2 are both there.
    EXPECT_TRUE(fileExists(backups + "Metro.tbf1"));
    EXPECT_TRUE(fileExists(backups + "Metro.tbf2"));
}

TEST_F(SampleCli, ComputerTrainingCoversTheTeamsWithoutAFile) {
    // The teams that have a camp file train from it; the others are handled by the computer and
    // follow, in this order.
    const Cli result = run("run-ptc", {"--computer"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("Successful camp run for Cedar Falls Elk  \n"
                              "Successful camp run for Dunmore Drovers  \n"
                              "Computer handled camp for Ashford Anchors  \n"
                              "Computer handled camp for Bayside Breakers \n"
                              "Computer handled camp for Eastport Eagles  \n"),
              std::string::npos)
        << result.out;
    // A team with a camp file is never handled by the computer as well.
    EXPECT_EQ(result.out.find("Computer handled camp for Cedar Falls Elk"), std::string::npos);
}

TEST_F(SampleCli, VerifyPrintsTheFindingsAfterTheLoadedLine) {
    // The league is loaded again on its own to build the expected findings, so the command's
    // output is checked against verifyRatings itself.
    RecordingReport quiet;
    const LoadResult loaded = loadLeague(league, quiet);
    ASSERT_TRUE(loaded.league);
    std::string expected = kLoadedMetro;
    for (const std::string& line : verifyRatings(*loaded.league)) expected += line + "\n";
    // The findings have to add more than 100 characters, which shows there is something to compare
    // and not only the Loaded line.
    ASSERT_GT(expected.size(), kLoadedMetro.size() + 100) << "the sample has actual ratings above potential";

    const Cli result = run("verify");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, expected);
}

// The path in capitals only where that still names the file (Windows).
TEST_F(SampleCli, TcUpdateCreateNamesTheFileAndApplyChecksIt) {
    // With team 5's TCUpdate file removed, the only one the apply step finds is the new T07 file.
    std::remove((folder + "Metro.T05").c_str());
    const Cli created = run("tcupdate-create", {"--team", "7"});
    EXPECT_EQ(created.status, 0);
    // On a file system that ignores case, the path is printed in capitals.
    EXPECT_EQ(created.out, kLoadedMetro +
                               "TCUpdate file created for Glenrock Granite \n"
                               "[Finished]   TCUpdate file created. Please send " +
                               (kCaseInsensitiveFileSystem ? upper(nativePath(folder + "Metro.T07"))
                                                           : nativePath(folder + "Metro.T07")) +
                               " to your league commissioner.\n");
    ASSERT_TRUE(fileExists(folder + "Metro.T07"));
    const Bytes leagueBefore = fileBytes(league);

    // Team 7's block holds bytes far above 100: checked, it is refused.
    const Cli applied = run("tcupdate-apply");
    EXPECT_EQ(applied.status, 0);
    EXPECT_EQ(applied.out,
              kLoadedMetro +
                  "TCUpdate did not update due to camp values failing min/max check for Glenrock Granite \n"
                  "TCUpdate has updated correct camp percentages for all teams found.\n");
    // The refused update leaves every byte of the league file as it was.
    EXPECT_EQ(fileBytes(league), leagueBefore);
}

TEST_F(SampleCli, UsageErrorsExitWith2AndSayWhy) {
    // Each case is a usage error: a missing, extra or unknown argument, a team out of 1 to 30, an
    // empty path, or limits that cannot both hold.
    const std::vector<std::vector<std::string>> cases = {
        {"tcupdate-create", league},
        {"tcupdate-create", league, "--team", "0"},
        {"tcupdate-create", league, "--team", "31"},
        {"run-ptc"},
        {"run-fa", league, "--fa-zero", "--bogus"},
        {"verify", league, league},
        {"run-everything", league},
        // An empty name is no folder or file: it would mean the program's folder, or "/".
        {"run-ptc", league, "--backups", ""},
        {"run-ptc", league, "--data", ""},
        {"run-ptc", league, "--report", ""},
        {"check", league, "--csv", ""},
        {"sample-league", ""},
        {"info", ""},
        // Limits that no percentage can meet.
        {"run-itc", league, "--min", "60", "--max", "10"},
        {"run-ptc", league, "--max", "0", "--min", "5"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front() + " (" + std::to_string(args.size()) + " arguments)");
        const Cli result = runCli(args, program);
        // Usage errors exit 2, print nothing on standard output, and give a short hint instead of
        // the full usage text.
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("\nTry 'tarvik-cli --help'.\n"), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find("Usage: tarvik-cli"), std::string::npos) << result.err;
    }
    // A missing --team names the option it needs.
    EXPECT_NE(runCli({"tcupdate-create", league}, program).err.find("--team"), std::string::npos);
}

TEST_F(SampleCli, CommandsThatCannotRunExitWith1) {
    // A folder that is never created, used as --data or --backups.
    const std::string missingFolder = tmp.path() + "no-such-folder";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string outContains;
    };
    const Case cases[] = {
        {"no league file", {"run-ptc", folder + "Nothing.lge", "--backups", backups}, "[Error] "},
        {"backups fail",
         {"run-ptc", league, "--data", folder, "--backups", missingFolder},
         "[Error] Could not back up "},
        {"FA backups fail",
         {"run-fa", league, "--data", folder, "--backups", missingFolder},
         "[Error] Could not back up "},
        {"data folder missing",
         {"tcupdate-create", league, "--data", missingFolder, "--team", "3"},
         "[Error] "},
        {"run without its data folder",
         {"run-ptc", league, "--data", missingFolder, "--backups", backups, "--computer"},
         "[Error] The data folder "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Commands that cannot run exit 1, put an "[Error] " line in the output and a reason on
        // standard error.
        const Cli result = runCli(c.args, program);
        EXPECT_EQ(result.status, 1) << result.out;
        EXPECT_NE(result.out.find(c.outContains), std::string::npos) << result.out;
        EXPECT_NE(result.err, "");
    }
}

// A small league of its own, for options the sample cannot show.
class SmallCli : public ::testing::Test {
protected:
    void write(const LeagueSpec& blueprint) { ASSERT_TRUE(writeLeague(blueprint, folder + "Metro")); }
    Cli run(std::vector<std::string> args) {
        // The league path goes right after the command, and --data and --backups go at the end.
        args.insert(args.begin() + 1, folder + "Metro.lge");
        args.insert(args.end(), {"--data", folder, "--backups", backups});
        return runCli(args, backups);
    }
    // The league is loaded from disk on every call, and the stored actual ratings of the free
    // agent with this id are returned; if there is no such free agent, an empty Ratings comes back
    // after a recorded failure.
    Ratings storedActual(std::int32_t id) {
        RecordingReport quiet;
        const LoadResult loaded = loadLeague(folder + "Metro.lge", quiet);
        for (const PlayerRecord& p : loaded.league->faPool)
            if (p.playerId == id) return p.actual;
        ADD_FAILURE() << "no free agent " << id;
        return {};
    }

    test::TempDir tmp;
    const std::string folder = tmp.subdir("league");
    const std::string backups = tmp.subdir("backups");
};

TEST_F(SmallCli, FaZeroOptionReachesTheRun) {
    for (bool option : {false, true}) {
        SCOPED_TRACE(option ? "--fa-zero" : "without --fa-zero");
        LeagueSpec blueprint = test::smallLeague();
        blueprint.players.push_back(test::makePlayer(400, 1, 80, 40));
        blueprint.freeAgents = {400};
        write(blueprint);
        // An FA camp file built from rowsOf(0) is written next to the league.
        putFile(folder + "Metro.FAC", positionCampBytes(rowsOf(0)));

        const Cli result = run(option ? std::vector<std::string>{"run-fa", "--fa-zero"}
                                      : std::vector<std::string>{"run-fa"});

        EXPECT_EQ(result.status, 0) << result.err;
        Ratings expected;
        // With --fa-zero every stored rating becomes 28, and without it every rating stays 40, so
        // the option is seen to reach the run.
        expected.fill(option ? 28 : 40);
        EXPECT_EQ(storedActual(400), expected);
    }
}

TEST_F(SmallCli, MaskedPotentialsStopTheRunsButNotVerifyOrTcUpdate) {
    LeagueSpec blueprint = test::smallLeague();
    test::addRostered(blueprint, 1, 1, test::makePlayer(100, 0, 0, 40, "Masked"));
    write(blueprint);

    const Cli ptc = run({"run-ptc"});
    EXPECT_EQ(ptc.status, 1);
    EXPECT_NE(ptc.out.find("[Warning] "), std::string::npos);
    // Masked potentials stop the run before it starts, with a warning and exit 1, while verify and
    // tcupdate-apply still exit 0.
    EXPECT_EQ(ptc.out.find("Starting Positional Training Camp"), std::string::npos);
    EXPECT_NE(ptc.err, "");
    EXPECT_EQ(run({"run-fa"}).status, 1);
    EXPECT_EQ(run({"verify"}).status, 0);
    EXPECT_EQ(run({"tcupdate-apply"}).status, 0);
}

TEST_F(SmallCli, TcUpdateCreateForATeamTheLeagueDoesNotHaveExitsWith1) {
    LeagueSpec blueprint = test::smallLeague();  // 8 teams
    // Team 6, at index 5, is written without a roster record. Team 9 is beyond the league's eight
    // teams.
    blueprint.teams[5].writeRosterRecord = false;
    write(blueprint);

    const Cli beyond = run({"tcupdate-create", "--team", "9"});
    EXPECT_EQ(beyond.status, 1);
    // A team the league does not have is reported on standard error; a team without a roster
    // record gives an "[Error] " line and no T06 file.
    EXPECT_NE(beyond.err.find("no team 9"), std::string::npos) << beyond.err;

    const Cli noRoster = run({"tcupdate-create", "--team", "6"});
    EXPECT_EQ(noRoster.status, 1);
    EXPECT_NE(noRoster.out.find("[Error] "), std::string::npos) << noRoster.out;
    EXPECT_FALSE(fileExists(folder + "Metro.T06"));
}

// Runs on many leagues leave no lock file behind: the last holder removes it.
TEST(RunLockFiles, RunsOnTwentyLeaguesLeaveNoLockFile) {
    test::TempDir dir;
    // Lock files are made in this private folder, and lockFiles() counts the ones left there.
    const test::PrivateLockFolder locks(dir.subdir("runtime"));
    for (int i = 0; i < 20; ++i) {
        std::string league;
        ASSERT_TRUE(writeSampleLeague(dir.subdir("league" + std::to_string(i)), league));
        std::ostringstream out, err;
        // Each league is in its own folder, and the twenty runs share one backups folder.
        ASSERT_EQ(cli::run({"run-ptc", league, "--backups", dir.subdir("backups"), "--computer"}, out, err,
                           dir.path()),
                  0)
            << out.str() << err.str();
    }
    EXPECT_EQ(locks.lockFiles(), 0u);
}

}  // namespace
}  // namespace tarvik::campstest

namespace tarvik::campstest {
namespace {

// Output that acts once, when a line holding `trigger` has been written:
// something happens to the files while the run is under way.
struct OutputThatActs : std::stringbuf {
    std::string trigger;
    std::function<void()> action;
    bool acted = false;
    // The stream's insertions come through xsputn. The whole buffer is searched after each write,
    // so a trigger split across two writes is still found, and acted makes the action run only
    // once.
    std::streamsize xsputn(const char* text, std::streamsize size) override {
        const std::streamsize written = std::stringbuf::xsputn(text, size);
        if (!acted && str().find(trigger) != std::string::npos) {
            acted = true;
            action();
        }
        return written;
    }
};

// The run is done and written, but its record in the run history cannot be
// completed (its generation is gone mid-run): it says so as a warning and
// exits 3, so that a script does not run the camp a second time.
TEST(HistoryNotKept, ACommandDoneButNotRecordedExits3) {
    test::TempDir dir;
    std::string league;
    ASSERT_TRUE(writeSampleLeague(dir.subdir("league"), league));
    const std::string backups = dir.subdir("backups");
    // The players file is the league path with ".lge" swapped for ".pyr".
    const Bytes players = test::fileBytes(league.substr(0, league.size() - 4) + ".pyr");
    OutputThatActs output;
    output.trigger = "Successful camp run for ";
    // When the first team's success line is printed, every entry under backups/history is deleted
    // while the run is still going.
    output.action = [&] {
        for (const auto& entry : std::filesystem::directory_iterator(backups + "history"))
            std::filesystem::remove_all(entry.path());
    };
    std::ostream out(&output);
    std::ostringstream err;
    const int status = cli::run({"run-ptc", league, "--data", dir.path() + "league", "--backups", backups},
                                out, err, dir.path());
    EXPECT_TRUE(output.acted);
    // Exit status 3 means the run was written but could not be recorded in the history.
    EXPECT_EQ(status, 3) << output.str() << err.str();
    EXPECT_NE(output.str().find("[Warning] Could not record the run in the history: "), std::string::npos)
        << output.str();
    EXPECT_EQ(err.str().rfind("tarvik-cli: Could not record the run in the history: ", 0), 0u) << err.str();
    // The players file changed, so the camp was written even though it was not recorded.
    EXPECT_NE(test::fileBytes(league.substr(0, league.size() - 4) + ".pyr"), players)
        << "the run was written";
}

}  // namespace
}  // namespace tarvik::campstest

namespace tarvik::campstest {
namespace {

// sample-league never writes over a league that is there unless forced, and
// makes at most the one folder it is given.
TEST(SampleLeagueCommand, RefusesALeagueThatIsThereAndMakesOnlyTheFolderNamed) {
    test::TempDir dir;
    std::string league;
    const std::string existing = dir.subdir("existing");
    ASSERT_TRUE(writeSampleLeague(existing, league));
    // The league file is replaced by four bytes, so any write over it can be seen.
    ASSERT_TRUE(replaceFile(league, Bytes{'m', 'i', 'n', 'e'}));
    struct Case {
        const char* name;
        std::string folder;
        std::vector<std::string> extra;
        int status;
        // The "" case still passes the check below, because find("") returns 0.
        const char* says;  // on standard error, or "" for success
    };
    const Case cases[] = {
        {"over a league", existing, {}, 1, "already holds Metro.lge, Metro.pyr"},
        {"a missing parent", dir.path() + "nowhere/x.lge", {}, 1, "does not exist"},
        {"a file", league, {}, 1, "is a file, not a folder"},
        {"a new folder", dir.path() + "fresh", {}, 0, ""},
        {"an empty folder", dir.subdir("empty"), {}, 0, ""},
        {"over a league, forced", existing, {"--force"}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the forced case has extra arguments.
        const bool forced = !c.extra.empty();
        std::vector<std::string> args{"sample-league", c.folder};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const test::Cli result = test::runCli(args, dir.path());
        EXPECT_EQ(result.status, c.status) << result.out << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        // The checks apply only to cases aimed at the existing folder: a refused one there leaves
        // the replaced league file as it was, and the forced one writes over it.
        if (c.status != 0 && c.folder == existing) {
            EXPECT_EQ(test::fileBytes(league), (Bytes{'m', 'i', 'n', 'e'})) << "the league is as it was";
        }
        if (forced) {
            EXPECT_NE(test::fileBytes(league), (Bytes{'m', 'i', 'n', 'e'}));
        }
    }
    // The refused case with a missing parent made no folder.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "nowhere"));
}

}  // namespace
}  // namespace tarvik::campstest
