// The Positional Training Camp form and the Free Agent mini-camp form: file
// names, the 128-byte file, the load question, marks against each form's
// target, list entries and their selections, the shared position camp table,
// save messages, printed lines and write failures.
#include "forms/position_entry_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "campfiles/position_camp_file.h"
#include "league/file_io.h"
#include "league/paths.h"
#include "support/camp_files.h"
#include "support/file_case.h"
#include "support/temp_dir.h"

namespace tarvik {
namespace {

using test::containsIgnoringCase;
using test::fileBytes;
using test::holdsNamesDifferingOnlyInCase;
using test::namesIgnoringCase;
using test::TempDir;
using Pct = std::array<int, kRatings>;  // SP AC AG ST HA EN IN DI

// The name is stored padded to 17 characters. Messages and questions use it as a title in this
// padded form, while printLines() shows it without the trailing spaces.
const std::string kTeam3Name = "Metro Lions      ";  // 17 characters as stored
const std::string kLeagueName = "Premier Gridiron League  ";

// Narrows each of the eight int values to a byte, the form the table rows and the camp file hold.
Ratings ratings(const Pct& values) {
    Ratings r{};
    for (int i = 0; i < kRatings; ++i) r[i] = static_cast<std::uint8_t>(values[i]);
    return r;
}

// Widens a byte row back to ints, so that rows compare with Pct literals in expectations.
Pct pctOf(const Ratings& r) {
    Pct p{};
    for (int i = 0; i < kRatings; ++i) p[i] = r[i];
    return p;
}

// Over the eight ratings kHundred totals 20 + 20 + 6 × 10 = 100, kFifty totals 50, and kZero
// totals 0. These are the row totals that the mark and save-message tests compare with each form's
// target.
const Pct kHundred = {20, 20, 10, 10, 10, 10, 10, 10};
const Pct kFifty = {10, 10, 5, 5, 5, 5, 5, 5};
const Pct kZero = {0, 0, 0, 0, 0, 0, 0, 0};

// A session on a league "Metro" with twelve teams, its data folder a fresh
// temporary folder, team 3 selected.
class PositionFormTest : public ::testing::Test {
protected:
    // Teams 1 to 12 get names padded to 17 characters, and team 3 is renamed afterwards so that
    // its name can be told apart in titles and printed lines.
    PositionFormTest() : session(dir.path()) {
        auto league = std::make_unique<League>();
        league->leagueFileName = "Metro";
        league->leagueName = kLeagueName;
        league->teamCount = 12;
        for (int t = 1; t <= 12; ++t)
            league->teamTable[t].teamName = fitWidth("Team " + std::to_string(t), 17);
        league->teamTable[3].teamName = kTeam3Name;
        session.league = std::move(league);
        session.selectedTeam = 3;
    }

    // Every form opened is kept in forms, so the references handed out stay valid for the rest of
    // the test. load() runs the opening steps: the file question, filling the lists and showing
    // row 1.
    PositionEntryForm& open(const PositionFormProfile& profile) {
        forms.push_back(std::make_unique<PositionEntryForm>(session, report, profile));
        forms.back()->load();
        return *forms.back();
    }

    // The table is shared by the session and indexed by team and 1-based row, and team 3 is the
    // team selected in the fixture.
    PositionCampEntry& row(int r, int team = 3) { return session.positionCampTable.at(team, r); }

    // Sets the shown row's eight ratings through the lists, as clicks do.
    static void enter(PositionEntryForm& form, int shownRow, const Pct& values, int minimum = 0) {
        // Rows are shown 0-based, so row 1 is index 0. The entry picked is (value - minimum) / 5,
        // which gives back the value only when the lists start at minimum; for example, with
        // minimum 5, the value 25 is entry 4.
        form.selectRow(shownRow - 1);
        for (int r = 0; r < kRatings; ++r) form.choosePercentage(r, (values[r] - minimum) / 5);
    }

    // Builds a camp file from 15 rows and two limits, then writes it in its encoded form from the
    // start of the path.
    void writeCampFile(const std::string& path, const std::array<Pct, kPositions>& rows, int min, int max) {
        PositionCampFile file;
        for (int k = 0; k < kPositions; ++k) file.rows[k] = ratings(rows[k]);
        file.minCampPct = static_cast<std::int16_t>(min);
        file.maxCampPct = static_cast<std::int16_t>(max);
        ASSERT_TRUE(writeFromStart(path, encodePositionCampFile(file)));
    }

    TempDir dir;
    Session session;
    RecordingReport report;
    std::vector<std::unique_ptr<PositionEntryForm>> forms;
};

struct ProfileCase {
    const char* what;
    const PositionFormProfile* profile;
};
// Lets a test run its steps once for each form profile, with the profile's short name for failure
// messages.
const ProfileCase kBothForms[] = {{"PTC", &kPtcFormProfile}, {"FA", &kFaFormProfile}};

// ---- File names ----

TEST_F(PositionFormTest, SavesUnderTheTeamsOrTheLeaguesFileName) {
    // A PTC file carries the team number in two digits, as in P03 and P12, while the FA file has
    // one name for the whole league whichever team is selected.
    const struct {
        const PositionFormProfile* profile;
        int team;
        const char* name;
    } cases[] = {
        {&kPtcFormProfile, 3, "Metro.P03"},
        {&kPtcFormProfile, 12, "Metro.P12"},
        {&kFaFormProfile, 3, "Metro.FAC"},
        {&kFaFormProfile, 12, "Metro.FAC"},
    };
    for (const auto& c : cases) {
        session.selectedTeam = c.team;
        PositionEntryForm& form = open(*c.profile);
        EXPECT_EQ(form.campFilePath(), dir.file(c.name));
        ASSERT_TRUE(form.save()) << c.name;
        EXPECT_TRUE(fileExists(dir.file(c.name))) << c.name;
        // Removing the saved file means the next case opens without finding one.
        removeFile(dir.file(c.name));
    }
}

// A file from another machine in another case is the one saved over and
// named; a link is never saved through.
TEST_F(PositionFormTest, SavesOverTheFileInAnotherCaseButNeverThroughALink) {
    struct Case {
        const char* what;
        const PositionFormProfile* profile;
        const char* onDisk;
    };
    const Case cases[] = {{"PTC", &kPtcFormProfile, "METRO.p03"}, {"FA", &kFaFormProfile, "metro.fac"}};
    for (const Case& c : cases) {
        // Each case gets a fresh data folder, holding only a 200-byte file whose name differs from
        // the form's file in case alone.
        TempDir data;
        // Only where the folder keeps such names apart can the test check that the existing file's
        // own name is the one kept.
        const bool caseSensitive = holdsNamesDifferingOnlyInCase(data.path());
        session.setDataFolder(data.path());
        ASSERT_TRUE(replaceFile(data.file(c.onDisk), Bytes(200, 1)));
        PositionEntryForm& form = open(*c.profile);
        report.messages.clear();
        ASSERT_TRUE(form.save()) << c.what;
        // One file under either name, holding the saved table; where names
        // keep their case apart it is the existing one, named as it is.
        const std::vector<std::string> names = namesIgnoringCase(data.path(), c.onDisk);
        // Exactly one name must match ignoring case, and the folder must hold exactly one entry,
        // so save() wrote over the existing file instead of adding a second one.
        ASSERT_EQ(names.size(), 1u) << c.what << ": no second file";
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::u8path(data.path())),
                                std::filesystem::directory_iterator()),
                  1)
            << c.what;
        // The 200 bytes were cut to the 128 of a camp file.
        EXPECT_EQ(fileBytes(data.file(names[0])).size(), 128u) << c.what;
        if (caseSensitive) {
            EXPECT_EQ(names[0], c.onDisk) << c.what;
        }
        // Only profiles with savedNamesFile report a save message naming the file. The name is
        // compared ignoring case everywhere, and exactly as written where the folder is case
        // sensitive.
        if (c.profile->savedNamesFile) {
            ASSERT_EQ(report.messages.size(), 1u);
            const std::string& text = report.messages[0].text;
            EXPECT_TRUE(containsIgnoringCase(text, nativePath(data.file(c.onDisk)))) << text;
            if (caseSensitive) {
                EXPECT_NE(text.find(nativePath(data.file(c.onDisk))), std::string::npos) << text;
            }
        }

#ifndef _WIN32
        // The file is replaced by a symbolic link to a 7-byte file elsewhere. save() must fail
        // with this exact message, and the link's target must keep its bytes. The step is skipped
        // where links cannot be made.
        TempDir elsewhere;
        ASSERT_TRUE(removeFile(data.file(c.onDisk)));
        ASSERT_TRUE(replaceFile(elsewhere.file("precious"), Bytes(7, 7)));
        std::error_code ec;
        std::filesystem::create_symlink(elsewhere.file("precious"), form.campFilePath(), ec);
        if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
        report.messages.clear();
        EXPECT_FALSE(form.save()) << c.what;
        ASSERT_EQ(report.messages.size(), 1u);
        EXPECT_EQ(report.messages[0].text, "The camp file " + nativePath(form.campFilePath()) +
                                               " could not be written: it is a symbolic link; Tarvik writes "
                                               "only regular files, never through a link");
        EXPECT_EQ(fileBytes(elsewhere.file("precious")), Bytes(7, 7)) << c.what;
#endif
    }
}

// ---- The 128-byte file ----

TEST_F(PositionFormTest, SavesExactly128BytesAndCutsALongerFile) {
    for (const ProfileCase& c : kBothForms) {
        session.minCampPct = 5;
        session.maxCampPct = 95;
        PositionEntryForm& form = open(*c.profile);
        const std::string path = form.campFilePath();
        // A 300-byte file of 0xEE is written first, so a pass needs save() both to overwrite the
        // bytes and to cut the file to 128.
        ASSERT_TRUE(writeFromStart(path, Bytes(300, 0xEE)));
        // The minimum of 5 is passed to enter() because the lists start at 5.
        enter(form, 1, {5, 10, 15, 20, 25, 5, 5, 15}, 5);
        enter(form, 15, {95, 5, 5, 5, 5, 5, 5, 5}, 5);

        ASSERT_TRUE(form.save()) << c.what;
        const Bytes bytes = fileBytes(path);
        ASSERT_EQ(bytes.size(), 128u) << c.what;
        // In the file as checked here, row n takes bytes (n - 1) × 8 to (n - 1) × 8 + 7, so row 15
        // is at 112..119. Bytes 120..123 are zero, and 124..127 hold the minimum 5 and the maximum
        // 95, each followed by a zero byte.
        const Bytes row1(bytes.begin(), bytes.begin() + 8);
        const Bytes row15(bytes.begin() + 112, bytes.begin() + 120);
        EXPECT_EQ(row1, (Bytes{5, 10, 15, 20, 25, 5, 5, 15})) << c.what;
        EXPECT_EQ(row15, (Bytes{95, 5, 5, 5, 5, 5, 5, 5})) << c.what;
        EXPECT_EQ(bytes[8], 0) << c.what << ": row 2, never shown, keeps its 0 below the minimum";
        EXPECT_EQ(Bytes(bytes.begin() + 120, bytes.begin() + 124), Bytes(4, 0)) << c.what;
        EXPECT_EQ(Bytes(bytes.begin() + 124, bytes.end()), (Bytes{5, 0, 95, 0})) << c.what;
    }
}

TEST_F(PositionFormTest, RowsNeverShownAreSavedAsTheTableHoldsThem) {
    // Rows 7 and 9 are set straight in the table. At 8 bytes a row, they land at offsets 48 and
    // 64..65 of the saved file.
    row(7).pct = ratings({100, 0, 0, 0, 0, 0, 0, 0});  // e.g. left by the other form
    row(9).pct = ratings({3, 4, 0, 0, 0, 0, 0, 0});
    PositionEntryForm& form = open(kPtcFormProfile);
    ASSERT_TRUE(form.save());
    const Bytes bytes = fileBytes(form.campFilePath());
    EXPECT_EQ(bytes[6 * 8], 100);
    EXPECT_EQ(bytes[8 * 8], 3);
    EXPECT_EQ(bytes[8 * 8 + 1], 4);
}

// ---- Save messages ----

TEST_F(PositionFormTest, SaveMessageSaysWhetherEveryRowIsComplete) {
    const std::string ptcPath = nativePath(dir.file("Metro.P03"));
    const std::string ptcHead = "  Positional Training camp values have been saved. Please send " + ptcPath +
                                " to your league commissioner";
    const struct {
        const char* what;
        const PositionFormProfile* profile;
        int faCampPct;
        Pct row1;
        bool showRow2;  // row 2 is shown and left at its values below
        Pct row2;
        std::string title;
        std::string text;
    } cases[] = {
        {"PTC, shown row at 100, others never shown", &kPtcFormProfile, 100, kHundred, false, kZero,
         kTeam3Name, ptcHead + "."},
        {"PTC, two shown rows at 100", &kPtcFormProfile, 100, kHundred, true, kHundred, kTeam3Name,
         ptcHead + "."},
        {"PTC, one shown row short of 100", &kPtcFormProfile, 100, kHundred, true, kFifty, kTeam3Name,
         ptcHead + " when finished entering camp numbers."},
        {"PTC, the row shown at opening left at 0", &kPtcFormProfile, 100, kZero, false, kZero, kTeam3Name,
         ptcHead + " when finished entering camp numbers."},
        {"FA 50, shown row at 50", &kFaFormProfile, 50, kFifty, false, kZero, "FA Pool",
         "  Training camp values have been saved."},
        {"FA 50, a shown row at 100", &kFaFormProfile, 50, kFifty, true, kHundred, "FA Pool",
         "  Training camp values have been saved, but are not complete."},
        {"FA 100, shown row at 100", &kFaFormProfile, 100, kHundred, false, kZero, "FA Pool",
         "  Training camp values have been saved."},
    };
    // A file saved by one case exists when the next case opens, so answering no keeps each case
    // starting from the fresh table.
    report.answer = false;  // each case starts from the table, not from the file the last one saved
    for (const auto& c : cases) {
        session.positionCampTable = PositionCampTable{};  // as at program start
        session.faCampPct = c.faCampPct;
        report.messages.clear();
        // A row counts toward completeness only once it has been shown. Row 1 is shown at opening,
        // so leaving it at 0 makes the save incomplete. The PTC target is 100, and the FA target
        // is faCampPct, so with FA at 50 a row at 100 is incomplete.
        PositionEntryForm& form = open(*c.profile);
        enter(form, 1, c.row1);
        if (c.showRow2) enter(form, 2, c.row2);
        ASSERT_TRUE(form.save()) << c.what;
        ASSERT_EQ(report.messages.size(), 1u) << c.what;
        EXPECT_EQ(report.messages[0].title, c.title) << c.what;
        EXPECT_EQ(report.messages[0].text, c.text) << c.what;
    }
}

// ---- Loading a file ----

TEST_F(PositionFormTest, AsksOnlyWhenTheFileExistsWithTheFormsQuestion) {
    const struct {
        const PositionFormProfile* profile;
        const char* file;
        const char* text;
    } cases[] = {
        {&kPtcFormProfile, "Metro.P03",
         " A previously edited training camp file for this team exists. Do you wish to load the camp values "
         "contained in this file?"},
        {&kFaFormProfile, "Metro.FAC",
         " A previously edited training camp file for this league exists. Do you wish to load the camp "
         "values "
         "contained in this file?"},
    };
    // Another team's PTC file must not raise the question for team 3.
    writeCampFile(dir.file("Metro.P04"), {}, 0, 100);  // another team's file
    for (const auto& c : cases) {
        report.questions.clear();
        open(*c.profile);
        // With no file the form asks nothing. Once the file is written, the next opening asks
        // once, with the team name as the title even for the league-wide FA file.
        EXPECT_TRUE(report.questions.empty()) << c.file;
        writeCampFile(dir.file(c.file), {}, 0, 100);
        open(*c.profile);
        ASSERT_EQ(report.questions.size(), 1u) << c.file;
        EXPECT_EQ(report.questions[0].title, kTeam3Name);
        EXPECT_EQ(report.questions[0].text, c.text);
    }
}

TEST_F(PositionFormTest, NoKeepsTheTableAndLimitsYesReplacesThem) {
    std::array<Pct, kPositions> fileRows{};
    // Every file row totals 70 plus DI, and DI cycles through 10..45 as (5 × k) % 40 + 10, so file
    // rows differ from each other and from the table.
    for (int k = 0; k < kPositions; ++k) fileRows[k] = {10, 10, 10, 10, 10, 10, 10, 5 * k % 40 + 10};
    for (const ProfileCase& c : kBothForms) {
        session.positionCampTable = PositionCampTable{};
        session.minCampPct = 0;
        session.maxCampPct = 100;
        // Table row r holds SP = 5r and nothing else, so it cannot be mistaken for a file row.
        for (int r = 1; r <= kPositions; ++r) row(r).pct = ratings({r * 5, 0, 0, 0, 0, 0, 0, 0});
        // A form built only to ask for the path, which depends on the profile and the selected
        // team.
        writeCampFile(PositionEntryForm(session, report, *c.profile).campFilePath(), fileRows, 10, 60);

        // Answering no leaves the table and the session limits 0/100 as they were. Answering yes
        // takes every file row and the limits 10/60, fills the lists from 10 to 60, and shows no
        // message.
        report.answer = false;
        PositionEntryForm& kept = open(*c.profile);
        for (int r = 1; r <= kPositions; ++r)
            EXPECT_EQ(pctOf(row(r).pct), (Pct{r * 5, 0, 0, 0, 0, 0, 0, 0})) << c.what << " row " << r;
        EXPECT_EQ(session.minCampPct, 0) << c.what;
        EXPECT_EQ(session.maxCampPct, 100) << c.what;
        EXPECT_EQ(kept.picker().minText(), "0");

        report.answer = true;
        PositionEntryForm& loaded = open(*c.profile);
        for (int r = 1; r <= kPositions; ++r)
            EXPECT_EQ(pctOf(row(r).pct), fileRows[r - 1]) << c.what << " row " << r;
        EXPECT_EQ(session.minCampPct, 10) << c.what;
        EXPECT_EQ(session.maxCampPct, 60) << c.what;
        EXPECT_EQ(loaded.picker().minText(), "10");
        EXPECT_EQ(loaded.picker().maxText(), "60");
        EXPECT_EQ(loaded.picker().entries().front(), " 10") << "lists filled with the file's limits";
        EXPECT_EQ(loaded.picker().entries().back(), " 60");
        EXPECT_TRUE(report.messages.empty()) << c.what;
    }
}

// Limits no file could pass are never taken up: the file is refused with
// its values named, and the table and limits stay; sound ones are said.
TEST_F(PositionFormTest, AFileWithLimitsThatCannotBeUsedIsRefused) {
    std::array<Pct, kPositions> fileRows{};
    for (Pct& r : fileRows) r = {20, 20, 20, 20, 10, 10, 0, 0};
    const struct {
        int min, max;
        const char* shown;  // "" for limits that are taken up
    } cases[] = {{60, 20,
                  "60\xE2\x80\x93"
                  "20 %"},
                 {-5, 50,
                  "-5\xE2\x80\x93"
                  "50 %"},
                 {10, 120,
                  "10\xE2\x80\x93"
                  "120 %"},
                 {20, 20, ""},
                 {0, 100, ""}};
    for (const ProfileCase& c : kBothForms)
        for (const auto& limits : cases) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(limits.min) + "/" +
                         std::to_string(limits.max));
            // Each case starts with limits 5/95 and an empty table, so a refusal shows as nothing
            // having changed.
            session.positionCampTable = PositionCampTable{};
            session.minCampPct = 5;
            session.maxCampPct = 95;
            report.messages.clear();
            report.statuses.clear();
            const std::string path = PositionEntryForm(session, report, *c.profile).campFilePath();
            writeCampFile(path, fileRows, limits.min, limits.max);
            report.answer = true;
            open(*c.profile);
            // For refused limits, the single Error message names the path and the limits as read,
            // while the session keeps 5/95 and row 2 stays all zeros. For accepted ones, the
            // file's limits are taken up and a status line reports the load.
            if (*limits.shown) {
                ASSERT_EQ(report.messages.size(), 1u);
                EXPECT_EQ(report.messages[0].title, "Error");
                EXPECT_NE(report.messages[0].text.find(nativePath(path)), std::string::npos);
                EXPECT_NE(report.messages[0].text.find(std::string("the limits ") + limits.shown),
                          std::string::npos)
                    << report.messages[0].text;
                EXPECT_EQ(session.minCampPct, 5);
                EXPECT_EQ(session.maxCampPct, 95);
                EXPECT_EQ(pctOf(row(2).pct), (Pct{})) << "no row taken from it";
            } else {
                EXPECT_TRUE(report.messages.empty());
                EXPECT_EQ(session.minCampPct, limits.min);
                EXPECT_EQ(session.maxCampPct, limits.max);
                ASSERT_FALSE(report.statuses.empty());
                // rfind with position 0 returns 0 only when the status begins with the given text.
                EXPECT_EQ(report.statuses.back().rfind(
                              "Loaded " + lastComponent(path) + " \xE2\x80\x94 Limits in force: ", 0),
                          0u)
                    << report.statuses.back();
            }
        }
}

TEST_F(PositionFormTest, AfterLoadingExactlyTheRowsAtTheTargetCarryTheMark) {
    // Row totals: 100 in rows 2, 5, 15; 50 in rows 3, 9; others 0 or 95.
    std::array<Pct, kPositions> fileRows{};
    for (int r : {2, 5, 15}) fileRows[r - 1] = kHundred;
    for (int r : {3, 9}) fileRows[r - 1] = kFifty;
    // Row 11 totals 95, which is neither form's target, so it stays unmarked in every case.
    fileRows[10] = {95, 0, 0, 0, 0, 0, 0, 0};
    const struct {
        const char* what;
        const PositionFormProfile* profile;
        int faCampPct;
        std::vector<int> marked;
    } cases[] = {
        {"PTC totals 100", &kPtcFormProfile, 50, {2, 5, 15}},
        {"FA at 50 marks 50, not 100", &kFaFormProfile, 50, {3, 9}},
        {"FA at 100", &kFaFormProfile, 100, {2, 5, 15}},
    };
    // The PTC form marks totals of 100 whatever faCampPct is, while the FA form marks totals equal
    // to faCampPct, so FA at 50 marks rows 3 and 9.
    for (const auto& c : cases) {
        session.faCampPct = c.faCampPct;
        PositionEntryForm probe(session, report, *c.profile);
        writeCampFile(probe.campFilePath(), fileRows, 0, 100);
        PositionEntryForm& form = open(*c.profile);
        for (int r = 1; r <= kPositions; ++r) {
            const bool marked = std::find(c.marked.begin(), c.marked.end(), r) != c.marked.end();
            // Each list line is the mark or a blank, a space, then the row name padded to 40; the
            // table's mark field holds the same '*' or ' '.
            const std::string name = fitWidth(c.profile->rowNames[r - 1], 40);
            EXPECT_EQ(form.rowLines()[r - 1], (marked ? "* " : "  ") + name) << c.what << " row " << r;
            EXPECT_EQ(row(r).mark, marked ? '*' : ' ') << c.what << " row " << r;
        }
    }
}

// ---- Opening, lists and showing a row ----

TEST_F(PositionFormTest, OpeningNamesTheRowsAndListsThemUnmarked) {
    // Row 4 is at 100 and marked beforehand, but at opening only the shown row is worked out
    // again, so row 4 is listed with a blank.
    row(4).mark = '*';  // marks appear in the list once a row is worked out again
    row(4).pct = ratings(kHundred);
    for (const ProfileCase& c : kBothForms) {
        PositionEntryForm& form = open(*c.profile);
        ASSERT_EQ(form.rowLines().size(), 15u);
        // Opening writes the profile's row names, padded to 40, into the shared table and lists
        // every row with two leading spaces.
        for (int r = 2; r <= kPositions; ++r) {
            EXPECT_EQ(row(r).name, fitWidth(c.profile->rowNames[r - 1], 40)) << c.what;
            EXPECT_EQ(form.rowLines()[r - 1], "  " + row(r).name) << c.what;
        }
        EXPECT_EQ(form.currentRow(), 0) << "row 1 is shown";
        EXPECT_EQ(form.rowLines()[0], "  " + row(1).name) << "row 1 at 0 is re-marked blank";
    }
    // The FA form opened last, so row 12 holds its spelling; the PTC profile spells the same row
    // differently, and both profiles keep their names as written.
    EXPECT_EQ(trimRight(row(12).name), "Cornerback") << "the last form opened wrote its names";
    EXPECT_EQ(trimRight(kPtcFormProfile.rowNames[11]), "Corner Back");
    EXPECT_EQ(trimRight(kFaFormProfile.rowNames[4]), "Wide Reciever");
    EXPECT_EQ(trimRight(kPtcFormProfile.rowNames[4]), "Wide Reciever");
}

// A stored maximum of 0 makes the form reset both session limits to 0..100 and fill 21 entries
// from " 0" to " 100".
TEST_F(PositionFormTest, AMaximumOfZeroOpensWithTheFullRange) {
    session.minCampPct = 10;
    session.maxCampPct = 0;
    PositionEntryForm& form = open(kPtcFormProfile);
    EXPECT_EQ(session.minCampPct, 0);
    EXPECT_EQ(session.maxCampPct, 100);
    ASSERT_EQ(form.picker().entries().size(), 21u);
    EXPECT_EQ(form.picker().entries().front(), " 0");
    EXPECT_EQ(form.picker().entries()[1], " 5");
    EXPECT_EQ(form.picker().entries().back(), " 100");
}

// With limits 10..30 the entries are 10, 15, 20, 25 and 30. Stored 0 is raised to 10 at entry 0,
// 17 rounds to 15 at entry 1, 18 rounds to 20 at entry 2, and 100 and 255 fall to 30 at entry 4.
// The row total becomes 10+10+15+20+30+30+30+10 = 155, and showing the row writes these values
// back.
TEST_F(PositionFormTest, ShowingARowSelectsTheNearestEntryAndStoresIt) {
    session.minCampPct = 10;
    session.maxCampPct = 30;
    // stored value -> entry selected (10 15 20 25 30) -> value stored back
    const Pct stored = {0, 10, 17, 18, 30, 100, 255, 12};
    const Pct index = {0, 0, 1, 2, 4, 4, 4, 0};
    const Pct back = {10, 10, 15, 20, 30, 30, 30, 10};
    row(6).pct = ratings(stored);
    for (const ProfileCase& c : kBothForms) {
        // Set again on each pass, because the first pass writes the rounded values back into row
        // 6.
        row(6).pct = ratings(stored);
        PositionEntryForm& form = open(*c.profile);
        EXPECT_EQ(form.picker().entries(), (std::vector<std::string>{" 10", " 15", " 20", " 25", " 30"}));
        form.selectRow(5);
        for (int r = 0; r < kRatings; ++r) {
            EXPECT_EQ(form.picker().selectedEntry(r), index[r]) << c.what << " " << kRatingNames[r];
            EXPECT_EQ(form.picker().working()[r], back[r]) << c.what << " " << kRatingNames[r];
        }
        EXPECT_EQ(pctOf(row(6).pct), back) << c.what;
        EXPECT_EQ(form.picker().totalText(), "155");
        EXPECT_EQ(form.picker().minText(), "10");
        EXPECT_EQ(form.picker().maxText(), "30");
        // Row 1 was shown at opening, so its zeros were raised to the minimum 10 and stored.
        EXPECT_EQ(pctOf(row(1).pct), (Pct{10, 10, 10, 10, 10, 10, 10, 10})) << "row 1, shown at opening";
        EXPECT_EQ(pctOf(row(2).pct), kZero) << "a row never shown keeps its zeros";
    }
}

TEST_F(PositionFormTest, ListsAreFilledOncePerOpening) {
    PositionEntryForm& form = open(kPtcFormProfile);
    // Limits changed after opening leave this form's 21 entries as they are; only a new opening
    // fills 20..40.
    session.minCampPct = 20;
    session.maxCampPct = 40;
    form.selectRow(3);
    EXPECT_EQ(form.picker().entries().size(), 21u) << "same opening: lists kept";
    PositionEntryForm& reopened = open(kPtcFormProfile);
    EXPECT_EQ(reopened.picker().entries(), (std::vector<std::string>{" 20", " 25", " 30", " 35", " 40"}));
}

// ---- Choosing a percentage ----

TEST_F(PositionFormTest, ChoosingStoresTheRowTotalAndMark) {
    // The minimum of 5 raises row 9's zeros when it is shown. Entry 12 gives SP 5 + 60 = 65, and
    // with seven ratings at 5 the total is 100, which marks the row for PTC only. SP at entry 5
    // gives 30 and a total of 65, which marks neither form. SP at entry 4 gives 25 and a total of
    // 60, which meets the FA target of faCampPct 60 and unmarks the row for PTC.
    session.minCampPct = 5;
    session.faCampPct = 60;
    for (const ProfileCase& c : kBothForms) {
        PositionEntryForm& form = open(*c.profile);
        form.selectRow(8);
        const std::string name = row(9).name;
        form.choosePercentage(SP, 12);  // 65
        EXPECT_EQ(form.picker().totalText(), "100");
        EXPECT_EQ(pctOf(row(9).pct), (Pct{65, 5, 5, 5, 5, 5, 5, 5})) << c.what;
        const bool ptc = c.profile == &kPtcFormProfile;
        EXPECT_EQ(form.rowLines()[8], (ptc ? "* " : "  ") + name) << c.what;
        form.choosePercentage(SP, 5);  // 30: total 65
        form.choosePercentage(DI, 0);
        EXPECT_EQ(form.picker().totalText(), "65");
        EXPECT_EQ(row(9).pct[SP], 30);
        EXPECT_EQ(form.rowLines()[8], "  " + name) << c.what;
        form.choosePercentage(AC, 0);  // unchanged value: FA total 60 needs SP 25
        form.choosePercentage(SP, 4);
        EXPECT_EQ(form.rowLines()[8], (ptc ? "  " : "* ") + name) << c.what;
        EXPECT_EQ(form.currentRow(), 8) << "the row stays selected";

        // An entry index past the list and a rating index past DI are both ignored, so SP stays
        // 25.
        form.choosePercentage(SP, 99);  // not an entry
        form.choosePercentage(8, 0);    // not a rating
        EXPECT_EQ(row(9).pct[SP], 25) << c.what;
    }
}

// ---- One table for both forms, for the whole program ----

TEST_F(PositionFormTest, ValuesEnteredInOneFormShowInTheOtherForTheSameTeam) {
    PositionEntryForm& ptc = open(kPtcFormProfile);
    enter(ptc, 5, {40, 20, 10, 10, 5, 5, 5, 5});
    forms.clear();  // Cancel: nothing saved, nothing undone

    // Answering no keeps the shared table, with the PTC entries for row 5, instead of loading any
    // file.
    report.answer = false;
    PositionEntryForm& fa = open(kFaFormProfile);
    fa.selectRow(4);
    EXPECT_EQ(fa.picker().working(), (PositionEntryForm::Percentages{40, 20, 10, 10, 5, 5, 5, 5}));
    EXPECT_EQ(fa.picker().totalText(), "100");
    enter(fa, 12, {15, 15, 10, 10, 10, 10, 10, 20});

    // The table is kept per team, so team 4's row 5 is still empty.
    session.selectedTeam = 4;
    PositionEntryForm& otherTeam = open(kPtcFormProfile);
    otherTeam.selectRow(4);
    EXPECT_EQ(otherTeam.picker().totalText(), "0");

    session.selectedTeam = 3;
    PositionEntryForm& again = open(kPtcFormProfile);
    again.selectRow(11);
    // Row 12 holds the values entered in the FA form, which total 100, so the PTC form marks it
    // under its own name for that row.
    EXPECT_EQ(again.picker().working(), (PositionEntryForm::Percentages{15, 15, 10, 10, 10, 10, 10, 20}));
    EXPECT_EQ(again.rowLines()[11], "* " + fitWidth("Corner Back", 40));
}

// ---- Printing ----

TEST_F(PositionFormTest, PrintsEveryRowOfTheTable) {
    // Row 15 is set straight in the table and never shown, yet it prints as held, 255 included.
    row(15).pct = ratings({100, 5, 0, 10, 15, 20, 25, 255});  // never shown
    for (const ProfileCase& c : kBothForms) {
        PositionEntryForm& form = open(*c.profile);
        enter(form, 1, {5, 10, 15, 20, 25, 30, 35, 40});
        const std::vector<std::string> lines = form.printLines();
        // There are four heading lines, then one line per row. Each row line is 72 characters: the
        // name padded to 40, then each of the eight values right-aligned in three characters and
        // followed by a space.
        ASSERT_EQ(lines.size(), 4u + 15u) << c.what;
        EXPECT_EQ(lines[0], "Metro Lions");
        EXPECT_EQ(lines[1], "");
        EXPECT_EQ(lines[2], fitWidth("Position", 40) + "SP% AC% AG% ST% HA% EN% IN% DI%");
        EXPECT_EQ(lines[3], std::string(71, '-'));
        for (int r = 1; r <= kPositions; ++r) {
            ASSERT_EQ(lines[3 + r].size(), 40u + 8u * 4u) << c.what << " row " << r;
            EXPECT_EQ(lines[3 + r].substr(0, 40), fitWidth(c.profile->rowNames[r - 1], 40));
        }
        EXPECT_EQ(lines[4].substr(40), "  5  10  15  20  25  30  35  40 ");
        EXPECT_EQ(lines[18].substr(40), "100   5   0  10  15  20  25 255 ");
        EXPECT_EQ(lines[5].substr(40), "  0   0   0   0   0   0   0   0 ");
    }
}

// ---- The FA form's closing line ----

TEST_F(PositionFormTest, OnlyTheFaFormAddsAClosingLine) {
    // Only the FA form gives a closing line, built from the team name without its padding and the
    // league name as stored.
    EXPECT_EQ(open(kFaFormProfile).closingLine(),
              "Worked on FA Mini-Camp numbers for Metro Lions,  league " + kLeagueName);
    EXPECT_EQ(open(kPtcFormProfile).closingLine(), "");
}

// ---- Entries not saved ----

TEST_F(PositionFormTest, UnsavedEntriesFollowChangesSavesAndLoadsOfEachForm) {
    const struct {
        const PositionFormProfile* profile;
        EntryFormKind kind;
        EntryFormKind other;
    } cases[] = {{&kPtcFormProfile, EntryFormKind::Ptc, EntryFormKind::Fa},
                 {&kFaFormProfile, EntryFormKind::Fa, EntryFormKind::Ptc}};
    for (const auto& c : cases) {
        session.positionCampTable = PositionCampTable{};  // the forms share it
        UnsavedEntries unsaved;
        // The forms are built with the tracker, so their changes and saves are recorded against
        // this form kind and team 3.
        forms.push_back(std::make_unique<PositionEntryForm>(session, report, *c.profile, &unsaved));
        PositionEntryForm& form = *forms.back();
        form.load();
        form.selectRow(4);
        // Showing row 5 at minimum 0 changes no value, so nothing counts as unsaved.
        EXPECT_FALSE(unsaved.any());
        enter(form, 2, kFifty);
        EXPECT_TRUE(unsaved.has(c.kind, 3));
        EXPECT_FALSE(unsaved.has(c.other, 3));
        ASSERT_TRUE(form.save());
        EXPECT_FALSE(unsaved.any());
        enter(form, 2, kHundred);
        EXPECT_TRUE(unsaved.has(c.kind, 3));
        // Loading the file saved takes its rows back: nothing unsaved then.
        PositionEntryForm again(session, report, *c.profile, &unsaved);
        again.load();
        EXPECT_FALSE(unsaved.any());
    }
}

// ---- Files that cannot be written or read ----

TEST_F(PositionFormTest, AFileThatCannotBeWrittenChangesNothing) {
    for (const ProfileCase& c : kBothForms) {
        // The data folder does not exist. The failed save must report an Error naming the path
        // with a reason, must leave every row and mark of team 3 as it was, and must not create
        // the folder.
        session.setDataFolder(dir.file("missing"));
        PositionEntryForm& form = open(*c.profile);
        enter(form, 2, kHundred);
        const PositionCampTable before = session.positionCampTable;
        report.messages.clear();

        EXPECT_FALSE(form.save()) << c.what;
        ASSERT_EQ(report.messages.size(), 1u);
        EXPECT_EQ(report.messages[0].title, "Error");
        EXPECT_NE(report.messages[0].text.find(nativePath(form.campFilePath())), std::string::npos)
            << report.messages[0].text;
        EXPECT_GT(report.messages[0].text.size(), nativePath(form.campFilePath()).size() + 30)
            << "gives the reason";
        for (int r = 1; r <= kPositions; ++r) {
            EXPECT_EQ(row(r).pct, before.at(3, r).pct) << c.what;
            EXPECT_EQ(row(r).mark, before.at(3, r).mark) << c.what;
        }
        EXPECT_FALSE(folderExists(dir.file("missing")));
    }
}

TEST_F(PositionFormTest, AShortFileIsNotLoaded) {
    row(3).pct = ratings(kFifty);
    // A 127-byte file is one byte short of the 128 of a camp file. It is refused with an Error,
    // row 3 and the maximum of 100 stay as they were, and the form still opens on row 1.
    ASSERT_TRUE(writeFromStart(dir.file("Metro.P03"), Bytes(127, 20)));
    PositionEntryForm& form = open(kPtcFormProfile);
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].title, "Error");
    EXPECT_NE(report.messages[0].text.find(nativePath(dir.file("Metro.P03"))), std::string::npos);
    EXPECT_EQ(pctOf(row(3).pct), kFifty);
    EXPECT_EQ(session.maxCampPct, 100);
    EXPECT_EQ(form.currentRow(), 0) << "the form still opens";
}

}  // namespace
}  // namespace tarvik
