// The file module's guards: what it refuses to read, what it refuses to write
// through, and that every file it writes is complete or absent.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <set>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif

#include "campfiles/camp_file_names.h"
#include "campfiles/camp_folder.h"
#include "league/file_io.h"
#include "league/paths.h"
#include "support/camp_files.h"
#include "support/disk_full.h"
#include "support/file_case.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace fs = std::filesystem;

namespace tarvik::test {
namespace {

// Sets up a file through replaceFile, the module's own whole-file writer. If that write is
// refused, the failure message names the path.
void put(const std::string& path, const Bytes& bytes) { ASSERT_TRUE(replaceFile(path, bytes)) << path; }

// Takes one listing of the folder without going into subfolders and keeps the last part of each
// entry as UTF-8. Tests can then compare the folder's whole contents as a set, whatever the
// listing order. A file, a folder and a link each count as one name.
std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::u8path(folder)))
        names.insert(entry.path().filename().u8string());
    return names;
}

// A link, or a skip where the system makes none.
#define MAKE_SYMLINK(target, link)                                                  \
    do {                                                                            \
        std::error_code linkEc;                                                     \
        fs::create_symlink(fs::u8path(target), fs::u8path(link), linkEc);           \
        if (linkEc) GTEST_SKIP() << "no symbolic links here: " << linkEc.message(); \
    } while (0)

// ---- Reading ----

#ifndef _WIN32
// Reads on another thread: a read that would block forever fails the test
// after a second instead of hanging it (the FIFO is then opened for writing
// so that the blocked read comes back).
IoResult readWithin(const std::string& path, std::uint64_t ceiling, const std::string& fifoToRelease = "") {
    // The lambda holds path and ceiling by reference. That holds because pending.get() below waits
    // for the thread before this function returns.
    auto pending = std::async(std::launch::async, [&] {
        Bytes bytes;
        return readRegularFile(path, ceiling, bytes);
    });
    // If the read has not finished within a second, the failure is recorded. If a FIFO was named,
    // its write end is then opened without blocking. A reader stuck opening a FIFO is let go once
    // a writer appears, and closing at once leaves it an empty stream.
    if (pending.wait_for(std::chrono::seconds(1)) != std::future_status::ready) {
        ADD_FAILURE() << path << ": no answer within a second";
        if (!fifoToRelease.empty()) {
            const int fd = ::open(fifoToRelease.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
    }
    // Waits for the read however long it takes, so the result returned is always the read's own
    // answer, also after a timeout that released it.
    return pending.get();
}

// Each case must be refused with its exact reason rather than read: the FIFO would block,
// /dev/zero has no end, and a folder holds no bytes to read. The FIFO is offered for release in
// every case but is opened only after a read has timed out.
TEST(ReadRegularFile, RefusesWhatIsNotARegularFileWithinASecond) {
    TempDir dir;
    const std::string fifo = dir.file("Metro.pyr");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string linkToZero = dir.file("Zero.pyr");
    // Reached through a link, /dev/zero gets the same device reason as when named directly, so the
    // reader judges what the link leads to, not the link itself.
    MAKE_SYMLINK("/dev/zero", linkToZero);
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {fifo, "it is a named pipe (FIFO), not a regular file"},
        {"/dev/zero", "it is a device, not a regular file"},
        {linkToZero, "it is a device, not a regular file"},
        {dir.subdir("Folder.lge"), "it is a folder, not a file"},
    };
    for (const Case& c : cases) {
        const IoResult result = readWithin(c.path, kNoCeiling, fifo);
        EXPECT_FALSE(result.ok) << c.path;
        EXPECT_EQ(result.error, c.reason) << c.path;
    }
}
#endif

TEST(ReadRegularFile, RefusesAFileAboveItsCeilingAndReadsOneAtIt) {
    TempDir dir;
    const std::string path = dir.file("Metro.pyf");
    // Fills 100 bytes with i times 3 cut to one byte, so i = 86 gives 258 mod 256 = 2. All 100
    // values differ, since 3 and 256 share no factor, so a shifted or partial read cannot compare
    // equal.
    Bytes content(100);
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<std::uint8_t>(i * 3);
    put(path, content);

    // out starts non-empty so the refusal is seen to empty it rather than leave old bytes behind.
    Bytes out{1, 2, 3};
    IoResult result = readRegularFile(path, 99, out);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "it is 100 bytes long, more than the 99 bytes such a file can have");
    EXPECT_TRUE(out.empty());

    // The ceiling is inclusive: a 100-byte file reads at a ceiling of 100, and also at 101 and
    // with no ceiling at all.
    for (std::uint64_t ceiling : {std::uint64_t{100}, std::uint64_t{101}, kNoCeiling}) {
        ASSERT_TRUE(readRegularFile(path, ceiling, out)) << ceiling;
        EXPECT_EQ(out, content) << ceiling;
    }
    // A zero-byte file at a ceiling of zero is read too, leaving out empty, because 0 is not above
    // 0.
    put(path, {});
    ASSERT_TRUE(readRegularFile(path, 0, out));
    EXPECT_TRUE(out.empty());
}

TEST(ReadRegularFile, AHugeSparseFileIsRefusedWithoutReadingIt) {
    TempDir dir;
    const std::string path = dir.file("Huge.pyr");
    put(path, {});
    // A terabyte, sparse; where the system cannot make one (Wine), the
    // largest of these it can: each is far above the ceiling and never read.
    std::uint64_t size = 0;
    // Sizes are tried from the largest down, and the first one the system accepts is kept: 2^40,
    // then 2^32, then 2^24 bytes.
    for (const std::uint64_t tried :
         {std::uint64_t{1} << 40, std::uint64_t{1} << 32, std::uint64_t{1} << 24}) {
        std::error_code ec;
        fs::resize_file(fs::u8path(path), tried, ec);
        if (!ec) {
            size = tried;
            break;
        }
    }
    ASSERT_NE(size, 0u) << "no large file could be made";
    Bytes out;
    // On a file of up to 2^40 bytes, a refusal within a second is only possible if the length
    // comes from the file's recorded size, not from reading its bytes.
    const auto start = std::chrono::steady_clock::now();
    const IoResult result = readRegularFile(path, 4096, out);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_FALSE(result.ok);
    // The message must state the size actually made. That is "1099511627776 bytes long" for 2^40,
    // or "4294967296 bytes long" where only 2^32 could be made.
    EXPECT_NE(result.error.find(std::to_string(size) + " bytes long"), std::string::npos) << result.error;
}

TEST(ReadRegularFile, AMissingFileGivesTheSystemsReason) {
    TempDir dir;
    Bytes out;
    const IoResult result = readRegularFile(dir.file("Nothing.lge"), kNoCeiling, out);
    EXPECT_FALSE(result.ok);
    // The system's own message for a missing file is passed on as the error and compared word for
    // word.
    EXPECT_EQ(result.error, "No such file or directory");
}

// ---- Writing data-folder files ----

TEST(WriteDataFile, WritesNewFilesAndKeepsOrCutsALongerOne) {
    // Each case starts from the given old content (or none) and writes fresh with the given
    // LongerFile choice. It then checks the bytes on disk, the name reported back, and that the
    // folder holds nothing else.
    struct Case {
        const char* what;
        Bytes before;  // empty: no file before
        LongerFile longer;
        Bytes after;
    };
    const Bytes fresh{1, 2, 3, 4};
    // Keep over six 9s overwrites the first four and keeps the last two, giving {1,2,3,4,9,9}. Cut
    // leaves exactly the four new bytes. A shorter old file ends as the new bytes alone.
    const Case cases[] = {
        {"new file", {}, LongerFile::Keep, fresh},
        {"longer file kept", {9, 9, 9, 9, 9, 9}, LongerFile::Keep, {1, 2, 3, 4, 9, 9}},
        {"longer file cut", {9, 9, 9, 9, 9, 9}, LongerFile::Cut, fresh},
        {"shorter file", {9, 9}, LongerFile::Keep, fresh},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, so no file or leftover from one case is seen by the next.
        TempDir dir;
        const std::string path = dir.file("Metro.T03");
        if (!c.before.empty()) put(path, c.before);
        std::string written;
        // written receives the path that was actually written, which here is the path asked for.
        ASSERT_TRUE(writeDataFile(path, fresh, c.longer, &written)) << c.what;
        EXPECT_EQ(written, path) << c.what;
        EXPECT_EQ(fileBytes(path), c.after) << c.what;
        // Only the target is left: no new-file name beside it survives a successful write.
        EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"Metro.T03"}))
            << c.what << ": nothing else is left";
    }
}

TEST(WriteDataFile, KeepsTheTailOfALongFileBlockByBlock) {
    TempDir dir;
    const std::string path = dir.file("Metro.C01");
    // 200000 bytes count 0 to 250 over and over. No power-of-two block size is a multiple of 251,
    // so tail bytes moved by whole blocks would not match.
    Bytes old(200000);
    for (std::size_t i = 0; i < old.size(); ++i) old[i] = static_cast<std::uint8_t>(i % 251);
    put(path, old);
    const Bytes fresh(764, 7);
    // writeFromStart puts 764 bytes at the front and must leave the other 199236 as they were,
    // which is what expected is built to hold.
    ASSERT_TRUE(writeFromStart(path, fresh));
    Bytes expected = old;
    std::copy(fresh.begin(), fresh.end(), expected.begin());
    EXPECT_EQ(fileBytes(path), expected);
}

#ifndef _WIN32
TEST(WriteDataFile, TheReplacedFileKeepsItsPermissions) {
    TempDir dir;
    const std::string path = dir.file("Metro.P02");
    put(path, Bytes(10, 1));
    // The file is set to owner read and write only before a Cut write. The check after it shows
    // the rewritten file kept that mode.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(writeDataFile(path, Bytes(128, 2), LongerFile::Cut));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}
#endif

TEST(WriteDataFile, RefusesALinkOrAnythingButARegularFileAndChangesNothing) {
    TempDir dir;
    const std::string victim = dir.file("Metro.lge");
    // The victim holds 300 bytes that any write through a link would change.
    const Bytes league(300, 0x4C);
    put(victim, league);
    const std::string link = dir.file("Metro.T05");
    MAKE_SYMLINK(victim, link);
    const std::string dangling = dir.file("Metro.T06");
    // A dangling link: writing through it would create the file it names, and the final listing
    // would show that file.
    MAKE_SYMLINK(dir.file("created-through-the-link"), dangling);
    // substr drops the last character of the path subdir gives, so the case names the folder the
    // way a file name would look, with no trailing separator.
    const std::string folder = dir.subdir("Metro.C01");

    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {link, "it is a symbolic link; Tarvik writes only regular files, never through a link"},
        {dangling, "it is a symbolic link; Tarvik writes only regular files, never through a link"},
        {folder.substr(0, folder.size() - 1), "it is a folder, not a file"},
    };
    // Names are taken before the writes, so the end can show that nothing was made or removed.
    const std::set<std::string> before = namesIn(dir.path());
    for (const Case& c : cases) {
        // Keep and Cut must both refuse, with the same reason.
        for (LongerFile longer : {LongerFile::Keep, LongerFile::Cut}) {
            const IoResult result = writeDataFile(c.path, Bytes(74, 1), longer);
            EXPECT_FALSE(result.ok) << c.path;
            EXPECT_EQ(result.error, c.reason) << c.path;
        }
    }
    EXPECT_EQ(fileBytes(victim), league);
    // The link itself is kept, not replaced by a regular file.
    EXPECT_TRUE(fs::is_symlink(fs::u8path(link)));
    EXPECT_EQ(namesIn(dir.path()), before) << "nothing made, nothing removed";
}

#ifndef _WIN32
TEST(WriteDataFile, RefusesAFifoWithoutWaitingOnIt) {
    TempDir dir;
    const std::string fifo = dir.file("Metro.T02");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // A FIFO in place of a data file is refused with a reason of its own, which differs from the
    // reader's FIFO message.
    const IoResult result = writeDataFile(fifo, Bytes(74, 1), LongerFile::Keep);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "it is not a regular file");
}
#endif

TEST(WriteDataFile, ReplacesTheFileWhoseNameDiffersOnlyInCase) {
    TempDir dir;
    // Whether this folder can hold two names differing only in case decides which name the written
    // file must end up under.
    const bool caseSensitive = holdsNamesDifferingOnlyInCase(dir.path());
    // An existing 100-byte file under other case; the 74-byte write with Keep must land in it.
    put(dir.file("METRO.t03"), Bytes(100, 9));
    std::string written;
    ASSERT_TRUE(writeDataFile(dir.file("Metro.T03"), Bytes(74, 1), LongerFile::Keep, &written));
    // One file under either name, holding the new bytes; where names keep
    // their case apart it is the existing one, named as it is.
    const std::vector<std::string> names = namesIgnoringCase(dir.path(), "Metro.T03");
    // Exactly one name matches in any case, and it is the folder's only entry, so no second file
    // was made under the name asked for.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(namesIn(dir.path()).size(), 1u);
    EXPECT_TRUE(containsIgnoringCase(written, dir.file("Metro.T03"))) << written;
    // Keep overwrites the first 74 bytes and keeps the last 26 nines of the old 100.
    Bytes expected(100, 9);
    std::fill(expected.begin(), expected.begin() + 74, 1);
    EXPECT_EQ(fileBytes(dir.file(names[0])), expected);
    // Where the folder tells the names apart, the write went into the existing METRO.t03 under its
    // own name, and written reports that name.
    if (caseSensitive) {
        EXPECT_EQ(written, dir.file("METRO.t03"));
        EXPECT_EQ(names[0], "METRO.t03");
    }
}

TEST(WriteDataFile, TwoFilesDifferingOnlyInCaseAreNotGuessedBetween) {
    TempDir dir;
    // Needs a folder that can hold both names; elsewhere the test is skipped with the shared
    // message.
    if (!holdsNamesDifferingOnlyInCase(dir.path())) GTEST_SKIP() << kOneFilePerNameInAnyCase;
    put(dir.file("METRO.P03"), Bytes(128, 1));
    put(dir.file("metro.p03"), Bytes(128, 2));
    const IoResult result = writeDataFile(dir.file("Metro.P03"), Bytes(128, 3), LongerFile::Cut);
    EXPECT_FALSE(result.ok);
    // With two candidates neither is picked, and the error names both in native form.
    EXPECT_NE(result.error.find(nativePath(dir.file("METRO.P03"))), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(nativePath(dir.file("metro.p03"))), std::string::npos) << result.error;
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"METRO.P03", "metro.p03"}));
    // The first file keeps its old bytes, since the Cut write touched nothing.
    EXPECT_EQ(fileBytes(dir.file("METRO.P03")), Bytes(128, 1));
}

// ---- The new file beside a target ----

TEST(NewFiles, ALinkAtTheNewFilesNameIsNeverWrittenThrough) {
    TempDir dir;
    const std::string victim = dir.file("Metro.pyr");
    const Bytes players(5000, 0x50);
    put(victim, players);
    const std::string camp = dir.file("Metro.C01");
    put(camp, Bytes(1268, 0));
    // A link sits at the name replaceFile would use for its new file, pointing at the players
    // file.
    MAKE_SYMLINK(victim, camp + kNewFileSuffix);

    // replaceFile still writes the camp file and leaves both the link and the players file
    // untouched.
    ASSERT_TRUE(replaceFile(camp, Bytes(764, 3)));
    EXPECT_EQ(fileBytes(camp), Bytes(764, 3));
    EXPECT_EQ(fileBytes(victim), players);
    EXPECT_TRUE(fs::is_symlink(fs::u8path(camp + kNewFileSuffix))) << "someone else's name is left alone";

    // writeDataFile over the same camp file does not go through the link either.
    ASSERT_TRUE(writeDataFile(camp, Bytes(764, 4), LongerFile::Keep));
    EXPECT_EQ(fileBytes(camp), Bytes(764, 4));
    EXPECT_EQ(fileBytes(victim), players);

    std::string used;
    const std::string scratch = dir.file("itctemp.dat");
    // Given a name that is a link, writeNewFile puts a regular file of its own in the link's place
    // instead of writing into the link's target. used is that same name, and it is no longer a
    // link.
    MAKE_SYMLINK(victim, scratch);
    ASSERT_TRUE(writeNewFile(scratch, Bytes(764, 5), used));
    EXPECT_EQ(used, scratch);
    EXPECT_FALSE(fs::is_symlink(fs::u8path(scratch)));
    EXPECT_EQ(fileBytes(scratch), Bytes(764, 5));
    EXPECT_EQ(fileBytes(victim), players);
}

TEST(NewFiles, ANameThatCannotBeHadGivesWayToAFreshOne) {
    TempDir dir;
    const std::string target = dir.file("Metro.tbf1");
    // A folder takes the new-file name, so replaceFile has to find another name.
    dir.subdir(std::string("Metro.tbf1") + kNewFileSuffix);
    ASSERT_TRUE(replaceFile(target, Bytes(10, 1)));
    EXPECT_EQ(fileBytes(target), Bytes(10, 1));
    // The expected set shows kNewFileSuffix as .tarvik-new. The folder under that name stays, and
    // no extra new file is left.
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"Metro.tbf1", "Metro.tbf1.tarvik-new"}))
        << "the folder stays, the fresh file is gone";

    std::string used;
    ASSERT_TRUE(writeNewFile(dir.file("Metro.tbf1.tarvik-new"), Bytes(3, 2), used));
    // Asked for a name that a folder holds, writeNewFile appends a number and writes
    // .tarvik-new.1.
    EXPECT_EQ(used, dir.file("Metro.tbf1.tarvik-new.1"));
    EXPECT_EQ(fileBytes(used), Bytes(3, 2));

    // A leftover in another case (as a case-insensitive disk sees the
    // planted name) is passed by, never opened.
    put(dir.file("METRO.TBF1.TARVIK-NEW.2"), Bytes(4, 9));
    // On a case-insensitive disk, the planted upper-case .2 name is the next numbered try.
    // replaceFile must pass it by and still succeed.
    ASSERT_TRUE(replaceFile(target, Bytes(10, 2)));
    EXPECT_EQ(fileBytes(target), Bytes(10, 2));
    // The leftover still holds its four bytes of 9, so it was never opened for writing.
    EXPECT_EQ(fileBytes(dir.file("METRO.TBF1.TARVIK-NEW.2")), Bytes(4, 9));
}

TEST(NewFiles, ReplacingSeveralFilesLeavesNoNewFileBehind) {
    TempDir dir;
    put(dir.file("a"), Bytes(3, 1));
    // failed starts at 99, so the test sees replaceFiles set it.
    std::size_t failed = 99;
    const IoResult result =
        replaceFiles({{dir.file("a"), Bytes(3, 2)}, {dir.file("nowhere/b"), Bytes(3, 2)}}, &failed);
    EXPECT_FALSE(result.ok);
    // failed is the index of the failing pair, counted from zero: 1 here.
    EXPECT_EQ(failed, 1u);
    // a keeps its old bytes, and no new file of either target remains.
    EXPECT_EQ(fileBytes(dir.file("a")), Bytes(3, 1));
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"a"}));
}

// A rename that fails after the first file took its place (the second
// target is a folder here; on Windows, a file the game holds open) puts the
// first back as it was, or removes it where there was none: all or nothing.
TEST(NewFiles, ReplacingSeveralFilesIsAllOrNothingWhenARenameFails) {
    // Runs once with an existing a and once without: undoing means restoring a in the first run
    // and removing it in the second.
    for (const bool firstExisted : {true, false}) {
        SCOPED_TRACE(firstExisted ? "first file there before" : "first file new");
        TempDir dir;
        if (firstExisted) put(dir.file("a"), Bytes(3, 1));
        // b is a folder with a file inside, so no file can be renamed onto it.
        dir.subdir("b");
        put(dir.file("b/inside"), Bytes(1, 7));
        std::size_t failed = 99;
        const IoResult result =
            replaceFiles({{dir.file("a"), Bytes(3, 2)}, {dir.file("b"), Bytes(3, 2)}}, &failed);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(failed, 1u);
        // All or nothing: a is back as it was, or absent if it was new.
        if (firstExisted)
            EXPECT_EQ(fileBytes(dir.file("a")), Bytes(3, 1));
        else
            EXPECT_FALSE(fs::exists(fs::u8path(dir.file("a"))));
        EXPECT_EQ(namesIn(dir.path()),
                  firstExisted ? (std::set<std::string>{"a", "b"}) : (std::set<std::string>{"b"}));
    }
}

// Replaced under the league's lock, the files leave nothing of earlier
// killed writes beside them, in any case; a folder of such a name stays.
TEST(NewFiles, ReplacingSeveralFilesClearsLeftoversOfKilledWrites) {
    TempDir dir;
    put(dir.file("Metro.tbf1"), Bytes(3, 1));
    put(dir.file("Metro.tbf1.tarvik-new"), Bytes(2, 0));
    put(dir.file("METRO.TBF2.TARVIK-NEW.3"), Bytes(2, 0));
    dir.subdir("Metro.tbf2.tarvik-new.4");
    put(dir.file("Metro.tbf2.tarvik-newer"), Bytes(2, 0));
    // For tbf2, numbered new-file names in any case count as leftovers, the folder included,
    // listed in byte order ('E' 69 before 'e' 101). tarvik-newer does not match.
    EXPECT_EQ(
        leftoverNewFiles(dir.file("Metro.tbf2")),
        (std::vector<std::string>{dir.file("METRO.TBF2.TARVIK-NEW.3"), dir.file("Metro.tbf2.tarvik-new.4")}));
    // Replacing both targets removes each target's leftover files.
    ASSERT_TRUE(replaceFiles({{dir.file("Metro.tbf1"), Bytes(3, 2)}, {dir.file("Metro.tbf2"), Bytes(3, 2)}}));
    // What stays is the two targets, the folder leftover and the tarvik-newer file, which never
    // counted as a leftover.
    EXPECT_EQ(namesIn(dir.path()),
              (std::set<std::string>{"Metro.tbf1", "Metro.tbf2", "Metro.tbf2.tarvik-new.4",
                                     "Metro.tbf2.tarvik-newer"}));
}

#ifndef _WIN32
TEST(FullDisk, EveryWriteLeavesTheWholeFileOrNothing) {
    struct Case {
        const char* what;
        // write runs one writer on the given path. tailOfOldFile marks a write that keeps the tail
        // of a longer old file.
        std::function<IoResult(const std::string&)> write;
        bool tailOfOldFile;
        bool keepsAnOldFile = true;  // a new file's name holds no file worth keeping
    };
    const Case cases[] = {
        {"writeFromStart", [](const std::string& p) { return writeFromStart(p, Bytes(74, 1)); }, false},
        {"writeFromStart over a longer file",
         [](const std::string& p) { return writeFromStart(p, Bytes(74, 1)); }, true},
        {"writeDataFile cut",
         [](const std::string& p) { return writeDataFile(p, Bytes(128, 1), LongerFile::Cut); }, false},
        {"replaceFile", [](const std::string& p) { return replaceFile(p, Bytes(128, 1)); }, false},
        {"writeNewFile",
         [](const std::string& p) {
             std::string used;
             return writeNewFile(p, Bytes(128, 1), used);
         },
         false, false},
    };
    for (const Case& c : cases) {
        for (bool existed : {false, true}) {
            // A tail case needs an old file, and writeNewFile is never run over one.
            if ((c.tailOfOldFile && !existed) || (existed && !c.keepsAnOldFile)) continue;
            TempDir dir;
            const std::string path = dir.file("Metro.T03");
            // 300 bytes make the old file longer than the 74 written; 20 bytes otherwise.
            const Bytes old(c.tailOfOldFile ? 300 : 20, 8);
            if (existed) put(path, old);
            IoResult result;
            {
                // full is set up with 40 for this block only. Every writer here asks for 74 or 128
                // bytes, above that figure, so each must fail partway.
                DiskFullAfter full(40);
                result = c.write(path);
            }
            EXPECT_FALSE(result.ok) << c.what;
            // The reason is the system's message, compared word for word.
            EXPECT_EQ(result.error, "File too large") << c.what;
            if (existed) {
                // An old file must be whole as it was, neither cut nor half-written, and alone in
                // the folder.
                EXPECT_EQ(fileBytes(path), old) << c.what;
                EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"Metro.T03"})) << c.what;
            } else {
                // Without an old file nothing at all may remain, not even a zero-length one.
                EXPECT_TRUE(namesIn(dir.path()).empty()) << c.what << ": not even an empty file";
            }
        }
    }
}
#endif

// ---- Finding and listing ----

TEST(FindAnyCase, ExactNameFirstThenTheOneOtherCaseElseAnError) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        const char* found;  // "" none
        bool ambiguous;
    };
    const Case cases[] = {
        {"exact", {"Metro.pyr"}, "Metro.pyr", false},
        {"other case", {"METRO.PYR"}, "METRO.PYR", false},
        {"exact among others", {"METRO.PYR", "Metro.pyr", "metro.pyr"}, "Metro.pyr", false},
        {"two others", {"METRO.PYR", "metro.pyr"}, "", true},
        {"none", {"Metro.pyf", "Metro.pyrx"}, "", false},
    };
    std::string leftOut;
    for (const Case& c : cases) {
        TempDir dir;
        // A case with two names differing only in case cannot be set up where the folder folds
        // case. It is noted in leftOut, the other cases still run, and one skip names all the
        // left-out cases at the end.
        if (c.files.size() > 1 && sameIgnoringCase(c.files[0], c.files[1]) &&
            !holdsNamesDifferingOnlyInCase(dir.path())) {
            leftOut += std::string(leftOut.empty() ? "" : ", ") + c.what;
            continue;
        }
        for (const std::string& name : c.files) put(dir.file(name), Bytes{1});
        // Each case looks up Metro.pyr. In the last case, Metro.pyf and Metro.pyrx differ in more
        // than case, so nothing is found.
        const FoundFile found = findAnyCase(dir.file("Metro.pyr"));
        // found.path is empty when no name matches or when two do; *c.found tests whether the
        // expected name is empty.
        EXPECT_EQ(found.path, *c.found ? dir.file(c.found) : std::string()) << c.what;
        // An error comes exactly in the ambiguous case, and it must name both files.
        EXPECT_EQ(!found.error.empty(), c.ambiguous) << c.what << ": " << found.error;
        if (c.ambiguous) {
            EXPECT_NE(found.error.find(nativePath(dir.file(c.files[0]))), std::string::npos) << found.error;
            EXPECT_NE(found.error.find(nativePath(dir.file(c.files[1]))), std::string::npos) << found.error;
        }
    }
    if (!leftOut.empty()) GTEST_SKIP() << "left out: " << leftOut << "; " << kOneFilePerNameInAnyCase;
}

// A run says it cannot read what is no regular file, so the listing keeps it.
TEST(ListCampFiles, ListsEveryEntryOfACampNameWhateverItIs) {
    // Entries of every kind under one camp name: two files (one in other case), a folder, a FIFO,
    // a link to a device and a link to a file.
    TempDir dir;
    put(dir.file("Metro.C01"), Bytes(764, 0));
    put(dir.file("METRO.c02"), Bytes(764, 0));
    dir.subdir("Metro.C03");
#ifndef _WIN32
    ASSERT_EQ(::mkfifo(dir.file("Metro.C04").c_str(), 0644), 0);
    MAKE_SYMLINK("/dev/zero", dir.file("Metro.C05"));
    MAKE_SYMLINK(dir.file("Metro.C01"), dir.file("Metro.C06"));
#endif
    std::vector<std::string> names;
    // Name Metro with letter C picks Metro.C01 to C06 and METRO.c02.
    ASSERT_TRUE(listCampFiles(dir.path(), "Metro", 'C', names));
#ifndef _WIN32
    // Byte order puts METRO.c02 first, since 'E' (69) sorts before 'e' (101).
    EXPECT_EQ(names, (std::vector<std::string>{"METRO.c02", "Metro.C01", "Metro.C03", "Metro.C04",
                                               "Metro.C05", "Metro.C06"}));
#else
    // Without FIFOs or links, the list is the two files and the folder.
    EXPECT_EQ(names, (std::vector<std::string>{"METRO.c02", "Metro.C01", "Metro.C03"}));
#endif
}

TEST(ScanCampFolder, OneListingGivesEachKindInByteOrderAndFindsAFileByName) {
    TempDir dir;
    for (const char* name : {"Metro.P02", "METRO.p01", "Metro.C01", "metro.fac", "Metro.T05", "Metro.C1",
                             "Metro.C012", "Other.C01", "MetroXC01", "Metro.pyr"})
        put(dir.file(name), Bytes(1, 0));
    CampFolderListing listing;
    // One scan of the folder serves every lookup below.
    ASSERT_TRUE(scanCampFolder(dir.path(), "Metro", listing));
    // The pattern is a point, the letter and any two characters: Metro.pyr
    // matches too (its "team number" then skips it).
    const std::vector<std::string> ptc{"METRO.p01", "Metro.P02", "Metro.pyr"};
    // Byte order: METRO.p01 first, then Metro.P02 ('P' 80 before 'p' 112 once "Metro." matches),
    // then Metro.pyr.
    EXPECT_EQ(listing.files('P'), ptc);
    // The kind letter is matched in any case.
    EXPECT_EQ(listing.files('p'), ptc);
    // Metro.C1 and Metro.C012 have the wrong count of characters after the letter; Other.C01 and
    // MetroXC01 have the wrong stem.
    EXPECT_EQ(listing.files('C'), std::vector<std::string>{"Metro.C01"});
    EXPECT_EQ(listing.files('T'), std::vector<std::string>{"Metro.T05"});
    EXPECT_TRUE(listing.files('X').empty());
    // named finds a file whatever its case and gives its name as it is on disk.
    EXPECT_EQ(listing.named("Metro.FAC"), std::optional<std::string>("metro.fac"));
    EXPECT_EQ(listing.named("Metro.C02"), std::nullopt);

    // The remaining checks add two more names that differ only in case, which needs a folder that
    // tells them apart.
    if (!holdsNamesDifferingOnlyInCase(dir.path())) GTEST_SKIP() << "the rest: " << kOneFilePerNameInAnyCase;
    put(dir.file("Metro.FAC"), Bytes(1, 0));
    put(dir.file("METRO.FAC"), Bytes(1, 0));
    ASSERT_TRUE(scanCampFolder(dir.path(), "Metro", listing));
    EXPECT_EQ(listing.named("Metro.FAC"), std::optional<std::string>("Metro.FAC")) << "the exact name first";
    // With no exact match, METRO.FAC wins over Metro.FAC and metro.fac because it comes first in
    // byte order.
    EXPECT_EQ(listing.named("metro.FAC"), std::optional<std::string>("METRO.FAC"))
        << "else the first in byte order";
}

TEST(ListCampFiles, AFolderThatCannotBeListedIsAnErrorNotAnEmptyList) {
    TempDir dir;
    const std::string folder = dir.subdir("data");
    // subdir's path is joined straight to the file name, with no separator added.
    put(folder + "Metro.C01", Bytes(764, 0));
    std::error_code ec;
    // Execute only, no read: the folder cannot be listed.
    fs::permissions(fs::u8path(folder),
                    fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec, ec);
    // runUnprivileged runs the check where permissions bind. An empty string means every check
    // passed, any other text says which one failed, and skipped says why it could not run.
    const UnprivilegedRun run = runUnprivileged([&]() -> std::string {
        // names starts with a stale entry, so a failed listing is seen to clear it.
        std::vector<std::string> names{"stale"};
        const IoResult listed = listCampFiles(folder, "Metro", 'C', names);
        if (listed.ok) return "listed";
        if (listed.error != "Permission denied") return "reason: " + listed.error;
        if (!names.empty()) return "names given";
        return "";
    });
    if (!run.skipped.empty()) GTEST_SKIP() << run.skipped;
    EXPECT_EQ(run.result, "");

    std::vector<std::string> names;
    // A missing folder is an error too, carrying the system's message.
    const IoResult missing = listCampFiles(dir.file("missing"), "Metro", 'C', names);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, "No such file or directory");
}

// ---- Paths in messages ----

TEST(Paths, MessagesShowNormalPaths) {
    struct Case {
        const char* in;
        const char* out;
    };
    // "." segments and repeated separators go, ".." is kept as written, a trailing separator
    // stays, and an empty path stays empty.
    const Case cases[] = {
        {"/tmp/x/./Metro.T05", "/tmp/x/Metro.T05"},
        {"/tmp//x///Metro.lge", "/tmp/x/Metro.lge"},
        {"./Metro.lge", "Metro.lge"},
        {"/tmp/x/.", "/tmp/x"},
        {"/tmp/x/./", "/tmp/x/"},
        {"/tmp/../x", "/tmp/../x"},
        {".", "."},
        {"/", "/"},
        {"", ""},
        {"a/./", "a/"},
    };
    for (const Case& c : cases) {
        // Both sides go through nativePath, so the cases hold under either separator.
        EXPECT_EQ(nativePath(c.in), nativePath(c.out)) << c.in;
        if (kSeparator == '/') {
            // normalPath is compared literally only where the separator is '/'.
            EXPECT_EQ(normalPath(c.in), c.out) << c.in;
        }
    }
    EXPECT_EQ(nativePath("/tmp/x/./lg/Metro.T03"), nativePath("/tmp/x/lg/Metro.T03"));
}

TEST(Paths, CapitalsOnlyWhereTheyStillNameTheFile) {
    const std::string path = "/tmp/x/lg/Metro.T03";
    // The path is put in capitals only where the file system ignores case; elsewhere it comes back
    // unchanged.
    EXPECT_EQ(pathInCapitals(path), kCaseInsensitiveFileSystem ? "/TMP/X/LG/METRO.T03" : path);
}

}  // namespace
}  // namespace tarvik::test
