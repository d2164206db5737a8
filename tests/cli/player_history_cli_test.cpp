// tarvik-cli history --player N: the runs that trained one player as CSV on
// standard output, equal to what the runs' own change reports say of him.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/cli_capture.h"
#include "league/file_io.h"
#include "support/fixtures.h"
#include "support/sample_for_runs.h"
#include "support/temp_dir.h"

namespace tarvik::test {
namespace {

// The field of a change report's line that holds the player's number: the
// tenth from the end (the eight potentials follow it).
std::string playerNumberOf(const std::string& reportLine) {
    std::size_t end = reportLine.size();
    // Each pass moves end back to the comma before the next field from the end, so after eight
    // passes end sits on the comma that closes the player's number. For "T,7,1,2,3,4,5,6,7,8" end
    // stops before the first "1" and the function gives "7".
    for (int i = 0; i < 8; ++i) end = reportLine.rfind(',', end - 1);
    // With no comma before end, rfind gives npos and npos + 1 wraps to 0, so a line of exactly
    // nine fields gives its first field.
    const std::size_t start = reportLine.rfind(',', end - 1) + 1;
    return reportLine.substr(start, end - start);
}

class PlayerHistoryCli : public ::testing::Test {
protected:
    void SetUp() override {
        // The league and its camp files share the temp folder; the backups of an earlier run go to
        // "old", apart from the backups folder the runs below use.
        league = writeSampleForRuns(folder.path(), folder.path(), folder.subdir("old"));
        // Two runs, ITC then PTC, leave two entries in the history for the tests to read.
        ASSERT_EQ(run("run-itc", {"--computer"}).status, 0);
        ASSERT_EQ(run("run-ptc", {"--computer"}).status, 0);
        std::istringstream listed(run("history").out);
        // Each listed id is put in front of the ones before it, so ids holds the listing in
        // reverse; the tests take ids[0] as the ITC run.
        for (std::string line; std::getline(listed, line);)
            ids.insert(ids.begin(), line.substr(0, line.find(' ')));
        // Any history line beyond the two runs fails the fixture here.
        ASSERT_EQ(ids.size(), 2u);
    }
    Cli run(const std::string& command, std::vector<std::string> extra = {}) const {
        std::vector<std::string> args{command, league, "--data", folder.path(), "--backups", backups};
        args.insert(args.end(), extra.begin(), extra.end());
        // The backups folder is also runCli's second argument; its history/ subfolder holds the
        // stored change reports that the damaged-report test overwrites.
        return runCli(args, backups);
    }
    // The lines of a run's change report as `history --run ID --report` writes it.
    std::vector<std::string> reportLines(const std::string& id) const {
        // Reports go to the out folder, so they never join the league's own folder.
        const std::string file = out.file(id + ".csv");
        const Cli written = run("history", {"--run", id, "--report", file});
        EXPECT_EQ(written.status, 0) << written.err;
        return crlfLines(readText(file));
    }

    TempDir folder, out;
    const std::string backups = folder.subdir("program");
    std::string league;
    std::vector<std::string> ids;  // oldest first
};

TEST_F(PlayerHistoryCli, PrintsARowPerRunEqualToTheChangeReports) {
    const std::vector<std::string> itcLines = reportLines(ids[0]);
    const std::vector<std::string> ptcLines = reportLines(ids[1]);
    ASSERT_GE(itcLines.size(), 2u);
    // The first player the ITC run trained, trained again by the PTC run's computer training.
    const std::string number = playerNumberOf(itcLines[1]);
    // An empty number would mean the report line had too few fields for the number to be found.
    ASSERT_NE(number, "");

    const Cli history = run("history", {"--player", number});
    ASSERT_EQ(history.status, 0) << history.err;
    EXPECT_EQ(history.err, "");
    const std::vector<std::string> lines = crlfLines(history.out);
    // One header and one row for each of the two runs; a third run or a missing one fails here.
    ASSERT_EQ(lines.size(), 3u) << history.out;
    // The player history header is the change report's header with three columns in front: run ID,
    // start time and run name.
    EXPECT_EQ(lines[0], "Run ID,Started,Run," + itcLines[0]);
    // References into the ids and the two reports, so the table copies no strings.
    const struct {
        const std::string& id;
        const char* runName;
        const std::vector<std::string>& report;
    } runs[] = {{ids[0], "Individual Training Camp", itcLines},
                {ids[1], "Positional Training Camp", ptcLines}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(runs[i].runName);
        const std::string& line = lines[i + 1];
        // The row starts with the quoted run ID, followed by the opening quote of the Started
        // field.
        ASSERT_EQ(line.rfind("\"" + runs[i].id + "\",\"", 0), 0u) << line;
        const std::string run = std::string(",\"") + runs[i].runName + "\",";
        // The Started field's value is not checked, so the run column is found by its quoted name
        // instead.
        const std::size_t at = line.find(run);
        ASSERT_NE(at, std::string::npos) << line;
        // What follows the run name must be the report's own row, unchanged.
        const std::string row = line.substr(at + run.size());
        EXPECT_EQ(playerNumberOf(row), number);
        // The row appears exactly once in that run's report, so it matches one trained player and
        // not a duplicate.
        EXPECT_EQ(std::count(runs[i].report.begin(), runs[i].report.end(), row), 1) << row;
    }
}

TEST_F(PlayerHistoryCli, APlayerNoRunTrainedGivesTheHeaderAndSaysSo) {
    // 65535 is the largest number the next test does not reject (65536 is a usage error), so it is
    // valid yet trained by no run.
    const Cli history = run("history", {"--player", "65535"});
    EXPECT_EQ(history.status, 0);
    EXPECT_EQ(crlfLines(history.out).size(), 1u) << history.out;
    EXPECT_EQ(history.out.rfind("Run ID,Started,Run,Team,", 0), 0u) << history.out;
    EXPECT_EQ(history.err, "tarvik-cli: No run in the history trained player 65535.\n");
}

TEST_F(PlayerHistoryCli, ABadNumberOrAnotherWayOfHistoryIsAUsageError) {
    // 0 and 65536 fall just outside the accepted range; "x", "-5", "" and a missing value are no
    // number; --run and --report cannot go with --player.
    const std::vector<std::vector<std::string>> cases = {
        {"--player", "0"},
        {"--player", "65536"},
        {"--player", "x"},
        {"--player", "-5"},
        {"--player", ""},
        {"--player"},
        {"--player", "123456"},
        {"--player", "100", "--run", ids[0]},
        {"--player", "100", "--report", out.file("r.csv")},
    };
    for (const std::vector<std::string>& extra : cases) {
        std::string shown;
        for (const std::string& arg : extra) shown += arg + " ";
        SCOPED_TRACE(shown);
        const Cli history = run("history", extra);
        // Status 2 marks a usage error; nothing may reach standard output, and the message must
        // name --player.
        EXPECT_EQ(history.status, 2);
        EXPECT_EQ(history.out, "");
        EXPECT_NE(history.err.find("--player"), std::string::npos) << history.err;
    }
    // The rejected --report case must not have written its file.
    EXPECT_FALSE(fileExists(out.file("r.csv")));
}

// A report it cannot read is said on standard error; the rest still prints.
TEST_F(PlayerHistoryCli, AReportThatCannotBeReadIsSaidBesideTheOthers) {
    const std::vector<std::string> itcLines = reportLines(ids[0]);
    const std::string number = playerNumberOf(itcLines[1]);
    // Overwriting the ITC run's stored changes.csv makes it unreadable to history --player.
    ASSERT_TRUE(replaceFile(backups + "history/" + ids[0] + "/changes.csv", std::string_view("damaged")));

    const Cli history = run("history", {"--player", number});
    EXPECT_EQ(history.status, 0);
    // The header and the PTC run's row; the ITC row is left out.
    EXPECT_EQ(crlfLines(history.out).size(), 2u) << history.out;
    EXPECT_NE(history.out.find(ids[1]), std::string::npos);
    EXPECT_EQ(history.err,
              "tarvik-cli: The change report of the run " + ids[0] + " cannot be read: it is damaged.\n");
}

}  // namespace
}  // namespace tarvik::test
