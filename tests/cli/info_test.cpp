// tarvik-cli info: its output for good leagues, its errors, and the usage rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>

#include "camps/sample_league.h"
#include "cli/cli.h"
#include "support/fixtures.h"
#include "support/process.h"
#include "support/raw_league.h"
#include "support/temp_dir.h"

namespace tarvik::test {
namespace {

// Exit status and the two captured streams of one command, so a test can check what went to
// standard output and to standard error separately.
struct CliResult {
    int status;
    std::string out;
    std::string err;
};

// Runs the command in-process: cli::run writes into two string streams instead of the console, and
// programFolder is the folder the program treats as its own.
CliResult runCli(const std::vector<std::string>& args, const std::string& programFolder) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::run(args, out, err, programFolder);
    return {status, out.str(), err.str()};
}

// Each line gets its own "\n", the last one too, so the text compares equal to command output that
// ends with a newline.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Pads text on the right with spaces to width characters; text must be no longer than width. For
// example, padded("Owls", 17) gives "Owls" and 13 spaces.
std::string padded(const std::string& text, std::size_t width) {
    return text + std::string(width - text.size(), ' ');
}

// Expected text of the "[Warning] " line that info prints after its "Loaded" line when a player's
// potentials all read zero.
const std::string kMaskedText =
    "Tests indicate that potential ratings are masked in this player data file. All commissioner "
    "training camp run functions are being disabled.";

// Each test gets a fresh temporary folder; league files go straight into it and the program folder
// is its "program" subfolder.
class CliInfo : public ::testing::Test {
public:
    // writeLeague is given the path without an extension; the returned path is that name plus
    // ".lge", which is the league file that info opens.
    std::string write(const LeagueSpec& blueprint, const std::string& name = "Metro") {
        EXPECT_TRUE(writeLeague(blueprint, dir.file(name)));
        return dir.file(name + ".lge");
    }
    // Runs "info" with no options, so each test only decides which league file to pass.
    CliResult info(const std::string& leaguePath) { return runCli({"info", leaguePath}, program); }

    TempDir dir;
    std::string program = dir.subdir("program");
};

TEST_F(CliInfo, SampleLeague) {
    std::string path;
    ASSERT_TRUE(writeSampleLeague(dir.path(), path));
    const CliResult result = info(path);
    // The thirty team names of the sample league in team order; none is longer than 17 characters,
    // so padding to 17 never cuts one.
    const char* const names[] = {
        "Ashford Anchors",  "Bayside Breakers",  "Cedar Falls Elk",   "Dunmore Drovers",  "Eastport Eagles",
        "Fairview Foxes",   "Glenrock Granite",  "Harbor City Hawks", "Ironwood Rams",    "Jasper Jackals",
        "Kingsley Knights", "Lakemont Lynx",     "Millbrook Mustang", "Northgate Owls",   "Oakridge Outlaws",
        "Pinecrest Pilots", "Quarry Town Quake", "Riverton Rapids",   "Stonebay Sharks",  "Timberline Titans",
        "Union Bay Vipers", "Valley Forge Volt", "Westfield Wolves",  "Yorkton Yaks",     "Zephyr Hills Zips",
        "Bridgeport Bison", "Crestview Comets",  "Delta Point Dukes", "Elm Grove Embers", "Foxhollow Flyers"};
    // "Metro Football League" has 21 characters, so padding it to 25 for the "Loaded" line adds
    // four trailing spaces.
    std::vector<std::string> expected = {"Loaded Metro Football League    ", "League: Metro Football League",
                                         "Version: 3", "Teams: 30", "Free agents: 150"};
    // Team numbers always take two digits: 7 shows as "07" and 12 as "12", then one space and the
    // name padded to 17.
    for (int t = 1; t <= 30; ++t)
        expected.push_back((t < 10 ? "0" : "") + std::to_string(t) + " " + padded(names[t - 1], 17));
    EXPECT_EQ(result.out, joinLines(expected));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

TEST_F(CliInfo, EveryVersionAndSize) {
    // Team count for each size code, indexed by code: code 0 gives 8 teams and code 5 gives 30.
    const int teamCounts[] = {8, 10, 12, 18, 28, 30};
    for (int version = 1; version <= 3; ++version) {
        for (int code = 0; code <= 5; ++code) {
            SCOPED_TRACE("version " + std::to_string(version) + ", size code " + std::to_string(code));
            LeagueSpec blueprint = smallLeague(version, code);
            blueprint.name = "League V" + std::to_string(version) + "S" + std::to_string(code);
            // The size code also sets the number of free agents, so each size gets a different
            // count; the players get ids 400, 401 and so on.
            for (int i = 0; i < code; ++i) {
                blueprint.players.push_back(makePlayer(400 + i, i, 60, 50));
                blueprint.freeAgents.push_back(static_cast<std::int16_t>(400 + i));
            }
            const CliResult result =
                info(write(blueprint, "V" + std::to_string(version) + "S" + std::to_string(code)));
            std::vector<std::string> expected = {
                "Loaded " + padded(blueprint.name, 25), "League: " + blueprint.name,
                "Version: " + std::to_string(version), "Teams: " + std::to_string(teamCounts[code]),
                "Free agents: " + std::to_string(code)};
            for (int t = 1; t <= teamCounts[code]; ++t)
                expected.push_back((t < 10 ? "0" : "") + std::to_string(t) + " " +
                                   padded("Team Number " + std::to_string(t), 17));
            EXPECT_EQ(result.out, joinLines(expected));
            EXPECT_EQ(result.err, "");
            EXPECT_EQ(result.status, 0);
        }
    }
}

TEST_F(CliInfo, TeamNamesAsStored) {
    LeagueSpec blueprint = smallLeague(1, 0);
    // The "Loaded" and "League:" lines both drop the trailing spaces but keep the leading ones,
    // giving "  Spaced  Out".
    blueprint.name = "  Spaced  Out  ";
    // This name has 18 characters; the team line keeps only 17, so the expected line ends in
    // "Characte".
    blueprint.teams[0].name = "Eighteen Character";
    // A team with no team record and a team with an empty name both show as 17 spaces after their
    // number.
    blueprint.teams[1].writeTeamRecord = false;
    blueprint.teams[2].name = "";
    const CliResult result = info(write(blueprint));
    std::vector<std::string> expected = {"Loaded " + padded("  Spaced  Out", 25),
                                         "League:   Spaced  Out",
                                         "Version: 1",
                                         "Teams: 8",
                                         "Free agents: 0",
                                         "01 Eighteen Characte",
                                         "02 " + std::string(17, ' '),
                                         "03 " + std::string(17, ' ')};
    for (int t = 4; t <= 8; ++t)
        expected.push_back("0" + std::to_string(t) + " Team Number " + std::to_string(t) + "    ");
    EXPECT_EQ(result.out, joinLines(expected));
    EXPECT_EQ(result.status, 0);
}

TEST_F(CliInfo, LoadsWithSkippedPlayersOrMaskedPotentials) {
    LeagueSpec blueprint = smallLeague(3, 0);
    // Roster entries 99 and 5000 and free agent 12 have no player record. Each gives a line before
    // "Loaded", the league still loads, and standard error stays empty.
    blueprint.teams[1].roster[0] = 99;
    blueprint.teams[1].roster[1] = 5000;
    addRostered(blueprint, 3, 1, makePlayer(100, 0, 0, 40));  // every potential zero
    // The free-agent count is 1 even though that player was skipped.
    blueprint.freeAgents = {12};
    const CliResult result = info(write(blueprint));
    std::vector<std::string> expected = {"Player 99 of Team Number 2 is not in the player file",
                                         "Player 5000 of Team Number 2 is not in the player file",
                                         "Player 12 of the free-agent list is not in the player file",
                                         "Loaded " + padded("Test League", 25),
                                         "[Warning] " + kMaskedText,
                                         "League: Test League",
                                         "Version: 3",
                                         "Teams: 8",
                                         "Free agents: 1"};
    for (int t = 1; t <= 8; ++t)
        expected.push_back("0" + std::to_string(t) + " Team Number " + std::to_string(t) + "    ");
    EXPECT_EQ(result.out, joinLines(expected));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

TEST_F(CliInfo, LeaguesThatCannotBeLoaded) {
    // The reason is a function because one of the texts contains the temporary folder's path,
    // which is only known once the fixture exists.
    struct Case {
        const char* what;
        std::function<std::string(CliInfo&)> make;    // writes the files, returns the league path
        std::function<std::string(CliInfo&)> reason;  // the error text
    };
    const auto noTeams = [](CliInfo&) { return std::string("This league file holds no teams."); };
    const auto notALeague = [](CliInfo&) {
        return std::string("This does not appear to be a valid league file.");
    };
    const auto playerFile = [](CliInfo& t) {
        return "The player file " + t.dir.file("Metro.pyr") + " is missing or incomplete.";
    };
    // A league whose chain is replaced by the given records.
    const auto withChain = [](CliInfo& t, const std::function<void(Bytes&)>& records) {
        // A valid league is written first so its player file exists; only the league file is then
        // replaced, so the error comes from the chain alone.
        const std::string path = t.write(smallLeague(3, 0));
        Bytes league = rawHeader("L03:", 0);
        records(league);
        EXPECT_TRUE(replaceFile(path, league));
        return path;
    };
    // The same text appears twice: on standard output after "[Error] " and on standard error after
    // "tarvik-cli: ", with exit status 1.
    const Case cases[] = {
        {"a text file",
         [](CliInfo& t) {
             const std::string text = "just some notes about the league\n";
             EXPECT_TRUE(replaceFile(t.dir.file("Notes.lge"), Bytes(text.begin(), text.end())));
             return t.dir.file("Notes.lge");
         },
         notALeague},
        {"size code 6",
         [](CliInfo& t) {
             LeagueSpec blueprint = smallLeague(3, 0);
             blueprint.sizeCode = 6;
             return t.write(blueprint);
         },
         notALeague},
        {"a header cut short",
         [](CliInfo& t) {
             const std::string path = t.write(smallLeague(2, 0));
             Bytes bytes;
             EXPECT_TRUE(readFile(path, bytes));
             bytes.resize(30);
             EXPECT_TRUE(replaceFile(path, bytes));
             return path;
         },
         notALeague},
        {"no player file",
         [](CliInfo& t) {
             const std::string path = t.write(smallLeague(3, 0));
             EXPECT_TRUE(removeFile(t.dir.file("Metro.pyr")));
             return path;
         },
         playerFile},
        {"a short player file",
         [](CliInfo& t) {
             const std::string path = t.write(smallLeague(1, 0));
             // Version 1 player file that is one byte short of 51 * 257 bytes, filled with 7s.
             EXPECT_TRUE(replaceFile(t.dir.file("Metro.pyr"), Bytes(51 * 257 - 1, 7)));
             return path;
         },
         playerFile},
        {"the chain runs past the end",
         [withChain](CliInfo& t) {
             return withChain(
                 t, [](Bytes& f) { appendRaw(f, "T03:", 172, rawTeamPayload(1, 55, 171, "Hawks")); });
         },
         noTeams},
        {"a negative record length before any team",
         [withChain](CliInfo& t) {
             return withChain(t, [](Bytes& f) {
                 appendRaw(f, "INF0", -8, Bytes(8, 0));
                 appendRaw(f, "T03:", rawTeamPayload(1, 55, 171, "Hawks"));
             });
         },
         noTeams},
        {"team numbers out of range",
         [withChain](CliInfo& t) {
             return withChain(t, [](Bytes& f) {
                 appendRaw(f, "T03:", rawTeamPayload(0, 55, 171, "Zero"));
                 appendRaw(f, "T03:", rawTeamPayload(31, 55, 171, "Thirty-one"));
                 appendRaw(f, "R03:", rawRosterPayload(1, 0, {{1, 100}}));
             });
         },
         noTeams},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = c.make(*this);
        const CliResult result = info(path);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "[Error] " + c.reason(*this) + "\n");
        EXPECT_EQ(result.err, "tarvik-cli: " + c.reason(*this) + "\n");
    }
}

TEST_F(CliInfo, LeagueFileThatCannotBeRead) {
    // The reason is the system's own text; the message names the file.
    for (const std::string& path : {dir.file("Missing.lge"), dir.subdir("Folder.lge")}) {
        SCOPED_TRACE(path);
        const CliResult result = info(path);
        EXPECT_EQ(result.status, 1);
        const std::string message = "The league file " + path + " could not be read: ";
        EXPECT_EQ(result.out.rfind("[Error] " + message, 0), 0u) << result.out;
        EXPECT_EQ(result.err.rfind("tarvik-cli: " + message, 0), 0u) << result.err;
        // Being longer than the prefix plus newline means the system added a non-empty reason.
        EXPECT_GT(result.err.size(), ("tarvik-cli: " + message + "\n").size());
    }
}

TEST_F(CliInfo, ChainThatBreaksAfterSomeTeamsStillLoads) {
    LeagueSpec blueprint = smallLeague(3, 0);
    blueprint.players.push_back(makePlayer(100, 0, 60, 50));
    const std::string path = write(blueprint);
    // Size code 1 gives ten teams. In order: team 31 is out of range, a roster for team 40 has no
    // team, team 2's roster names player 99, who has no record, and the length of 400 given for
    // Hawks stops the chain, so team 1 stays unnamed.
    Bytes league = rawHeader("L03:", 1, "Broken Chain");
    appendRaw(league, "T03:", rawTeamPayload(2, 55, 171, "Owls"));
    appendRaw(league, "T03:", rawTeamPayload(31, 55, 171, "Nobody"));
    appendRaw(league, "R03:", rawRosterPayload(40, 0, {{1, 100}}));
    appendRaw(league, "R03:", rawRosterPayload(2, 0, {{1, 100}, {2, 99}}));
    appendRaw(league, "T03:", 400, rawTeamPayload(1, 55, 171, "Hawks"));
    ASSERT_TRUE(replaceFile(path, league));
    const CliResult result = info(path);
    // The missing player is named by the team's own name, "Owls", not by "Team Number 2".
    std::vector<std::string> expected = {"Player 99 of Owls is not in the player file",
                                         "Loaded " + padded("Broken Chain", 25),
                                         "League: Broken Chain",
                                         "Version: 3",
                                         "Teams: 10",
                                         "Free agents: 0",
                                         "01 " + std::string(17, ' '),
                                         "02 " + padded("Owls", 17)};
    for (int t = 3; t <= 10; ++t)
        expected.push_back((t < 10 ? "0" : "") + std::to_string(t) + std::string(18, ' '));
    EXPECT_EQ(result.out, joinLines(expected));
    EXPECT_EQ(result.status, 0);
}

TEST(CliUsage, UsageErrorsExitWithTwo) {
    TempDir dir;
    // Each case is a usage fault: no command, no league, two leagues, an unknown command or
    // option, an option with no value, a team number outside 1 to 30, or a value that is not a
    // number.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"info"},
        {"info", "a.lge", "b.lge"},
        {"inform", "a.lge"},
        {"info", "a.lge", "--frobnicate"},
        {"info", "a.lge", "--team"},
        {"info", "a.lge", "--team", "31"},
        {"info", "a.lge", "--team", "0"},
        {"info", "a.lge", "--max", "ten"},
        {"info", "a.lge", "--data"},
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const std::string& a : args) shown += a + " ";
        SCOPED_TRACE(shown);
        const CliResult result = runCli(args, dir.path());
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        // One line naming the problem and where the help is, not the whole help.
        EXPECT_EQ(result.err.rfind("tarvik-cli: ", 0), 0u);
        const std::size_t firstLine = result.err.find('\n');
        // If standard error had no newline, find gives npos, npos + 1 wraps to 0, substr returns
        // the whole text and the comparison fails.
        EXPECT_EQ(result.err.substr(firstLine + 1), "Try 'tarvik-cli --help'.\n") << result.err;
    }
}

TEST(CliUsage, HelpPrintsTheUsage) {
    TempDir dir;
    // "--help" or "-h" prints the usage even next to a league path that does not exist, with exit
    // status 0 and nothing on standard error.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"},
                                                 {"info", "--help"},
                                                 {"-h"},
                                                 {"info", dir.file("none.lge"), "--help"}}) {
        const CliResult result = runCli(args, dir.path());
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out.rfind("Usage: tarvik-cli COMMAND LEAGUE.lge [options]\n", 0), 0u);
        EXPECT_NE(result.out.find("  info "), std::string::npos);
        EXPECT_EQ(result.err, "");
    }
}

// The built program, run as a user runs it.
TEST_F(CliInfo, TheProgramPrintsWhatTheCommandBuilds) {
    std::string path;
    ASSERT_TRUE(writeSampleLeague(dir.path(), path));
    // This runCli hides the file's own runCli: it starts the built program as a separate process
    // and wraps its result in the same struct.
    const auto runCli = [&](const std::string& league) {
        const ProcessResult run = runProgram(TARVIK_CLI_PATH, {"info", league}, dir.path());
        return CliResult{run.status, run.out, run.err};
    };
    const CliResult good = runCli(path);
    const CliResult expected = info(path);
    EXPECT_EQ(good.status, 0);
    // The real program's standard output must match the in-process run byte for byte.
    EXPECT_EQ(good.out, expected.out);
    EXPECT_EQ(good.err, "");

    // A file holding only the four bytes "L03:" is too short to load as a league and is reported
    // as not a valid league file.
    ASSERT_TRUE(replaceFile(dir.file("Notes.lge"), Bytes{'L', '0', '3', ':'}));
    const CliResult bad = runCli(dir.file("Notes.lge"));
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "[Error] This does not appear to be a valid league file.\n");
    EXPECT_EQ(bad.err, "tarvik-cli: This does not appear to be a valid league file.\n");
}

}  // namespace
}  // namespace tarvik::test
