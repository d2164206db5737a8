// Finding and reading a league's three files as they come from DOS and
// Windows machines and from mail: any case, one file; only regular files of
// a size their format allows; unreadable files stop the load with the reason.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "league/fa_pool.h"
#include "league/league_loader.h"
#include "league/paths.h"
#include "league/player_reader.h"
#include "league/ratings_writer.h"
#include "support/camp_files.h"
#include "support/file_case.h"
#include "support/fixtures.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace fs = std::filesystem;

namespace tarvik::test {
namespace {

// Fixture for the file-finding tests: each test starts with its own temporary folder, held through
// a unique_ptr so that fresh() can swap it between table cases. write() builds the league's files
// into that folder, and load() reads them back through the loader.
class LeagueFiles : public ::testing::Test {
protected:
    // Writes the league's three files under the given names (an empty name: no such file).
    void write(const std::string& lge, const std::string& pyr, const std::string& pyf) {
        // The blueprint has one rostered player (100) and two free agents (120 and 121) named in
        // freeAgents, so a load that reads the free-agent file correctly reports faCount() == 2.
        LeagueSpec blueprint = smallLeague();
        addRostered(blueprint, 1, 1, makePlayer(100, 0, 60, 50));
        blueprint.players.push_back(makePlayer(120, 4, 70, 40));
        blueprint.players.push_back(makePlayer(121, 4, 70, 40));
        blueprint.freeAgents = {120, 121};
        const WrittenLeague files = buildLeague(blueprint);
        // The built league and player bytes are kept whether or not they are written to disk, so
        // that tests can compare backups against them byte for byte.
        league = files.leagueFile;
        players = files.playerFile;
        // A failed ASSERT inside this void helper ends only write(), not the calling test.
        if (!lge.empty()) {
            ASSERT_TRUE(replaceFile(dir().file(lge), files.leagueFile));
        }
        if (!pyr.empty()) {
            ASSERT_TRUE(replaceFile(dir().file(pyr), files.playerFile));
        }
        if (!pyf.empty()) {
            ASSERT_TRUE(replaceFile(dir().file(pyf), files.faFile));
        }
    }

    // The RecordingReport is local and thrown away, so only the returned LoadResult (league or
    // error) is checked.
    LoadResult load(const std::string& lge) {
        RecordingReport report;
        return loadLeague(dir().file(lge), report);
    }

    // A new folder for the next case of a table.
    void fresh() { dirHolder = std::make_unique<TempDir>(); }
    // The reference points into the current TempDir, which fresh() destroys, so a dir() reference
    // must not be held across a call to fresh().
    const TempDir& dir() const { return *dirHolder; }

    // Created with the fixture, so tests that never call fresh() still have a folder.
    std::unique_ptr<TempDir> dirHolder = std::make_unique<TempDir>();
    Bytes league;
    Bytes players;
};

TEST_F(LeagueFiles, TripletsInAnyCaseOpenAndBackUpUnderTheirOwnNames) {
    struct Case {
        const char* lge;
        const char* pyr;
        const char* pyf;
    };
    // Each row mixes the case of the stem and the extensions differently, including rows where no
    // two of the three names share one spelling.
    const Case cases[] = {
        {"METRO.LGE", "METRO.PYR", "METRO.PYF"},
        {"METRO.LGE", "METRO.pyr", "METRO.PYF"},
        {"Metro.lge", "METRO.PYR", "metro.Pyf"},
        {"metro.LGE", "metro.pyr", "metro.pyf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lge);
        // A new backup folder for every case keeps one case's .tbf files from matching the next
        // case's checks.
        TempDir program;
        fresh();
        write(c.lge, c.pyr, c.pyf);
        const LoadResult loaded = load(c.lge);
        ASSERT_TRUE(loaded.league) << loaded.error;
        const League& L = *loaded.league;
        EXPECT_EQ(L.leaguePath, dir().file(c.lge));
        EXPECT_EQ(L.playerFilePath, dir().file(c.pyr));
        EXPECT_EQ(L.faFilePath, dir().file(c.pyf));
        EXPECT_EQ(L.faCount(), 2);
        // All the stems here are five letters, so for "Metro.lge" the base is "Metro" and for
        // "metro.LGE" it is "metro". leagueFileName and the backup names keep the league file's
        // own spelling.
        const std::string base = std::string(c.lge).substr(0, 5);
        EXPECT_EQ(L.leagueFileName, base);

        ASSERT_TRUE(makeBackups(L, program.path()));
        // .tbf1 must hold the league file's bytes and .tbf2 the player file's bytes.
        EXPECT_EQ(fileBytes(program.file(base + ".tbf1")), league);
        EXPECT_EQ(fileBytes(program.file(base + ".tbf2")), players);
    }
}

// Runs only where the folder can hold names that differ only in case. The decoys are 10 zero bytes
// each, so loading with the path METRO.pyr and two free agents shows that no decoy was read.
TEST_F(LeagueFiles, TheExactNameIsTakenBeforeAnyOtherCase) {
    if (!holdsNamesDifferingOnlyInCase(dir().path())) GTEST_SKIP() << kOneFilePerNameInAnyCase;
    write("METRO.LGE", "METRO.pyr", "METRO.pyf");
    ASSERT_TRUE(replaceFile(dir().file("METRO.PYR"), Bytes(10, 0)));
    ASSERT_TRUE(replaceFile(dir().file("metro.pyr"), Bytes(10, 0)));
    ASSERT_TRUE(replaceFile(dir().file("METRO.PYF"), Bytes(10, 0)));
    const LoadResult loaded = load("METRO.LGE");
    ASSERT_TRUE(loaded.league) << loaded.error;
    EXPECT_EQ(loaded.league->playerFilePath, dir().file("METRO.pyr"));
    EXPECT_EQ(loaded.league->faCount(), 2);
}

// Each case adds a second spelling of one side file, so the load must fail and its message must
// name both candidates.
TEST_F(LeagueFiles, TwoCandidatesAndNoExactNameIsAnErrorNamingBoth) {
    if (!holdsNamesDifferingOnlyInCase(dir().path())) GTEST_SKIP() << kOneFilePerNameInAnyCase;
    struct Case {
        const char* what;
        std::vector<const char*> extra;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"player file", {"metro.PYR"}, "METRO.PYR", "metro.PYR"},
        {"free-agent file", {"metro.pyf"}, "METRO.PYF", "metro.pyf"},
    };
    for (const Case& c : cases) {
        fresh();
        write("METRO.LGE", "METRO.PYR", "METRO.PYF");
        // Each extra candidate is 18000 bytes (60 * 300), all of value 1.
        for (const char* name : c.extra) ASSERT_TRUE(replaceFile(dir().file(name), Bytes(60 * 300, 1)));
        const LoadResult loaded = load("METRO.LGE");
        EXPECT_FALSE(loaded.league) << c.what;
        // rfind(prefix, 0) == 0 checks that the message begins with "The player file " or "The
        // free-agent file ".
        EXPECT_EQ(loaded.error.rfind(std::string("The ") + c.what + " ", 0), 0u) << loaded.error;
        EXPECT_NE(loaded.error.find(nativePath(dir().file(c.first))), std::string::npos) << loaded.error;
        EXPECT_NE(loaded.error.find(nativePath(dir().file(c.second))), std::string::npos) << loaded.error;
    }
}

// A missing .pyf is not an error: the load succeeds with no free agents and an empty faFilePath.
TEST_F(LeagueFiles, AMissingFreeAgentFileGivesAnEmptyPool) {
    write("METRO.LGE", "METRO.PYR", "");
    const LoadResult loaded = load("METRO.LGE");
    ASSERT_TRUE(loaded.league) << loaded.error;
    EXPECT_EQ(loaded.league->faCount(), 0);
    EXPECT_EQ(loaded.league->faFilePath, "");
}

// Only the league file exists. It is reached through a path containing "./", and the error about
// the missing player file must show the path without "/./".
TEST_F(LeagueFiles, MessagesShowTheNormalPath) {
    write("Metro.lge", "", "");
    RecordingReport report;
    const LoadResult loaded = loadLeague(dir().path() + "./Metro.lge", report);
    ASSERT_FALSE(loaded.league);
    EXPECT_EQ(loaded.error,
              "The player file " + nativePath(dir().file("Metro.pyr")) + " is missing or incomplete.");
    EXPECT_EQ(loaded.error.find("/./"), std::string::npos);
}

// For each of the three files, a size exactly at its ceiling must not give the size message, while
// one byte more must. For example, a ceiling of N gives "N+1 bytes long, more than the N bytes".
// At the ceiling the load may still fail for other reasons, so only the absence of "bytes long" is
// checked.
TEST_F(LeagueFiles, AFileLongerThanItsFormatAllowsIsRefused) {
    struct Case {
        const char* name;
        std::uint64_t ceiling;
        const char* what;
    };
    const Case cases[] = {
        {"Metro.lge", kMaxLeagueFileSize, "league file"},
        {"Metro.pyr", kMaxPlayerFileSize, "player file"},
        {"Metro.pyf", kMaxFreeAgentFileSize, "free-agent file"},
    };
    for (const Case& c : cases) {
        fresh();
        write("Metro.lge", "Metro.pyr", "Metro.pyf");
        // resize_file pads the file with zero bytes up to the requested length.
        fs::resize_file(fs::u8path(dir().file(c.name)), c.ceiling);
        const LoadResult atCeiling = load("Metro.lge");
        EXPECT_EQ(atCeiling.error.find("bytes long"), std::string::npos) << c.name << ": " << atCeiling.error;

        fs::resize_file(fs::u8path(dir().file(c.name)), c.ceiling + 1);
        const LoadResult loaded = load("Metro.lge");
        EXPECT_FALSE(loaded.league) << c.name;
        EXPECT_EQ(loaded.error, std::string("The ") + c.what + " " + nativePath(dir().file(c.name)) +
                                    " could not be read: it is " + std::to_string(c.ceiling + 1) +
                                    " bytes long, more than the " + std::to_string(c.ceiling) +
                                    " bytes such a file can have");
    }
}

#ifndef _WIN32
// The load runs on another thread, so a read that blocks shows up as a failure instead of hanging
// the test.
TEST_F(LeagueFiles, AFifoOrADeviceInPlaceOfAFileIsRefusedWithinASecond) {
    struct Case {
        const char* name;
        bool fifo;  // else a link to /dev/zero
        const char* what;
        const char* reason;
    };
    // The last case plants the device under the uppercase name METRO.PYF, so it is found only
    // through case-insensitive lookup. write() leaves out the .pyf file, so the planted name is
    // the only free-agent candidate.
    const Case cases[] = {
        {"Metro.lge", true, "league file", "it is a named pipe (FIFO), not a regular file"},
        {"Metro.pyr", true, "player file", "it is a named pipe (FIFO), not a regular file"},
        {"Metro.pyr", false, "player file", "it is a device, not a regular file"},
        {"Metro.pyf", true, "free-agent file", "it is a named pipe (FIFO), not a regular file"},
        {"METRO.PYF", false, "free-agent file", "it is a device, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        write("Metro.lge", "Metro.pyr", "");
        // Frees the name for mkfifo or the symlink. Removing a name that was never written (the
        // .pyf) simply returns false.
        fs::remove(fs::u8path(dir().file(c.name)));
        if (c.fifo) {
            ASSERT_EQ(::mkfifo(dir().file(c.name).c_str(), 0644), 0);
        } else {
            std::error_code ec;
            // Following this link gives a character device that never reaches end of file.
            fs::create_symlink("/dev/zero", fs::u8path(dir().file(c.name)), ec);
            if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
        }
        auto pending = std::async(std::launch::async, [&] { return load("Metro.lge"); });
        if (pending.wait_for(std::chrono::seconds(1)) != std::future_status::ready) {
            ADD_FAILURE() << "no answer within a second";
            // If the load is stuck opening the FIFO for reading, this open succeeds and its close
            // gives end of file, so get() below can return. If no reader is waiting, the open
            // fails and is ignored.
            const int fd = ::open(dir().file(c.name).c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
        const LoadResult loaded = pending.get();
        EXPECT_FALSE(loaded.league);
        EXPECT_EQ(loaded.error, std::string("The ") + c.what + " " + nativePath(dir().file(c.name)) +
                                    " could not be read: " + c.reason);
    }
}
#endif

// Root bypasses file permissions, so the load runs through runUnprivileged. The lambda returns ""
// only when the load fails with exactly the expected message; otherwise it returns what actually
// happened.
TEST_F(LeagueFiles, AnUnreadableSideFileStopsTheLoadWithTheSystemsReason) {
    struct Case {
        const char* name;
        const char* what;
    };
    const Case cases[] = {{"METRO.pyr", "player file"}, {"metro.PYF", "free-agent file"}};
    for (const Case& c : cases) {
        fresh();
        write("METRO.LGE", "METRO.pyr", "metro.PYF");
        std::error_code ec;
        // The error_code form keeps a permission change that cannot be made from throwing. Such a
        // failure would show up as a load that succeeds.
        fs::permissions(fs::u8path(dir().file(c.name)), fs::perms::none, ec);
        const std::string expected = std::string("The ") + c.what + " " + nativePath(dir().file(c.name)) +
                                     " could not be read: Permission denied";
        const std::string leaguePath = dir().file("METRO.LGE");
        const UnprivilegedRun run = runUnprivileged([&]() -> std::string {
            RecordingReport report;
            const LoadResult loaded = loadLeague(leaguePath, report);
            if (loaded.league)
                return "loaded with " + std::to_string(loaded.league->faCount()) + " free agents";
            return loaded.error == expected ? "" : loaded.error;
        });
        // A non-empty skipped text means no unprivileged run was possible here.
        if (!run.skipped.empty()) GTEST_SKIP() << run.skipped;
        EXPECT_EQ(run.result, "") << c.name;
    }
}

}  // namespace
}  // namespace tarvik::test
