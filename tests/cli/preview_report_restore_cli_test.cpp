// tarvik-cli --dry-run, --report FILE.csv and restore, run in-process: a
// preview prints a real run's output and changes no file; the report is the
// core's change report; restore gives back the files the backups hold.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "camps/camp_fixture.h"
#include "camps/folder_snapshot.h"
#include "camps/itc_run.h"
#include "camps/position_runs.h"
#include "cli/cli.h"
#include "cli/cli_capture.h"
#include "history/change_report.h"
#include "history/run_history.h"
#include "league/paths.h"
#include "support/fixtures.h"
#include "support/sample_for_runs.h"
#include "support/temp_dir.h"

namespace tarvik::campstest {
namespace {

// The league's name as the output prints it, trailing spaces included.
const std::string kMetro = "Metro Football League    ";
// Starts with a newline, so appending it to text that lacks its last line end puts it on a line of
// its own.
const std::string kPreviewLine = "\nPreview only: no file was changed.";

// A real run's output as its preview shows it: the line that marks a
// preview comes right after the "Loaded " line.
std::string withPreviewStart(const std::string& out) {
    // The first line is taken to be the "Loaded " line; with no newline at all, npos + 1 wraps to
    // 0 and the preview line goes first.
    const std::size_t afterLoaded = out.find('\n') + 1;
    return out.substr(0, afterLoaded) + "Preview: nothing will be changed.\n" + out.substr(afterLoaded);
}

using test::Cli;
using test::runCli;

// The sample league set up for runs, its camp files beside it; backups of an
// earlier run in the backups folder.
class World {
public:
    // leaguePath is declared last, so league and backups are set by the time this initializer uses
    // them.
    World() : leaguePath(test::writeSampleForRuns(league, league, backups)) {}

    // tarvik-cli COMMAND Metro.lge --data league --backups backups EXTRA...
    Cli run(const std::string& command, const std::vector<std::string>& extra = {},
            bool withBackups = true) const {
        std::vector<std::string> args{command, leaguePath, "--data", league};
        // Without --backups the tool keeps its backups in the program folder.
        if (withBackups) args.insert(args.end(), {"--backups", backups});
        args.insert(args.end(), extra.begin(), extra.end());
        return runCli(args, program);
    }
    // The snapshot covers the league, backups and program folders at once, since all three sit
    // under root.
    FolderSnapshot snapshot() const { return snapshotFolder(root.path()); }

    test::TempDir root;
    const std::string league = root.subdir("league");
    const std::string backups = root.subdir("backups");
    const std::string program = root.subdir("program");
    const std::string leaguePath;
};

// --- --dry-run ----------------------------------------------------------------

struct DryRunCase {
    const char* command;
    std::vector<std::string> extra;
    // Decides how the preview's closing line is added to the real run's output.
    bool campRun;  // ends with a "[Finished]" box of its own (TCUpdate has none)
};

// Lets gtest show a case as its command line, for example "run-ptc --computer --keep-files".
void PrintTo(const DryRunCase& c, std::ostream* os) {
    *os << c.command;
    for (const std::string& arg : c.extra) *os << " " << arg;
}

// A command line as a test name: "run-itc --keep-files" gives "RunItcKeepFiles".
std::string commandLineName(const char* command, const std::vector<std::string>& extra) {
    std::string name;
    bool upper = true;
    // Words are joined in CamelCase: a '-' is dropped and the next character is upper-cased.
    auto add = [&](const std::string& word) {
        for (char ch : word) {
            if (ch == '-') {
                upper = true;
            } else {
                name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
                upper = false;
            }
        }
        // Each word starts a new capital, so "run-itc" then "--computer" gives "RunItcComputer".
        upper = true;
    };
    add(command);
    for (const std::string& arg : extra) add(arg);
    return name;
}

class DryRun : public ::testing::TestWithParam<DryRunCase> {};

TEST_P(DryRun, PrintsTheRealRunsOutputAndChangesNoFile) {
    const DryRunCase& c = GetParam();
    // Two identical worlds: the preview runs in one and the real run in the other, so both start
    // from the same files.
    World previewed, copy;
    const FolderSnapshot before = previewed.snapshot();
    std::vector<std::string> extra = c.extra;
    extra.push_back("--dry-run");
    const Cli preview = previewed.run(c.command, extra);

    EXPECT_EQ(preview.status, 0) << preview.err;
    EXPECT_EQ(preview.err, "");
    EXPECT_TRUE(sameFolder(previewed.snapshot(), before));

    const FolderSnapshot copyBefore = copy.snapshot();
    const Cli real = copy.run(c.command, c.extra);
    ASSERT_EQ(real.status, 0) << real.err;
    // The real run must change files, so "the preview changed nothing" means something.
    EXPECT_FALSE(sameFolder(copy.snapshot(), copyBefore)) << "the real run changes files";
    ASSERT_FALSE(real.out.empty());
    // The final newline is needed because the camp-run case below cuts off the last character.
    ASSERT_EQ(real.out.back(), '\n');
    if (c.campRun) {
        EXPECT_NE(real.out.rfind("\n[Finished] "), std::string::npos);
        // A real "Loaded …\n…[Finished] …\n" must preview as "Loaded …\nPreview: nothing will be
        // changed.\n…[Finished] …\nPreview only: no file was changed.\n".
        EXPECT_EQ(preview.out,
                  withPreviewStart(real.out.substr(0, real.out.size() - 1) + kPreviewLine + "\n"));
    } else {
        // TCUpdate prints no "[Finished]" line of its own, so the preview adds one naming the
        // league, followed by the preview line.
        EXPECT_EQ(preview.out, withPreviewStart(real.out + "[Finished]   TCUpdate was previewed on " +
                                                kMetro + kPreviewLine + "\n"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DryRun,
    ::testing::Values(DryRunCase{"run-itc", {"--computer"}, true}, DryRunCase{"run-itc", {}, true},
                      DryRunCase{"run-itc", {"--keep-files"}, true}, DryRunCase{"run-ptc", {}, true},
                      DryRunCase{"run-ptc", {"--computer", "--keep-files"}, true},
                      DryRunCase{"run-fa", {"--fa-zero"}, true}, DryRunCase{"run-fa", {}, true},
                      DryRunCase{"tcupdate-apply", {"--no-verify"}, false}),
    [](const auto& info) { return commandLineName(info.param.command, info.param.extra); });

TEST(DryRunThatCannotStart, ExitsWith1WithTheRealRunsOutput) {
    World world;
    const FolderSnapshot before = world.snapshot();
    // A backups folder that does not exist, so every run fails before it can change anything.
    const std::vector<std::string> missing = {"--backups", world.root.path() + "missing"};
    std::vector<std::string> previewArgs = missing;
    previewArgs.push_back("--dry-run");
    for (const char* command : {"run-itc", "run-ptc", "run-fa"}) {
        SCOPED_TRACE(command);
        const Cli preview = world.run(command, previewArgs);
        // Checked after the preview and before the real run, which fails at the same point.
        EXPECT_TRUE(sameFolder(world.snapshot(), before));
        const Cli real = world.run(command, missing);
        EXPECT_EQ(real.status, 1);
        EXPECT_NE(real.out.find("[Error] Could not back up "), std::string::npos) << real.out;
        EXPECT_EQ(preview.status, real.status);
        // A failed preview shows the real failure with only the preview line added after "Loaded".
        EXPECT_EQ(preview.out, withPreviewStart(real.out));
        EXPECT_EQ(preview.err, real.err);
    }
}

// --- --report -----------------------------------------------------------------

struct ReportCase {
    const char* command;
    std::vector<std::string> extra;
    // Sets up the session the way the command-line options would, so the core run matches the CLI
    // run.
    std::function<void(Session&)> same;  // the session settings the arguments stand for
    std::function<RunResult(Session&, Report&)> run;
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.command; }

class ReportOption : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportOption, WritesExactlyTheRunsChangeReport) {
    const ReportCase& c = GetParam();
    // One world for each: the real CLI run, the CLI preview, and the core run the reports are
    // compared with.
    World cliWorld, previewWorld, coreWorld;
    test::TempDir elsewhere;

    std::vector<std::string> extra = c.extra;
    extra.insert(extra.end(), {"--report", elsewhere.file("changes.csv")});
    const Cli real = cliWorld.run(c.command, extra);
    ASSERT_EQ(real.status, 0) << real.err;
    // The preview writes to its own file, so each report can be checked separately.
    extra.back() = elsewhere.file("preview.csv");
    extra.push_back("--dry-run");
    const Cli preview = previewWorld.run(c.command, extra);
    ASSERT_EQ(preview.status, 0) << preview.err;

    Session session(coreWorld.backups);
    session.setDataFolder(coreWorld.league);
    c.same(session);
    RecordingReport quiet;
    ASSERT_EQ(session.openLeague(coreWorld.leaguePath, quiet), OpenOutcome::Loaded);
    ASSERT_EQ(c.run(session, quiet), RunResult::Finished);
    // More than ten rows, so the comparison is not between two nearly empty reports.
    ASSERT_GT(session.lastChanges.rows.size(), 10u);

    const std::string csv = changeReportCsv(session.lastChanges);
    EXPECT_EQ(test::readText(elsewhere.file("changes.csv")), csv);
    EXPECT_EQ(test::readText(elsewhere.file("preview.csv")), csv) << "a preview reports the same players";
    // The elsewhere folder must hold exactly the two reports, with no extra or temporary file.
    EXPECT_TRUE(sameFolder(
        snapshotFolder(elsewhere.path()),
        {{"changes.csv", Bytes(csv.begin(), csv.end())}, {"preview.csv", Bytes(csv.begin(), csv.end())}}));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ReportOption,
    ::testing::Values(ReportCase{"run-itc",
                                 {"--computer"},
                                 [](Session& s) { s.options.computer = true; },
                                 [](Session& s, Report& r) { return runItc(s, r); }},
                      ReportCase{
                          "run-ptc", {}, [](Session&) {}, [](Session& s, Report& r) { return runPtc(s, r); }},
                      ReportCase{"run-fa",
                                 {"--fa-zero"},
                                 [](Session& s) { s.options.faZero = true; },
                                 [](Session& s, Report& r) { return runFa(s, r); }}),
    [](const auto& info) { return commandLineName(info.param.command, {}); });

TEST(ReportOption, AStoppedRunStillWritesItsReport) {
    World world;
    test::TempDir elsewhere;
    // The data folder is missing: the run stops before it trains anyone.
    const Cli result = world.run(
        "run-ptc", {"--data", world.root.path() + "missing", "--report", elsewhere.file("changes.csv")});
    // The run stops with status 1, yet the --report file is still written, with the CSV of a
    // report that has no rows.
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("Camp run stopped.\n"), std::string::npos);
    EXPECT_EQ(test::readText(elsewhere.file("changes.csv")), changeReportCsv(ChangeReport{}));
}

TEST(CommandOptions, ReportAndDryRunOnlyWhereTheyMeanSomething) {
    World world;
    test::TempDir elsewhere;
    const FolderSnapshot before = world.snapshot();
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"info", {"--report", elsewhere.file("r.csv")}},
        {"verify", {"--report", elsewhere.file("r.csv")}},
        {"tcupdate-apply", {"--report", elsewhere.file("r.csv")}},
        {"restore", {"--report", elsewhere.file("r.csv")}},
        {"tcupdate-create", {"--team", "3", "--dry-run"}},
        {"tcupdate-create", {"--team", "3", "--report", elsewhere.file("r.csv")}},
    };
    for (const auto& [command, extra] : cases) {
        // extra.back() is either "--dry-run" or the report path, and it picks which option the
        // error has to name.
        SCOPED_TRACE(command + " " + extra.back());
        const Cli result = world.run(command, extra);
        EXPECT_EQ(result.status, 2);
        // A usage error (status 2) prints nothing on standard output.
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(extra.back() == "--dry-run" ? "--dry-run" : "--report"), std::string::npos)
            << result.err;
    }
    std::ostringstream out, err;
    // Called through cli::run directly, since World::run would add the league and --data
    // arguments.
    EXPECT_EQ(cli::run({"sample-league", elsewhere.file("sample"), "--dry-run"}, out, err, world.program), 2);
    EXPECT_TRUE(sameFolder(world.snapshot(), before));
    // No sample league may have been written by the rejected command.
    EXPECT_TRUE(snapshotFolder(elsewhere.path()).empty());
}

// --- restore from the backups -------------------------------------------------

// The backups are restored only while the history holds no run of a league of
// that name: backups made before there was a history. The tests below make
// their runs, then take the history away.
void forgetHistory(const std::string& programFolder) {
    // The path is passed through u8path so that folder names in UTF-8 are read as UTF-8.
    std::filesystem::remove_all(std::filesystem::u8path(programFolder + kHistoryFolderName));
}

TEST(RestoreCommand, GivesBackTheFilesTheLastRunChanged) {
    World world;
    const Bytes league = fileBytes(world.leaguePath);
    const Bytes players = fileBytes(world.league + "Metro.pyr");
    // Backups in the program folder, as without --backups.
    ASSERT_EQ(world.run("run-itc", {"--computer"}, false).status, 0);
    // A second run over the first, so the restore must go back past both.
    ASSERT_EQ(world.run("tcupdate-apply", {"--no-verify"}, false).status, 0);
    ASSERT_NE(fileBytes(world.league + "Metro.pyr"), players);
    ASSERT_NE(fileBytes(world.leaguePath), league);
    // Without --backups the history lives in the program folder, so it is removed there.
    forgetHistory(world.program);

    const Cli restored = world.run("restore", {}, false);

    EXPECT_EQ(restored.status, 0) << restored.err;
    EXPECT_EQ(restored.err, "");
    EXPECT_EQ(fileBytes(world.leaguePath), league);
    EXPECT_EQ(fileBytes(world.league + "Metro.pyr"), players);
    const std::string loaded = "Loaded " + kMetro + "\n";
    // (The league as the TCUpdate left it loads with lines of its own first.)
    EXPECT_NE(
        restored.out.find(loaded + "[Restore League] Restoring Metro Football League from its backups:\n"),
        std::string::npos)
        << restored.out;
    // The restore names the two backup files in the program folder, Metro.tbf1 and Metro.tbf2,
    // then reloads the league.
    EXPECT_NE(restored.out.find("League restored from " + nativePath(world.program + "Metro.tbf1") + " and " +
                                nativePath(world.program + "Metro.tbf2") + "\n" + loaded +
                                "[Finished]   The league has been restored from its backups.\n"),
              std::string::npos)
        << restored.out;
    // Nothing is left beside the files.
    std::vector<std::string> names;
    for (const auto& [name, bytes] : snapshotFolder(world.league))
        if (name.rfind("Metro.", 0) != 0 || name.find("tarvik") != std::string::npos) names.push_back(name);
    EXPECT_TRUE(names.empty()) << ::testing::PrintToString(names);
    // The backups, and the history that now holds the restore.
    std::vector<std::string> program;
    for (const auto& [name, bytes] : snapshotFolder(world.program))
        if (name.rfind(kHistoryFolderName, 0) != 0) program.push_back(name);
    // Apart from the history, the program folder holds exactly the two backup files.
    EXPECT_EQ(program.size(), 2u) << ::testing::PrintToString(program);
}

TEST(RestoreCommand, ThatCannotRestoreExitsWith1AndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(const World&)> spoil;
        const char* says;
        // With afterARun false, the case uses the backups writeSampleForRuns left, not ones from a
        // run of this test.
        bool afterARun = true;  // else the backups of an earlier run stay as the world has them
    };
    const Case cases[] = {
        {"no league backup", [](const World& w) { std::filesystem::remove(w.backups + "Metro.tbf1"); },
         "does not exist"},
        {"no player backup", [](const World& w) { std::filesystem::remove(w.backups + "Metro.tbf2"); },
         "does not exist"},
        {"player backup too short",
         [](const World& w) {
             Bytes bytes = fileBytes(w.backups + "Metro.tbf2");
             // Removing the last 8 bytes leaves a player backup that does not match the league.
             bytes.resize(bytes.size() - 8);
             putFile(w.backups + "Metro.tbf2", bytes);
         },
         "do not belong to this league"},
        {"stale backups of another kind", [](const World&) {}, "do not belong to this league", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        if (c.afterARun) {
            ASSERT_EQ(world.run("run-ptc").status, 0);
            // With --backups given, the run keeps its history in the backups folder, so it is
            // removed there.
            forgetHistory(world.backups);
        }
        c.spoil(world);
        const FolderSnapshot before = world.snapshot();
        const Cli result = world.run("restore");
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.out.find("[Error] The league cannot be restored: "), std::string::npos)
            << result.out;
        EXPECT_NE(result.out.find(c.says), std::string::npos) << result.out;
        // A refused restore fails before any "[Restore League]" prompt is shown.
        EXPECT_EQ(result.out.find("[Restore League]"), std::string::npos) << "nothing is asked";
        EXPECT_EQ(result.err.rfind("tarvik-cli: The league cannot be restored: ", 0), 0u) << result.err;
        // A failed restore leaves every file in root exactly as it was.
        EXPECT_TRUE(sameFolder(world.snapshot(), before));
    }
}

TEST(RestoreCommand, DryRunChecksTheBackupsAndChangesNothing) {
    World world;
    ASSERT_EQ(world.run("run-ptc").status, 0);
    forgetHistory(world.backups);
    const FolderSnapshot before = world.snapshot();
    const Cli result = world.run("restore", {"--dry-run"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(sameFolder(world.snapshot(), before));
    EXPECT_NE(result.out.find("[Restore League] These backups would restore Metro Football League:\n"),
              std::string::npos)
        << result.out;
    // Guards the substr below against an output shorter than the preview line.
    ASSERT_GE(result.out.size(), kPreviewLine.size() + 1);
    // The preview must end with the preview line, printed after the backups are listed.
    EXPECT_EQ(result.out.substr(result.out.size() - kPreviewLine.size() - 1), kPreviewLine + "\n");
}

}  // namespace
}  // namespace tarvik::campstest
