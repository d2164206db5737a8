// tarvik-cli check: the table it prints, its CSV and its exit status.
#include <gtest/gtest.h>

#include <sstream>

#include "camps/camp_fixture.h"
#include "camps/folder_snapshot.h"
#include "camps/position_camp_bytes.h"
#include "cli/cli.h"
#include "cli/cli_capture.h"
#include "support/fixtures.h"

namespace tarvik::campstest {
namespace {

using test::Cli;
using test::runCli;

class CheckCli : public ::testing::Test {
protected:
    // One league shared by every case of a test, so cases clear the data folder themselves.
    CampLeague camp{test::smallLeague()};
    Cli run(std::vector<std::string> extra = {}) {
        // Every call checks the fixture's league against its data folder; the extra options are
        // appended after these.
        std::vector<std::string> args{"check", camp.leaguePath, "--data", camp.dataFolder()};
        args.insert(args.end(), extra.begin(), extra.end());
        return runCli(args, camp.programFolder());
    }
};

TEST_F(CheckCli, ExitStatusSaysWhetherEveryFileOfThisLeagueWouldBeApplied) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Bytes>> files;
        std::vector<std::string> options;
        int status;
    };
    const std::vector<Case> cases = {
        {"nothing to apply", {}, {}, 0},
        {"ready files and another league's file",
         {{"Camp.P01", positionCampBytes(rowsOf(20))}, {"Metro.P01", Bytes(5, 0)}},
         {},
         0},
        {"over the maximum", {{"Camp.P01", positionCampBytes(rowsOf(60))}}, {"--max", "50"}, 4},
        {"the same file with the check off",
         {{"Camp.P01", positionCampBytes(rowsOf(60))}},
         {"--max", "50", "--no-verify"},
         0},
        {"wrong size", {{"Camp.C01", Bytes(10, 0)}}, {}, 4},
        {"team not in the league", {{"Camp.T12", Bytes(74, 0)}}, {}, 4},
        // Options the check does not use are accepted and ignored.
        {"unused options",
         {},
         {"--team", "12", "--keep-files", "--fa-zero", "--backups", "/nonexistent", "--dry-run"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the data folder, so that files from earlier cases do not affect this one.
        for (const auto& entry : std::filesystem::directory_iterator(camp.dataFolder()))
            std::filesystem::remove(entry.path());
        for (const auto& [name, bytes] : c.files) camp.writeCamp(name, bytes);
        // Snapshot taken before the check, to show that it writes nothing to the data folder.
        const FolderSnapshot before = snapshotFolder(camp.dataFolder());
        const Cli result = run(c.options);
        EXPECT_EQ(result.status, c.status) << result.out << result.err;
        EXPECT_TRUE(sameFolder(snapshotFolder(camp.dataFolder()), before));
    }
}

TEST_F(CheckCli, PrintsOneLinePerTeamAndWritesCsv) {
    camp.writeCamp("Camp.P02", positionCampBytes(rowsOf(60)));
    test::TempDir out;
    // The CSV path is given with --csv, and the file is written even when the status is 4.
    const Cli result = run({"--max", "50", "--csv", out.file("check.csv")});
    EXPECT_EQ(result.status, 4);
    // One table line per team, giving the team number, its name, and the reason for the rejection
    // with its limits.
    EXPECT_NE(result.out.find("\n02 Team Number 2  none  rejected: QB SP 60, limits 0\xE2\x80\x93"
                              "50 (120 values)"),
              std::string::npos)
        << result.out;
    const std::string csv = test::readText(out.file("check.csv"));
    EXPECT_NE(csv.find("team,2,\"Team Number 2\",\"none\",\"rejected: QB SP 60"), std::string::npos) << csv;
}

// After a PTC run its files stay: the check names the run that applied
// them and keeps its exit status (applying a file again is no fault).
TEST_F(CheckCli, NamesTheRunThatAppliedAFileAlready) {
    camp.writeCamp("Camp.P01", positionCampBytes(rowsOf(20)));
    // run-ptc leaves the camp file in the data folder, so the check sees it again.
    const Cli ran = runCli({"run-ptc", camp.leaguePath, "--data", camp.dataFolder()}, camp.programFolder());
    ASSERT_EQ(ran.status, 0) << ran.out << ran.err;
    test::TempDir out;
    const Cli result = run({"--csv", out.file("check.csv")});
    // A file already applied by an earlier run still counts as ready, so the status stays 0.
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("ready, applied in the run of "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(" (run-ptc)"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("PTC: owner's file again"), std::string::npos) << result.out;
    const std::string csv = test::readText(out.file("check.csv"));
    // The first CSV line is the header, ended by CRLF.
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "Kind,Team,Name,ITC,PTC,TCUpdate,Next ITC,Next PTC,Next TCUpdate,Applied");
    EXPECT_NE(csv.find(",\"Camp.P01 applied in the run of "), std::string::npos) << csv;
}

TEST_F(CheckCli, CannotRunWithoutItsFolderOrLeague) {
    // A data folder that does not exist gives status 1 and an error on err.
    Cli missing = run({"--data", camp.dataFolder() + "gone"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("does not exist"), std::string::npos) << missing.err;

    std::ostringstream out, err;
    // A league file that does not exist also gives status 1; cli::run is called directly here.
    EXPECT_EQ(cli::run({"check", camp.dataFile("none.lge"), "--data", camp.dataFolder()}, out, err,
                       camp.programFolder()),
              1);
}

}  // namespace
}  // namespace tarvik::campstest
