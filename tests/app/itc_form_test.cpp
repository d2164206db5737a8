// The Individual Training Camp entry form (`setpercentages`) driven as an
// owner drives it: opened from "Enter &Individual Training Camp Percentages",
// players and percentages clicked, values saved, loaded back and printed.
#include "app/itc_form.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/itc_form_names.h"
#include "app/main_window_names.h"
#include "app_test_support.h"
#include "keyboard_checks.h"
#include "support/fixtures.h"

using tarvik::apptest::fileContents;
using tarvik::apptest::shownText;

using tarvik::app::ItcForm;
using tarvik::apptest::RecordedWindow;
using namespace tarvik::app::itc_form_names;
using namespace tarvik::app::main_window_names;

namespace {

// Indexes into kPercentageLists and kEstimateBoxes, in the order of the header's columns SP AC AG
// ST HA EN IN DI; 6, the IN column, is not used by these tests.
constexpr int kSP = 0, kAC = 1, kAG = 2, kST = 3, kHA = 4, kEN = 5, kDI = 7;

// Team 1: three players whose every rating is 40 with potential 47, listed in
// the order of their ids (quarterback, halfback, receiver). Team 2: nobody.
std::string writeCampLeague(const QTemporaryDir& folder) {
    tarvik::LeagueSpec blueprint = tarvik::test::smallLeague();
    blueprint.name = "Camp League";
    // Ids 100, 101 and 102, in roster slots 1 to 3 of team 1, are the ids the save test reads back
    // from the first three records of the camp file.
    tarvik::test::addRostered(blueprint, 1, 1, tarvik::test::makePlayer(100, 0, 47, 40, "Able"));
    tarvik::test::addRostered(blueprint, 1, 2, tarvik::test::makePlayer(101, 2, 47, 40, "Baker"));
    tarvik::test::addRostered(blueprint, 1, 3, tarvik::test::makePlayer(102, 4, 47, 40, "Carter"));
    // Saved team files take this base name with the team's number as extension, so team 1's file
    // is Camp.C01 in the same folder.
    const std::string base = folder.filePath("Camp").toStdString();
    // qFatal rather than QVERIFY, which can only return from a function returning void.
    if (!tarvik::writeLeague(blueprint, base)) qFatal("cannot write the camp league");
    return base + ".lge";
}

// The main window with the camp league open and its data folder at `folder`.
void openCampLeague(RecordedWindow& w, const QTemporaryDir& folder) {
    const std::string league = writeCampLeague(folder);
    QCOMPARE(w.window.openLeaguePath(QString::fromStdString(league)), tarvik::OpenOutcome::Loaded);
    // Set after the league is opened, so the form saves and prints into the temporary folder,
    // where the tests look for Camp.C01.
    w.window.session().setDataFolder(folder.path().toStdString());
}

// The form is taken from the active modal widget, or else from any visible top-level ItcForm; null
// when neither is found.
ItcForm* openForm() {
    if (auto* form = qobject_cast<ItcForm*>(QApplication::activeModalWidget())) return form;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<ItcForm*>(w); form && form->isVisible()) return form;
    return nullptr;
}

// Chooses "Enter &Individual Training Camp Percentages" and runs `body` on the
// form while it is open; the form is closed afterwards if `body` left it open.
// False when no form came up.
bool withItcForm(RecordedWindow& w, const std::function<void(ItcForm&)>& body) {
    bool shown = false;
    QTimer timer;
    timer.setSingleShot(true);
    // trigger() below runs the form in its own event loop and returns only once it closes, so this
    // zero-delay timer fires inside that loop, while the form is up.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ItcForm* form = openForm();
        if (!form) return;
        shown = true;
        body(*form);
        // Rejecting ends the form's loop so trigger() returns; a form the body already closed is
        // left alone.
        if (form->isVisible()) form->reject();
    });
    timer.start(0);
    w.item(kItcEntryItem)->trigger();
    timer.stop();
    return shown;
}

// A failed check inside the body returns only from the lambda, so the test function asks
// afterwards whether one failed and stops there.
#define WITH_ITC_FORM(w, ...)                   \
    do {                                        \
        QVERIFY(withItcForm(w, __VA_ARGS__));   \
        if (QTest::currentTestFailed()) return; \
    } while (false)

template <typename T>
T* control(ItcForm& form, const char* name) {
    // A missing control aborts the whole run with its name, since every later step would need it.
    T* found = form.findChild<T*>(name);
    if (!found) qFatal("no control %s", name);
    return found;
}
QString textOf(ItcForm& form, const char* name) { return control<QLineEdit>(form, name)->text(); }
QListWidget* list(ItcForm& form, const char* name) { return control<QListWidget>(form, name); }

// A mouse click on line `row` of a list, scrolled into view first.
void clickRow(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    QVERIFY2(item, qPrintable(list->objectName() + " has no row " + QString::number(row)));
    // Scrolled first because a row outside the viewport has a rectangle outside it too, and the
    // click would land on no row.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Clicks the entry of `percent` in the list of `rating` (limits 0..100).
void choose(ItcForm& form, int rating, int percent) {
    // Rows step by 5 from 0, so 35 is row 7 and 100 is row 20; this holds only while the lists
    // start at 0.
    clickRow(list(form, kPercentageLists[rating]), percent / 5);
}

void click(ItcForm& form, const char* button) {
    QTest::mouseClick(control<QPushButton>(form, button), Qt::LeftButton);
}

QString playerLine(ItcForm& form, int row) { return list(form, kPlayerList)->item(row)->text(); }

QStringList itemsOf(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}

// Four bytes at `at`, low byte first, read as a signed 32-bit value: bytes 100, 0, 0, 0 give 100.
std::int32_t int32At(const QByteArray& bytes, int at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return static_cast<std::int32_t>(v);
}
// Two bytes at `at`, low byte first, read as a signed 16-bit value: bytes 100 and 0 give 100.
int int16At(const QByteArray& bytes, int at) {
    return static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                     (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

// Team 1's name as the form's message and question titles show it, trailing spaces included.
const std::string kTeam1Name = "Team Number 1    ";

}  // namespace

class ItcFormTest : public QObject {
    Q_OBJECT

private slots:
    // The form opens for the team chosen in the main window, team 1 here; with no percentage
    // chosen every list sits on its first row, the total is 0 and every button is enabled.
    void openingShowsTheTeamsPlayersWithTheFirstSelected() {
        QTemporaryDir folder;
        RecordedWindow w;
        openCampLeague(w, folder);
        WITH_ITC_FORM(w, [&](ItcForm& form) {
            QCOMPARE(form.objectName(), QString(kItcForm));
            QCOMPARE(form.windowTitle(), QString("Enter Camp Percentages"));
            QVERIFY(form.isModal());
            QCOMPARE(control<QLabel>(form, kHeaderLabel)->text(),
                     QString("     Pos    Name                      Yrs   SP AC AG ST HA EN IN DI"));
            QCOMPARE(
                control<QLabel>(form, kLegendLabel)->text(),
                QString("An  *  indicates that camp percentages total 100% for that particular player."));
            // Header and lines in one fixed-width font, so the columns line up.
            const QFontMetrics metrics(list(form, kPlayerList)->font());
            // Only a fixed-width font gives these two strings the same width.
            QCOMPARE(metrics.horizontalAdvance("iiii1"), metrics.horizontalAdvance("MMMM "));
            QCOMPARE(control<QLabel>(form, kHeaderLabel)->font(), list(form, kPlayerList)->font());

            QListWidget* players = list(form, kPlayerList);
            QStringList expected;
            // The expected lines come from the library's own line builder for team 1, so only the
            // form's use of them is checked.
            for (const std::string& line : tarvik::itcPlayerLines(*w.window.session().league, 1))
                expected << QString::fromStdString(line);
            QCOMPARE(itemsOf(players), expected);
            QCOMPARE(players->count(), 3);
            QVERIFY(playerLine(form, 0).contains("Able"));
            QCOMPARE(players->currentRow(), 0);

            QStringList entries;
            // 21 entries, " 0" to " 100", each with a leading space.
            for (int v = 0; v <= 100; v += 5) entries << " " + QString::number(v);
            for (const char* name : kPercentageLists) {
                QCOMPARE(itemsOf(list(form, name)), entries);
                QCOMPARE(list(form, name)->currentRow(), 0);
                QVERIFY(list(form, name)->isEnabled());
            }
            QCOMPARE(textOf(form, kMinimumBox), QString("0"));
            QCOMPARE(textOf(form, kMaximumBox), QString("100"));
            QCOMPARE(textOf(form, kTotalBox), QString("0"));
            for (const char* name : kEstimateBoxes) QCOMPARE(textOf(form, name), QString("28"));

            const QStringList captions = {"Save", "Print ", "Copy %'s", "Paste %'s", "Cancel"};
            const char* const buttons[] = {kSaveButton, kPrintButton, kCopyButton, kPasteButton,
                                           kCancelButton};
            for (int i = 0; i < 5; ++i) {
                // Captions are compared as shown, with the access-key marks taken out; "Print "
                // keeps its trailing space.
                QCOMPARE(shownText(control<QPushButton>(form, buttons[i])->text()), captions[i]);
                QVERIFY(control<QPushButton>(form, buttons[i])->isEnabled());
            }
            click(form, kCancelButton);
            QVERIFY(!form.isVisible());
        });
        // No camp file yet: nothing was asked.
        QVERIFY(w.dialogs.questions.empty());
    }

    void choosingAnEntrySetsThatRatingAlone_data() {
        QTest::addColumn<int>("rating");
        // One row per rating, named after its percentage list.
        for (int r = 0; r < tarvik::kRatings; ++r) QTest::newRow(kPercentageLists[r]) << r;
    }
    void choosingAnEntrySetsThatRatingAlone() {
        QFETCH(int, rating);
        QTemporaryDir folder;
        RecordedWindow w;
        openCampLeague(w, folder);
        WITH_ITC_FORM(w, [&](ItcForm& form) {
            choose(form, rating, 35);
            // 35 / 5 = 7, the row choose() clicked.
            QCOMPARE(list(form, kPercentageLists[rating])->currentRow(), 7);
            // Actual 40, potential 47, 35%: 42.45 before rounding.
            for (int r = 0; r < tarvik::kRatings; ++r)
                QCOMPARE(textOf(form, kEstimateBoxes[r]), QString(r == rating ? "42.45" : "28"));
            QCOMPARE(textOf(form, kTotalBox), QString("35"));
            // A total of 35 is short of 100, so the line's first column stays blank.
            QVERIFY(playerLine(form, 0).startsWith(' '));
            // The owner's entry is in the player table at once.
            const tarvik::PlayerRecord& player =
                w.window.session().league->player(1, form.entryForm().slotOfRow(0));
            for (int r = 0; r < tarvik::kRatings; ++r) QCOMPARE(int(player.campPct[r]), r == rating ? 35 : 0);
        });
    }

    void aTotalOfHundredMarksThePlayersLine() {
        QTemporaryDir folder;
        RecordedWindow w;
        openCampLeague(w, folder);
        WITH_ITC_FORM(w, [&](ItcForm& form) {
            const QString before = playerLine(form, 0);
            choose(form, kSP, 35);
            choose(form, kAC, 35);
            choose(form, kAG, 30);
            // 35 + 35 + 30 = 100, which puts '*' in the first column and changes nothing else of
            // the line.
            QCOMPARE(textOf(form, kTotalBox), QString("100"));
            QVERIFY(playerLine(form, 0).startsWith('*'));
            QCOMPARE(playerLine(form, 0).mid(1), before.mid(1));
            QCOMPARE(list(form, kPlayerList)->currentRow(), 0);
            // Dropping AG from 30 to 25 gives 95 and takes the mark away again.
            choose(form, kAG, 25);
            QCOMPARE(textOf(form, kTotalBox), QString("95"));
            QCOMPARE(playerLine(form, 0), before);
            // The other players' lines are untouched.
            QVERIFY(playerLine(form, 1).startsWith(' '));
        });
    }

    // Percentages are kept per player: switching rows reloads the lists from the chosen player,
    // and coming back restores what was left.
    void selectingAnotherPlayerShowsHisPercentages() {
        QTemporaryDir folder;
        RecordedWindow w;
        openCampLeague(w, folder);
        WITH_ITC_FORM(w, [&](ItcForm& form) {
            choose(form, kSP, 100);
            clickRow(list(form, kPlayerList), 1);
            QCOMPARE(list(form, kPlayerList)->currentRow(), 1);
            QCOMPARE(list(form, kPercentageLists[kSP])->currentRow(), 0);
            QCOMPARE(textOf(form, kTotalBox), QString("0"));
            choose(form, kDI, 50);
            clickRow(list(form, kPlayerList), 0);
            // Row 20 is 100%, and with all the camp on SP the estimate reaches the potential, 47.
            QCOMPARE(list(form, kPercentageLists[kSP])->currentRow(), 20);
            QCOMPARE(list(form, kPercentageLists[kDI])->currentRow(), 0);
            QCOMPARE(textOf(form, kEstimateBoxes[kSP]), QString("47"));
            QVERIFY(playerLine(form, 0).startsWith('*'));
            QVERIFY(playerLine(form, 1).startsWith(' '));
        });
    }

    // Saving keeps the form open and reports through one message titled with the team's name;
    // while a player's total is below 100 the message asks to send the file once entry is
    // finished.
    void savingWritesTheTeamsFileAndSaysWhetherItIsFinished() {
        QTemporaryDir folder;
        RecordedWindow w;
        openCampLeague(w, folder);
        const QString path = folder.filePath("Camp.C01");
        WITH_ITC_FORM(w, [&](ItcForm& form) {
            choose(form, kSP, 35);
            choose(form, kAC, 35);
            choose(form, kAG, 30);
            clickRow(list(form, kPlayerList), 1);
            choose(form, kDI, 100);
            click(form, kSaveButton);
            QVERIFY(form.isVisible());
            QCOMPARE(w.dialogs.messages.size(), std::size_t(1));
            QCOMPARE(w.dialogs.messages[0].title, kTeam1Name);
            const std::string shown = QDir::toNativeSeparators(path).toStdString();
            QCOMPARE(w.dialogs.messages[0].text,
                     "  Training camp values have been saved. Please send " + shown +
                         " to your league commissioner when finished entering camp numbers.");

            const QByteArray bytes = fileContents(path);
            // 764 bytes: 63 records of 12 bytes, a 32-bit id then eight percentage bytes, 756 in
            // all, followed by a 32-bit value and two 16-bit values.
            QCOMPARE(bytes.size(), 764);
            const std::int32_t ids[] = {100, 101, 102};
            const std::vector<std::vector<int>> pct = {
                {35, 35, 30, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 100}, {0, 0, 0, 0, 0, 0, 0, 0}};
            // Only the first three records hold the roster's players; every other record is zero.
            for (int k = 0; k < 63; ++k) {
                QCOMPARE(int32At(bytes, 12 * k), k < 3 ? ids[k] : 0);
                for (int r = 0; r < 8; ++r)
                    QCOMPARE(int(static_cast<std::uint8_t>(bytes[12 * k + 4 + r])), k < 3 ? pct[k][r] : 0);
            }
            QCOMPARE(int32At(bytes, 756), 0);
            QCOMPARE(int16At(bytes, 760), 0);
            // The two 16-bit values equal the minimum 0 and maximum 100 shown in the form.
            QCOMPARE(int16At(bytes, 762), 100);

            // Everyone at 100: the message ends plainly.
            clickRow(list(form, kPlayerList), 2);
            // Carter, the one player still at 0, now totals 100 as well.
            choose(form, kST, 100);
            click(form, kSaveButton);
            QCOMPARE(w.dialogs.messages.size(), std::size_t(2));
            QVERIFY(
                QString::fromStdString(w.dialogs.messages[1].text).endsWith(" to your league commissioner."));
            // Offset 12 * 2 + 4 + 3 = 31 is the third record's ST byte.
            QCOMPARE(static_cast<std::uint8_t>(fileContents(path)[12 * 2 + 4 + 3]), std::uint8_t(100));

            click(form, kCancelButton);
            QVERIFY(!form.isVisible());
        });
        // Closing with Cancel adds no message of its own.
        QCOMPARE(w.dialogs.messages.size(), std::size_t(2));
    }

    // Once a camp file exists, each opening asks, with the team's name as title, whether to load
    // it.
    void reopeningOffersTheSavedFile() {
        QTemporaryDir folder;
        RecordedWindow w;
        openCampLeague(w, folder);
        WITH_ITC_FORM(w, [&](ItcForm& form) {
            choose(form, kSP, 35);
            choose(form, kAC, 35);
            choose(form, kAG, 30);
            click(form, kSaveButton);
        });
        // No: the entries of this session stay as they were left.
        w.dialogs.answer = false;
        WITH_ITC_FORM(w, [&](ItcForm& form) {
            QCOMPARE(w.dialogs.questions.size(), std::size_t(1));
            QCOMPARE(w.dialogs.questions[0].title, kTeam1Name);
            QCOMPARE(w.dialogs.questions[0].text, std::string(tarvik::kItcLoadQuestion));
            // Row 7, the 35 set before saving, is still there from the session.
            QCOMPARE(list(form, kPercentageLists[kSP])->currentRow(), 7);
            QVERIFY(playerLine(form, 0).startsWith('*'));
            // These changes exist only in the session, so the next loading of the file must undo
            // them.
            choose(form, kSP, 0);
            choose(form, kHA, 5);
        });
        // Yes: the saved values come back.
        w.dialogs.answer = true;
        WITH_ITC_FORM(w, [&](ItcForm& form) {
            QCOMPARE(w.dialogs.questions.size(), std::size_t(2));
            // The file's 35, 35 and 30 are back and HA's 5 from the session is gone.
            QCOMPARE(list(form, kPercentageLists[kSP])->currentRow(), 7);
            QCOMPARE(list(form, kPercentageLists[kAC])->currentRow(), 7);
            QCOMPARE(list(form, kPercentageLists[kAG])->currentRow(), 6);
            QCOMPARE(list(form, kPercentageLists[kHA])->currentRow(), 0);
            QCOMPARE(textOf(form, kTotalBox), QString("100"));
            QCOMPARE(textOf(form, kEstimateBoxes[kSP]), QString("42.45"));
            QVERIFY(playerLine(form, 0).startsWith('*'));
        });
    }

    // Limits of 10 and 50 chosen in the main window's lists narrow every percentage list to 9
    // entries, 10 to 50.
    void loadedLimitsReplaceTheSessionsAndShowInTheWindowsLists() {
        QTemporaryDir folder;
        RecordedWindow w;
        openCampLeague(w, folder);
        auto* maximumList = w.child<QComboBox>(kMaximumLimitList);
        auto* minimumList = w.child<QComboBox>(kMinimumLimitList);
        minimumList->setCurrentIndex(minimumList->findText("10"));
        maximumList->setCurrentIndex(maximumList->findText("50"));
        WITH_ITC_FORM(w, [&](ItcForm& form) {
            QCOMPARE(itemsOf(list(form, kPercentageLists[kSP])),
                     QStringList({" 10", " 15", " 20", " 25", " 30", " 35", " 40", " 45", " 50"}));
            QCOMPARE(textOf(form, kMinimumBox), QString("10"));
            QCOMPARE(textOf(form, kMaximumBox), QString("50"));
            // Percentages below the minimum are raised to it when the player is shown.
            QCOMPARE(textOf(form, kTotalBox), QString("80"));
            click(form, kSaveButton);
        });
        // Resetting the window's lists to 0 and 100 does not stop the second opening from showing
        // 10 and 50, the limits saved with the file, which then also become the session's and the
        // window lists' values.
        minimumList->setCurrentIndex(minimumList->findText("0"));
        maximumList->setCurrentIndex(maximumList->findText("100"));
        WITH_ITC_FORM(w, [&](ItcForm& form) {
            QCOMPARE(textOf(form, kMinimumBox), QString("10"));
            QCOMPARE(textOf(form, kMaximumBox), QString("50"));
            QCOMPARE(list(form, kPercentageLists[kDI])->count(), 9);
        });
        QCOMPARE(w.window.session().minCampPct, 10);
        QCOMPARE(w.window.session().maxCampPct, 50);
        QCOMPARE(minimumList->currentText(), QString("10"));
        QCOMPARE(maximumList->currentText(), QString("50"));
    }

    void typingIntoTheValueBoxesIsUndone_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shown");
        // Each row names a box and the text it must still show after typing; the total is 35 after
        // the EN choice below.
        QTest::newRow("Min") << kMinimumBox << "0";
        QTest::newRow("Max") << kMaximumBox << "100";
        QTest::newRow("Total") << kTotalBox << "35";
    }
    void typingIntoTheValueBoxesIsUndone() {
        QFETCH(QString, box);
        QFETCH(QString, shown);
        QTemporaryDir folder;
        RecordedWindow w;
        openCampLeague(w, folder);
        WITH_ITC_FORM(w, [&](ItcForm& form) {
            choose(form, kEN, 35);
            QLineEdit* edit = control<QLineEdit>(form, qPrintable(box));
            // The box takes key presses but puts its text back, and the session's limits and the
            // total stay as they were.
            QVERIFY(!edit->isReadOnly());
            edit->setFocus();
            QTest::keyClicks(edit, "7");
            QCOMPARE(edit->text(), shown);
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QCOMPARE(edit->text(), shown);
            QCOMPARE(w.window.session().minCampPct, 0);
            QCOMPARE(w.window.session().maxCampPct, 100);
            QCOMPARE(textOf(form, kTotalBox), QString("35"));
        });
    }

    void copyAndPasteCarryPercentagesToAnotherPlayer() {
        QTemporaryDir folder;
        RecordedWindow w;
        openCampLeague(w, folder);
        WITH_ITC_FORM(w, [&](ItcForm& form) {
            choose(form, kSP, 35);
            choose(form, kAC, 35);
            choose(form, kAG, 30);
            // Copy takes the current player's percentages; Paste puts them on the player then
            // selected, Carter here, and into the league's table.
            click(form, kCopyButton);
            clickRow(list(form, kPlayerList), 2);
            QVERIFY(playerLine(form, 2).startsWith(' '));
            click(form, kPasteButton);
            QVERIFY(playerLine(form, 2).startsWith('*'));
            QCOMPARE(list(form, kPlayerList)->currentRow(), 2);
            QCOMPARE(list(form, kPercentageLists[kSP])->currentRow(), 7);
            QCOMPARE(list(form, kPercentageLists[kAG])->currentRow(), 6);
            QCOMPARE(textOf(form, kTotalBox), QString("100"));
            QCOMPARE(textOf(form, kEstimateBoxes[kSP]), QString("42.45"));
            const tarvik::PlayerRecord& player =
                w.window.session().league->player(1, form.entryForm().slotOfRow(2));
            QCOMPARE(int(player.campPct[kAG]), 30);
        });
    }

    void aTeamWithoutPlayersOpensWithItsListsDisabled() {
        QTemporaryDir folder;
        RecordedWindow w;
        openCampLeague(w, folder);
        // Index 1 of the team list is team 2, which has no players.
        w.child<QComboBox>(kTeamList)->setCurrentIndex(1);
        WITH_ITC_FORM(w, [&](ItcForm& form) {
            QCOMPARE(list(form, kPlayerList)->count(), 0);
            for (const char* name : kPercentageLists) QVERIFY(!list(form, name)->isEnabled());
            for (const char* name : kEstimateBoxes) QVERIFY(!control<QLineEdit>(form, name)->isEnabled());
            QVERIFY(!control<QPushButton>(form, kCopyButton)->isEnabled());
            QVERIFY(!control<QPushButton>(form, kPasteButton)->isEnabled());
            // Save stays enabled and writes a file for the empty team.
            QVERIFY(control<QPushButton>(form, kSaveButton)->isEnabled());
            QCOMPARE(textOf(form, kMinimumBox), QString("0"));
            QCOMPARE(textOf(form, kMaximumBox), QString("100"));
            click(form, kSaveButton);
        });
        const QByteArray bytes = fileContents(folder.filePath("Camp.C02"));
        QCOMPARE(bytes.size(), 764);
        // Every one of the 63 records is zero, with no player to fill it.
        QCOMPARE(bytes.left(756), QByteArray(756, '\0'));
        QCOMPARE(w.dialogs.messages.size(), std::size_t(1));
        QCOMPARE(w.dialogs.messages[0].title, std::string("Team Number 2    "));
    }

    void printingWithoutPrinterWritesPdfBesideTheCampFile() {
        // Without a printer, printing writes a PDF named after the camp file instead and reports
        // its path in a message titled "Print".
        if (!QPrinterInfo::availablePrinterNames().isEmpty()) QSKIP("this system has a printer");
        QTemporaryDir folder;
        RecordedWindow w;
        openCampLeague(w, folder);
        const QString pdf = folder.filePath("Camp.C01.pdf");
        WITH_ITC_FORM(w, [&](ItcForm& form) {
            choose(form, kSP, 35);
            click(form, kPrintButton);
        });
        QVERIFY(fileContents(pdf).startsWith("%PDF"));
        QVERIFY(!QFile::exists(folder.filePath("Camp.C01")));  // printing saves nothing
        QCOMPARE(w.dialogs.messages.size(), std::size_t(1));
        QCOMPARE(w.dialogs.messages[0].title, std::string("Print"));
        QVERIFY(QString::fromStdString(w.dialogs.messages[0].text).contains(QDir::toNativeSeparators(pdf)));
    }
};

TARVIK_APP_TEST(ItcFormTest);

#include "itc_form_test.moc"
