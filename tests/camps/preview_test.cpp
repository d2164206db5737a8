// Previewing a run: every line a real run adds, but no file in the league
// folder, the data folder or the program folder changed, created or removed,
// and the loaded league as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "campfiles/camp_file_names.h"
#include "camps/camp_fixture.h"
#include "camps/folder_snapshot.h"
#include "camps/itc_run.h"
#include "camps/position_runs.h"
#include "camps/tcupdate.h"
#include "history/run_history.h"
#include "support/sample_for_runs.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace tarvik::campstest {
namespace {

// Appended, with its leading line break, only to the text of the last message box of a camp run's
// preview, and to the end of TCUpdate's single preview message.
constexpr const char* kPreviewLine = "\nPreview only: no file was changed.";

// A real run's lines as its preview adds them: first the line that marks it.
std::vector<std::string> asPreviewed(std::vector<std::string> lines) {
    // The marker goes first, so for real lines {A, B} the preview must show {kPreviewStartText, A,
    // B}: the real run's lines with exactly one line in front.
    lines.insert(lines.begin(), kPreviewStartText);
    return lines;
}

// The folders of two worlds compared: the run history's generations are
// named by the time of their run, so only their number is compared.
FolderSnapshot withoutHistory(const FolderSnapshot& snapshot) {
    // Entries outside the history folder are copied unchanged; inside it only generation folders
    // are counted and every other entry is dropped, so worlds whose runs happened at different
    // moments can still compare equal.
    FolderSnapshot out;
    int generations = 0;
    for (const auto& [name, bytes] : snapshot) {
        const std::size_t at = name.find(std::string(kHistoryFolderName) + "/");
        if (at == std::string::npos) {
            out[name] = bytes;
        } else if (name.find('/', at + 8) == name.size() - 1) {
            ++generations;
        }
    }
    // The count is stored as an entry whose length is the count, so sameFolder compares it like
    // any file: two generations become a two-byte entry, and worlds with one and with two
    // generations differ.
    out["generations"] = Bytes(static_cast<std::size_t>(generations), 0);
    return out;
}

// The sample league set up for runs in a folder of its own, its camp files in
// the data folder, backups of an earlier run in the program folder.
class World {
public:
    // leaguePath is declared after root and the three folder paths, so those are already set when
    // writeSampleForRuns fills them; declaring it earlier would hand it empty strings.
    World() : leaguePath(test::writeSampleForRuns(leagueFolder, data, program)) {}

    // setUp runs before openLeague, so the options and limits a case chooses are in place when the
    // league loads; the load's own report is discarded, and any outcome but Loaded ends the test
    // with an exception.
    std::unique_ptr<Session> open(const std::function<void(Session&)>& setUp) const {
        auto session = std::make_unique<Session>(program);
        session->setDataFolder(data);
        setUp(*session);
        RecordingReport quiet;
        if (session->openLeague(leaguePath, quiet) != OpenOutcome::Loaded)
            throw std::runtime_error("the sample league does not load");
        return session;
    }
    FolderSnapshot snapshot() const { return snapshotFolder(root.path()); }

    test::TempDir root;
    const std::string leagueFolder = root.subdir("league");
    const std::string data = root.subdir("data");
    const std::string program = root.subdir("program");
    const std::string leaguePath;
};

struct PreviewCase {
    const char* name;
    std::function<void(Session&)> setUp;
    std::function<RunResult(Session&, Report&)> run;
    bool campRun;  // trains players and ends with a "Finished" box (TCUpdate does neither)
};
// Lets gtest name a case by its name in test names and failure output instead of dumping the
// struct's bytes.
void PrintTo(const PreviewCase& c, std::ostream* os) { *os << c.name; }

// Only these five flags are compared, enough to show that switching preview on for one run did not
// turn any other option.
bool sameOptions(const CampOptions& a, const CampOptions& b) {
    return a.verify == b.verify && a.computer == b.computer && a.deleteFiles == b.deleteFiles &&
           a.faZero == b.faZero && a.preview == b.preview;
}

class Preview : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(Preview, SaysWhatARealRunSaysAndChangesNothing) {
    const PreviewCase& c = GetParam();
    // Two worlds built the same way: the preview runs in one, and the other holds the real run
    // whose words, files and players the preview is measured against.
    World previewed, copy;
    std::unique_ptr<Session> session = previewed.open(c.setUp);
    // Preview is switched on after setUp, and the options are copied afterwards, so the copy still
    // has preview true when compared after the run.
    session->options.preview = true;
    const CampOptions options = session->options;
    const FolderSnapshot filesBefore = previewed.snapshot();
    const std::vector<std::string> playersBefore = playerStates(*session->league);
    // Kept as a raw pointer only to check that the run does not replace the loaded league with a
    // newly loaded one.
    League* const loaded = session->league.get();

    RecordingReport preview;
    ASSERT_EQ(c.run(*session, preview), RunResult::Finished);

    EXPECT_TRUE(sameFolder(previewed.snapshot(), filesBefore));
    EXPECT_EQ(session->league.get(), loaded) << "the same league object stays loaded";
    EXPECT_EQ(playerStates(*session->league), playersBefore);
    EXPECT_TRUE(sameOptions(session->options, options)) << "a preview leaves the options as they were";

    // The same run for real, on a copy of the same files.
    std::unique_ptr<Session> realSession = copy.open(c.setUp);
    const FolderSnapshot copyBefore = copy.snapshot();
    RecordingReport real;
    ASSERT_EQ(c.run(*realSession, real), RunResult::Finished);
    // Shows the real run does change something, so the unchanged folder after the preview is not
    // an empty check.
    EXPECT_FALSE(sameFolder(copy.snapshot(), copyBefore)) << "the real run changes files";
    if (c.campRun) {
        EXPECT_NE(playerStates(*realSession->league), playersBefore) << "the real run trains players";
    }

    // The preview must say the real run's lines word for word, after its one marker line.
    EXPECT_EQ(preview.lines, asPreviewed(real.lines));
    EXPECT_EQ(preview.statuses, real.statuses);
    EXPECT_TRUE(preview.questions.empty());
    if (c.campRun) {
        ASSERT_EQ(preview.messages.size(), real.messages.size());
        ASSERT_FALSE(real.messages.empty());
        for (std::size_t i = 0; i < real.messages.size(); ++i) {
            EXPECT_EQ(preview.messages[i].title, real.messages[i].title);
            // Only the last message box carries kPreviewLine; every earlier one must match the
            // real run's text exactly.
            const bool last = i + 1 == real.messages.size();
            EXPECT_EQ(preview.messages[i].text, real.messages[i].text + (last ? kPreviewLine : ""));
        }
    } else {
        // TCUpdate's real run shows no message box, while its preview shows exactly one Finished
        // box naming the league.
        EXPECT_TRUE(real.messages.empty());
        ASSERT_EQ(preview.messages.size(), 1u);
        EXPECT_EQ(preview.messages[0].title, "Finished");
        EXPECT_EQ(preview.messages[0].text,
                  "  TCUpdate was previewed on " + session->league->leagueName + kPreviewLine);
    }
    // The preview's change report lists the players the real run trained.
    EXPECT_EQ(changeReportCsv(session->lastChanges), changeReportCsv(realSession->lastChanges));
    EXPECT_EQ(session->lastChanges.runName, realSession->lastChanges.runName);
    // The preview flag must be set exactly when the previewed run recorded a run name.
    EXPECT_EQ(session->lastChanges.preview, !session->lastChanges.runName.empty());

    // Nothing of the preview lingers: the real run after it ends as the copy's did.
    session->options.preview = false;
    RecordingReport after;
    ASSERT_EQ(c.run(*session, after), RunResult::Finished);
    EXPECT_EQ(after.lines, real.lines);
    // History generations are named by run time and the two real runs happen at different moments,
    // so only their number is compared.
    EXPECT_TRUE(sameFolder(withoutHistory(previewed.snapshot()), withoutHistory(copy.snapshot())));
    EXPECT_EQ(playerStates(*session->league), playerStates(*realSession->league));
}

// Each run is wrapped in a plain function of one signature so the cases can store it in their run
// member.
RunResult itc(Session& s, Report& r) { return runItc(s, r); }
RunResult ptc(Session& s, Report& r) { return runPtc(s, r); }
RunResult fa(Session& s, Report& r) { return runFa(s, r); }
RunResult tcUpdate(Session& s, Report& r) { return applyTcUpdateFiles(s, r); }

INSTANTIATE_TEST_SUITE_P(
    Runs, Preview,
    ::testing::Values(
        PreviewCase{"ItcComputerAndDelete", [](Session& s) { s.options.computer = true; }, itc, true},
        PreviewCase{"ItcKeepFiles", [](Session& s) { s.options.deleteFiles = false; }, itc, true},
        PreviewCase{"ItcRejectedByTheLimits",
                    [](Session& s) {
                        // Raises the minimum to 10 for this case, whose name says the limit check
                        // rejects files, while computer training still runs for the other teams.
                        s.minCampPct = 10;
                        s.options.computer = true;
                    },
                    itc, true},
        PreviewCase{"PtcKeepFilesComputer",
                    [](Session& s) {
                        // Keeps the camp files and adds computer training for the teams without a
                        // file.
                        s.options.deleteFiles = false;
                        s.options.computer = true;
                    },
                    ptc, true},
        PreviewCase{"PtcKeepFiles", [](Session& s) { s.options.deleteFiles = false; }, ptc, true},
        PreviewCase{"FaZero", [](Session& s) { s.options.faZero = true; }, fa, true},
        PreviewCase{"Fa", [](Session&) {}, fa, true},
        PreviewCase{"TcUpdateUnchecked", [](Session& s) { s.options.verify = false; }, tcUpdate, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks the sample world itself, so the preview cases cannot pass while running no camp at all.
TEST(PreviewWorld, HoldsWhatTheCasesNeed) {
    World world;
    std::unique_ptr<Session> session = world.open([](Session&) {});
    RecordingReport real;
    ASSERT_EQ(runItc(*session, real), RunResult::Finished);
    EXPECT_EQ(linesStarting(real, "Successful camp run for ").size(), 3u)
        << "teams 1, 2 and the older file's 6";
    EXPECT_FALSE(fileExists(world.data + "Metro.C06"));
}

// A preview of a run that stops before it starts changes nothing either,
// and gives the league back as it was.
TEST(Preview, OfARunWithoutItsDataFolderStopsAndChangesNothing) {
    World world;
    std::unique_ptr<Session> session = world.open([](Session& s) { s.options.computer = true; });
    session->options.preview = true;
    // The data folder is moved away only after the league has loaded, so the run itself, not the
    // load, meets the missing folder.
    session->setDataFolder(world.root.path() + "missing");
    const FolderSnapshot before = world.snapshot();
    const std::vector<std::string> players = playerStates(*session->league);
    RecordingReport report;
    // Stopped, not Finished, with exactly one line naming the missing data folder.
    EXPECT_EQ(runPtc(*session, report), RunResult::Stopped);
    EXPECT_EQ(linesStarting(report, "Camp run stopped: the data folder ").size(), 1u);
    EXPECT_TRUE(sameFolder(world.snapshot(), before));
    EXPECT_EQ(playerStates(*session->league), players);
}

// A preview stops where a real run stops: files it cannot read, a backup
// folder that is not there, a file it could not open for writing.
struct CannotStartCase {
    const char* name;
    // Spoils the world for the session; false when that cannot be arranged here.
    std::function<bool(World&, Session&)> spoil;
    std::function<RunResult(Session&, Report&)> run;
};

void PrintTo(const CannotStartCase& c, std::ostream* os) { *os << c.name; }

class PreviewCannotStart : public ::testing::TestWithParam<CannotStartCase> {};

TEST_P(PreviewCannotStart, StopsWithTheRealRunsWords) {
    const CannotStartCase& c = GetParam();
    World world;
    // Both sessions share one world: the preview runs first and must change nothing, so the real
    // run afterwards meets the same spoiled files.
    std::unique_ptr<Session> previewSession = world.open([](Session& s) { s.options.computer = true; });
    std::unique_ptr<Session> realSession = world.open([](Session& s) { s.options.computer = true; });
    previewSession->options.preview = true;
    std::optional<PermissionsBind> bind;
    // Held from before the spoiling until both runs are over, then reset before the reports are
    // compared.
    bind.emplace();
    // Spoiled once per session, since a backup folder lives on each session's programFolder; a
    // change to a world file is simply repeated. If either spoil or the bind cannot be arranged,
    // the case is skipped, not failed.
    if (!c.spoil(world, *previewSession) || !c.spoil(world, *realSession) || !bind->active())
        GTEST_SKIP() << "cannot be arranged here";
    const FolderSnapshot before = world.snapshot();
    const std::vector<std::string> players = playerStates(*previewSession->league);

    RecordingReport preview, real;
    EXPECT_EQ(c.run(*previewSession, preview), RunResult::Stopped);
    // Checked before the real run, so only the preview's effect on the folders is measured.
    EXPECT_TRUE(sameFolder(world.snapshot(), before));
    EXPECT_EQ(c.run(*realSession, real), RunResult::Stopped);
    bind.reset();

    EXPECT_EQ(preview.lines, asPreviewed(real.lines));
    EXPECT_EQ(preview.statuses, real.statuses);
    ASSERT_EQ(preview.messages.size(), real.messages.size());
    // Either run stops with exactly one message box, titled Error, whose text the preview keeps
    // without any preview line.
    ASSERT_EQ(real.messages.size(), 1u);
    EXPECT_EQ(preview.messages[0].title, "Error");
    EXPECT_EQ(preview.messages[0].text, real.messages[0].text);
    EXPECT_EQ(linesStarting(preview, "Camp run stopped: ").size(), 1u);
    EXPECT_EQ(playerStates(*previewSession->league), players);
}

bool noBackupFolder(World& w, Session& s) {
    // A folder path under the root that is never created.
    s.programFolder = w.root.path() + "missing/";
    return true;
}

bool backupFolderUnderAFile(World& w, Session& s) {
    // A three-byte file named plain makes the backup path run through a file, so no folder can
    // exist there.
    putFile(w.root.path() + "plain", Bytes(3, 1));
    s.programFolder = w.root.path() + "plain/backups/";
    return true;
}

// 0444 leaves the file readable by all and writable by none; a failed chmod returns false, which
// skips the case.
bool readOnly(const std::string& path) { return ::chmod(path.c_str(), 0444) == 0; }

INSTANTIATE_TEST_SUITE_P(
    Faults, PreviewCannotStart,
    ::testing::Values(
        CannotStartCase{"ItcWithoutBackupFolder", noBackupFolder, itc},
        CannotStartCase{"PtcWithBackupFolderUnderAFile", backupFolderUnderAFile, ptc},
        CannotStartCase{"FaWithoutBackupFolder", noBackupFolder, fa},
        CannotStartCase{"ItcWithoutThePlayerFile",
                        [](World& w, Session&) {
                            // u8path reads the path as UTF-8; the removed player file is missing
                            // for both the preview and the real run.
                            fs::remove(fs::u8path(w.leagueFolder + "Metro.pyr"));
                            return true;
                        },
                        itc},
        CannotStartCase{"PtcWithAReadOnlyPlayerFile",
                        [](World& w, Session&) { return readOnly(w.leagueFolder + "Metro.pyr"); }, ptc},
        CannotStartCase{"FaWithAReadOnlyPlayerFile",
                        [](World& w, Session&) { return readOnly(w.leagueFolder + "Metro.pyr"); }, fa},
        CannotStartCase{"TcUpdateWithAReadOnlyLeagueFile",
                        [](World& w, Session&) { return readOnly(w.leaguePath); }, tcUpdate}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvik::campstest
