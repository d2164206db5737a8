// Every writing command takes the league's lock and keeps its run in the
// history: a command on a league another run holds changes nothing and says
// so; a finished run is recorded with what it left, a run that stopped before
// writing is dropped.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "camps/camp_fixture.h"
#include "camps/camp_run.h"
#include "camps/folder_snapshot.h"
#include "camps/itc_run.h"
#include "camps/position_runs.h"
#include "camps/restore.h"
#include "camps/tcupdate.h"
#include "history/history_changes.h"
#include "history/run_history.h"
#include "league/league_lock.h"
#include "league/sha256.h"
#include "support/sample_for_runs.h"
#include "support/temp_dir.h"

namespace tarvik::campstest {
namespace {

class World {
public:
    // leaguePath is declared last, so leagueFolder, data and program are already built when the
    // sample league is written into them.
    World() : leaguePath(test::writeSampleForRuns(leagueFolder, data, program)) {}
    std::unique_ptr<Session> open() const {
        auto session = std::make_unique<Session>(program);
        session->setDataFolder(data);
        // Turns verification off for sessions in these tests.
        session->options.verify = false;
        RecordingReport quiet;
        // This method returns a value, so it cannot use a fatal gtest assertion. It throws
        // instead, which fails the calling test.
        if (session->openLeague(leaguePath, quiet) != OpenOutcome::Loaded)
            throw std::runtime_error("the sample league does not load");
        return session;
    }
    test::TempDir root;
    const std::string leagueFolder = root.subdir("league");
    const std::string data = root.subdir("data");
    const std::string program = root.subdir("program");
    const std::string leaguePath;
};

struct Command {
    const char* name;
    std::function<bool(Session&, Report&)> run;  // true: it went through
};

// Each entry pairs a command name with a call that reports whether the command finished. Restore
// is counted as through only when it returns RestoreResult::Restored.
const Command kCommands[] = {
    {kItcCommand, [](Session& s, Report& r) { return runItc(s, r) == RunResult::Finished; }},
    {kPtcCommand, [](Session& s, Report& r) { return runPtc(s, r) == RunResult::Finished; }},
    {kFaCommand, [](Session& s, Report& r) { return runFa(s, r) == RunResult::Finished; }},
    {kTcUpdateCommand, [](Session& s, Report& r) { return applyTcUpdateFiles(s, r) == RunResult::Finished; }},
    {kRestoreCommand, [](Session& s, Report& r) { return restoreLeague(s, r) == RestoreResult::Restored; }},
};

TEST(RunLock, ACommandOnALeagueAnotherRunHoldsChangesNothing) {
    for (const Command& c : kCommands) {
        for (bool preview : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (preview ? " previewed" : ""));
            World world;
            auto session = world.open();
            session->options.preview = preview;
            IoResult why;
            // The test holds the league's lock itself, standing in for another run.
            auto held = LeagueLock::tryAcquire(world.leaguePath, why);
            ASSERT_TRUE(held) << why.error;
            // Snapshots the whole temporary root, including league, data and program folders,
            // before the command runs.
            const FolderSnapshot before = snapshotFolder(world.root.path());
            RecordingReport report;
            EXPECT_FALSE(c.run(*session, report));
            // Nothing anywhere under the root changed: no league file and no history entry.
            EXPECT_TRUE(sameFolder(snapshotFolder(world.root.path()), before));
            ASSERT_FALSE(report.messages.empty());
            EXPECT_EQ(report.messages.back().title, "Error");
            EXPECT_EQ(report.messages.back().text, kLeagueBusyText);
            // A busy league ends the command without asking any questions.
            EXPECT_TRUE(report.questions.empty());
            if (preview) {
                ASSERT_FALSE(report.lines.empty());
                // In preview mode the preview start line is still written before the busy error.
                EXPECT_EQ(report.lines.front(), kPreviewStartText);
            }
        }
    }
}

TEST(RunHistory, AFinishedRunIsRecordedWithWhatItLeft) {
    for (const Command& c : kCommands) {
        // Restore is skipped. Every other command runs once in a fresh world.
        if (std::string(c.name) == kRestoreCommand) continue;
        SCOPED_TRACE(c.name);
        World world;
        auto session = world.open();
        session->options.computer = true;
        // The files before the run, which the generation's copies must match.
        const Bytes league = fileBytes(world.leaguePath);
        const Bytes players = fileBytes(session->league->playerFilePath);
        RecordingReport report;
        ASSERT_TRUE(c.run(*session, report));

        const HistoryListing history = listGenerations(world.program, world.leaguePath);
        ASSERT_EQ(history.generations.size(), 1u);
        const Generation& g = history.generations[0];
        EXPECT_EQ(g.manifest.command, c.name);
        EXPECT_EQ(g.manifest.outcome, RunOutcome::Finished);
        EXPECT_EQ(fileBytes(g.leagueCopy()), league);
        EXPECT_EQ(fileBytes(g.playerCopy()), players);
        // The after hashes in the manifest must match the files the run left.
        EXPECT_EQ(g.manifest.leagueAfter.sha256, sha256Hex(fileBytes(world.leaguePath)));
        EXPECT_EQ(g.manifest.playerAfter.sha256, sha256Hex(fileBytes(session->league->playerFilePath)));
        EXPECT_TRUE(verifyGeneration(g));
        // The lock is let go once the run is over.
        IoResult why;
        // Acquiring the lock succeeds now, so the finished run let it go.
        EXPECT_TRUE(LeagueLock::tryAcquire(world.leaguePath, why)) << why.error;

        const std::optional<ChangeReport> changes = lastRunChanges(world.program, world.leaguePath);
        // TCUpdate records no change report and zero players changed. Every other command must
        // record changes matching the session's own.
        if (std::string(c.name) == kTcUpdateCommand) {
            EXPECT_FALSE(changes) << "a TCUpdate trains nobody";
            EXPECT_EQ(g.manifest.playersChanged, 0);
        } else {
            ASSERT_TRUE(changes);
            EXPECT_EQ(changeReportCsv(*changes), changeReportCsv(session->lastChanges));
            EXPECT_EQ(changes->runName, session->lastChanges.runName);
            EXPECT_GT(g.manifest.playersChanged, 0);
        }
    }
}

TEST(RunHistory, ARunStoppedBeforeWritingIsDroppedAndAPreviewKeepsNone) {
    World world;
    auto session = world.open();
    RecordingReport report;
    ASSERT_EQ(runPtc(*session, report), RunResult::Finished);
    const std::vector<Generation> kept = listGenerations(world.program, world.leaguePath).generations;
    ASSERT_EQ(kept.size(), 1u);

    session->setDataFolder(world.root.path() + "missing");
    // A missing data folder stops ITC before it writes anything, so its generation is dropped.
    EXPECT_EQ(runItc(*session, report), RunResult::Stopped);
    session->setDataFolder(world.data);
    session->options.preview = true;
    // A previewed FA finishes but keeps no generation.
    EXPECT_EQ(runFa(*session, report), RunResult::Finished);

    const std::vector<Generation> after = listGenerations(world.program, world.leaguePath).generations;
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].manifest.id, kept[0].manifest.id);
    // The generation, its four files, and the folder of the camp files it read with them.
    const std::size_t camps = after[0].manifest.campFiles.size();
    EXPECT_GT(camps, 0u);
    // Counts the history folder's entries: one generation folder, its four files, one camp folder
    // and its camp files. With 3 camp files that makes 9.
    EXPECT_EQ(snapshotFolder(historyFolder(world.program)).size(), 1u + 4u + 1u + camps)
        << "no partial or dropped folder";
}

}  // namespace
}  // namespace tarvik::campstest
