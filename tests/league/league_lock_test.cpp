// One writing run at a time per league, across processes: the lock is the
// operating system's, so a second process sees it and a dead one leaves none.
#include "league/league_lock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/process.h"
#include "support/temp_dir.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tarvik {
namespace {

struct Probe {
    int status;
    std::string out;
};

Probe probe(const test::TempDir& dir, const std::string& mode, const std::string& league) {
    const test::ProcessResult result = test::runProgram(TARVIK_LOCK_PROBE_PATH, {mode, league}, dir.path());
    return {result.status, result.out};
}

TEST(LeagueLock, ASecondProcessFindsTheLeagueBusyUntilTheFirstLetsGo) {
    test::TempDir dir;
    const std::string league = dir.file("Metro.lge");
    IoResult why;
    {
        auto held = LeagueLock::tryAcquire(league, why);
        ASSERT_TRUE(held) << why.error;
        const Probe busy = probe(dir, "try", league);
        EXPECT_EQ(busy.status, 3);
        // Windows ends the line with a carriage return too.
        std::string out = busy.out;
        out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
        EXPECT_EQ(out, std::string(kLeagueBusyText) + "\n");
        // Another league is not held up.
        EXPECT_EQ(probe(dir, "try", dir.file("Other.lge")).status, 0);
    }
    EXPECT_EQ(probe(dir, "try", league).status, 0);
}

TEST(LeagueLock, TwoLocksInOneProcessExcludeEachOther) {
    test::TempDir dir;
    IoResult why;
    auto first = LeagueLock::tryAcquire(dir.file("Metro.lge"), why);
    ASSERT_TRUE(first) << why.error;
    EXPECT_FALSE(LeagueLock::tryAcquire(dir.file("Metro.lge"), why));
    EXPECT_EQ(why.error, kLeagueBusyText);
    LeagueLock moved = std::move(*first);
    first.reset();  // the moved-from lock lets nothing go
    EXPECT_FALSE(LeagueLock::tryAcquire(dir.file("Metro.lge"), why));
}

TEST(LeagueLock, IsReleasedByTheSystemWhenTheHolderEndsWithoutLettingGo) {
    test::TempDir dir;
    const std::string league = dir.file("Metro.lge");
    EXPECT_EQ(probe(dir, "die", league).status, 0);
    IoResult why;
    EXPECT_TRUE(LeagueLock::tryAcquire(league, why)) << why.error;
}

TEST(LeagueLock, CreatesNothingBesideTheLeagueAndOneLeagueHasOneLockWhateverItsSpelling) {
    test::TempDir dir;
    const std::string folder = dir.subdir("league");
    IoResult why;
    auto held = LeagueLock::tryAcquire(folder + "Metro.lge", why);
    ASSERT_TRUE(held) << why.error;
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::u8path(folder)));
    // The same file by another path is the same league.
    EXPECT_FALSE(
        LeagueLock::tryAcquire(folder + ".." + folder.back() + "league" + folder.back() + "Metro.lge", why));
#ifndef _WIN32
    std::filesystem::create_symlink(folder + "Metro.lge", dir.file("Link.lge"));
    EXPECT_FALSE(LeagueLock::tryAcquire(dir.file("Link.lge"), why));
    EXPECT_EQ(why.error, kLeagueBusyText);
#endif
}

#ifndef _WIN32
// The lock lives in a folder every user can write to: a FIFO planted at its
// name must neither hang the run nor be taken for the lock.
TEST(LeagueLock, AFifoPlantedAtTheLockNameIsRefusedAtOnce) {
    test::TempDir dir;
    const std::string league = dir.file("Planted.lge");
    const std::string lockPath = leagueLockFilePath(league);
    std::filesystem::remove(lockPath);
    ASSERT_EQ(::mkfifo(lockPath.c_str(), 0644), 0);
    IoResult why;
    EXPECT_FALSE(LeagueLock::tryAcquire(league, why));
    EXPECT_NE(why.error.find("not a regular file"), std::string::npos) << why.error;
    std::filesystem::remove(lockPath);
}
#endif

// A preview creates no file anywhere: it locks only a lock file that is
// already there, and without one there is no run to wait for.
TEST(LeagueLock, ExistingFileOnlyMakesNoLockFileYetSeesAHeldLock) {
    test::TempDir dir;
    const std::string league = dir.file("Preview.lge");
    const std::string lockFile = leagueLockFilePath(league);
    std::filesystem::remove(std::filesystem::u8path(lockFile));
    IoResult why = IoResult::failure("unset");
    EXPECT_FALSE(LeagueLock::tryAcquire(league, why, LeagueLock::Mode::ExistingFileOnly));
    EXPECT_TRUE(why.ok) << why.error;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(lockFile)));

    {
        auto held = LeagueLock::tryAcquire(league, why);
        ASSERT_TRUE(held) << why.error;
        EXPECT_FALSE(LeagueLock::tryAcquire(league, why, LeagueLock::Mode::ExistingFileOnly));
        EXPECT_EQ(why.error, kLeagueBusyText);
    }
    EXPECT_TRUE(LeagueLock::tryAcquire(league, why, LeagueLock::Mode::ExistingFileOnly)) << why.error;
    std::filesystem::remove(std::filesystem::u8path(lockFile));
}

#ifndef _WIN32
TEST(LeagueLock, AHolderKilledWithSigkillLeavesNoStaleLock) {
    test::TempDir dir;
    const std::string league = dir.file("Metro.lge");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        IoResult why;
        auto lock = LeagueLock::tryAcquire(league, why);
        const char byte = lock ? 'y' : 'n';
        if (write(ready[1], &byte, 1) != 1) _exit(1);
        for (;;) pause();
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    IoResult why;
    EXPECT_FALSE(LeagueLock::tryAcquire(league, why));
    EXPECT_EQ(why.error, kLeagueBusyText);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(LeagueLock::tryAcquire(league, why)) << why.error;
}
#endif

}  // namespace
}  // namespace tarvik
