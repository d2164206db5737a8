// One player's history over the run history: the runs that trained him in
// the order they happened, his rows as their change reports hold them, its
// CSV, and what it says of reports it cannot read or that cannot say.
#include "history/player_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>

#include "camps/itc_run.h"
#include "camps/position_runs.h"
#include "camps/session.h"
#include "history/run_commands.h"
#include "history/run_history.h"
#include "history/run_time.h"
#include "league/file_io.h"
#include "support/fixtures.h"
#include "support/sample_for_runs.h"
#include "support/temp_dir.h"

namespace tarvik {
namespace {

using test::crlfLines;

// The sample league after an ITC run and then a PTC run, both with computer
// training: every rostered player is trained twice.
struct TwoRuns {
    void make() {
        leaguePath = test::writeSampleForRuns(folder.path(), folder.path(), folder.subdir("old"));
        Session session(program.path());
        session.setDataFolder(folder.path());
        session.options.computer = true;
        RecordingReport report;
        ASSERT_EQ(session.openLeague(leaguePath, report), OpenOutcome::Loaded);
        for (int s = 1; s <= kSlots && !player.occupied(); ++s) player = session.league->player(1, s);
        ASSERT_EQ(runItc(session, report), RunResult::Finished);
        ASSERT_EQ(runPtc(session, report), RunResult::Finished);
        for (int s = 1; s <= kSlots; ++s)
            if (session.league->player(1, s).playerId == player.playerId)
                actualNow = session.league->player(1, s).actual;
        runs = listGenerations(program.path(), leaguePath).generations;
        ASSERT_EQ(runs.size(), 2u);
    }
    const Generation& older() const { return runs[1]; }
    const Generation& newer() const { return runs[0]; }
    PlayerHistory history(int number) const { return playerHistory(program.path(), leaguePath, number); }

    test::TempDir folder, program;
    std::string leaguePath;
    PlayerRecord player;  // team 1's first player, before the runs
    Ratings actualNow{};
    std::vector<Generation> runs;  // newest first
};

class PlayerHistoryAfterTwoRuns : public ::testing::Test {
protected:
    void SetUp() override { w.make(); }
    TwoRuns w;
};

TEST_F(PlayerHistoryAfterTwoRuns, ListsTheRunsThatTrainedHimOldestFirst) {
    const PlayerHistory history = w.history(w.player.playerId);
    EXPECT_TRUE(history.problems.empty());
    EXPECT_EQ(history.unnumberedReports, 0);
    ASSERT_EQ(history.runs.size(), 2u);
    const PlayerRun& itc = history.runs[0];
    const PlayerRun& ptc = history.runs[1];
    EXPECT_EQ(itc.runId, w.older().manifest.id);
    EXPECT_EQ(itc.started, w.older().manifest.started);
    EXPECT_EQ(itc.runName, kItcRunName);
    EXPECT_EQ(ptc.runId, w.newer().manifest.id);
    EXPECT_EQ(ptc.runName, kPtcRunName);
    for (const PlayerRun& run : history.runs) {
        EXPECT_EQ(run.change.playerNumber, w.player.playerId);
        EXPECT_EQ(run.change.team, 1);
        EXPECT_EQ(run.change.displayName, trimRight(w.player.displayName));  // as the report writes it
        EXPECT_EQ(run.change.potentials, std::optional<Ratings>(inRatingOrder(w.player.potential)));
    }
    // Each run starts where the one before left him, and the last leaves him as he is now.
    EXPECT_EQ(itc.change.before, inRatingOrder(w.player.actual));
    EXPECT_EQ(ptc.change.before, itc.change.after);
    EXPECT_EQ(ptc.change.after, inRatingOrder(w.actualNow));
    EXPECT_TRUE(itc.change.changed() || ptc.change.changed());
}

// Each row of the CSV is the run, its local time and name, then the very line
// of the run's change report that holds him.
TEST_F(PlayerHistoryAfterTwoRuns, CsvRowsCarryTheChangeReportsLines) {
    const std::string csv = playerHistoryCsv(w.history(w.player.playerId));
    const std::vector<std::string> lines = crlfLines(csv);
    ASSERT_EQ(lines.size(), 3u) << csv;
    EXPECT_EQ(csv.size(), lines[0].size() + lines[1].size() + lines[2].size() + 6) << "every line ends CRLF";
    EXPECT_EQ(lines[0], "Run ID,Started,Run," + changeReportColumns());
    const std::string number = "," + std::to_string(w.player.playerId) + ",";
    const Generation* inOrder[] = {&w.older(), &w.newer()};
    for (std::size_t i = 0; i < 2; ++i) {
        const RunManifest& m = inOrder[i]->manifest;
        SCOPED_TRACE(m.id);
        const std::string lead =
            "\"" + m.id + "\",\"" + localRunTime(m.started) + "\",\"" + runNameOf(m.command) + "\",";
        ASSERT_EQ(lines[i + 1].rfind(lead, 0), 0u) << lines[i + 1];
        const std::string row = lines[i + 1].substr(lead.size());
        const std::vector<std::string> reportLines = crlfLines(test::readText(inOrder[i]->changeReport()));
        EXPECT_EQ(std::count(reportLines.begin(), reportLines.end(), row), 1) << row;
        EXPECT_NE(row.find(number), std::string::npos) << row;
    }
}

// The older report rewritten as reports were before they kept the player's
// number: its first twenty columns alone.
void asOlderReport(const Generation& run) {
    std::string older;
    for (std::string line : crlfLines(test::readText(run.changeReport()))) {
        for (int field = 0; field < 1 + kRatings; ++field) line.erase(line.rfind(','));
        older += line + "\r\n";
    }
    ASSERT_TRUE(replaceFile(run.changeReport(), std::string_view(older)));
}

TEST_F(PlayerHistoryAfterTwoRuns, ReportsItCannotReadAreSaidAndTheOthersStillRead) {
    struct Case {
        const char* what;
        std::function<void(const Generation& older, const Generation& newer)> damage;
        const char* runLeft;  // the run still listed
        std::string problem;  // what the problem says, beside the run's id; empty: none
        int unnumbered;
    };
    const Case cases[] = {
        {"a damaged report",
         [](const Generation& o, const Generation&) {
             ASSERT_TRUE(replaceFile(o.changeReport(), std::string_view("Team,Player\r\n1,\"x\"\r\n")));
         },
         kPtcRunName, "cannot be read: it is damaged.", 0},
        {"a report gone",
         [](const Generation&, const Generation& n) { ASSERT_TRUE(removeFile(n.changeReport())); },
         kItcRunName, "cannot be read: it is missing.", 0},
        {"a report of the older layout", [](const Generation& o, const Generation&) { asOlderReport(o); },
         kPtcRunName, "", 1},
        {"a damaged manifest",
         [](const Generation& o, const Generation&) {
             ASSERT_TRUE(replaceFile(o.manifestFile(), std::string_view("format=1\n")));
         },
         kPtcRunName, "cannot be used", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case on runs of its own.
        TwoRuns each;
        each.make();
        if (HasFatalFailure()) return;
        c.damage(each.older(), each.newer());
        const PlayerHistory history = each.history(each.player.playerId);
        ASSERT_EQ(history.runs.size(), 1u);
        EXPECT_EQ(history.runs[0].runName, c.runLeft);
        EXPECT_EQ(history.unnumberedReports, c.unnumbered);
        if (c.problem.empty()) {
            EXPECT_TRUE(history.problems.empty()) << history.problems.front();
            continue;
        }
        ASSERT_EQ(history.problems.size(), 1u);
        const std::string& damagedId =
            std::string(c.runLeft) == kPtcRunName ? each.older().manifest.id : each.newer().manifest.id;
        EXPECT_NE(history.problems[0].find(damagedId), std::string::npos) << history.problems[0];
        EXPECT_NE(history.problems[0].find(c.problem), std::string::npos) << history.problems[0];
    }
}

TEST_F(PlayerHistoryAfterTwoRuns, APlayerNoRunTrainedHasTheHeaderAlone) {
    const PlayerHistory nobody = w.history(kMaxPlayerNumber);
    EXPECT_TRUE(nobody.runs.empty());
    EXPECT_TRUE(nobody.problems.empty());
    EXPECT_EQ(crlfLines(playerHistoryCsv(nobody)).size(), 1u);
    EXPECT_EQ(noRunsText(nobody), "No run in the history trained player 65535.");

    asOlderReport(w.older());
    const PlayerHistory unsure = w.history(kMaxPlayerNumber);
    EXPECT_EQ(noRunsText(unsure),
              "No run in the history trained player 65535 (1 older change report does not record player "
              "numbers).");

    // Another league's history holds nothing of him.
    test::TempDir elsewhere;
    const std::string other =
        test::writeSampleForRuns(elsewhere.path(), elsewhere.path(), elsewhere.subdir("old"));
    EXPECT_TRUE(playerHistory(w.program.path(), other, w.player.playerId).runs.empty());
}

}  // namespace
}  // namespace tarvik
