// Two writing commands started together on one league, as two processes:
// every try ends with one refused (the lock sentence, the files as the other
// alone leaves them) or with both done, one after the other; never with one
// run's work lost or two runs mixed. Also with every lock call slowed, which
// made the old order (load first, lock later) lose work every time, and with
// the league reached through a second path.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "crash/crash_support.h"
#include "league/league_lock.h"
#include "support/camp_files.h"

namespace fs = std::filesystem;

namespace tarvik {
namespace {

using namespace crashtest;
using test::fileBytes;

struct Files {
    Bytes league;
    Bytes players;
    bool operator==(const Files& o) const { return league == o.league && players == o.players; }
};

Files filesOf(const World& world) { return {fileBytes(world.leaguePath), fileBytes(world.playerPath)}; }

struct WriterPair {
    const char* name;
    std::vector<std::string> first;  // command and options
    std::vector<std::string> second;
    std::function<void(World&)> prepare;
};

void PrintTo(const WriterPair& p, std::ostream* os) { *os << p.name; }

std::vector<std::string> command(const World& world, const std::vector<std::string>& commandLine) {
    return world.cli(commandLine.front(),
                     std::vector<std::string>(commandLine.begin() + 1, commandLine.end()));
}

// One run of the command, checked to have worked.
void runAlone(World& world, const std::vector<std::string>& commandLine) {
    const Outcome done = runProcess(command(world, commandLine), world.scratch);
    ASSERT_TRUE(done.exited && done.code == 0) << done.out << done.err;
}

// The league after these commands, one after the other, on a fresh world.
Files after(const WriterPair& pair, const std::vector<const std::vector<std::string>*>& commands) {
    World world(pair.prepare);
    for (const auto* commandLine : commands) runAlone(world, *commandLine);
    return filesOf(world);
}

bool refusedForTheLock(const Outcome& r) {
    return r.exited && r.code == 1 && r.err == std::string("tarvik-cli: ") + kLeagueBusyText + "\n" &&
           r.out.find(std::string("[Error] ") + kLeagueBusyText + "\n") != std::string::npos;
}
bool done(const Outcome& r) { return r.exited && r.code == 0; }

const std::vector<std::string> kPtc = {"run-ptc", "--computer"};

class TwoWriters : public ::testing::TestWithParam<WriterPair> {};

// Runs both together `tries` times (each under `wrap`) and checks every ending.
void raceAndCheck(const WriterPair& pair, int tries,
                  const std::function<std::vector<std::string>(World&, const std::string&,
                                                               std::vector<std::string>)>& wrap) {
    const Files onlyFirst = after(pair, {&pair.first});
    const Files onlySecond = after(pair, {&pair.second});
    const Files firstThenSecond = after(pair, {&pair.first, &pair.second});
    const Files secondThenFirst = after(pair, {&pair.second, &pair.first});
    int refusals = 0, both = 0;
    for (int attempt = 0; attempt < tries; ++attempt) {
        SCOPED_TRACE("try " + std::to_string(attempt + 1));
        World world(pair.prepare);
        const std::string a = world.root.subdir("a"), b = world.root.subdir("b");
        const std::vector<std::string> argsA = wrap(world, a, command(world, pair.first));
        const std::vector<std::string> argsB = wrap(world, b, command(world, pair.second));
        Outcome results[2];
        std::thread one([&] { results[0] = runProcess(argsA, a); });
        std::thread two([&] { results[1] = runProcess(argsB, b); });
        one.join();
        two.join();
        const std::string said = results[0].out + results[0].err + results[1].out + results[1].err;
        const Files now = filesOf(world);
        if (done(results[0]) && done(results[1])) {
            ++both;
            EXPECT_TRUE(now == firstThenSecond || now == secondThenFirst) << "work lost or mixed\n" << said;
        } else if (done(results[0]) && refusedForTheLock(results[1])) {
            ++refusals;
            EXPECT_TRUE(now == onlyFirst) << said;
        } else if (done(results[1]) && refusedForTheLock(results[0])) {
            ++refusals;
            EXPECT_TRUE(now == onlySecond) << said;
        } else {
            ADD_FAILURE() << "neither both done nor one refused for the lock\n" << said;
        }
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_EQ(refusals + both, tries);
}

TEST_P(TwoWriters, StartedTogetherEndOneRefusedOrBothDoneNeverLostOrMixed) {
    raceAndCheck(GetParam(), 40,
                 [](World&, const std::string&, std::vector<std::string> args) { return args; });
}

// Every lock call waits 300 ms first (strace): a command that read the
// files before it locked them would now always compute from stale files.
TEST_P(TwoWriters, WithTheLockCallSlowedStillNeverLoseWork) {
    const std::string why = straceUnusable();
    if (!why.empty()) GTEST_SKIP() << why;
    raceAndCheck(GetParam(), 3, [](World&, const std::string& folder, std::vector<std::string> args) {
        std::vector<std::string> traced = {"strace",
                                           "-f",
                                           "-qq",
                                           "-o",
                                           folder + "trace",
                                           "-e",
                                           "trace=flock",
                                           "-e",
                                           "inject=flock:delay_enter=300000"};
        traced.insert(traced.end(), args.begin(), args.end());
        return traced;
    });
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, TwoWriters,
    ::testing::Values(WriterPair{"RunAndRun", kPtc, kPtc, [](World&) {}},
                      // The run to undo is made first; restore takes the newest.
                      WriterPair{"RunAndRestore", kPtc, {"restore"}, [](World& w) { runAlone(w, kPtc); }},
                      // The sample's TCUpdate file applies only without the check.
                      WriterPair{"RunAndTcUpdate", kPtc, {"tcupdate-apply", "--no-verify"}, [](World&) {}}),
    [](const ::testing::TestParamInfo<WriterPair>& info) { return info.param.name; });

// The same files by another path are the same league: a hard-linked copy of
// the three files in another folder, and (as root) a bind mount.
TEST(TwoPaths, TwoCommandsOnOneLeagueThroughTwoPathsExcludeEachOther) {
    World world([](World&) {});
    const std::string linked = world.root.subdir("linked");
    for (const char* name : {"Metro.lge", "Metro.pyr", "Metro.pyf"})
        fs::create_hard_link(fs::u8path(world.league + name), fs::u8path(linked + name));
    std::vector<std::string> secondPaths = {linked + "Metro.lge"};

    const std::string mounted = world.root.subdir("mounted");
    const bool bound =
        ::geteuid() == 0 && ::mount(world.league.c_str(), mounted.c_str(), nullptr, MS_BIND, nullptr) == 0;
    if (bound) secondPaths.push_back(mounted + "Metro.lge");
    // Undone however the test ends: a mount left behind would outlive it.
    struct Unmount {
        bool bound;
        std::string folder;
        ~Unmount() {
            if (bound) ::umount2(folder.c_str(), MNT_DETACH);
        }
    } unmount{bound, mounted};

    for (const std::string& other : secondPaths) {
        SCOPED_TRACE(other);
        IoResult why;
        {
            auto held = LeagueLock::tryAcquire(world.leaguePath, why);
            ASSERT_TRUE(held) << why.error;
            const Bytes players = fileBytes(world.playerPath);
            std::vector<std::string> args = world.cli("run-ptc", {"--computer"});
            args[2] = other;
            const Outcome refused = runProcess(args, world.scratch);
            EXPECT_TRUE(refusedForTheLock(refused)) << refused.out << refused.err;
            EXPECT_EQ(fileBytes(world.playerPath), players);
        }
        // And the other way round, while a command holds it through the second path.
        auto held = LeagueLock::tryAcquire(other, why);
        ASSERT_TRUE(held) << why.error;
        const Outcome refused = runProcess(world.cli("restore", {}), world.scratch);
        EXPECT_TRUE(refusedForTheLock(refused)) << refused.out << refused.err;
    }
    if (!bound) std::cout << "[ NOTE     ] no bind mount here (needs root); the hard-linked copy was tried\n";
}

}  // namespace
}  // namespace tarvik
