// tarvik-cli run-itc, run in-process: the same lines as the core's report,
// exit status and standard error when the run cannot go on.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "camps/itc_run.h"
#include "camps/sample_league.h"
#include "cli/cli.h"
#include "league/league_loader.h"
#include "support/fixtures.h"
#include "support/temp_dir.h"

namespace tarvik {
namespace {

// Everything said, in order, the way the command-line tool prints it.
class PrintedReport : public Report {
public:
    // Each addLine text is kept as given and each message becomes "[title] text", one entry per
    // printed line, so the vector can be compared line by line with what the tool writes to
    // standard output; status updates are dropped.
    std::vector<std::string> lines;
    void addLine(const std::string& text) override { lines.push_back(text); }
    void setStatus(const std::string&) override {}
    void message(const std::string& title, const std::string& text) override {
        lines.push_back("[" + title + "] " + text);
    }
    // Every question the run asks is answered no.
    bool ask(const std::string&, const std::string&) override { return false; }
};

// std::getline drops each newline, so "a\nb\n" gives {"a", "b"} and no empty last entry; that is
// why a trailing newline has to be checked on its own.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct CliResult {
    int exit;
    std::string out;
    std::string err;
};

// Both output streams are captured in memory; cli::run's return value is the exit status.
CliResult runCli(const std::vector<std::string>& args, const std::string& programFolder) {
    std::ostringstream out, err;
    const int exit = cli::run(args, out, err, programFolder);
    return {exit, out.str(), err.str()};
}

struct OptionCase {
    const char* name;
    std::vector<std::string> args;
    // Applied to the core's Session before its run, so that the core run matches what the extra
    // arguments should set up in the CLI run.
    std::function<void(Session&)> same;  // the session settings the arguments stand for
};

class RunItcCommand : public ::testing::TestWithParam<OptionCase> {};

TEST_P(RunItcCommand, PrintsTheRunsLinesAndFinishes) {
    const OptionCase& c = GetParam();
    // Two copies of the sample league, one run through the CLI and one through the core directly,
    // so that both start from the same files and their Metro.pyr results can be compared byte for
    // byte.
    test::TempDir cliFolder, cliBackups, coreFolder, coreBackups;
    std::string cliLeague, coreLeague;
    ASSERT_TRUE(writeSampleLeague(cliFolder.path(), cliLeague).ok);
    ASSERT_TRUE(writeSampleLeague(coreFolder.path(), coreLeague).ok);

    std::vector<std::string> args{"run-itc",        cliLeague,   "--data",
                                  cliFolder.path(), "--backups", cliBackups.path()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The program folder is a path the test never creates; the backup check at the end looks only
    // in cliBackups.
    const CliResult result = runCli(args, cliFolder.path() + "not-used");

    // The core session mirrors the CLI arguments: coreBackups stands for --backups and coreFolder
    // for --data.
    Session session(coreBackups.path());
    session.setDataFolder(coreFolder.path());
    c.same(session);
    PrintedReport expected;
    // Opening the league adds lines to expected too, so the "Loaded" line comes first, just as in
    // the CLI's output.
    ASSERT_EQ(session.openLeague(coreLeague, expected), OpenOutcome::Loaded);
    ASSERT_EQ(runItc(session, expected), RunResult::Finished);

    EXPECT_EQ(result.exit, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // Every line the CLI printed must equal the core's report, in the same order.
    EXPECT_EQ(splitLines(result.out), expected.lines);
    ASSERT_FALSE(expected.lines.empty());
    EXPECT_EQ(expected.lines.front(), "Loaded " + session.league->leagueName);
    // rfind(prefix, 0) can only match at position 0, so comparing its result with 0 tests that the
    // last line starts with "[Finished] ".
    EXPECT_EQ(expected.lines.back().rfind("[Finished] ", 0), 0u) << expected.lines.back();
    // splitLines hides a missing final newline, so the last character is checked directly.
    EXPECT_EQ(result.out.back(), '\n');
    EXPECT_EQ(test::readText(cliFolder.file("Metro.pyr")), test::readText(coreFolder.file("Metro.pyr")));
    // The run's backup file showing up in cliBackups proves that --backups chose the folder.
    EXPECT_TRUE(test::readText(cliBackups.file("Metro.tbf2")).size() > 0) << "--backups names the folder";
}

INSTANTIATE_TEST_SUITE_P(Options, RunItcCommand,
                         ::testing::Values(OptionCase{"Defaults", {}, [](Session&) {}},
                                           OptionCase{"ComputerAndKeepFiles",
                                                      {"--computer", "--keep-files"},
                                                      [](Session& s) {
                                                          // --keep-files corresponds to deleteFiles being
                                                          // false.
                                                          s.options.computer = true;
                                                          s.options.deleteFiles = false;
                                                      }},
                                           OptionCase{"LimitsThatReject",
                                                      {"--min", "10", "--max", "15"},
                                                      [](Session& s) {
                                                          // Even with limits that reject, the core still
                                                          // returns Finished and the CLI exits 0: a rejection
                                                          // is reported among the lines, not as a failure.
                                                          s.minCampPct = 10;
                                                          s.maxCampPct = 15;
                                                      }},
                                           OptionCase{
                                               "LimitsWithoutCheck",
                                               {"--min", "10", "--max", "15", "--no-verify", "--computer"},
                                               [](Session& s) {
                                                   s.minCampPct = 10;
                                                   s.maxCampPct = 15;
                                                   // --no-verify corresponds to options.verify being
                                                   // false.
                                                   s.options.verify = false;
                                                   s.options.computer = true;
                                               }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The backup folder is asked for beneath a regular file, so it cannot be created, and the run must
// stop before it changes anything.
TEST(RunItcCommandFails, BackupsThatCannotBeMadeExitOneWithTheReason) {
    test::TempDir folder, scratch;
    std::string league;
    ASSERT_TRUE(writeSampleLeague(folder.path(), league).ok);
    const std::string before = test::readText(folder.file("Metro.pyr"));
    {
        // A file named "plain" takes the place where a folder would have to be, so "plain/backups"
        // cannot be made.
        std::ofstream plain(scratch.file("plain"));
        plain << "a file, not a folder";
    }
    const CliResult result =
        runCli({"run-itc", league, "--data", folder.path(), "--backups", scratch.file("plain") + "/backups"},
               folder.path());

    EXPECT_EQ(result.exit, 1);
    EXPECT_EQ(result.err.rfind("tarvik-cli: Could not back up ", 0), 0u) << result.err;
    const auto lines = splitLines(result.out);
    ASSERT_GE(lines.size(), 3u) << result.out;
    EXPECT_EQ(lines[0].rfind("Loaded ", 0), 0u);
    // The error line holds the same reason as standard error, without the "tarvik-cli: " prefix
    // and without the final newline: for "tarvik-cli: Could not back up X\n" the expected line is
    // "[Error] Could not back up X".
    EXPECT_EQ(lines[1],
              "[Error] " + result.err.substr(std::string("tarvik-cli: ").size(),
                                             result.err.size() - std::string("tarvik-cli: ").size() - 1));
    EXPECT_EQ(lines[2], "Camp run stopped.");
    // The players file is unchanged and the camp file Metro.C01 is still there, so nothing was
    // trained and no camp file was deleted.
    EXPECT_EQ(test::readText(folder.file("Metro.pyr")), before);
    EXPECT_TRUE(fileExists(folder.file("Metro.C01")));
}

TEST(RunItcCommandFails, MaskedPotentialsWarnAndRunNothing) {
    test::TempDir folder, backups;
    LeagueSpec blueprint = test::smallLeague();
    test::addRostered(blueprint, 1, 1, test::makePlayer(100, 0, 0, 50));  // potentials all 0: masked
    test::addRostered(blueprint, 1, 2, test::makePlayer(101, 2, 80, 50));
    ASSERT_TRUE(writeLeague(blueprint, folder.path() + "Masked").ok);
    // A camp file for team 1 made of 764 zero bytes; the test later checks it is still there, so
    // the stopped run neither used it up nor deleted it.
    std::ofstream(folder.file("Masked.C01"), std::ios::binary) << std::string(764, '\0');
    const std::string before = test::readText(folder.file("Masked.pyr"));

    const CliResult result = runCli({"run-itc", folder.file("Masked.lge"), "--data", folder.path(),
                                     "--backups", backups.path(), "--computer"},
                                    backups.path());
    EXPECT_EQ(result.exit, 1);
    EXPECT_FALSE(result.err.empty());
    EXPECT_EQ(splitLines(result.out),
              (std::vector<std::string>{"Loaded " + fitWidth("Test League", 25),
                                        std::string("[Warning] ") + kMaskedWarningText}));
    EXPECT_EQ(test::readText(folder.file("Masked.pyr")), before);
    EXPECT_TRUE(fileExists(folder.file("Masked.C01")));
    // No tbf1 backup in the backups folder: nothing was backed up, because the run never began.
    EXPECT_FALSE(fileExists(backups.file("Masked.tbf1"))) << "the run never started";
}

}  // namespace
}  // namespace tarvik
