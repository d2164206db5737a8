// The camp-file check: every state a file can be in, that it changes nothing,
// and that for random leagues and folders the runs do what it said they would.
#include "camps/camp_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include "camps/camp_fixture.h"
#include "camps/folder_snapshot.h"
#include "camps/itc_run.h"
#include "camps/position_camp_bytes.h"
#include "camps/position_runs.h"
#include "camps/tcupdate.h"
#include "league/paths.h"
#include "support/file_case.h"
#include "support/fixtures.h"
#include "support/unprivileged.h"

namespace tarvik::campstest {
namespace {

using test::holdsNamesDifferingOnlyInCase;
using test::kOneFilePerNameInAnyCase;
using test::sameIgnoringCase;

// Eight teams, each with two players (ids 100 * team + 1 and + 2).
LeagueSpec twoPlayersEach(int sizeCode = 0) {
    // The team count comes from smallLeague. With the default size code the check below finds 8
    // teams; RunsDoWhatTheCheckSaid reads the count back from the league instead of assuming it.
    LeagueSpec blueprint = test::smallLeague(3, sizeCode);
    // The loop walks a copy of the teams because addRostered is handed the same blueprint, so it
    // cannot invalidate this loop's iterators.
    for (const TeamSpec& team : std::vector<TeamSpec>(blueprint.teams)) {
        for (int s = 1; s <= 2; ++s)
            test::addRostered(blueprint, team.number, s,
                              test::makePlayer(100 * team.number + s, s == 1 ? 0 : 10, 80, 40));
    }
    return blueprint;
}

// The kind's position in kTeamCampKinds picks the column, and team numbers start at 1 while the
// teams vector starts at 0. Both lookups use at(), so an unknown kind (k equal to the size) or a
// team outside the check fails loudly instead of reading past the end.
const CheckCell& cell(const CampCheck& check, int team, CampKind kind) {
    const std::size_t k = static_cast<std::size_t>(
        std::find(kTeamCampKinds.begin(), kTeamCampKinds.end(), kind) - kTeamCampKinds.begin());
    return check.teams.at(static_cast<std::size_t>(team - 1)).cells.at(k);
}

// The search is linear and compares names exactly, case included. It returns nullptr when the
// check did not list the file, as the tests expect for files not shaped like camp files.
const OtherFile* other(const CampCheck& check, const std::string& name) {
    for (const OtherFile& file : check.others)
        if (file.name == name) return &file;
    return nullptr;
}

// The file holds one line, for the team's first player (id 100 * team + 1), with all eight
// percentages equal. pct alone therefore decides pass or fail: with limits 10 to 50, 20 passes and
// 60 is refused.
Bytes itcFor(int team, int pct) {
    return itcBytes({{100 * team + 1, Pct8{pct, pct, pct, pct, pct, pct, pct, pct}}});
}

// ---- Each state, as the table shows it ----

TEST(CampCheck, ShowsEachFileAsTheRunsWouldTakeIt) {
    CampLeague camp(twoPlayersEach());
    // These limits and computer training decide the expectations below: teams with no usable ITC
    // file get ComputerTraining as their next action.
    camp.session.minCampPct = 10;
    camp.session.maxCampPct = 50;
    camp.session.options.computer = true;
    camp.writeCamp("Camp.C01", itcFor(1, 20));
    // The same values in the old layout stay ready, but the cell says the file will be converted.
    camp.writeCamp("Camp.C02", legacyItcBytes({{201, Pct8{20, 20, 20, 20, 20, 20, 20, 20}}}));
    // Only the fourth value, 55, is above the maximum of 50. The text names player 301, entry 1,
    // and that value.
    camp.writeCamp("Camp.C03", itcBytes({{301, Pct8{20, 20, 20, 55, 20, 20, 20, 20}}}));
    // 800 bytes matches neither accepted ITC size (764 or 1268), so the file counts as not sent.
    camp.writeCamp("Camp.C04", Bytes(800, 20));
    // Two names for team 5 only where the folder can hold both; else one.
    const bool twins = holdsNamesDifferingOnlyInCase(camp.dataFolder());
    camp.writeCamp("Camp.C05", itcFor(5, 20));
    if (twins) camp.writeCamp("camp.c05", itcFor(5, 20));
    camp.writeCamp("Camp.P01", positionCampBytes(rowsOf(20)));
    PositionRows rows = rowsOf(20);
    rows[10][7] = 5;  // LB, DI
    camp.writeCamp("Camp.P02", positionCampBytes(rows));
    // One byte short of the 128 a position camp file needs.
    camp.writeCamp("Camp.P03", Bytes(127, 20));
    camp.writeCamp("Camp.T01", Bytes(74, 30));
    Bytes block(74, 30);
    // Byte 12 becomes 60, above the maximum of 50, while the other 73 bytes stay at 30 and pass.
    block[12] = 60;
    camp.writeCamp("Camp.T02", block);
    // 50 bytes is below the 74 a TCUpdate block needs at least.
    camp.writeCamp("Camp.T03", Bytes(50, 30));
    // The FA file's rows of 30 are within 10 to 50, so check.fa is expected to be Ready.
    camp.writeCamp("Camp.FAC", positionCampBytes(rowsOf(30)));
    // Files no run takes for a team of this league.
    camp.writeCamp("Camp.C00", itcFor(1, 20));
    camp.writeCamp("Camp.P09", positionCampBytes(rowsOf(20)));
    camp.writeCamp("Metro.C01", itcFor(1, 20));
    camp.writeCamp("notes.txt", Bytes(10, 'x'));
    // The snapshot taken before the check, compared after it, proves the check writes, renames and
    // deletes nothing.
    const FolderSnapshot before = snapshotFolder(camp.dataFolder());

    const CampCheck check = checkCampFiles(camp.session);
    ASSERT_TRUE(check.ran()) << check.error;
    EXPECT_TRUE(sameFolder(snapshotFolder(camp.dataFolder()), before));
    ASSERT_EQ(check.teams.size(), 8u);
    EXPECT_EQ(check.teams[0].teamName, "Team Number 1");

    struct Case {
        int team;
        CampKind kind;
        CheckState state;
        CheckTone tone;
        const char* text;
        NextAction next;
    };
    const Case cases[] = {
        {1, CampKind::Itc, CheckState::Ready, CheckTone::Good, "ready", NextAction::OwnersFile},
        {2, CampKind::Itc, CheckState::ReadyConverted, CheckTone::Good,
         "ready (old layout, will be converted)", NextAction::OwnersFile},
        {3, CampKind::Itc, CheckState::Rejected, CheckTone::Bad,
         "rejected: player 301 (entry 1) ST 55, limits 10\xE2\x80\x93"
         "50",
         NextAction::Nothing},
        // A file of the wrong size does not count as sent: the computer trains the team.
        {4, CampKind::Itc, CheckState::WrongSize, CheckTone::Bad,
         "wrong size: 800 bytes, 764 or 1268 expected", NextAction::ComputerTraining},
        {5, CampKind::Itc, CheckState::DuplicateNames, CheckTone::Warning,
         "duplicate names, all applied in turn: Camp.C05 ready; camp.c05 ready", NextAction::OwnersFile},
        {6, CampKind::Itc, CheckState::None, CheckTone::Neutral, "none", NextAction::ComputerTraining},
        {1, CampKind::Ptc, CheckState::Ready, CheckTone::Good, "ready", NextAction::OwnersFile},
        {2, CampKind::Ptc, CheckState::Rejected, CheckTone::Bad,
         "rejected: LB DI 5, limits 10\xE2\x80\x93"
         "50",
         NextAction::Nothing},
        {3, CampKind::Ptc, CheckState::WrongSize, CheckTone::Bad, "wrong size: 127 bytes, 128 expected",
         NextAction::ComputerTraining},
        {1, CampKind::TcUpdate, CheckState::Ready, CheckTone::Good, "ready", NextAction::OwnersFile},
        {2, CampKind::TcUpdate, CheckState::Rejected, CheckTone::Bad,
         "rejected: byte 12 is 60, limits 10\xE2\x80\x93"
         "50",
         NextAction::Nothing},
        {3, CampKind::TcUpdate, CheckState::WrongSize, CheckTone::Bad,
         "wrong size: 50 bytes, at least 74 expected", NextAction::Nothing},
        {4, CampKind::TcUpdate, CheckState::None, CheckTone::Neutral, "none", NextAction::Nothing},
    };
    for (const Case& c : cases) {
        // The duplicate-name case is skipped on folders that hold one file per name in any case,
        // because only one file was written there.
        if (c.state == CheckState::DuplicateNames && !twins) continue;
        SCOPED_TRACE("team " + std::to_string(c.team) + " " + kTeamCampKindNames[static_cast<int>(c.kind)]);
        const CheckCell& shown = cell(check, c.team, c.kind);
        EXPECT_EQ(shown.state, c.state);
        EXPECT_EQ(shown.tone, c.tone);
        EXPECT_EQ(shown.text, c.text);
        // Indexing next by the kind's enum value agrees with cell()'s search only while
        // kTeamCampKinds lists the kinds in enum order.
        const auto k = static_cast<std::size_t>(c.kind);
        EXPECT_EQ(check.teams[static_cast<std::size_t>(c.team - 1)].next[k], c.next);
    }
    EXPECT_EQ(check.fa.state, CheckState::Ready);

    ASSERT_NE(other(check, "Camp.C00"), nullptr);
    EXPECT_EQ(other(check, "Camp.C00")->reason, "number 00: the runs skip it");
    EXPECT_TRUE(other(check, "Camp.C00")->skippedByRun);
    ASSERT_NE(other(check, "Camp.P09"), nullptr);
    // The reason quotes the league's team count, so the owner sees why P09 has no team.
    EXPECT_EQ(other(check, "Camp.P09")->reason, "team not in league: this league has 8 teams");
    ASSERT_NE(other(check, "Metro.C01"), nullptr);
    // Metro.C01 is listed among the other files, but no run reports it as skipped.
    EXPECT_FALSE(other(check, "Metro.C01")->skippedByRun);
    EXPECT_EQ(other(check, "notes.txt"), nullptr);  // not shaped like a camp file
    // The rejected, wrong-size and out-of-range files above make the exit verdict false.
    EXPECT_FALSE(check.allApplied());
    // The skip comes after every other expectation, so the rest of the table is still checked on
    // folders that ignore case.
    if (!twins) GTEST_SKIP() << "team 5's duplicate names left out: " << kOneFilePerNameInAnyCase;
}

// Files with another league's prefix never count, even with junk bytes. Any of this league's files
// that a run would refuse or not apply, and any second FA file, makes the verdict false.
TEST(CampCheck, TheExitVerdictCountsThisLeaguesFilesOnly) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Bytes>> files;
        bool allApplied;
    };
    // With the default limits of 0 to 100, a value of 120 is rejected. The upper-case CAMP prefix
    // still counts as this league's file, because names match in any case.
    const std::vector<Case> cases = {
        {"an empty folder", {}, true},
        {"ready files", {{"Camp.C01", itcFor(1, 20)}, {"CAMP.P02", positionCampBytes(rowsOf(20))}}, true},
        {"another league's files", {{"Metro.C01", Bytes(3, 0)}, {"Metro.FAC", Bytes(3, 0)}}, true},
        {"a rejected file", {{"Camp.C01", itcFor(1, 120)}}, false},
        {"a file of the wrong size", {{"Camp.P01", Bytes(129, 0)}}, false},
        {"a team above the team count", {{"Camp.T09", Bytes(74, 0)}}, false},
        {"number 00", {{"Camp.T00", Bytes(74, 0)}}, false},
        {"an FA file of the wrong size", {{"Camp.FAC", Bytes(100, 0)}}, false},
        {"a second FA file",
         {{"Camp.FAC", positionCampBytes(rowsOf(0))}, {"camp.fac", positionCampBytes(rowsOf(0))}},
         false},
    };
    std::string leftOut;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CampLeague camp(twoPlayersEach());
        // Cases whose two names differ only in case cannot be set up on a folder that ignores
        // case. They are gathered into leftOut so that one skip message at the end names them all.
        if (c.files.size() > 1 && sameIgnoringCase(c.files[0].first, c.files[1].first) &&
            !holdsNamesDifferingOnlyInCase(camp.dataFolder())) {
            leftOut += std::string(leftOut.empty() ? "" : ", ") + c.what;
            continue;
        }
        for (const auto& [name, bytes] : c.files) camp.writeCamp(name, bytes);
        const CampCheck check = checkCampFiles(camp.session);
        ASSERT_TRUE(check.ran());
        EXPECT_EQ(check.allApplied(), c.allApplied);
    }
    if (!leftOut.empty()) GTEST_SKIP() << "left out: " << leftOut << "; " << kOneFilePerNameInAnyCase;
}

TEST(CampCheck, TheLimitsAndOptionsInForceDecide) {
    CampLeague camp(twoPlayersEach());
    // A value of 60 passes the default limits of 0 to 100. It fails once the maximum drops to 50,
    // then passes again with verify off, because no limits are checked then.
    camp.writeCamp("Camp.C01", itcFor(1, 60));
    EXPECT_EQ(cell(checkCampFiles(camp.session), 1, CampKind::Itc).state, CheckState::Ready);
    camp.session.maxCampPct = 50;
    EXPECT_EQ(cell(checkCampFiles(camp.session), 1, CampKind::Itc).state, CheckState::Rejected);
    camp.session.options.verify = false;
    EXPECT_EQ(cell(checkCampFiles(camp.session), 1, CampKind::Itc).state, CheckState::Ready);
    EXPECT_EQ(limitsInForceText(10, 50, true),
              "Limits in force: 10\xE2\x80\x93"
              "50 %");
    // Nothing is checked with the option off: no limits are said to be in force.
    EXPECT_EQ(limitsInForceText(10, 50, false), "Limits not checked (Verify Camp Percentages is off)");
    // The limits line is the table's second line (index 1), so it must also report that nothing is
    // checked.
    EXPECT_EQ(campCheckLines(checkCampFiles(camp.session))[1].rfind("Limits not checked (Verify", 0), 0u);
}

// The window checks again on every change of the limits, and the folder's
// names are kept for a moment in between: a file added, removed or renamed
// meanwhile must still show at once.
TEST(CampCheck, AChangeToASettledFolderShowsInTheNextCheck) {
    CampLeague camp(twoPlayersEach());
    camp.writeCamp("Camp.C01", itcFor(1, 20));
    // Kept names are only trusted for a folder that changed a while ago.
    for (int waited = 0; !changedLongerAgoThan(*folderChangeTime(camp.dataFolder()), std::chrono::seconds(2));
         waited += 100) {
        ASSERT_LT(waited, 5000);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(cell(checkCampFiles(camp.session), 2, CampKind::Itc).state, CheckState::None);
    camp.writeCamp("Camp.C02", itcFor(2, 20));
    // A file added after the names were kept must show at once as Ready.
    EXPECT_EQ(cell(checkCampFiles(camp.session), 2, CampKind::Itc).state, CheckState::Ready);
    std::filesystem::rename(std::filesystem::u8path(camp.dataFile("Camp.C01")),
                            std::filesystem::u8path(camp.dataFile("Camp.C09")));
    const CampCheck renamed = checkCampFiles(camp.session);
    // A rename has to move the file out of team 1's cell and into the other files, in the same
    // check.
    EXPECT_EQ(cell(renamed, 1, CampKind::Itc).state, CheckState::None);
    EXPECT_NE(other(renamed, "Camp.C09"), nullptr);
}

TEST(CampCheck, CannotRunWithoutLeagueOrFolder) {
    // No league is loaded here, so the check stops with an error instead of listing a folder.
    Session noLeague("/tmp/");
    EXPECT_EQ(checkCampFiles(noLeague).error, "no league is loaded");

    CampLeague camp(twoPlayersEach());
    // Appending "missing" points the session at a folder that does not exist.
    camp.session.setDataFolder(camp.dataFolder() + "missing");
    const CampCheck missing = checkCampFiles(camp.session);
    EXPECT_FALSE(missing.ran());
    EXPECT_NE(missing.error.find("does not exist"), std::string::npos) << missing.error;
}

// A folder that can be entered but not listed stops the check; a read-only one does not.
TEST(CampCheck, UnreadableFolderStopsTheCheckAReadOnlyOneDoesNot) {
    namespace fs = std::filesystem;
    CampLeague camp(twoPlayersEach());
    camp.writeCamp("Camp.C01", itcFor(1, 20));
    std::error_code ec;
    // Everything the unprivileged user must reach is open to others.
    for (const std::string& folder : {camp.leagueFolder(), camp.programFolder()})
        fs::permissions(fs::u8path(folder), fs::perms::all, ec);
    for (const auto& entry : fs::directory_iterator(fs::u8path(camp.leagueFolder())))
        fs::permissions(entry.path(), fs::perms::all, ec);
    fs::permissions(fs::u8path(camp.dataFile("Camp.C01")), fs::perms::all, ec);

    struct Case {
        const char* what;
        fs::perms folder;
        bool ran;
    };
    // The read-only case keeps read and execute for everyone. The unreadable case keeps only
    // execute, so the folder can be entered but not listed.
    const Case cases[] = {
        {"read-only",
         fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec |
             fs::perms::group_read | fs::perms::group_exec,
         true},
        {"unreadable", fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::permissions(fs::u8path(camp.dataFolder()), c.folder, ec);
        const FolderSnapshot before = snapshotFolder(camp.leagueFolder());
        // The lambda returns an empty string when the check behaves as the case expects, and
        // otherwise a description of what went wrong. run.skipped is set when the test cannot run
        // as another user.
        const test::UnprivilegedRun run = test::runUnprivileged([&]() -> std::string {
            const CampCheck check = checkCampFiles(camp.session);
            if (check.ran() != c.ran) return "ran: " + std::to_string(check.ran()) + " " + check.error;
            if (!c.ran && check.error.find("cannot be read: Permission denied") == std::string::npos)
                return "error: " + check.error;
            if (c.ran && !check.allApplied()) return "not all applied";
            return "";
        });
        // Owner access is restored before any skip or expectation returns, so the folder can still
        // be listed and removed afterwards.
        fs::permissions(fs::u8path(camp.dataFolder()), fs::perms::owner_all, ec);
        if (!run.skipped.empty()) GTEST_SKIP() << run.skipped;
        EXPECT_EQ(run.result, "");
        // Whether or not the check ran, nothing in the league folder may change.
        EXPECT_TRUE(sameFolder(snapshotFolder(camp.leagueFolder()), before));
    }
}

// ---- The check and the runs agree ----

std::size_t countLines(const RecordingReport& report, const std::string& line) {
    // Only whole lines that match exactly are counted, so prefixes or longer lines do not count.
    return static_cast<std::size_t>(std::count(report.lines.begin(), report.lines.end(), line));
}

// For random leagues, limits, options and folders: every file the check calls
// ready is applied by its run, every rejected one refused, every team it says
// the computer trains is computer trained, and every file it lists as beyond
// the league is skipped with its line.
TEST(CampCheck, RunsDoWhatTheCheckSaid) {
    // A fixed seed makes every round repeatable when a failure needs to be traced.
    std::mt19937 random(20240611);
    // The counts cover all rounds. At the end Ready, Rejected and WrongSize must each have been
    // seen, or the random setup proved nothing about them.
    std::map<CampVerdict, int> seen;  // the rounds meet every verdict that matters
    int computerTrained = 0;
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int sizeCode = pick(0, 5);
        CampLeague camp(twoPlayersEach(sizeCode));
        const int teams = camp.league().teamCount;
        // The minimum is 0, 5 or 10, and the maximum a multiple of 5 from 15 to 100.
        camp.session.minCampPct = 5 * pick(0, 2);
        camp.session.maxCampPct = 5 * pick(3, 20);
        // Verify is on three times in four, so the checked and unchecked paths both occur.
        camp.session.options.verify = pick(0, 3) != 0;
        camp.session.options.computer = pick(0, 1) == 1;
        camp.session.options.deleteFiles = pick(0, 1) == 1;
        // A value mostly within 0..100, so that most files pass the widest limits.
        auto value = [&] { return pick(0, 9) == 0 ? pick(0, 120) : 5 * pick(2, 10); };
        for (int n = pick(5, 25); n > 0; --n) {
            // Team numbers run from 0 to two past the team count, which covers number 00 and teams
            // beyond the league.
            const int team = pick(0, teams + 2);
            const char letter = "CPT"[pick(0, 2)];
            std::string name =
                std::string(pick(0, 4) == 0 ? "camp" : "Camp") + "." + letter + twoDigits(team);
            // One name in seven ends in x instead of its last digit, so it no longer carries a
            // team number.
            if (pick(0, 6) == 0) name = name.substr(0, name.size() - 1) + "x";
            Bytes bytes;
            // For ITC files, shape 0 gives the old layout and shape 1 a wrong size. For PTC files
            // shape 1 gives 127 bytes, and for TCUpdate files 60 bytes, below the 74 needed.
            const int shape = pick(0, 5);
            if (letter == 'C') {
                std::vector<ItcLine> lines;
                for (int s = 1; s <= 2; ++s)
                    lines.push_back({100 * team + s, Pct8{value(), value(), value(), value(), value(),
                                                          value(), value(), value()}});
                bytes = shape == 0 ? legacyItcBytes(lines) : shape == 1 ? Bytes(700, 20) : itcBytes(lines);
            } else if (letter == 'P') {
                PositionRows rows = rowsOf(20);
                for (Pct8& row : rows)
                    for (int& v : row) v = value();
                bytes = shape == 1 ? Bytes(127, 20) : positionCampBytes(rows);
            } else {
                bytes.resize(shape == 1 ? 60 : 74);
                for (auto& b : bytes) b = static_cast<std::uint8_t>(value());
            }
            camp.writeCamp(name, bytes);
        }
        // The check runs and the folder is compared before any run starts, so the check's
        // prediction is made from the same files the runs will see.
        const FolderSnapshot before = snapshotFolder(camp.dataFolder());
        const CampCheck check = checkCampFiles(camp.session);
        ASSERT_TRUE(check.ran());
        ASSERT_TRUE(sameFolder(snapshotFolder(camp.dataFolder()), before));

        RecordingReport itc, ptc, tcu;
        ASSERT_EQ(runItc(camp.session, itc), RunResult::Finished);
        ASSERT_EQ(runPtc(camp.session, ptc), RunResult::Finished);
        ASSERT_EQ(applyTcUpdateFiles(camp.session, tcu), RunResult::Finished);

        for (const TeamCheck& team : check.teams) {
            SCOPED_TRACE("team " + std::to_string(team.team));
            const std::string& name = camp.league().teamTable[team.team].teamName;
            const RecordingReport* reports[] = {&itc, &ptc, &tcu};
            for (std::size_t k = 0; k < kTeamCampKinds.size(); ++k) {
                SCOPED_TRACE(kTeamCampKindNames[k]);
                const RecordingReport& report = *reports[k];
                std::size_t ready = 0, rejected = 0, offences = 0;
                // This count is summed over all rounds and must be positive at the end, so
                // computer training is exercised at least once.
                computerTrained += team.next[k] == NextAction::ComputerTraining;
                for (const CampFileVerdict& file : team.cells[k].files) {
                    ++seen[file.verdict];
                    ready += file.verdict == CampVerdict::Ready;
                    rejected += file.verdict == CampVerdict::Rejected;
                    if (file.verdict == CampVerdict::Rejected) offences += file.offences.size();
                }
                // TCUpdate reports use their own wording, and no computer-training line is
                // expected from them.
                if (kTeamCampKinds[k] == CampKind::TcUpdate) {
                    EXPECT_EQ(countLines(report, "TCUpdate updated camp numbers for " + name), ready);
                    EXPECT_EQ(countLines(report,
                                         "TCUpdate did not update due to camp values failing min/max "
                                         "check for " +
                                             name),
                              rejected);
                    continue;
                }
                EXPECT_EQ(countLines(report, kSuccessfulRunText + name), ready);
                // The ITC run says every offending value, the PTC run each rejected file once.
                EXPECT_EQ(countLines(report, kInvalidNumbersText + name),
                          kTeamCampKinds[k] == CampKind::Itc ? offences : rejected);
                EXPECT_EQ(countLines(report, "Computer handled camp for " + name),
                          team.next[k] == NextAction::ComputerTraining ? 1u : 0u);
            }
        }
        for (const OtherFile& file : check.others) {
            // Only files beyond the team count are expected to be reported as skipped. Number 00
            // and other leagues' files are not checked here.
            if (file.reason.rfind("team not in league", 0) != 0) continue;
            // Every generated name starts with "Camp." or "camp.", so index 5 holds the kind
            // letter.
            const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(file.name[5])));
            const RecordingReport& report = letter == 'C' ? itc : letter == 'P' ? ptc : tcu;
            EXPECT_EQ(
                countLines(report, "Skipped " + file.name + ": no team " +
                                       std::to_string(teamNumberFromName(file.name)) + " in this league"),
                1u)
                << file.name;
        }
    }
    for (CampVerdict verdict : {CampVerdict::Ready, CampVerdict::Rejected, CampVerdict::WrongSize})
        EXPECT_GT(seen[verdict], 0) << static_cast<int>(verdict);
    EXPECT_GT(computerTrained, 0);
}

// ---- The table and the CSV ----

TEST(CampCheck, TableAndCsvHoldEveryTeamAndTheOtherFiles) {
    CampLeague camp(twoPlayersEach());
    camp.writeCamp("Camp.C01", itcFor(1, 20));
    camp.writeCamp("Metro.P01", positionCampBytes(rowsOf(20)));
    const CampCheck check = checkCampFiles(camp.session);
    const std::vector<std::string> lines = campCheckLines(check);
    // The expected 14 lines are 2 opening lines, the column heading, one row per team for 8 teams,
    // the FA line, and a heading plus one line for the single other file.
    ASSERT_EQ(lines.size(), 2u + 1u + 8u + 1u + 2u);
    // These are the defaults: limits 0 to 100, verify on, computer training off, delete processed
    // files on.
    EXPECT_EQ(lines[1],
              "Limits in force: 0\xE2\x80\x93"
              "100 %; verify on, computer training off, "
              "delete processed files on");
    EXPECT_EQ(lines[2].rfind("Team", 0), 0u);
    EXPECT_EQ(lines[3].rfind("01 Team Number 1  ready", 0), 0u) << lines[3];
    EXPECT_EQ(lines[11], "FA file: none");
    EXPECT_EQ(lines[13], "  Metro.P01: another league's file (Metro, not Camp)");

    const std::string csv = campCheckCsv(check);
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "Kind,Team,Name,ITC,PTC,TCUpdate,Next ITC,Next PTC,Next TCUpdate,Applied");
    // Team rows quote every text field and leave the Applied column empty. Each row ends in CRLF.
    EXPECT_NE(csv.find("team,1,\"Team Number 1\",\"ready\",\"none\",\"none\",\"owner's file\",\"nothing\","
                       "\"nothing\",\"\"\r\n"),
              std::string::npos);
    // An other-file row leaves the team number and all per-kind columns empty and puts its reason
    // in the ITC column.
    EXPECT_NE(csv.find("other file,,\"Metro.P01\",\"another league's file (Metro, not Camp)\",,,,,,\r\n"),
              std::string::npos);
}

}  // namespace
}  // namespace tarvik::campstest
