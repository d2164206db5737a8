// The options the run history records for a writing command, read back by
// tarvik-cli's own parser: the record is a command line that repeats the run.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_capture.h"
#include "cli/cli_options.h"
#include "history/run_history.h"
#include "support/sample_for_runs.h"
#include "support/temp_dir.h"

namespace tarvik::cli {
namespace {

using test::Cli;
using test::runCli;

// The league files are kept in "league" and the backups in "program". The same "program" folder is
// also handed to runCli as the program folder.
class RecordedOptions : public ::testing::Test {
protected:
    test::TempDir root;
    const std::string folder = root.subdir("league");
    const std::string backups = root.subdir("program");
    const std::string league = test::writeSampleForRuns(folder, folder, root.subdir("old"));

    // The extra arguments come after the league path and --backups, so each case chooses its own
    // --data and options.
    Cli run(const std::string& command, std::vector<std::string> extra) const {
        std::vector<std::string> args{command, league, "--backups", backups};
        args.insert(args.end(), extra.begin(), extra.end());
        return runCli(args, backups);
    }
    std::string newestRecord() const {
        // The test takes front() as the newest generation; the restore test below relies on the
        // same order when it takes at(1) as the older run.
        const HistoryListing listing = listGenerations(backups, league);
        EXPECT_FALSE(listing.generations.empty());
        // When the listing is empty, "" is returned after the failed expectation, which avoids
        // calling front() on an empty vector.
        return listing.generations.empty() ? "" : listing.generations.front().manifest.options;
    }
    // The record, parsed as the options of a command line. (The sample's
    // folders hold no blank, so splitting at blanks gives the arguments.)
    static Options parsed(const std::string& command, const std::string& record) {
        // "league.lge" only fills the league argument the parser needs; none of the fields
        // compared below come from it.
        std::vector<std::string> args{command, "league.lge"};
        std::istringstream words(record);
        for (std::string word; words >> word;) args.push_back(word);
        Options options;
        std::string error;
        EXPECT_TRUE(parseOptions(args, options, error)) << record << ": " << error;
        return options;
    }
};

TEST_F(RecordedOptions, ARunsRecordParsesToTheOptionsItRanWith) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--min", "10", "--max", "90"},
        {"--no-verify", "--computer", "--keep-files", "--fa-zero"},
        {"--max", "5", "--computer", "--fa-zero", "--keep-runs", "0"},
    };
    for (const std::vector<std::string>& extra : cases) {
        std::vector<std::string> args = {"--data", folder};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string shown;
        // shown is the argument list joined with blanks. It is used both as the trace label and,
        // at the parse below, as the command line the record must match.
        for (const std::string& a : args) shown += a + " ";
        SCOPED_TRACE(shown);
        // Each run adds a new generation at the front, so the newestRecord call below reads this
        // case's record and not one left by an earlier case.
        ASSERT_EQ(run("run-fa", args).status, 0);

        const Options recorded = parsed("run-fa", newestRecord());
        const Options given = parsed("run-fa", shown);
        EXPECT_EQ(recorded.dataFolder, given.dataFolder);
        EXPECT_EQ(recorded.minCampPct, given.minCampPct);
        EXPECT_EQ(recorded.maxCampPct, given.maxCampPct);
        EXPECT_EQ(recorded.verify, given.verify);
        EXPECT_EQ(recorded.computer, given.computer);
        EXPECT_EQ(recorded.deleteFiles, given.deleteFiles);
        EXPECT_EQ(recorded.faZero, given.faZero);
    }
}

TEST_F(RecordedOptions, ARestoresRecordParsesToTheRunItRestoredAndItsForce) {
    ASSERT_EQ(run("run-ptc", {"--data", folder}).status, 0);
    ASSERT_EQ(run("run-fa", {"--data", folder}).status, 0);
    // The run-fa run is newer, so at(1) is the run-ptc run.
    const std::string ptcRun = listGenerations(backups, league).generations.at(1).manifest.id;
    // Restoring the older run loses the newer one's work: it needs --force.
    const Cli restored = run("restore", {"--run", ptcRun, "--force"});
    ASSERT_EQ(restored.status, 0) << restored.err;

    const Options recorded = parsed("restore", newestRecord());
    EXPECT_EQ(recorded.runId, ptcRun);
    // The record keeps --force, so replaying it repeats the forced restore.
    EXPECT_TRUE(recorded.force);
}

}  // namespace
}  // namespace tarvik::cli
