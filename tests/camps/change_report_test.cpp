// The change report of a run: one row per trained player in the order trained,
// whose "after" ratings are what the player file now holds; and its CSV text.
#include "history/change_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "camps/camp_fixture.h"
#include "camps/itc_run.h"
#include "camps/position_runs.h"
#include "camps/sample_league.h"
#include "league/league_writer.h"
#include "support/fixtures.h"
#include "support/temp_dir.h"

namespace tarvik::campstest {
namespace {

// The columns of the reports before the player's number and potentials were
// kept: stored reports and users' spreadsheets rely on them, first and in this order.
const std::string kOlderColumns =
    "Team,Team Name,Position,Player,SP Before,SP After,AC Before,AC After,AG Before,AG After,ST Before,ST "
    "After,HA Before,HA After,EN Before,EN After,IN Before,IN After,DI Before,DI After";
// Twenty older columns, then the player number and eight potentials in SP..DI order, making 29
// fields, with a CRLF line end.
const std::string kHeader =
    kOlderColumns +
    ",Player Number,SP Potential,AC Potential,AG Potential,ST Potential,HA Potential,EN "
    "Potential,IN Potential,DI Potential\r\n";
// A row's player number and potentials where neither is known.
const std::string kNothingKnown = ",,,,,,,,,";

// Ratings SP..DI from the player file's order, mapped here without the core's table.
Ratings spDi(const Ratings& fileOrder) {
    Ratings out{};
    // Maps file order to SP..DI: out[0] (SP) comes from file slot 6, and out[7] (DI) comes from
    // slot 2.
    for (int r = 0; r < kRatings; ++r) out[r] = fileOrder[fileIndexOf(r)];
    return out;
}

// Takes the league and the file bytes separately, so a league copied before a run can decode a
// file read after it. The decoding is the same as CampLeague::stored, followed by reordering to
// SP..DI.
Ratings storedSpDi(const League& league, const Bytes& playerFile, const PlayerRecord& player) {
    Ratings fileOrder{};
    for (int i = 0; i < kRatings; ++i)
        fileOrder[i] = league.decodeTable[playerFile.at(static_cast<std::size_t>(player.ratingsPos()) + i)];
    return spDi(fileOrder);
}

// --- The CSV text ------------------------------------------------------------

PlayerChange change(int team, const std::string& teamName, const std::string& depth,
                    const std::string& name) {
    PlayerChange row;
    row.team = team;
    row.teamName = teamName;
    row.depthLabel = depth;
    row.displayName = name;
    // Before values 1..8 and after values 11..18 make the CSV's pairing visible: SP prints as 1,11
    // and DI as 8,18.
    row.before = {1, 2, 3, 4, 5, 6, 7, 8};
    row.after = {11, 12, 13, 14, 15, 16, 17, 18};
    return row;
}

TEST(ChangeReportCsv, OneHeaderLineThenOneRowPerPlayerInOrder) {
    ChangeReport report;
    report.runName = "Positional Training Camp";
    // The team name, depth label and padded name show how trimming works: a trailing blank goes
    // from the team name, blanks on both sides go from " C2 ", and the name loses its padding.
    report.rows.push_back(change(3, "Cedar Falls Elk  ", "QB1 ", fitWidth("Carter, James", 26)));
    report.rows.back().playerNumber = 65535;
    report.rows.back().potentials = Ratings{21, 22, 23, 24, 25, 26, 27, 255};
    // The free-agent owner prints an empty team number and "FA Pool" as the team name.
    report.rows.push_back(change(0, kFaPoolOwner, "WR  ", fitWidth("Young, Sam", 26)));
    report.rows.back().playerNumber = 100;
    // Known potentials of 0 print as zeros. Only unset potentials print empty.
    report.rows.back().potentials = Ratings{0, 0, 0, 0, 0, 0, 0, 0};
    // Potentials masked in the league: his number alone.
    report.rows.push_back(change(12, "Lakemont Lynx    ", " C2 ", fitWidth("Lawson, Ray", 26)));
    report.rows.back().playerNumber = 4242;
    // The third row has a number but no potentials, so eight empty fields follow 4242.
    EXPECT_EQ(
        changeReportCsv(report),
        kHeader +
            "3,\"Cedar Falls Elk\",\"QB1\",\"Carter, James\",1,11,2,12,3,13,4,14,5,15,6,16,7,17,8,18,65535,"
            "21,22,23,24,25,26,27,255\r\n" +
            ",\"FA Pool\",\"WR\",\"Young, Sam\",1,11,2,12,3,13,4,14,5,15,6,16,7,17,8,18,100,0,0,0,0,0,0,0,"
            "0\r\n" +
            "12,\"Lakemont Lynx\",\"C2\",\"Lawson, Ray\",1,11,2,12,3,13,4,14,5,15,6,16,7,17,8,18,4242,,,,,,,,"
            "\r\n");
    EXPECT_EQ(changeReportCsv(ChangeReport{}), kHeader) << "no player trained: the header alone";
}

TEST(ChangeReportCsv, NamesAreQuotedUtf8WithoutTrailingBlanks) {
    struct Case {
        std::string name;  // as the game stores it (Latin-1, padded)
        std::string field;
    };
    // The CSV doubles each quote inside a name. Each Latin-1 byte becomes two UTF-8 bytes: 0xE9
    // gives C3 A9 and 0x80 gives C2 80. Inner double blanks are kept and trailing blanks dropped,
    // so an all-blank name gives an empty quoted field.
    const Case cases[] = {
        {fitWidth("O\"Neil, Al", 26), "\"O\"\"Neil, Al\""},
        {fitWidth("\"Q\", Ed", 26), "\"\"\"Q\"\", Ed\""},
        {fitWidth("Ren\xE9, Jos\xE9", 26), "\"Ren\xC3\xA9, Jos\xC3\xA9\""},
        {"\x80\xFF", "\"\xC2\x80\xC3\xBF\""},
        {fitWidth("M\xFCller,  Hans ", 26), "\"M\xC3\xBCller,  Hans\""},
        {std::string(26, ' '), "\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        ChangeReport report;
        // 0xC5 in the team name checks that team names are converted to UTF-8 as well.
        report.rows.push_back(change(1, "Team\xC5sa           ", "QB1 ", c.name));
        EXPECT_EQ(changeReportCsv(report), kHeader + "1,\"Team\xC3\x85sa\",\"QB1\"," + c.field +
                                               ",1,11,2,12,3,13,4,14,5,15,6,16,7,17,8,18" + kNothingKnown +
                                               "\r\n");
    }
}

// --- Rows after a real run ----------------------------------------------------

// The players a run should train, in order: team (0: free agent) and the
// player as he was before the run.
using Trained = std::vector<std::pair<int, const PlayerRecord*>>;

std::int32_t le32(const Bytes& b, std::size_t at) {
    // Reads a little-endian 32-bit value. The top byte is widened to unsigned before its 24-bit
    // shift.
    return static_cast<std::int32_t>(b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 |
                                     static_cast<std::uint32_t>(b.at(at + 3)) << 24);
}

void addSlots(Trained& out, const League& league, int team, bool byPosition) {
    for (int s = 1; s <= kSlots; ++s) {
        const PlayerRecord& p = league.player(team, s);
        // Occupied slots are taken in slot order. With byPosition, only players whose positionCode
        // is below kPositions are kept.
        if (p.occupied() && (!byPosition || p.positionCode < kPositions)) out.push_back({team, &p});
    }
}

// An ITC file's listed players in the file's order (the highest slot holding
// the number, should several).
void addItcFile(Trained& out, const League& league, int team, const Bytes& file) {
    for (int k = 0; k < kSlots; ++k) {
        // Entries are 12 bytes, each starting with the player number. An entry of 0 is empty, and
        // a file shorter than kSlots entries makes at throw.
        const std::int32_t id = le32(file, 12 * static_cast<std::size_t>(k));
        if (id == 0) continue;
        // Searching from the highest slot down makes the highest slot holding the number win.
        for (int s = kSlots; s >= 1; --s) {
            if (league.player(team, s).playerId != id) continue;
            out.push_back({team, &league.player(team, s)});
            break;
        }
    }
}

// Teams the camp files or positions did not cover are added in team order, with all their occupied
// slots.
void addComputer(Trained& out, const League& league, const std::set<int>& handled) {
    for (int t = 1; t <= league.teamCount; ++t)
        if (handled.count(t) == 0) addSlots(out, league, t, false);
}

// name labels the instance, setUp sets session options before loading, run starts the camp,
// expected lists the rows from the league as loaded, and runName is what lastChanges must carry.
struct RowsCase {
    const char* name;
    std::function<void(Session&)> setUp;
    std::function<RunResult(Session&, Report&)> run;
    std::function<Trained(const League&, const std::string& folder)> expected;
    const char* runName;
};
// googletest prints a parameter through this, so failure messages show the case's name instead of
// raw bytes.
void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.name; }

class ChangeRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(ChangeRows, AreTheTrainedPlayersInOrderWithWhatTheFileNowHolds) {
    const RowsCase& c = GetParam();
    test::TempDir folder, program;
    std::string leaguePath;
    ASSERT_TRUE(writeSampleLeague(folder.path(), leaguePath));
    Session session(program.path());
    // The sample league's folder also serves as the data folder, where its Metro camp files lie.
    session.setDataFolder(folder.path());
    c.setUp(session);
    RecordingReport report;
    ASSERT_EQ(session.openLeague(leaguePath, report), OpenOutcome::Loaded);
    // The run rewrites the session's league records. Copying first keeps the expected pointers on
    // the ratings as they were before the run.
    const League before = *session.league;
    const Trained expected = c.expected(before, folder.path());

    ASSERT_EQ(c.run(session, report), RunResult::Finished);

    const Bytes playerFile = fileBytes(session.league->playerFilePath);
    const ChangeReport& changes = session.lastChanges;
    EXPECT_EQ(changes.runName, c.runName);
    EXPECT_FALSE(changes.preview);
    ASSERT_EQ(changes.rows.size(), expected.size());
    int changed = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [team, player] = expected[i];
        const PlayerChange& row = changes.rows[i];
        SCOPED_TRACE("row " + std::to_string(i) + ": " + player->displayName);
        EXPECT_EQ(row.team, team);
        EXPECT_EQ(row.teamName, team == 0 ? std::string("FA Pool") : before.teamTable[team].teamName);
        EXPECT_EQ(row.displayName, player->displayName);
        EXPECT_EQ(row.depthLabel, player->depthLabel);
        EXPECT_EQ(row.before, spDi(player->actual));
        // The row's after values must match the bytes now in the player file, not values held in
        // memory.
        EXPECT_EQ(row.after, storedSpDi(before, playerFile, *player));
        EXPECT_EQ(row.playerNumber, player->playerId);
        EXPECT_EQ(row.potentials, std::optional<Ratings>(spDi(player->potential)));
        changed += row.changed() ? 1 : 0;
    }
    // With 10 rows, 10 / 2 is 5, so at least 6 must change.
    EXPECT_GT(changed, static_cast<int>(expected.size()) / 2) << "most trained players change";
}

// These adapters give each run the exact signature that RowsCase::run stores.
RunResult itc(Session& s, Report& r) { return runItc(s, r); }
RunResult ptc(Session& s, Report& r) { return runPtc(s, r); }
RunResult fa(Session& s, Report& r) { return runFa(s, r); }

// Team 1's rows follow Metro.C01, team 2's follow Metro.C02, and then the remaining teams come by
// slot.
Trained itcAndComputer(const League& league, const std::string& folder) {
    Trained out;
    addItcFile(out, league, 1, fileBytes(folder + "Metro.C01"));
    addItcFile(out, league, 2, fileBytes(folder + "Metro.C02"));
    addComputer(out, league, {1, 2});
    return out;
}

// Teams 3 and 4 take their players with a position, and the other teams follow as computer teams.
Trained ptcAndComputer(const League& league, const std::string&) {
    Trained out;
    addSlots(out, league, 3, true);
    addSlots(out, league, 4, true);
    addComputer(out, league, {3, 4});
    return out;
}

Trained freeAgents(const League& league, const std::string&) {
    Trained out;
    // Free agents carry team 0, only occupied ones with a position, in pool order.
    for (const PlayerRecord& p : league.faPool)
        if (p.occupied() && p.positionCode < kPositions) out.push_back({0, &p});
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ChangeRows,
    ::testing::Values(RowsCase{"ItcThenComputer", [](Session& s) { s.options.computer = true; }, itc,
                               itcAndComputer, "Individual Training Camp"},
                      RowsCase{"ItcAlone", [](Session&) {}, itc,
                               [](const League& league, const std::string& folder) {
                                   Trained out = itcAndComputer(league, folder);
                                   // Teams 1 and 2 come first in the list, so counting them and
                                   // truncating leaves just the ITC rows.
                                   const std::size_t listed = std::count_if(
                                       out.begin(), out.end(), [](const auto& e) { return e.first <= 2; });
                                   out.resize(listed);
                                   return out;
                               },
                               "Individual Training Camp"},
                      RowsCase{"PtcThenComputer", [](Session& s) { s.options.computer = true; }, ptc,
                               ptcAndComputer, "Positional Training Camp"},
                      RowsCase{"FaPool", [](Session&) {}, fa, freeAgents, "FA Mini-Camp"},
                      RowsCase{"FaPoolZero", [](Session& s) { s.options.faZero = true; }, fa, freeAgents,
                               "FA Mini-Camp"}),
    [](const auto& info) { return std::string(info.param.name); });

// The ITC rows follow the camp file, not the roster: the sample's files list
// the players in another order than the loaded slots hold them.
TEST(ChangeRows, SampleItcFilesListPlayersOutOfSlotOrder) {
    test::TempDir folder;
    std::string leaguePath;
    ASSERT_TRUE(writeSampleLeague(folder.path(), leaguePath));
    // The one folder is both the program folder and where the sample's Metro files lie.
    Session session(folder.path());
    RecordingReport quiet;
    ASSERT_EQ(session.openLeague(leaguePath, quiet), OpenOutcome::Loaded);
    Trained listed, slots;
    addItcFile(listed, *session.league, 1, fileBytes(folder.file("Metro.C01")));
    addSlots(slots, *session.league, 1, false);
    ASSERT_EQ(listed.size(), slots.size());
    // Same count, different order. This makes the file-order check in ChangeRows meaningful.
    EXPECT_NE(listed, slots);
}

// --- A run that stops --------------------------------------------------------

TEST(ChangeRows, AStoppedRunKeepsTheRowsWrittenBeforeTheStop) {
    LeagueSpec layout = test::smallLeague();
    // Players 100 and 101 come first in the camp file's order, which lists 101 before 100. Player
    // 300 is third and 102 fourth.
    test::addRostered(layout, 1, 1, test::makePlayer(100, 0, 90, 30, "Early"));
    test::addRostered(layout, 1, 2, test::makePlayer(101, 2, 90, 30, "Second"));
    test::addRostered(layout, 1, 3, test::makePlayer(300, 4, 90, 30, "Late"));
    test::addRostered(layout, 1, 4, test::makePlayer(102, 4, 90, 30, "Never"));
    CampLeague camp(layout);
    const Pct8 even = {10, 10, 10, 10, 20, 20, 10, 10};
    camp.writeCamp("Camp.C01", itcBytes({{101, even}, {100, even}, {300, even}, {102, even}}));
    // The player file loses player 300's record after the league was loaded.
    const Bytes full = camp.playerFile();
    // Keeping four bytes past 300's rating position leaves part of his ratings, so the run stops
    // on him after writing 101 and 100.
    const auto cut = static_cast<std::size_t>(ratingsPosOf(layout, 300)) + 4;
    putFile(camp.playerFilePath, Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)));
    // Shortened by a program that ignores the league's lock, after the run's
    // check that the files are those loaded: the run meets it part way.
    camp.session.takeFilesAsLoaded();

    RecordingReport report;
    // A Stopped result keeps lastChanges with the rows written so far.
    EXPECT_EQ(runItc(camp.session, report), RunResult::Stopped);

    const ChangeReport& changes = camp.session.lastChanges;
    EXPECT_EQ(changes.runName, "Individual Training Camp");
    ASSERT_EQ(changes.rows.size(), 2u);
    EXPECT_EQ(trimRight(changes.rows[0].displayName), "Second, Joe");
    EXPECT_EQ(trimRight(changes.rows[1].displayName), "Early, Joe");
    const Bytes playerFile = camp.playerFile();
    EXPECT_EQ(changes.rows[0].after, storedSpDi(camp.league(), playerFile, *camp.find(1, 101)));
    EXPECT_EQ(changes.rows[1].after, storedSpDi(camp.league(), playerFile, *camp.find(1, 100)));
    EXPECT_TRUE(changes.rows[0].changed());
    // Player 102 comes after the stop, so his stored ratings equal his actuals from before.
    EXPECT_EQ(storedSpDi(camp.league(), playerFile, *camp.find(1, 102)), spDi(camp.find(1, 102)->actual))
        << "the player after the stop is not written";
    const std::string csv = changeReportCsv(changes);
    // The count is one line per row plus the header, each ending in CRLF.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3) << "the header and the two rows";
}

// --- Names from the player file in the CSV ----------------------------------

TEST(ChangeReportCsv, ARunsRowsCarryTheStoredNamesAsUtf8) {
    LeagueSpec layout = test::smallLeague();
    // The team name holds quotes, and the players' names hold a quote and Latin-1 bytes.
    layout.teams[0].name = "Mounts\"99\"";  // team names keep printable ASCII only
    test::addRostered(layout, 1, 1, test::makePlayer(100, 0, 90, 30, "O\"Neil", "Al"));
    test::addRostered(layout, 1, 2, test::makePlayer(101, 5, 90, 30, "Ren\xE9", "Jos\xE9"));
    // Free agent 400 is in the pool, but only the two rows of team 1 are expected.
    layout.players.push_back(test::makePlayer(400, 4, 90, 30, "B\xF6rk", "\xC5sa"));
    layout.freeAgents = {400};
    CampLeague camp(layout);
    camp.session.options.computer = true;

    RecordingReport report;
    ASSERT_EQ(runItc(camp.session, report), RunResult::Finished);
    const std::string csv = changeReportCsv(camp.session.lastChanges);

    EXPECT_EQ(csv.substr(0, kHeader.size()), kHeader);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < csv.size();) {
        // Splits on CRLF only. A final line without CRLF fails the assertion.
        const std::size_t end = csv.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "every line ends with CRLF";
        lines.push_back(csv.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(lines.size(), 3u) << "the header and the two players of team 1";
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_EQ(line.find(" \","), std::string::npos) << "no blank before a closing quote: " << line;
    }
    // rfind at position 0 is a prefix test. Quotes in the team and player names are doubled.
    EXPECT_EQ(lines[1].rfind("1,\"Mounts\"\"99\"\"\",\"QB1\",\"O\"\"Neil, Al\",", 0), 0u) << lines[1];
    // 0xE9 in the stored name comes out as the UTF-8 bytes C3 A9.
    EXPECT_EQ(lines[2].rfind("1,\"Mounts\"\"99\"\"\",\"C1\",\"Ren\xC3\xA9, Jos\xC3\xA9\",", 0), 0u)
        << lines[2];
}

// --- Potentials the league masks ---------------------------------------------

// A league whose potentials are masked (a rostered player's all 0) never has
// them revealed by a report, not even as zeros; the player's number is kept.
TEST(ChangeRows, MaskedPotentialsStayUnknown) {
    LeagueSpec layout = test::smallLeague();
    test::addRostered(layout, 1, 1, test::makePlayer(100, 0, 90, 30, "Shown"));
    // The second player's potentials are 0, so the league counts them as masked.
    test::addRostered(layout, 2, 1, test::makePlayer(101, 0, 0, 30, "Masked"));
    CampLeague camp(layout);
    ASSERT_TRUE(camp.league().potentialsMasked);
    camp.session.options.computer = true;

    RecordingReport report;
    ASSERT_EQ(runItc(camp.session, report), RunResult::Finished);
    const ChangeReport& changes = camp.session.lastChanges;
    ASSERT_EQ(changes.rows.size(), 2u);
    for (const PlayerChange& row : changes.rows) {
        EXPECT_NE(row.playerNumber, 0);
        EXPECT_FALSE(row.potentials) << row.displayName;
    }
    const std::string csv = changeReportCsv(changes);
    // Player 101's number prints, followed by eight empty potential fields.
    EXPECT_NE(csv.find(",101,,,,,,,,\r\n"), std::string::npos) << csv;
}

// --- Reading a report back ---------------------------------------------------

// A report's row of each layout: the older twenty fields, then the number and potentials.
const std::string kOlderRow =
    "3,\"Cedar Falls Elk\",\"QB1\",\"Carter, James\",1,11,2,12,3,13,4,14,5,15,6,16,7,17,8,18";
// The older report's header: the twenty columns alone.
const std::string kOlderHeader = kOlderColumns + "\r\n";

TEST(ChangeReportReading, ReadsOlderAndNewerReports) {
    struct Case {
        const char* what;
        std::string csv;
        std::size_t rows;
        std::uint16_t number;               // of the first row
        std::optional<Ratings> potentials;  // of the first row
    };
    const Ratings potentials{21, 22, 23, 24, 25, 26, 27, 255};
    const Case cases[] = {
        {"an older report", kOlderHeader + kOlderRow + "\r\n" + kOlderRow + "\r\n", 2, 0, std::nullopt},
        {"an older report of no player", kOlderHeader, 0, 0, std::nullopt},
        {"a newer report", kHeader + kOlderRow + ",4242,21,22,23,24,25,26,27,255\r\n", 1, 4242, potentials},
        {"potentials not known", kHeader + kOlderRow + ",65535,,,,,,,,\r\n", 1, 65535, std::nullopt},
        {"a row of an older report written again", kHeader + kOlderRow + kNothingKnown + "\r\n", 1, 0,
         std::nullopt},
        {"a newer report of no player", kHeader, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChangeReport report;
        // A successful read fills the report's rows.
        ASSERT_TRUE(parseChangeReportCsv(c.csv, report));
        ASSERT_EQ(report.rows.size(), c.rows);
        if (c.rows == 0) continue;
        const PlayerChange& row = report.rows.front();
        EXPECT_EQ(row.team, 3);
        EXPECT_EQ(row.displayName, "Carter, James");
        EXPECT_EQ(row.before, (Ratings{1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(row.after, (Ratings{11, 12, 13, 14, 15, 16, 17, 18}));
        EXPECT_EQ(row.playerNumber, c.number);
        EXPECT_EQ(row.potentials, c.potentials);
    }
}

// Every malformed case must fail to parse.
TEST(ChangeReportReading, RefusesWhatNoRunWrites) {
    // A newer row with a number and all eight potentials, reused by several cases.
    const std::string row = kOlderRow + ",4242,21,22,23,24,25,26,27,28";
    struct Case {
        const char* what;
        std::string csv;
    };
    const Case cases[] = {
        {"nothing at all", ""},
        {"a header of other columns",
         "Team,Team Name,Position,Player,SP,SP,AC,AC,AG,AG,ST,ST,HA,HA,EN,EN,IN,IN,DI,"
         "DI\r\n"},
        {"the newer header without its last column",
         kHeader.substr(0, kHeader.rfind(',')) + "\r\n" + kOlderRow + ",4242,21,22,23,24,25,26,27\r\n"},
        {"a column too many", kHeader.substr(0, kHeader.size() - 2) + ",Notes\r\n" + row + ",x\r\n"},
        {"a newer row under the older header", kOlderHeader + row + "\r\n"},
        {"an older row under the newer header", kHeader + kOlderRow + "\r\n"},
        {"some potentials but not all", kHeader + kOlderRow + ",4242,21,22,23,,25,26,27,28\r\n"},
        {"a potential above 255", kHeader + kOlderRow + ",4242,21,22,23,24,25,26,27,256\r\n"},
        {"a negative potential", kHeader + kOlderRow + ",4242,21,22,23,24,25,26,27,-1\r\n"},
        {"player number 0", kHeader + kOlderRow + ",0,21,22,23,24,25,26,27,28\r\n"},
        {"a player number above 65535", kHeader + kOlderRow + ",65536,21,22,23,24,25,26,27,28\r\n"},
        {"a player number of six digits", kHeader + kOlderRow + ",004242,21,22,23,24,25,26,27,28\r\n"},
        {"a player number with a blank", kHeader + kOlderRow + ", 4242,21,22,23,24,25,26,27,28\r\n"},
        {"a rating above 255", kHeader + "3,\"E\",\"QB1\",\"C\",1,256,2,12,3,13,4,14,5,15,6,16,7,17,8,18,"
                                         "4242,,,,,,,,\r\n"},
        {"a team above 99", kHeader + "100" + row.substr(1) + "\r\n"},
        {"a name longer than the game's", kHeader + "3,\"E\",\"QB1\",\"" + std::string(27, 'x') +
                                              "\",1,11,2,12,3,13,4,14,5,15,6,16,7,17,8,18,4242,,,,,,,,\r\n"},
        {"a name that is not UTF-8", kHeader +
                                         "3,\"E\",\"QB1\",\"Ren\xE9\",1,11,2,12,3,13,4,14,5,15,6,16,7,17,"
                                         "8,18,4242,,,,,,,,\r\n"},
        {"a quote left open",
         kHeader +
             "3,\"E\",\"QB1\",\"Carter, James,1,11,2,12,3,13,4,14,5,15,6,16,7,17,8,18,4242,,,,,,,,\r\n"},
        {"a last line without its end", kHeader + row},
        {"lines ending in LF alone", kHeader.substr(0, kHeader.size() - 2) + "\n" + row + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChangeReport report;
        // A row is placed before parsing, to show that a refused parse leaves rows unchanged.
        report.rows.push_back(PlayerChange{});
        EXPECT_FALSE(parseChangeReportCsv(c.csv, report));
        EXPECT_EQ(report.rows.size(), 1u) << "a refused report leaves the rows as they were";
    }
}

// What a run wrote reads back as it was, whatever is known of each player,
// and writes out again byte for byte (the changes window's export of a
// report read from the history).
TEST(ChangeReportReading, ARunsReportReadsBackAsWritten) {
    test::TempDir folder;
    std::string leaguePath;
    ASSERT_TRUE(writeSampleLeague(folder.path(), leaguePath));
    Session session(folder.path());
    session.setDataFolder(folder.path());
    // With the computer option on, the run also trains players on other teams, giving more than
    // two rows.
    session.options.computer = true;
    RecordingReport report;
    ASSERT_EQ(session.openLeague(leaguePath, report), OpenOutcome::Loaded);
    ASSERT_EQ(runPtc(session, report), RunResult::Finished);
    ChangeReport written = session.lastChanges;
    ASSERT_GT(written.rows.size(), 2u);
    written.rows[1].potentials.reset();
    // A number of 0 with no potentials writes the same empty fields as an older row written again.
    // It reads back as 0.
    written.rows[2].playerNumber = 0;
    written.rows[2].potentials.reset();
    const std::string csv = changeReportCsv(written);

    ChangeReport read;
    ASSERT_TRUE(parseChangeReportCsv(csv, read));
    ASSERT_EQ(read.rows.size(), written.rows.size());
    for (std::size_t i = 0; i < read.rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.rows[i].playerNumber, written.rows[i].playerNumber);
        EXPECT_EQ(read.rows[i].potentials, written.rows[i].potentials);
        EXPECT_EQ(read.rows[i].before, written.rows[i].before);
        EXPECT_EQ(read.rows[i].after, written.rows[i].after);
    }
    // Writing what was read must reproduce the CSV byte for byte.
    EXPECT_EQ(changeReportCsv(read), csv);
}

}  // namespace
}  // namespace tarvik::campstest
