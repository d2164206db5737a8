// Opening a league in a session: what is shown, and what a failed load leaves alone.
#include <gtest/gtest.h>

#include <functional>

#include "camps/session.h"
#include "support/event_report.h"
#include "support/fixtures.h"
#include "support/raw_league.h"
#include "support/temp_dir.h"

namespace tarvik::test {
namespace {

// The warning the session posts when a loaded league's potentials look masked; the masked test
// expects it as the last event, after the "Loaded" line, prefixed with "message: [Warning] ".
const std::string kMaskedText =
    "Tests indicate that potential ratings are masked in this player data file. All commissioner "
    "training camp run functions are being disabled.";

// Each test gets a fresh temporary folder and a session whose program folder is its "program"
// subfolder, while league files are written in the folder itself. dir must stay declared before
// session: members are built in declaration order, and the session's initializer reads dir.
class OpenLeague : public ::testing::Test {
public:
    // Writes the league as <folder>/<name>.lge and its side files; returns the league's path.
    std::string write(const LeagueSpec& blueprint, const std::string& name) {
        // EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
        // void; if the write fails the path is still returned, and the later open fails.
        EXPECT_TRUE(writeLeague(blueprint, dir.file(name)));
        return dir.file(name + ".lge");
    }

    // Builds a version 3 small league, passing sizeCode on, with team names such as "Alpha 1" and
    // "Alpha 2" and player 100 at team 1 slot 1, so every league built here has a rostered player.
    static LeagueSpec named(const std::string& leagueName, const std::string& teamPrefix, int sizeCode = 0) {
        LeagueSpec blueprint = smallLeague(3, sizeCode);
        blueprint.name = leagueName;
        for (TeamSpec& team : blueprint.teams) team.name = teamPrefix + " " + std::to_string(team.number);
        addRostered(blueprint, 1, 1, makePlayer(100, 0, 60, 50));
        return blueprint;
    }

    TempDir dir;
    Session session{dir.subdir("program")};
};

TEST_F(OpenLeague, LoadShowsItsProgressAndTheLoadedLine) {
    LeagueSpec blueprint = named("Test League", "Alpha");
    // teams[1] is the team named "Alpha 2"; no record for player 99 is written, which gives the
    // first expected report line.
    blueprint.teams[1].roster[4] = 99;
    // The free agent makes the load read and sort free-agent data, which adds the two FA statuses.
    blueprint.players.push_back(makePlayer(120, 4, 60, 50));
    blueprint.freeAgents = {120};
    const std::string path = write(blueprint, "Alpha");
    // A team picked before the load; opening a new league resets it to 1.
    session.selectedTeam = 5;

    RecordingReport report;
    ASSERT_EQ(session.openLeague(path, report), OpenOutcome::Loaded);
    // The league name is padded to 25 characters, both in the status and in the "Loaded" line.
    EXPECT_EQ(report.statuses,
              (std::vector<std::string>{"Loading League Info", "Getting FA data", "Sorting FA data",
                                        "Current League: Test League              "}));
    EXPECT_EQ(report.lines, (std::vector<std::string>{"Player 99 of Alpha 2 is not in the player file",
                                                      "Loaded Test League              "}));
    EXPECT_TRUE(report.messages.empty());
    ASSERT_TRUE(session.hasLeague());
    EXPECT_EQ(session.league->leaguePath, path);
    EXPECT_EQ(session.selectedTeam, 1);
    EXPECT_TRUE(session.runsAllowed());
    EXPECT_EQ(session.currentLeagueStatus(), "Current League: Test League              ");
}

TEST_F(OpenLeague, WithoutFreeAgentsTheirStatusIsNotShown) {
    // This name is exactly 25 characters long, so it is shown without padding.
    LeagueSpec blueprint = named("A Name Of 25 Characters!!", "Alpha");
    // Without a free-agent file, the "Getting FA data" and "Sorting FA data" statuses are skipped.
    blueprint.writeFreeAgentFile = false;
    RecordingReport report;
    ASSERT_EQ(session.openLeague(write(blueprint, "Alpha"), report), OpenOutcome::Loaded);
    EXPECT_EQ(report.statuses,
              (std::vector<std::string>{"Loading League Info", "Current League: A Name Of 25 Characters!!"}));
    EXPECT_EQ(report.lines, std::vector<std::string>{"Loaded A Name Of 25 Characters!!"});
}

// Choosing the open league again keeps it as it is while its files are
// those it was read from, and reads them again once they changed (so that
// a run refused for changed files can go ahead after opening again).
TEST_F(OpenLeague, TheLoadedLeagueIsReadAgainOnlyWhenItsFilesChanged) {
    const std::string path = write(named("Test League", "Alpha"), "Alpha");
    RecordingReport first;
    ASSERT_EQ(session.openLeague(path, first), OpenOutcome::Loaded);
    // Kept to check by identity that the same League object stays open.
    const League* loaded = session.league.get();
    session.selectedTeam = 6;

    EventReport same;
    // Same path with unchanged files: nothing is reported, the League object is not replaced and
    // the picked team is not reset.
    EXPECT_EQ(session.openLeague(path, same), OpenOutcome::AlreadyLoaded);
    EXPECT_TRUE(same.events.empty());
    EXPECT_EQ(session.league.get(), loaded);
    EXPECT_EQ(session.selectedTeam, 6);

    // Overwrites the league file, so its content no longer matches what was read.
    ASSERT_TRUE(replaceFile(path, Bytes{'j', 'u', 'n', 'k'}));
    RecordingReport changed;
    EXPECT_EQ(session.openLeague(path, changed), OpenOutcome::Failed);
    ASSERT_EQ(changed.messages.size(), 1u);
    EXPECT_EQ(changed.messages[0].text, kNotALeagueText);
    EXPECT_EQ(session.league.get(), loaded) << "a failed load keeps the league that was open";
}

TEST_F(OpenLeague, AFailedLoadKeepsThePreviousLeague) {
    struct Case {
        const char* what;
        std::function<std::string(OpenLeague&)> makeBroken;  // returns the path to open
        // Builds the expected error text from the fixture, since some messages hold a file's full
        // path.
        std::function<std::string(OpenLeague&)> error;
    };
    const Case cases[] = {
        {"not a league file",
         [](OpenLeague& t) {
             // An .lge file of eight bytes that the loader does not accept as a league.
             EXPECT_TRUE(replaceFile(t.dir.file("Notes.lge"), Bytes{'L', '0', '4', ':', 0, 0, 0, 0}));
             return t.dir.file("Notes.lge");
         },
         [](OpenLeague&) { return std::string("This does not appear to be a valid league file."); }},
        {"no player file",
         [](OpenLeague& t) {
             // A complete Beta league whose player file is then removed.
             const std::string path = t.write(named("Beta League", "Beta"), "Beta");
             EXPECT_TRUE(removeFile(t.dir.file("Beta.pyr")));
             return path;
         },
         [](OpenLeague& t) {
             return "The player file " + t.dir.file("Beta.pyr") + " is missing or incomplete.";
         }},
        {"a player file of 255 records",
         [](OpenLeague& t) {
             const std::string path = t.write(named("Beta League", "Beta"), "Beta");
             // 256 zero records of 60 bytes (15360 bytes) is one record short of the 257 the
             // writer writes for version 3, so the file counts as incomplete.
             EXPECT_TRUE(replaceFile(t.dir.file("Beta.pyr"), Bytes(60 * 256, 0)));
             return path;
         },
         [](OpenLeague& t) {
             return "The player file " + t.dir.file("Beta.pyr") + " is missing or incomplete.";
         }},
        {"no team records",
         [](OpenLeague& t) {
             LeagueSpec blueprint = named("Beta League", "Beta");
             // Every team keeps its roster data, but no team record is written.
             for (TeamSpec& team : blueprint.teams) team.writeTeamRecord = false;
             return t.write(blueprint, "Beta");
         },
         [](OpenLeague&) { return std::string("This league file holds no teams."); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new session per case, so each case starts with only the Alpha league open; the folder
        // is shared, and the Alpha files are rewritten each time.
        Session fresh(dir.subdir("program"));
        RecordingReport first;
        ASSERT_EQ(fresh.openLeague(write(named("Alpha League", "Alpha"), "Alpha"), first),
                  OpenOutcome::Loaded);
        const League* loaded = fresh.league.get();
        // State a failed load would lose if it replaced or reset the open league: the picked team,
        // and one player's camp percentages, which sum to 100.
        fresh.selectedTeam = 4;
        fresh.league->player(1, 1).campPct = {10, 10, 10, 10, 20, 20, 10, 10};

        const std::string broken = c.makeBroken(*this);
        EventReport report;
        EXPECT_EQ(fresh.openLeague(broken, report), OpenOutcome::Failed);
        // The failure comes after loading starts, so the first event is the "Loading League Info"
        // status and the last is the error message.
        ASSERT_FALSE(report.events.empty());
        EXPECT_EQ(report.events.front(), "status: Loading League Info");
        EXPECT_EQ(report.events.back(), "message: [Error] " + c.error(*this));
        // rfind at position 0 tests for the prefix, so no event may be a "line:" event: a failed
        // load reports neither missing-player lines nor the "Loaded" line.
        for (const std::string& event : report.events) EXPECT_NE(event.rfind("line: ", 0), 0u) << event;
        EXPECT_EQ(fresh.league.get(), loaded);
        // The stored league name keeps its 25-character padding.
        EXPECT_EQ(fresh.league->leagueName, fitWidth("Alpha League", 25));
        EXPECT_EQ(fresh.league->teamListEntry(1), "Alpha 1");
        EXPECT_EQ(fresh.league->player(1, 1).campPct, (Ratings{10, 10, 10, 10, 20, 20, 10, 10}));
        EXPECT_EQ(fresh.selectedTeam, 4);
        EXPECT_EQ(fresh.currentLeagueStatus(), "Current League: Alpha League             ");
    }
}

TEST_F(OpenLeague, AFailedFirstLoadLeavesNoLeague) {
    // A zero-byte league file is rejected as not being a league file.
    ASSERT_TRUE(replaceFile(dir.file("Empty.lge"), Bytes{}));
    EventReport report;
    EXPECT_EQ(session.openLeague(dir.file("Empty.lge"), report), OpenOutcome::Failed);
    EXPECT_FALSE(session.hasLeague());
    // With no league open, runs are not allowed.
    EXPECT_FALSE(session.runsAllowed());
    ASSERT_FALSE(report.events.empty());
    EXPECT_EQ(report.events.back(), "message: [Error] This does not appear to be a valid league file.");
    // A league file that is not there is named in the message, with the reason.
    EventReport missing;
    EXPECT_EQ(session.openLeague(dir.file("Nowhere.lge"), missing), OpenOutcome::Failed);
    EXPECT_FALSE(session.hasLeague());
    ASSERT_FALSE(missing.events.empty());
    // Only the prefix is checked; the test does not fix the wording of the reason that follows it.
    EXPECT_EQ(missing.events.back().rfind(
                  "message: [Error] The league file " + dir.file("Nowhere.lge") + " could not be read: ", 0),
              0u)
        << missing.events.back();
}

// The desktop program reads the league named at start beforehand: opening
// what was read shows what opening the file shows, but the statuses the read
// itself passed through.
TEST_F(OpenLeague, ALeagueReadBeforehandOpensAsTheFileDoes) {
    LeagueSpec blueprint = named("Test League", "Alpha");
    // The missing player 99 gives the read a report line, so comparing lines checks that
    // openLoaded reports the lines the read collected.
    blueprint.teams[1].roster[4] = 99;
    const std::string path = write(blueprint, "Alpha");
    RecordingReport direct;
    Session opened(dir.subdir("program"));
    ASSERT_EQ(opened.openLeague(path, direct), OpenOutcome::Loaded);

    RecordingReport reading, report;
    // The read reports its own statuses to `reading`; openLoaded adds only the opening and
    // current-league statuses to `report`.
    ASSERT_EQ(session.openLoaded(path, loadLeague(path, reading), report), OpenOutcome::Loaded);
    EXPECT_EQ(report.lines, direct.lines);
    // Only the number of messages is compared.
    EXPECT_EQ(report.messages.size(), direct.messages.size());
    EXPECT_EQ(report.statuses,
              (std::vector<std::string>{"Loading League Info", "Current League: Test League              "}));
    EXPECT_EQ(session.league->leaguePath, path);
    EXPECT_EQ(session.currentLeagueStatus(), opened.currentLeagueStatus());
    // Opening the same path again with a new read gives AlreadyLoaded, as openLeague does.
    EXPECT_EQ(session.openLoaded(path, loadLeague(path, reading), report), OpenOutcome::AlreadyLoaded);

    Session fresh(dir.subdir("program"));
    EventReport failed;
    // A failed read handed to openLoaded ends in the same "The league file" error and leaves the
    // new session with no league.
    EXPECT_EQ(fresh.openLoaded(dir.file("Nowhere.lge"), loadLeague(dir.file("Nowhere.lge"), reading), failed),
              OpenOutcome::Failed);
    EXPECT_FALSE(fresh.hasLeague());
    ASSERT_FALSE(failed.events.empty());
    EXPECT_EQ(failed.events.back().rfind("message: [Error] The league file ", 0), 0u) << failed.events.back();
}

TEST_F(OpenLeague, CampPercentagesSurviveLoadingAnotherLeague) {
    RecordingReport report;
    // Size code 5 gives the league a team 30 with a slot 63; both are used below.
    ASSERT_EQ(session.openLeague(write(named("Alpha League", "Alpha", 5), "Alpha"), report),
              OpenOutcome::Loaded);
    const Ratings first{5, 10, 15, 20, 25, 10, 10, 5};
    const Ratings last{0, 0, 0, 0, 0, 0, 0, 100};
    session.league->player(1, 1).campPct = first;
    // Percentages are set on the first slot and on team 30 slot 63; each set sums to 100.
    session.league->player(30, 63).campPct = last;

    LeagueSpec other = named("Beta League", "Beta", 0);
    addRostered(other, 1, 2, makePlayer(101, 0, 60, 50));
    // Beta is built with size code 0 and a second rostered player, 101 at team 1 slot 2.
    ASSERT_EQ(session.openLeague(write(other, "Beta"), report), OpenOutcome::Loaded);
    EXPECT_EQ(session.league->leagueName, fitWidth("Beta League", 25));
    // The percentages stay with the team and slot across leagues, even for team 30 slot 63 after
    // the size-0 league loads; slot 2 of team 1, never given any, reads all zero, and the camp
    // mark is a blank.
    EXPECT_EQ(session.league->player(1, 1).campPct, first);
    EXPECT_EQ(session.league->player(30, 63).campPct, last);
    EXPECT_EQ(session.league->player(1, 2).campPct, Ratings{});
    EXPECT_EQ(session.league->player(1, 1).campMark, ' ');
}

TEST_F(OpenLeague, MaskedPotentialsWarnAfterTheLoadedLine) {
    LeagueSpec masked = named("Masked League", "Alpha");
    // A potential argument of 0 gives this rostered player all-zero potentials, which marks the
    // league's potentials as masked.
    addRostered(masked, 3, 7, makePlayer(130, 4, 0, 40));
    EventReport report;
    ASSERT_EQ(session.openLeague(write(masked, "Masked"), report), OpenOutcome::Loaded);
    ASSERT_GE(report.events.size(), 2u);
    // "Masked League" is padded to 25 characters.
    EXPECT_EQ(report.events[report.events.size() - 2], "line: Loaded Masked League            ");
    EXPECT_EQ(report.events.back(), "message: [Warning] " + kMaskedText);
    EXPECT_TRUE(session.hasLeague());
    EXPECT_TRUE(session.league->potentialsMasked);
    // The league stays open, but camp runs are refused while potentials are masked.
    EXPECT_FALSE(session.runsAllowed());

    // The next league is judged on its own.
    EventReport next;
    ASSERT_EQ(session.openLeague(write(named("Clear League", "Beta"), "Clear"), next), OpenOutcome::Loaded);
    // Runs are allowed again, and no warning follows the "Loaded" line.
    EXPECT_TRUE(session.runsAllowed());
    EXPECT_EQ(next.events.back(), "line: Loaded Clear League             ");
}

}  // namespace
}  // namespace tarvik::test
