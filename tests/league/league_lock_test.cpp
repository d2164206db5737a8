// One writing run at a time per league, across processes: the lock is the
// operating system's, so a second process sees it and a dead one leaves none.
#include "league/league_lock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "league/file_io.h"
#include "support/private_lock_folder.h"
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
    ASSERT_TRUE(replaceFile(folder + "Metro.lge", Bytes(4, 0)));
    IoResult why;
    auto held = LeagueLock::tryAcquire(folder + "Metro.lge", why);
    ASSERT_TRUE(held) << why.error;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(folder)))
        names.push_back(entry.path().filename().u8string());
    EXPECT_EQ(names, std::vector<std::string>{"Metro.lge"});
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

// Readers (loading, a preview) share the lock; a writer excludes them and
// they exclude a writer.
TEST(LeagueLock, ReadersShareTheLockAndExcludeAWriter) {
    test::TempDir dir;
    const std::string league = dir.file("Shared.lge");
    IoResult why;
    {
        auto reader = LeagueLock::tryAcquire(league, why, LeagueLock::Access::Shared);
        ASSERT_TRUE(reader) << why.error;
        EXPECT_TRUE(LeagueLock::tryAcquire(league, why, LeagueLock::Access::Shared)) << why.error;
        EXPECT_FALSE(LeagueLock::tryAcquire(league, why));
        EXPECT_EQ(why.error, kLeagueBusyText);
        EXPECT_FALSE(reader->holdsExclusively(league));
    }
    auto writer = LeagueLock::tryAcquire(league, why);
    ASSERT_TRUE(writer) << why.error;
    EXPECT_TRUE(writer->holdsExclusively(league));
    EXPECT_FALSE(LeagueLock::tryAcquire(league, why, LeagueLock::Access::Shared));
    EXPECT_EQ(why.error, kLeagueBusyText);
}

// A reader waits for a writer that lets go within its patience.
TEST(LeagueLock, AWaitingReaderGetsTheLockOnceTheWriterLetsGo) {
    test::TempDir dir;
    const std::string league = dir.file("Wait.lge");
    IoResult why;
    auto writer = LeagueLock::tryAcquire(league, why);
    ASSERT_TRUE(writer) << why.error;
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        writer.reset();
    });
    auto reader = LeagueLock::acquire(league, why, LeagueLock::Access::Shared, std::chrono::seconds(5));
    letGo.join();
    EXPECT_TRUE(reader) << why.error;
}

// The lock is the file's, not the path's: a hard link in another folder is
// the same league, and a league file renamed over (as restore does) has a
// lock of its own, which a lock of the old file does not stand for.
TEST(LeagueLock, IsNamedByTheFileNotByThePath) {
    test::TempDir dir;
    const std::string one = dir.subdir("one") + "Metro.lge";
    const std::string two = dir.subdir("two") + "Copy.lge";
    ASSERT_TRUE(replaceFile(one, Bytes(10, 1)));
    std::error_code ec;
    std::filesystem::create_hard_link(std::filesystem::u8path(one), std::filesystem::u8path(two), ec);
    if (ec) GTEST_SKIP() << "no hard links here: " << ec.message();
    IoResult why;
    auto held = LeagueLock::tryAcquire(one, why);
    ASSERT_TRUE(held) << why.error;
    EXPECT_FALSE(LeagueLock::tryAcquire(two, why));
    EXPECT_EQ(why.error, kLeagueBusyText);
    EXPECT_TRUE(held->holdsExclusively(two));

    // Replaced by a new file: the old file's lock no longer covers the league ...
    ASSERT_TRUE(replaceFile(one, Bytes(10, 2)));
    EXPECT_FALSE(held->holdsExclusively(one));
    auto other = LeagueLock::tryAcquire(one, why);
    EXPECT_TRUE(other) << why.error;
    other.reset();
    // ... unless the holder covered the new file before it took the name.
    const std::string staged = dir.file("staged");
    ASSERT_TRUE(replaceFile(staged, Bytes(10, 3)));
    ASSERT_TRUE(held->alsoCover(staged));
    ASSERT_TRUE(renameFile(staged, one));
    EXPECT_TRUE(held->holdsExclusively(one));
    EXPECT_FALSE(LeagueLock::tryAcquire(one, why));
    EXPECT_EQ(why.error, kLeagueBusyText);
}

// The last holder removes the lock file: the lock folder never holds more
// than the leagues in use, however many leagues were ever locked.
TEST(LeagueLock, LeavesNoLockFileBehindAfterAThousandLeagues) {
    test::TempDir dir;
    const test::PrivateLockFolder locks(dir.subdir("runtime"));
    ASSERT_EQ(locks.path().rfind(dir.path(), 0), 0u) << locks.path();
    auto lockFiles = [&] { return locks.lockFiles(); };
    const std::size_t before = lockFiles();
    IoResult why;
    std::optional<LeagueLock> kept;
    for (int i = 0; i < 1000; ++i) {
        const std::string league = dir.file("L" + std::to_string(i) + ".lge");
        ASSERT_TRUE(replaceFile(league, Bytes(1, static_cast<std::uint8_t>(i))));
        auto lock = LeagueLock::tryAcquire(
            league, why, i % 2 ? LeagueLock::Access::Shared : LeagueLock::Access::Exclusive);
        ASSERT_TRUE(lock) << why.error;
        if (i == 500) kept = std::move(lock);
    }
    EXPECT_EQ(lockFiles(), before + 1);
    kept.reset();
    EXPECT_EQ(lockFiles(), before);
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
