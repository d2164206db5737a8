// The run history: generations of one league kept, listed, pruned, checked
// and restored from, whatever state the current files are in.
#include "history/run_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "history/history_restore.h"
#include "league/league_writer.h"
#include "league/paths.h"
#include "league/resolved_path.h"
#include "support/fixtures.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace tarvik {
namespace {

// The result of readFile is not checked here, so an unreadable file is caught only by the byte
// comparisons the tests make afterwards.
Bytes bytesOf(const std::string& path) {
    Bytes bytes;
    readFile(path, bytes);
    return bytes;
}

// A failing ASSERT_TRUE inside a void helper returns from the helper only. The calling test keeps
// running, but it is still marked as failed.
void put(const std::string& path, const Bytes& bytes) { ASSERT_TRUE(replaceFile(path, bytes)); }

// A league of its own folder, with a program folder its history goes into.
struct HistoryLeague {
    // Declared first so it is built before the folder members below, whose initialisers call
    // root.subdir.
    test::TempDir root;
    std::string programFolder = root.subdir("program");
    std::string leagueFolder = root.subdir("league");
    // The results of subdir are joined straight to file names, so they end with a separator. Later
    // code drops the last character to get the bare folder name.
    std::string leaguePath = leagueFolder + "Metro.lge";
    std::string playerPath = leagueFolder + "Metro.pyr";
    // The league and player bytes as built, before any run. The tests expect restores to bring
    // these back byte for byte.
    Bytes original;
    Bytes originalPlayers;

    // Builds a small league with one rostered player and writes its league, player and free-agent
    // files into the league folder.
    HistoryLeague() {
        LeagueSpec blueprint = test::smallLeague();
        test::addRostered(blueprint, 1, 1, test::makePlayer(100, 0, 80, 40));
        const WrittenLeague files = buildLeague(blueprint);
        original = files.leagueFile;
        originalPlayers = files.playerFile;
        put(leaguePath, original);
        put(playerPath, originalPlayers);
        // The free-agent file makes three files in the league folder. The first test expects
        // exactly three entries there after a run, so any extra file beside the league would show.
        put(leagueFolder + "Metro.pyf", files.faFile);
    }

    // A run that trains: changes one byte of the player file in place.
    Generation run(const std::string& command = "run-itc", std::uint8_t mark = 1) {
        IoResult why;
        // The generation is begun before the player file changes, so the copies it keeps hold the
        // files as they were. If it comes back empty, why.error says why.
        auto generation = beginGeneration(programFolder, leaguePath, playerPath, command, "--computer", why);
        EXPECT_TRUE(generation) << why.error;
        Bytes players = bytesOf(playerPath);
        // Adds mark to the middle byte, wrapping modulo 256. For example, runs with marks 1 and
        // then 2 raise that byte by 1 and then by 2 more, so every run leaves different player
        // bytes.
        players[players.size() / 2] = static_cast<std::uint8_t>(players[players.size() / 2] + mark);
        writeFromStart(playerPath, players);
        // Records the run as finished with one player changed and a two-line change report. The
        // first test reads that report back unchanged.
        EXPECT_TRUE(finishGeneration(*generation, RunOutcome::Finished, 1, "Team\r\n1\r\n"));
        // The returned generation gives tests the manifest id and the paths of the kept copies.
        return *generation;
    }

    // A restore from the history as a command makes it: planned, refused on
    // a warning unless forced, then applied.
    struct Tried {
        // Restored means the restore was applied. NeedsForce means the plan warned and force was
        // not given. Refused covers both a refused plan and a failed write.
        enum Status { Restored, NeedsForce, Refused };
        Status status = Refused;
        std::string reason;
        std::string since;
        bool currentFilesDamaged = false;
    };
    Tried restore(const std::string& id = "", bool force = false) const {
        const HistoryRestorePlan plan = planHistoryRestore(request(id));
        // Starts out refused but already carries the plan's reason, its since text and its damaged
        // flag, so every return path reports them.
        Tried tried{Tried::Refused, plan.reason, plan.since, plan.currentFilesDamaged};
        if (plan.status == HistoryRestoreStatus::Refused) return tried;
        // Returning here, before applyHistoryRestore, is what leaves the files untouched when a
        // warning is not forced. Several tests check exactly that.
        if (plan.status == HistoryRestoreStatus::NeedsForce && !force) {
            tried.status = Tried::NeedsForce;
            return tried;
        }
        const IoResult written = applyHistoryRestore(plan, nullptr);
        tried.status = written ? Tried::Restored : Tried::Refused;
        // A failed write replaces the plan's reason with the write's own error.
        if (!written) tried.reason = written.error;
        return tried;
    }
    // An empty run id asks for the league's own newest generation, which is what the plain
    // restores in these tests rely on.
    HistoryRestoreRequest request(const std::string& id = "") const {
        HistoryRestoreRequest request;
        request.leaguePath = leaguePath;
        request.playerPath = playerPath;
        request.programFolder = programFolder;
        request.runId = id;
        return request;
    }
};

TEST(RunHistory, AGenerationKeepsBothFilesAsTheyWereAndRecordsTheRun) {
    HistoryLeague league;
    const Generation generation = league.run();
    EXPECT_EQ(bytesOf(generation.leagueCopy()), league.original);
    EXPECT_EQ(bytesOf(generation.playerCopy()), league.originalPlayers);
    EXPECT_EQ(test::readText(generation.changeReport()), "Team\r\n1\r\n");
    // rfind with a start position of 0 can only match at the beginning, so this checks that the
    // folder starts with the history folder path.
    EXPECT_EQ(generation.folder.rfind(historyFolder(league.programFolder), 0), 0u)
        << generation.folder << " lies outside the history folder";

    std::string error;
    const auto read = readGeneration(league.programFolder, generation.manifest.id, error);
    ASSERT_TRUE(read) << error;
    const RunManifest& m = read->manifest;
    // The manifest stores the league path in resolved form, so the expected value goes through
    // resolvedPath too.
    EXPECT_EQ(m.leaguePath, resolvedPath(league.leaguePath));
    EXPECT_EQ(m.command, "run-itc");
    EXPECT_EQ(m.options, "--computer");
    EXPECT_EQ(m.outcome, RunOutcome::Finished);
    EXPECT_EQ(m.playersChanged, 1);
    // The run only touched the player file, so the league's before and after records match while
    // the player's differ.
    EXPECT_EQ(m.leagueBefore, m.leagueAfter);
    EXPECT_NE(m.playerBefore, m.playerAfter);
    // The before record holds the size of the player file as it was before the run changed it.
    EXPECT_EQ(m.playerBefore.size, league.originalPlayers.size());
    EXPECT_TRUE(verifyGeneration(*read));
    // Nothing beside the league.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(fs::u8path(league.leagueFolder)), fs::directory_iterator()), 3);
}

TEST(RunHistory, ListsOneLeaguesGenerationsNewestFirstAndDropsARunThatWroteNothing) {
    HistoryLeague league;
    const std::string first = league.run("run-itc").manifest.id;
    const std::string second = league.run("run-ptc").manifest.id;
    IoResult why;
    auto stopped =
        beginGeneration(league.programFolder, league.leaguePath, league.playerPath, "run-fa", "", why);
    ASSERT_TRUE(stopped);
    // This generation was begun but never finished, as for a run that wrote nothing. Once dropped,
    // it must not appear in the listing.
    ASSERT_TRUE(dropGeneration(*stopped));

    const HistoryListing listing = listGenerations(league.programFolder, league.leaguePath);
    ASSERT_EQ(listing.generations.size(), 2u);
    EXPECT_EQ(listing.generations[0].manifest.id, second);
    EXPECT_EQ(listing.generations[1].manifest.id, first);
    EXPECT_TRUE(listing.damaged.empty());
    // Listing filters by league path, so another league in the same folder finds none of Metro's
    // generations.
    EXPECT_TRUE(listGenerations(league.programFolder, league.leagueFolder + "Other.lge").generations.empty());
    // The name lookup matches "METRO" against Metro.lge, so it ignores case. A league name with no
    // generations is not found.
    EXPECT_TRUE(historyHasLeagueNamed(league.programFolder, "METRO"));
    EXPECT_FALSE(historyHasLeagueNamed(league.programFolder, "Other"));
}

TEST(RunHistory, AGenerationLeftHalfMadeIsNeverListedAndPruningClearsIt) {
    HistoryLeague league;
    league.run();
    IoResult why;
    auto half =
        beginGeneration(league.programFolder, league.leaguePath, league.playerPath, "run-itc", "", why);
    ASSERT_TRUE(half);
    // As if killed before the rename that completes it.
    const std::string partial = historyFolder(league.programFolder) + half->manifest.id + kPartialSuffix;
    // Drops the folder's trailing separator to get the rename source.
    ASSERT_TRUE(renameFile(half->folder.substr(0, half->folder.size() - 1), partial));
    // Taking away the player copy makes the half-made generation incomplete as well as misnamed.
    fs::remove(fs::u8path(partial + "/" + kPlayerCopyName));
    // Only the completed first run is listed.
    EXPECT_EQ(listGenerations(league.programFolder, league.leaguePath).generations.size(), 1u);
    // Pruning removes the partial folder even though one finished run is well within the default
    // keep count.
    ASSERT_TRUE(pruneHistory(league.programFolder, league.leaguePath, kDefaultKeepRuns));
    EXPECT_FALSE(fs::exists(fs::u8path(partial)));
}

TEST(RunHistory, PrunesToTheNewestRunsOfThisLeagueOnly) {
    HistoryLeague league, other;
    // Both leagues write into one program folder, while each keeps its own league folder and
    // league path.
    other.programFolder = league.programFolder;  // one program folder for both
    const std::string kept = other.run().manifest.id;
    std::vector<std::string> ids;
    // Marks 1 to 5 give each run different player bytes, and ids[4] is the newest.
    for (int i = 0; i < 5; ++i)
        ids.push_back(league.run("run-itc", static_cast<std::uint8_t>(i + 1)).manifest.id);

    ASSERT_TRUE(pruneHistory(league.programFolder, league.leaguePath, 0));  // 0 keeps all
    EXPECT_EQ(listGenerations(league.programFolder, league.leaguePath).generations.size(), 5u);
    // Keeping 2 of Metro's 5 runs leaves ids[4] and ids[3], newest first.
    ASSERT_TRUE(pruneHistory(league.programFolder, league.leaguePath, 2));
    const auto left = listGenerations(league.programFolder, league.leaguePath).generations;
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].manifest.id, ids[4]);
    EXPECT_EQ(left[1].manifest.id, ids[3]);
    // Pruning Metro does not touch the other league's single run.
    ASSERT_EQ(listGenerations(other.programFolder, other.leaguePath).generations.size(), 1u);
    EXPECT_EQ(listGenerations(other.programFolder, other.leaguePath).generations[0].manifest.id, kept);
}

TEST(RunHistory, ADamagedManifestIsRefusedWithItsReason) {
    HistoryLeague league;
    const Generation generation = league.run();
    std::string text = test::readText(generation.manifestFile());
    // Replaces exactly the 16 characters of "outcome=finished" (7 + 1 + 8) with an outcome value
    // the reader rejects.
    text.replace(text.find("outcome=finished"), 16, "outcome=done");
    put(generation.manifestFile(), Bytes(text.begin(), text.end()));

    std::string error;
    EXPECT_FALSE(readGeneration(league.programFolder, generation.manifest.id, error));
    EXPECT_NE(error.find("is damaged"), std::string::npos) << error;
    EXPECT_NE(error.find("outcome"), std::string::npos) << error;
    const HistoryListing listing = listGenerations(league.programFolder, league.leaguePath);
    // The damaged generation is left out of the listing and counted under damaged instead.
    EXPECT_TRUE(listing.generations.empty());
    ASSERT_EQ(listing.damaged.size(), 1u);
    // Even a forced restore refuses a generation whose manifest does not read.
    const HistoryLeague::Tried outcome = league.restore(generation.manifest.id, true);
    EXPECT_EQ(outcome.status, HistoryLeague::Tried::Refused);
    // The player file keeps the run's trained bytes and is not rolled back.
    EXPECT_EQ(bytesOf(league.playerPath) == league.originalPlayers, false);
}

TEST(HistoryRestore, BringsBothFilesBackByteExactWhateverHappenedToThePlayerFile) {
    const struct {
        const char* what;
        void (*harm)(const std::string& playerPath);
    } cases[] = {
        {"truncated", [](const std::string& p) { fs::resize_file(fs::u8path(p), 100); }},
        {"deleted", [](const std::string& p) { fs::remove(fs::u8path(p)); }},
        {"overwritten", [](const std::string& p) { put(p, Bytes(4000, 0xEE)); }},
    };
    // Each case gets a fresh league with one run, so one case's harm cannot carry over into the
    // next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HistoryLeague league;
        league.run();
        c.harm(league.playerPath);
        // A plain, unforced restore goes through. The damaged current file is only reported,
        // through currentFilesDamaged.
        const HistoryLeague::Tried outcome = league.restore();
        EXPECT_EQ(outcome.status, HistoryLeague::Tried::Restored) << outcome.reason;
        EXPECT_TRUE(outcome.currentFilesDamaged);
        EXPECT_EQ(bytesOf(league.leaguePath), league.original);
        EXPECT_EQ(bytesOf(league.playerPath), league.originalPlayers);
    }
}

TEST(HistoryRestore, ARunOnACopyOfTheLeagueIsRefusedForTheOriginalUnlessForced) {
    HistoryLeague original, copy;
    copy.programFolder = original.programFolder;
    original.run();
    // Mark 7 makes the copy's trained player bytes differ from those of the original's run.
    const Generation onCopy = copy.run("run-ptc", 7);
    // The original's player file as its own run left it. The refused restore must leave it exactly
    // so.
    const Bytes originalNow = bytesOf(original.playerPath);

    const HistoryLeague::Tried refused = original.restore(onCopy.manifest.id);
    EXPECT_EQ(refused.status, HistoryLeague::Tried::NeedsForce);
    // The warning names the other league's path, resolved and in native form.
    EXPECT_NE(refused.reason.find(nativePath(resolvedPath(copy.leaguePath))), std::string::npos)
        << refused.reason;
    EXPECT_EQ(bytesOf(original.playerPath), originalNow);
    // A plain restore takes the original's own newest run.
    const HistoryLeague::Tried own = original.restore();
    EXPECT_EQ(own.status, HistoryLeague::Tried::Restored) << own.reason;
    EXPECT_EQ(bytesOf(original.playerPath), original.originalPlayers);
    // With force, the copy's generation is applied to the original league.
    EXPECT_EQ(original.restore(onCopy.manifest.id, true).status, HistoryLeague::Tried::Restored);
}

TEST(HistoryRestore, NamesWhatHappenedSinceAndRestoresItOnlyWhenForced) {
    HistoryLeague league;
    const Generation first = league.run("run-itc", 1);
    // Changed outside the program: the same length, still a league.
    Bytes edited = bytesOf(league.playerPath);
    // Flipping one bit keeps the length and the file format, so only the hash shows the change.
    edited[edited.size() / 2] ^= 0x40;
    put(league.playerPath, edited);
    HistoryLeague::Tried outside = league.restore();
    EXPECT_EQ(outside.status, HistoryLeague::Tried::NeedsForce);
    EXPECT_NE(outside.since.find("outside the program"), std::string::npos) << outside.since;
    EXPECT_EQ(bytesOf(league.playerPath), edited);

    // A second run on top of the outside edit. Restoring the first generation must now name this
    // run and its command.
    const Generation second = league.run("run-fa", 2);
    HistoryLeague::Tried later = league.restore(first.manifest.id);
    EXPECT_EQ(later.status, HistoryLeague::Tried::NeedsForce);
    EXPECT_NE(later.since.find(second.manifest.id), std::string::npos) << later.since;
    EXPECT_NE(later.since.find("run-fa"), std::string::npos) << later.since;

    // Planning writes nothing, whatever it finds.
    const Bytes before = bytesOf(league.playerPath);
    // Any plan that is not refused would be enough to write, yet planning alone leaves the player
    // file as it was.
    EXPECT_NE(planHistoryRestore(league.request(first.manifest.id)).status, HistoryRestoreStatus::Refused);
    EXPECT_EQ(bytesOf(league.playerPath), before);
    // The first generation holds the player bytes from before any run, so a forced restore brings
    // back originalPlayers.
    EXPECT_EQ(league.restore(first.manifest.id, true).status, HistoryLeague::Tried::Restored);
    EXPECT_EQ(bytesOf(league.playerPath), league.originalPlayers);
}

TEST(HistoryRestore, RefusesCopiesThatDoNotMatchTheirHashEvenWhenForced) {
    HistoryLeague league;
    const Generation generation = league.run();
    Bytes copy = bytesOf(generation.playerCopy());
    // Flips the low bit of byte 10 of the kept copy, so its hash no longer matches the one the
    // generation recorded.
    copy[10] ^= 1;
    put(generation.playerCopy(), copy);
    const Bytes now = bytesOf(league.playerPath);
    const HistoryLeague::Tried outcome = league.restore("", true);
    EXPECT_EQ(outcome.status, HistoryLeague::Tried::Refused);
    // The refusal reason mentions SHA-256, and force does not override it.
    EXPECT_NE(outcome.reason.find("SHA-256"), std::string::npos) << outcome.reason;
    EXPECT_EQ(bytesOf(league.playerPath), now);
}

TEST(HistoryRestore, ASecondRestoreUndoesTheFirstWhenTheRestoreIsKeptAsAGeneration) {
    HistoryLeague league;
    league.run();
    const Bytes trained = bytesOf(league.playerPath);
    const HistoryRestorePlan plan = planHistoryRestore(league.request());
    ASSERT_EQ(plan.status, HistoryRestoreStatus::Ready) << plan.reason;
    IoResult why;
    // The restore is kept as a generation that begins before the plan is applied. Its copies
    // therefore hold the trained files.
    std::optional<Generation> kept =
        beginGeneration(league.programFolder, league.leaguePath, league.playerPath, "restore", "", why);
    ASSERT_TRUE(applyHistoryRestore(plan, nullptr));
    ASSERT_TRUE(kept);
    ASSERT_TRUE(finishGeneration(*kept, RunOutcome::Finished, 1, ""));
    EXPECT_EQ(bytesOf(league.playerPath), league.originalPlayers);
    // A plain restore now takes that newest "restore" generation, which brings the trained bytes
    // back.
    EXPECT_EQ(league.restore().status, HistoryLeague::Tried::Restored);
    EXPECT_EQ(bytesOf(league.playerPath), trained);
}

#ifndef _WIN32
TEST(HistoryRestore, WritesIntoTheFileBehindALinkAndKeepsItsMode) {
    HistoryLeague league;
    // The real player file lives in another folder, and the league's player path becomes a link to
    // it.
    const std::string target = league.root.subdir("elsewhere") + "Real.pyr";
    ASSERT_TRUE(renameFile(league.playerPath, target));
    fs::create_symlink(fs::u8path(target), fs::u8path(league.playerPath));
    league.run();
    // Makes the real file read-only for owner and group after the run, so the test can check that
    // restore leaves this mode in place.
    fs::permissions(fs::u8path(target), fs::perms::owner_read | fs::perms::group_read,
                    fs::perm_options::replace);

    const HistoryLeague::Tried outcome = league.restore();
    EXPECT_EQ(outcome.status, HistoryLeague::Tried::Restored) << outcome.reason;
    // The player path is still a link after the restore, and the restored bytes sit in the file
    // behind it.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(fs::u8path(league.playerPath))));
    EXPECT_EQ(bytesOf(target), league.originalPlayers);
    EXPECT_EQ(fs::status(fs::u8path(target)).permissions(), fs::perms::owner_read | fs::perms::group_read);
    fs::permissions(fs::u8path(target), fs::perms::owner_all, fs::perm_options::replace);
}
#endif

#ifndef _WIN32
// What a link planted in the history points to: a folder of someone else's
// files, which must come through every command untouched.
struct Outside {
    explicit Outside(const test::TempDir& root) : folder(root.subdir("outside")) {
        // Three files with known bytes. untouched() checks them after each command.
        put(folder + "keep.txt", Bytes{1, 2, 3});
        put(folder + "league.lge", Bytes{4, 5, 6});
        put(folder + "players.pyr", Bytes{7, 8, 9});
    }
    ::testing::AssertionResult untouched() const {
        // Collects the folder's entry names and sorts them, so any added, removed or renamed file
        // shows up regardless of directory order.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(fs::u8path(folder)))
            names.push_back(entry.path().filename().u8string());
        std::sort(names.begin(), names.end());
        if (names != std::vector<std::string>{"keep.txt", "league.lge", "players.pyr"})
            return ::testing::AssertionFailure() << "the folder the link points to was changed";
        // Only keep.txt's bytes are compared. The other two files are checked by name alone.
        if (bytesOf(folder + "keep.txt") != Bytes{1, 2, 3})
            return ::testing::AssertionFailure() << "keep.txt";
        return ::testing::AssertionSuccess();
    }
    std::string folder;
};

// A history folder that is itself a link is refused: no generation is made
// through it, and it lists nothing but the reason.
TEST(HistoryLinks, AHistoryFolderThatIsALinkIsRefused) {
    HistoryLeague league;
    const Outside outside(league.root);
    const std::string history = historyFolder(league.programFolder);
    // The history folder path ends with a separator, so the last character is dropped to name the
    // link itself.
    fs::create_directory_symlink(fs::u8path(outside.folder),
                                 fs::u8path(history.substr(0, history.size() - 1)));
    IoResult why;
    EXPECT_FALSE(
        beginGeneration(league.programFolder, league.leaguePath, league.playerPath, "run-itc", "", why));
    // The refusal names the symbolic link as its reason.
    EXPECT_NE(why.error.find("symbolic link"), std::string::npos) << why.error;
    const HistoryListing listing = listGenerations(league.programFolder, league.leaguePath);
    EXPECT_TRUE(listing.generations.empty());
    // Listing returns no generations and a single damaged entry that gives the reason.
    ASSERT_EQ(listing.damaged.size(), 1u);
    EXPECT_NE(listing.damaged[0].find("symbolic link"), std::string::npos) << listing.damaged[0];
    // Pruning through the link fails instead of deleting anything in the folder it points to.
    EXPECT_FALSE(pruneHistory(league.programFolder, league.leaguePath, 1));
    EXPECT_TRUE(outside.untouched());
}

// Links planted where a generation, a dropped or a half-made generation would
// be are never entered, read or deleted through: runs, pruning, listing and
// restore pass them by, and a generation that is a link is reported.
TEST(HistoryLinks, LinksPlantedInTheHistoryAreNeverFollowed) {
    // Three planted names: one shaped like a generation id, one like a dropped generation and one
    // like a half-made one.
    for (const char* planted : {"20000101-000000-000000-1", "20000101-000000-000000-2.dropped",
                                "20000101-000000-000000-3.partial"}) {
        SCOPED_TRACE(planted);
        HistoryLeague league;
        const Outside outside(league.root);
        const std::string history = historyFolder(league.programFolder);
        fs::create_directories(fs::u8path(history));
        fs::create_directory_symlink(fs::u8path(outside.folder), fs::u8path(history + planted));
        // Two real runs and a prune to one make each command pass by the planted link.
        league.run();
        league.run("run-ptc", 2);
        ASSERT_TRUE(pruneHistory(league.programFolder, league.leaguePath, 1));
        const HistoryListing listing = listGenerations(league.programFolder, league.leaguePath);
        EXPECT_EQ(listing.generations.size(), 1u);
        // Only a name with no dot, the generation-shaped one, is reported as damaged. The dropped-
        // and partial-shaped links are passed by silently.
        const bool generationName = std::string(planted).find('.') == std::string::npos;
        EXPECT_EQ(listing.damaged.size(), generationName ? 1u : 0u);
        std::string error;
        EXPECT_FALSE(readGeneration(league.programFolder, "20000101-000000-000000-1", error));
        // The planted id cannot be read, and even a forced restore from it is refused.
        EXPECT_EQ(league.restore("20000101-000000-000000-1", true).status, HistoryLeague::Tried::Refused);
        EXPECT_TRUE(outside.untouched());
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(fs::u8path(history + planted))))
            << "the link itself is left for its owner";
    }
}

// A generation whose copy is a link is not restored from.
TEST(HistoryLinks, AGenerationHoldingALinkIsNotRestoredFrom) {
    HistoryLeague league;
    const Outside outside(league.root);
    const Generation generation = league.run();
    const Bytes copy = bytesOf(generation.playerCopy());
    // Puts a link in place of the kept player copy. The link points to a file with the same bytes,
    // so the hash still matches and the refusal comes from the link alone.
    ASSERT_TRUE(removeFile(generation.playerCopy()));
    put(outside.folder + "copy.pyr", copy);
    fs::create_symlink(fs::u8path(outside.folder + "copy.pyr"), fs::u8path(generation.playerCopy()));
    const HistoryLeague::Tried tried = league.restore(generation.manifest.id, true);
    EXPECT_EQ(tried.status, HistoryLeague::Tried::Refused);
    EXPECT_NE(tried.reason.find("symbolic link"), std::string::npos) << tried.reason;
}
#endif

}  // namespace
}  // namespace tarvik
