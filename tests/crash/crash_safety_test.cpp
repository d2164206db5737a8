// A run of the built tarvik-cli that fails part way, run as its own process
// under strace: the N-th write to the file the run changes fails with EIO, or
// the process is killed as it makes it. Afterwards every player's eight
// rating bytes (every team's 74-byte TCUpdate block) are all as before or all
// as a clean run leaves them, exactly the writes made before the fault took
// effect, the backups hold the files as they were, the run said it stopped,
// its change report lists the players written, the run holds no lock any
// more, and restore brings back the exact bytes from the run history.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <thread>

#include "camps/sample_league.h"
#include "crash/crash_support.h"
#include "history/run_history.h"
#include "league/file_io.h"
#include "league/league_loader.h"
#include "league/league_lock.h"
#include "support/camp_files.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace tarvik {
namespace {

using namespace crashtest;
using test::fileBytes;

void putFile(const std::string& path, const Bytes& bytes) { ASSERT_TRUE(replaceFile(path, bytes)); }

// One pwrite64 call as strace reports it.
struct Write {
    std::uint64_t offset = 0;
    std::size_t size = 0;
    bool done = false;  // the whole buffer went to the file
};

// Lines such as `123 pwrite64(3, "...", 8, 5682) = 8`, `... = -1 EIO (...)
// (INJECTED)` or `... = ?` (killed): the last two arguments and the result.
std::vector<Write> writesIn(const std::string& tracePath) {
    std::vector<Write> writes;
    std::istringstream in(fileText(tracePath));
    for (std::string line; std::getline(in, line);) {
        if (line.find(" pwrite64(") == std::string::npos) continue;
        const std::size_t close = line.rfind(") = ");
        const std::size_t lastComma = line.rfind(", ", close);
        const std::size_t sizeComma = line.rfind(", ", lastComma - 1);
        if (close == std::string::npos || lastComma == std::string::npos || sizeComma == std::string::npos) {
            ADD_FAILURE() << "cannot read the trace line " << line;
            continue;
        }
        Write w;
        w.size = std::stoul(line.substr(sizeComma + 2, lastComma - sizeComma - 2));
        w.offset = std::stoull(line.substr(lastComma + 2, close - lastComma - 2));
        const std::string result = line.substr(close + 4);
        w.done = result[0] != '?' && result[0] != '-' && std::stoul(result) == w.size;
        writes.push_back(w);
    }
    return writes;
}

// CRLF-separated lines of a change report.
std::vector<std::string> csvLines(const std::string& csv) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < csv.size();) {
        const std::size_t end = csv.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(csv.substr(at));
            break;
        }
        lines.push_back(csv.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

struct CrashCase {
    const char* name;
    const char* command;
    std::vector<std::string> extra;
    std::function<void(World&)> prepare;  // camp files beyond the sample's
    bool tcUpdate;                        // writes the league file and makes no backups
    std::vector<int> faultAt;             // the N of "the N-th write fails"
};

void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

class CrashSafety : public ::testing::TestWithParam<CrashCase> {
protected:
    void SetUp() override {
        const std::string why = straceUnusable();
        if (!why.empty()) GTEST_SKIP() << why;
    }
};

enum class Fault { Eio, Kill };

TEST_P(CrashSafety, AFaultPartWayLeavesEveryRecordWholeAndRestoreUndoesIt) {
    const CrashCase& c = GetParam();
    auto target = [&](const World& w) { return c.tcUpdate ? w.leaguePath : w.playerPath; };
    auto other = [&](const World& w) { return c.tcUpdate ? w.playerPath : w.leaguePath; };
    std::vector<std::string> extra = c.extra;
    if (!c.tcUpdate) extra.insert(extra.end(), {"--report", "REPORT"});

    // The clean run, traced without faults: what every write leaves, and how many there are.
    World clean(c.prepare);
    const Bytes before = fileBytes(target(clean));
    const Bytes otherBefore = fileBytes(other(clean));
    std::vector<std::string> args = clean.cli(c.command, extra);
    std::replace(args.begin(), args.end(), std::string("REPORT"), clean.reports + "clean.csv");
    const Outcome cleanRun =
        runProcess(underStrace(clean.scratch + "trace", target(clean), "", args), clean.scratch);
    ASSERT_TRUE(cleanRun.exited && cleanRun.code == 0) << cleanRun.out << cleanRun.err;
    const Bytes after = fileBytes(target(clean));
    const std::vector<Write> cleanWrites = writesIn(clean.scratch + "trace");
    ASSERT_GT(cleanWrites.size(), static_cast<std::size_t>(c.faultAt.back()))
        << "the run writes often enough";
    ASSERT_NE(after, before);
    const std::vector<std::string> cleanRows =
        c.tcUpdate ? std::vector<std::string>{} : csvLines(fileText(clean.reports + "clean.csv"));

    for (Fault fault : {Fault::Eio, Fault::Kill}) {
        for (int n : c.faultAt) {
            SCOPED_TRACE(std::string(fault == Fault::Eio ? "EIO" : "SIGKILL") + " at write " +
                         std::to_string(n));
            World world(c.prepare);
            ASSERT_EQ(fileBytes(target(world)), before) << "every world starts alike";
            const std::string inject = std::string("pwrite64:") +
                                       (fault == Fault::Eio ? "error=EIO" : "signal=KILL") +
                                       ":when=" + std::to_string(n);
            args = world.cli(c.command, extra);
            std::replace(args.begin(), args.end(), std::string("REPORT"), world.reports + "changes.csv");
            const Outcome run =
                runProcess(underStrace(world.scratch + "trace", target(world), inject, args), world.scratch);

            // The run stopped at the fault and said so.
            if (fault == Fault::Eio) {
                EXPECT_TRUE(run.exited && run.code == 1) << run.code << " " << run.err;
                EXPECT_NE(run.out.find("\nCamp run stopped.\n"), std::string::npos) << run.out;
                EXPECT_EQ(run.out.find("[Finished]"), std::string::npos);
                EXPECT_EQ(run.err.rfind("tarvik-cli: ", 0), 0u) << run.err;
            } else {
                EXPECT_EQ(run.signal, SIGKILL) << run.out << run.err;
            }
            const std::vector<Write> writes = writesIn(world.scratch + "trace");
            ASSERT_EQ(writes.size(), static_cast<std::size_t>(n)) << "no write after the fault";
            EXPECT_FALSE(writes.back().done);

            // Exactly the writes made before the fault are in the file, each whole.
            Bytes expected = before;
            for (std::size_t i = 0; i < writes.size(); ++i) {
                const Write& w = writes[i];
                EXPECT_EQ(w.offset, cleanWrites[i].offset)
                    << "write " << i + 1 << " goes where the clean one did";
                EXPECT_EQ(w.size, c.tcUpdate ? 74u : 8u);
                if (!w.done) continue;
                for (std::size_t k = 0; k < w.size; ++k) expected[w.offset + k] = after[w.offset + k];
            }
            EXPECT_TRUE(sameBytes(fileBytes(target(world)), expected));
            EXPECT_EQ(fileBytes(other(world)), otherBefore);
            EXPECT_TRUE(world.leftovers().empty()) << world.leftovers().front();
            IoResult why;
            EXPECT_TRUE(LeagueLock::tryAcquire(world.leaguePath, why)) << "the stopped run holds no lock";

            if (!c.tcUpdate) {
                EXPECT_EQ(fileBytes(world.backups + "Metro.tbf1"), otherBefore);
                EXPECT_EQ(fileBytes(world.backups + "Metro.tbf2"), before);
            }
            if (fault == Fault::Eio && !c.tcUpdate) {
                // The report lists the players written before the stop, as the clean run's first rows.
                const std::vector<std::string> rows = csvLines(fileText(world.reports + "changes.csv"));
                ASSERT_EQ(rows.size(), static_cast<std::size_t>(n)) << "the header and " << n - 1 << " rows";
                EXPECT_TRUE(std::equal(rows.begin(), rows.end(), cleanRows.begin()));
            }

            const std::size_t runs = listGenerations(world.backups, world.leaguePath).generations.size();
            if (fault == Fault::Eio && fileBytes(target(world)) == before) {
                EXPECT_EQ(runs, 0u) << "a run that stopped before it wrote anything leaves nothing to undo";
                continue;
            }
            EXPECT_EQ(runs, 1u);
            const Outcome restore = runProcess(world.cli("restore", {}), world.scratch);
            EXPECT_TRUE(restore.exited && restore.code == 0) << restore.out << restore.err;
            EXPECT_EQ(fileBytes(target(world)), before);
            EXPECT_EQ(fileBytes(other(world)), otherBefore);
            EXPECT_TRUE(world.leftovers().empty());
        }
    }
}

// Team 6's ITC file in the older 1268-byte layout: converted before the
// training pass (through the scratch file), none of it a player-file write.
void legacyItcFile(World& w) {
    const LeagueSpec layout = sampleLeagueSpec();
    Bytes bytes(1268, 0);
    std::size_t k = 0;
    for (std::int32_t id : layout.teams[5].roster) {
        if (id == 0 || k == 10) continue;
        for (int i = 0; i < 4; ++i) bytes[20 * k + i] = static_cast<std::uint8_t>((id >> (8 * i)) & 0xFF);
        for (int r = 0; r < 8; ++r) bytes[20 * k + 4 + 2 * r] = r < 2 ? 20 : 10;
        ++k;
    }
    bytes[1262] = 100;  // the limits at saving: 0 and 100
    putFile(w.league + "Metro.C06", bytes);
}

// TCUpdate files for teams 1 to 12, each holding the next team's block, so
// that each one applied changes the league file.
void tcUpdateFiles(World& w) {
    RecordingReport quiet;
    const LoadResult loaded = loadLeague(w.leaguePath, quiet);
    ASSERT_TRUE(loaded.league);
    const Bytes league = fileBytes(w.leaguePath);
    for (int t = 1; t <= 12; ++t) {
        const auto at = static_cast<std::size_t>(loaded.league->teamTable[t + 1].rosterListPos);
        const std::string name = w.league + "Metro.T" + (t < 10 ? "0" : "") + std::to_string(t);
        putFile(name, Bytes(league.begin() + static_cast<std::ptrdiff_t>(at),
                            league.begin() + static_cast<std::ptrdiff_t>(at + 74)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CrashSafety,
    ::testing::Values(
        CrashCase{
            "ItcComputerTraining", "run-itc", {"--computer"}, legacyItcFile, false, {1, 2, 10, 50, 400}},
        CrashCase{"Ptc", "run-ptc", {}, [](World&) {}, false, {1, 2, 10, 50}},
        CrashCase{"FaZero", "run-fa", {"--fa-zero"}, [](World&) {}, false, {1, 2, 10, 50}},
        CrashCase{"TcUpdate", "tcupdate-apply", {"--no-verify"}, tcUpdateFiles, true, {1, 2, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

// A fault while the backups are made stops the run before the player file is
// touched; a run after a killed one goes through and leaves nothing behind.
TEST(BackupFault, StopsTheRunBeforeAnyPlayerWrite) {
    const std::string why = straceUnusable();
    if (!why.empty()) GTEST_SKIP() << why;
    for (const char* inject : {"pwrite64:error=EIO:when=1", "pwrite64:signal=KILL:when=1"}) {
        SCOPED_TRACE(inject);
        World world([](World&) {});
        const Bytes league = fileBytes(world.leaguePath);
        const Bytes players = fileBytes(world.playerPath);
        const std::string backup =
            fs::canonical(fs::u8path(world.backups)).u8string() + "/Metro.tbf2.tarvik-new";
        const std::vector<std::string> args = world.cli("run-ptc", {});
        const Outcome run =
            runProcess(underStrace(world.scratch + "trace", backup, inject, args), world.scratch);

        ASSERT_EQ(writesIn(world.scratch + "trace").size(), 1u) << "the backup's one write was hit";
        if (std::string(inject).find("EIO") != std::string::npos) {
            EXPECT_TRUE(run.exited && run.code == 1) << run.out << run.err;
            EXPECT_NE(run.out.find("\n[Error] Could not back up "), std::string::npos) << run.out;
            EXPECT_TRUE(world.leftovers().empty()) << world.leftovers().front();
        } else {
            EXPECT_EQ(run.signal, SIGKILL);
        }
        EXPECT_EQ(fileBytes(world.playerPath), players);
        EXPECT_EQ(fileBytes(world.leaguePath), league);

        const Outcome again = runProcess(args, world.scratch);
        EXPECT_TRUE(again.exited && again.code == 0) << again.out << again.err;
        EXPECT_EQ(fileBytes(world.backups + "Metro.tbf1"), league);
        EXPECT_EQ(fileBytes(world.backups + "Metro.tbf2"), players);
        EXPECT_NE(fileBytes(world.playerPath), players);
        EXPECT_TRUE(world.leftovers().empty()) << world.leftovers().front();
    }
}

// Killed while it copies the player file, a run leaves a new league backup
// beside the player backup of an earlier run: restore must not put the two
// together (here it would undo the earlier FA camp along the way).
TEST(BackupFault, BackupsOfTwoRunsAreNotRestoredTogether) {
    const std::string why = straceUnusable();
    if (!why.empty()) GTEST_SKIP() << why;
    World world([](World&) {});
    // Backups made before there was a history: the history holds no run of
    // this league (with one, restore takes the killed run's generation).
    auto forgetHistory = [&] { fs::remove_all(fs::u8path(world.backups + kHistoryFolderName)); };
    const Outcome fa = runProcess(world.cli("run-fa", {}), world.scratch);
    ASSERT_TRUE(fa.exited && fa.code == 0) << fa.out << fa.err;
    const std::string backup = fs::canonical(fs::u8path(world.backups)).u8string() + "/Metro.tbf2.tarvik-new";
    const std::vector<std::string> args = world.cli("run-ptc", {});
    ASSERT_EQ(runProcess(underStrace(world.scratch + "trace", backup, "pwrite64:signal=KILL:when=1", args),
                         world.scratch)
                  .signal,
              SIGKILL);
    const Bytes league = fileBytes(world.leaguePath);
    const Bytes players = fileBytes(world.playerPath);
    const Bytes playerBackup = fileBytes(world.backups + "Metro.tbf2");
    ASSERT_NE(playerBackup, players) << "the player backup is the earlier run's";
    forgetHistory();

    const Outcome restore = runProcess(world.cli("restore", {}), world.scratch);

    EXPECT_TRUE(restore.exited && restore.code == 1) << restore.out << restore.err;
    EXPECT_NE(restore.out.find("[Error] The league cannot be restored: "), std::string::npos) << restore.out;
    EXPECT_EQ(fileBytes(world.playerPath), players);
    EXPECT_EQ(fileBytes(world.leaguePath), league);
    EXPECT_EQ(fileBytes(world.backups + "Metro.tbf2"), playerBackup);
}

// Killed at any moment of a run, never just at a write: whatever the run got
// to, the history gives back the files as they were before it, and the
// killed run holds no lock. The moments are random (the seed is printed).
TEST(RandomKill, TheHistoryAlwaysGivesBackThePreRunFiles) {
    const std::uint32_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    // How long a whole run takes here.
    World timing([](World&) {});
    const auto start = std::chrono::steady_clock::now();
    const Outcome clean = runProcess(timing.cli("run-itc", {"--computer"}), timing.scratch);
    ASSERT_TRUE(clean.exited && clean.code == 0) << clean.err;
    const auto span =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    std::uniform_int_distribution<long long> moment(0, span.count() + span.count() / 4);

    for (int attempt = 0; attempt < 12; ++attempt) {
        World world([](World&) {});
        const Bytes league = fileBytes(world.leaguePath);
        const Bytes players = fileBytes(world.playerPath);
        // A first run, so that an undo point of an earlier run is in the history too.
        if (attempt % 2 == 1) {
            ASSERT_EQ(runProcess(world.cli("run-fa", {}), world.scratch).code, 0);
        }
        const Bytes leagueBefore = fileBytes(world.leaguePath);
        const Bytes playersBefore = fileBytes(world.playerPath);
        const std::vector<std::string> args = world.cli("run-itc", {"--computer"});
        const long long after = moment(random);
        SCOPED_TRACE("killed after " + std::to_string(after) + " microseconds");

        const pid_t pid = ::fork();
        if (pid == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            std::vector<char*> argv;
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(after));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);

        IoResult why;
        EXPECT_TRUE(LeagueLock::tryAcquire(world.leaguePath, why)) << "the killed run holds no lock";
        const bool untouched =
            fileBytes(world.leaguePath) == leagueBefore && fileBytes(world.playerPath) == playersBefore;
        const std::size_t runs = listGenerations(world.backups, world.leaguePath).generations.size();
        if (untouched && runs == static_cast<std::size_t>(attempt % 2)) continue;  // killed before it began

        // Its generation is there: restore gives back the files as they were before it.
        const Outcome restore = runProcess(world.cli("restore", {}), world.scratch);
        EXPECT_TRUE(restore.exited && restore.code == 0) << restore.out << restore.err;
        EXPECT_TRUE(sameBytes(fileBytes(world.leaguePath), leagueBefore));
        EXPECT_TRUE(sameBytes(fileBytes(world.playerPath), playersBefore));
        if (attempt % 2 == 1) {
            // And the run before it can still be undone.
            const Outcome again = runProcess(
                world.cli(
                    "restore",
                    {"--run", listGenerations(world.backups, world.leaguePath).generations.at(2).manifest.id,
                     "--force"}),
                world.scratch);
            EXPECT_TRUE(again.exited && again.code == 0) << again.out << again.err;
            EXPECT_TRUE(sameBytes(fileBytes(world.leaguePath), league));
            EXPECT_TRUE(sameBytes(fileBytes(world.playerPath), players));
        }
    }
}

// Two runs started together on one league, as two processes: the first
// one's writes are slowed (strace), so that they overlap. Exactly one runs;
// the other says the league is busy, exits 1 and changes nothing.
TEST(TwoRuns, OnlyOneRunsAndTheOtherReportsTheLock) {
    const std::string why = straceUnusable();
    if (!why.empty()) GTEST_SKIP() << why;
    World expected([](World&) {});
    ASSERT_EQ(runProcess(expected.cli("run-ptc", {}), expected.scratch).code, 0);

    World world([](World&) {});
    const std::vector<std::string> args = world.cli("run-ptc", {});
    const std::string first = world.root.subdir("first");
    const std::string second = world.root.subdir("second");
    auto slow = [&](const std::string& folder) {
        return underStrace(folder + "trace", world.playerPath, "pwrite64:delay_enter=300000:when=1", args);
    };
    Outcome results[2];
    std::thread one([&] { results[0] = runProcess(slow(first), first); });
    std::thread two([&] { results[1] = runProcess(slow(second), second); });
    one.join();
    two.join();

    int ran = 0, busy = 0;
    for (const Outcome& r : results) {
        if (r.exited && r.code == 0) ++ran;
        if (r.exited && r.code == 1 && r.err == std::string("tarvik-cli: ") + kLeagueBusyText + "\n" &&
            r.out.find(std::string("[Error] ") + kLeagueBusyText + "\n") != std::string::npos)
            ++busy;
    }
    EXPECT_EQ(ran, 1) << results[0].out << results[0].err << results[1].out << results[1].err;
    EXPECT_EQ(busy, 1) << results[0].out << results[0].err << results[1].out << results[1].err;
    // The files are exactly as after one run, and one run is in the history.
    EXPECT_EQ(fileBytes(world.playerPath), fileBytes(expected.playerPath));
    EXPECT_EQ(fileBytes(world.leaguePath), fileBytes(expected.leaguePath));
    EXPECT_EQ(listGenerations(world.backups, world.leaguePath).generations.size(), 1u);
}

}  // namespace
}  // namespace tarvik
