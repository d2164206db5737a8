// The per-position entry forms opened from the menus ("Enter &Positional
// Training Camp Percentages" and "&Enter Free Agent Mini-Camp Percentages"):
// choosing by clicks, marks, saving, loading back, the shared table, the
// value boxes, printing and the FA command's closing line.
#include "app/position_form.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <array>
#include <functional>

#include "app/main_window_names.h"
#include "app/position_form_names.h"
#include "app_test_support.h"
#include "campfiles/position_camp_file.h"
#include "keyboard_checks.h"

using tarvik::apptest::fileContents;
using tarvik::apptest::shownText;

using tarvik::app::PositionForm;
using tarvik::apptest::RecordedWindow;
using namespace tarvik::app::main_window_names;
using namespace tarvik::app::position_form_names;

namespace {

using Values = std::array<int, tarvik::kRatings>;  // SP AC AG ST HA EN IN DI

// One way of filling in a row of a form, and what it must save.
struct FormCase {
    const char* command;     // menu item
    const char* objectName;  // the form's
    int teamIndex;           // in the team list
    const char* faCampPct;   // FA camp %, chosen first
    const char* minimum;     // minimum camp percentage, chosen next
    const char* maximum;     // maximum camp percentage ("": as the FA camp % left it)
    int row;                 // position list line filled in
    Values values;           // clicked in list order; the last click completes the total
    int target;              // total that earns the "*"
    const char* fileName;
    // These two values are the limits the save writes into the file. They also bound the entries
    // of every rating list.
    int savedMin;
    int savedMax;
    const char* row11;  // position list line 12 before any mark
};

// In the PTC case the eight values add up to 30+20+10+10+10+5+5+10 = 100, which meets the target
// of 100 on row 4. The limits are 5 to 60.
const FormCase kPtc{kPtcEntryItem,
                    kPtcForm,
                    2,
                    "100",
                    "5",
                    "60",
                    4,
                    {30, 20, 10, 10, 10, 5, 5, 10},
                    100,
                    "Metro.P03",
                    5,
                    60,
                    "  Corner Back                             "};
// In the FA case no maximum is picked, so the maximum stays at the FA camp's 50. The values add up
// to 5+10+5+5+5+5+5+10 = 50, which meets the target of 50 on row 11.
const FormCase kFa{kFaEntryItem,
                   kFaForm,
                   11,
                   "50",
                   "5",
                   "",
                   11,
                   {5, 10, 5, 5, 5, 5, 5, 10},
                   50,
                   "Metro.FAC",
                   5,
                   50,
                   "  Cornerback                              "};

// Any name other than "PTC" selects the FA case.
const FormCase& formCase(const QString& name) { return name == "PTC" ? kPtc : kFa; }

// Picks an item of a main-window list as a user does.
void pick(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which QComboBox emits only for a user's choice.
    // Emitting it by hand runs the window's handler just as a real pick would.
    emit combo->activated(index);
}

// Triggers a menu command and runs `step` on the entry form it shows modally;
// the form is cancelled afterwards if `step` left it open. False when no
// modal entry form came up.
bool withForm(RecordedWindow& w, const FormCase& c, const std::function<void(PositionForm&)>& step) {
    // The timer's callback runs inside the event loop of the modal form, while trigger has not yet
    // returned.
    bool shown = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* form = qobject_cast<PositionForm*>(QApplication::activeModalWidget());
        if (!form) return;
        shown = true;
        step(*form);
        // Visibility is checked first, so a form that the step already closed through Save,
        // Cancel, Escape or close is not rejected a second time.
        if (form->isVisible()) form->reject();
    });
    timer.start(0);
    w.item(c.command)->trigger();
    return shown;
}

QListWidget* list(PositionForm& form, const char* name) { return form.findChild<QListWidget*>(name); }
QLineEdit* box(PositionForm& form, const char* name) { return form.findChild<QLineEdit*>(name); }

QStringList lines(const QListWidget* list) {
    QStringList result;
    for (int i = 0; i < list->count(); ++i) result << list->item(i)->text();
    return result;
}

// The first character of each position list line.
QString marks(PositionForm& form) {
    QString result;
    for (const QString& line : lines(list(form, kPositionList))) result += line.left(1);
    return result;
}

QString marksWithStarAt(int row) {
    // The result has one character per position, all spaces, with '*' at the given row. A row of
    // -1 gives no star, which is what a form shows when no row meets its target.
    QString result(tarvik::kPositions, ' ');
    if (row >= 0) result[row] = '*';
    return result;
}

void clickItem(QListWidget* list, QListWidgetItem* item) {
    // The item is scrolled into view first, because an off-screen item's visualItemRect lies
    // outside the viewport and the click would land elsewhere.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

void clickRow(PositionForm& form, int row) {
    QListWidget* positionList = list(form, kPositionList);
    clickItem(positionList, positionList->item(row));
}

void clickValue(PositionForm& form, int rating, int value) {
    QListWidget* ratingList = list(form, kPercentageLists[rating]);
    const QList<QListWidgetItem*> found =
        ratingList->findItems(" " + QString::number(value), Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(QString("%1 in %2").arg(value).arg(kPercentageLists[rating])));
    clickItem(ratingList, found[0]);
}

// The selected entry of each rating list, as numbers (-1: none).
Values shownValues(PositionForm& form) {
    Values shown{};
    for (int r = 0; r < tarvik::kRatings; ++r) {
        const QList<QListWidgetItem*> selected = list(form, kPercentageLists[r])->selectedItems();
        // An empty or multiple selection reads as -1, so a comparison with real values fails.
        shown[r] = selected.size() == 1 ? selected[0]->text().trimmed().toInt() : -1;
    }
    return shown;
}

Values allOf(int value) {
    Values v;
    v.fill(value);
    return v;
}

QByteArray expectedFile(const FormCase& c) {
    // The expected file is kPositionCampFileSize zero bytes with eight bytes per position row,
    // starting at 8 * row. For PTC, row 4 fills bytes 32 to 39 with 30,20,10,10,10,5,5,10, bytes 0
    // to 7 get 5, byte 124 gets 5 and byte 126 gets 60.
    QByteArray bytes(tarvik::kPositionCampFileSize, '\0');
    for (int r = 0; r < tarvik::kRatings; ++r) {
        bytes[r] = static_cast<char>(c.savedMin);  // row 1, shown at opening, raised to the minimum
        bytes[8 * c.row + r] = static_cast<char>(c.values[r]);
    }
    bytes[124] = static_cast<char>(c.savedMin);
    bytes[126] = static_cast<char>(c.savedMax);
    return bytes;
}

QString trimRight(QString text) {
    while (text.endsWith(' ')) text.chop(1);
    return text;
}

}  // namespace

class PositionFormTest : public QObject {
    Q_OBJECT

private:
    // initTestCase writes the sample league into this folder once, and every test opens it. Each
    // test makes its own data folder, so camp files never carry over between tests.
    QTemporaryDir leagueFolder_;
    QString league_;

    // A window with the sample league open, `data` as the data folder, and the
    // case's team and limits chosen.
    void prepare(RecordedWindow& w, const QTemporaryDir& data, const FormCase& c, bool withLimits = true) {
        // The league is opened before the data folder and team are set, because both settings
        // belong to the loaded session.
        QCOMPARE(w.window.openLeaguePath(league_), tarvik::OpenOutcome::Loaded);
        w.window.session().setDataFolder(data.path().toStdString());
        w.child<QComboBox>(kTeamList)->setCurrentIndex(c.teamIndex);
        // The FA camp % is picked before the limits, since picking it sets the maximum that an
        // empty maximum leaves in place. withLimits false stops here and keeps the session's
        // default limits.
        pick(w.child<QComboBox>(kFaCampList), c.faCampPct);
        if (!withLimits) return;
        pick(w.child<QComboBox>(kMinimumLimitList), c.minimum);
        if (*c.maximum) pick(w.child<QComboBox>(kMaximumLimitList), c.maximum);
    }

    std::string teamName(RecordedWindow& w, const FormCase& c) {
        // The team table is looked up with the list's index plus one, so list index 2 is table
        // entry 3.
        return w.window.session().league->teamTable.at(c.teamIndex + 1).teamName;
    }

    // Clicks the case's row and values; the mark comes with the last click only.
    static void enterRow(PositionForm& form, const FormCase& c) {
        clickRow(form, c.row);
        QCOMPARE(list(form, kPositionList)->currentRow(), c.row);
        for (int r = 0; r < tarvik::kRatings; ++r) {
            // Before each value click the marks must show no star. The star appears only with the
            // last click, the one that completes the total.
            QCOMPARE(marks(form), marksWithStarAt(-1));
            clickValue(form, r, c.values[r]);
        }
        QCOMPARE(marks(form), marksWithStarAt(c.row));
        QCOMPARE(shownValues(form), c.values);
        QCOMPARE(box(form, kTotalBox)->text(), QString::number(c.target));
    }

    // Every test that takes these rows runs once for the PTC form and once for the FA form.
    static void addCases() {
        QTest::addColumn<QString>("form");
        QTest::newRow("PTC") << "PTC";
        QTest::newRow("FA") << "FA";
    }

private slots:
    void initTestCase() {
        QVERIFY(leagueFolder_.isValid());
        league_ = QString::fromStdString(tarvik::apptest::writeSample(leagueFolder_));
    }

    void opensForTheSelectedTeamWithItsLimits_data() { addCases(); }
    void opensForTheSelectedTeamWithItsLimits() {
        QFETCH(QString, form);
        const FormCase& c = formCase(form);
        QTemporaryDir data;
        RecordedWindow w;
        prepare(w, data, c);
        const bool shown = withForm(w, c, [&](PositionForm& f) {
            QCOMPARE(f.objectName(), QString(c.objectName));
            QCOMPARE(f.windowTitle(), QString("Enter Camp Percentages"));
            QVERIFY(f.isModal());
            QCOMPARE(shownText(f.findChild<QPushButton*>(kSaveButton)->text()), QString("Save"));
            QCOMPARE(shownText(f.findChild<QPushButton*>(kPrintButton)->text()), QString("Print "));
            QCOMPARE(shownText(f.findChild<QPushButton*>(kCancelButton)->text()), QString("Cancel"));
            QCOMPARE(f.findChild<QLabel*>(kLegendLabel)->text(),
                     QString("An  *  indicates that camp percentages total 100% for that position."));

            QListWidget* positionList = list(f, kPositionList);
            // Names line up in columns: every character is as wide as any other.
            const QFontMetrics metrics(positionList->font());
            // A narrow "i* " and a wide "MWQ" have the same width only in a fixed-pitch font, and
            // only then do the padded position names line up.
            QCOMPARE(metrics.horizontalAdvance("i* "), metrics.horizontalAdvance("MWQ"));
            QCOMPARE(positionList->count(), tarvik::kPositions);
            QCOMPARE(positionList->item(11)->text(), QString(c.row11));
            QCOMPARE(positionList->currentRow(), 0);

            QStringList entries;
            // The entries run from the minimum to the maximum in steps of 5, each led by a space.
            // PTC gives 12 entries, " 5" to " 60", and FA gives 10 entries, " 5" to " 50".
            for (int value = c.savedMin; value <= c.savedMax; value += 5)
                entries << " " + QString::number(value);
            for (const char* name : kPercentageLists) QCOMPARE(lines(list(f, name)), entries);
            // Row 1 holds zeros: each shows as the minimum.
            QCOMPARE(shownValues(f), allOf(c.savedMin));
            QCOMPARE(box(f, kMinimumBox)->text(), QString::number(c.savedMin));
            QCOMPARE(box(f, kMaximumBox)->text(), QString::number(c.savedMax));
            // With eight ratings each shown at the minimum of 5, the total box reads 40 for both
            // cases.
            QCOMPARE(box(f, kTotalBox)->text(), QString::number(8 * c.savedMin));
        });
        QVERIFY(shown);
        // No file yet: nothing asked.
        QVERIFY(w.dialogs.questions.empty());
    }

    void enteringARowMarksItAndSaveWritesTheCampFile_data() { addCases(); }
    void enteringARowMarksItAndSaveWritesTheCampFile() {
        QFETCH(QString, form);
        const FormCase& c = formCase(form);
        QTemporaryDir data;
        RecordedWindow w;
        prepare(w, data, c);
        const QString path = data.filePath(c.fileName);
        const bool shown = withForm(w, c, [&](PositionForm& f) {
            enterRow(f, c);
            f.findChild<QPushButton*>(kSaveButton)->click();
            // Saving leaves the form open, and withForm then rejects it.
            QVERIFY(f.isVisible());
        });
        QVERIFY(shown);

        QCOMPARE(fileContents(path), expectedFile(c));
        // Row 1 was shown and stays below its total, so the message says it is unfinished.
        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
        const tarvik::RecordingReport::Message& saved = w.dialogs.messages[0];
        if (form == "PTC") {
            QCOMPARE(saved.title, teamName(w, c));
            QCOMPARE(saved.text, "  Positional Training camp values have been saved. Please send " +
                                     QDir::toNativeSeparators(path).toStdString() +
                                     " to your league commissioner when finished entering camp numbers.");
        } else {
            QCOMPARE(saved.title, std::string("FA Pool"));
            QCOMPARE(saved.text,
                     std::string("  Training camp values have been saved, but are not complete."));
        }
    }

    void reopeningOffersTheSavedFile_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("answer");
        QTest::newRow("PTC, Yes") << "PTC" << true;
        QTest::newRow("PTC, No") << "PTC" << false;
        QTest::newRow("FA, Yes") << "FA" << true;
        QTest::newRow("FA, No") << "FA" << false;
    }
    void reopeningOffersTheSavedFile() {
        QFETCH(QString, form);
        QFETCH(bool, answer);
        const FormCase& c = formCase(form);
        QTemporaryDir data;
        {
            RecordedWindow first;
            prepare(first, data, c);
            QVERIFY(withForm(first, c, [&](PositionForm& f) {
                enterRow(f, c);
                f.findChild<QPushButton*>(kSaveButton)->click();
            }));
        }

        // Another program run: its table is empty and its limits are the defaults.
        RecordedWindow w;
        prepare(w, data, c, false);
        // Because prepare stopped before the limits, these are the session's default limits, read
        // for comparison.
        const int minimum = w.window.session().minCampPct;
        const int maximum = w.window.session().maxCampPct;
        w.dialogs.answer = answer;
        const bool shown = withForm(w, c, [&](PositionForm& f) {
            QCOMPARE(w.dialogs.questions.size(), std::size_t{1});
            QCOMPARE(w.dialogs.questions[0].title, teamName(w, c));
            // Yes loads the file, bringing back its limits, the star on the saved row and that
            // row's values. No keeps the defaults, with no star and every rating at the default
            // minimum.
            const QString expectedMin = QString::number(answer ? c.savedMin : minimum);
            QCOMPARE(box(f, kMinimumBox)->text(), expectedMin);
            QCOMPARE(box(f, kMaximumBox)->text(), QString::number(answer ? c.savedMax : maximum));
            QCOMPARE(marks(f), marksWithStarAt(answer ? c.row : -1));

            clickRow(f, c.row);
            QCOMPARE(shownValues(f), answer ? c.values : allOf(minimum));
            QCOMPARE(box(f, kTotalBox)->text(), QString::number(answer ? c.target : 8 * minimum));
        });
        QVERIFY(shown);
        // The session's own limits must follow the answer too, not only the form's boxes.
        QCOMPARE(w.window.session().minCampPct, answer ? c.savedMin : minimum);
        QCOMPARE(w.window.session().maxCampPct, answer ? c.savedMax : maximum);
    }

    void valuesShowInTheOtherFormForTheSameTeam_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("PTC to FA") << "PTC"
                                   << "FA";
        QTest::newRow("FA to PTC") << "FA"
                                   << "PTC";
    }
    void valuesShowInTheOtherFormForTheSameTeam() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        const Values values{30, 20, 10, 10, 10, 5, 5, 10};
        QTemporaryDir data;
        RecordedWindow w;
        QCOMPARE(w.window.openLeaguePath(league_), tarvik::OpenOutcome::Loaded);
        w.window.session().setDataFolder(data.path().toStdString());
        auto* teamList = w.child<QComboBox>(kTeamList);
        teamList->setCurrentIndex(2);

        // Row 1 of team 3, left by Cancel without saving.
        QVERIFY(withForm(w, formCase(first), [&](PositionForm& f) {
            for (int r = 0; r < tarvik::kRatings; ++r) clickValue(f, r, values[r]);
            QCOMPARE(marks(f), marksWithStarAt(0));
        }));
        // The other form for the same team must show the unsaved values and star, which proves
        // both forms edit one table held in memory.
        QVERIFY(withForm(w, formCase(second), [&](PositionForm& f) {
            QCOMPARE(f.objectName(), QString(formCase(second).objectName));
            QCOMPARE(list(f, kPositionList)->item(11)->text(), QString(formCase(second).row11));
            QCOMPARE(marks(f), marksWithStarAt(0));
            QCOMPARE(shownValues(f), values);
            QCOMPARE(box(f, kTotalBox)->text(), QString("100"));
        }));
        // Team 4's rows are its own.
        teamList->setCurrentIndex(3);
        QVERIFY(withForm(w, formCase(second), [&](PositionForm& f) {
            QCOMPARE(marks(f), marksWithStarAt(-1));
            // Team 4 shows zeros in every rating and no star, so entries are kept per team.
            QCOMPARE(shownValues(f), allOf(0));
        }));
        // No save happened, so no message was recorded.
        QVERIFY(w.dialogs.messages.empty());
    }

    void keysChooseAsClicksDo() {
        QTemporaryDir data;
        RecordedWindow w;
        prepare(w, data, kPtc, false);
        QVERIFY(withForm(w, kPtc, [&](PositionForm& f) {
            QListWidget* acList = list(f, kPercentageLists[1]);  // AC
            acList->setFocus();
            QTest::keyClick(acList, Qt::Key_Down);
            QTest::keyClick(acList, Qt::Key_Down);
            // With no limits picked, the AC list starts at 0. Two Down presses select 5 and then
            // 10, and the total follows as 10.
            QCOMPARE(shownValues(f), (Values{0, 10, 0, 0, 0, 0, 0, 0}));
            QCOMPARE(box(f, kTotalBox)->text(), QString("10"));

            QListWidget* positionList = list(f, kPositionList);
            positionList->setFocus();
            // Moving down a row shows that row's own zeros, and moving back up restores row 1's
            // values. Keys change rows just as clicks do.
            QTest::keyClick(positionList, Qt::Key_Down);
            QCOMPARE(positionList->currentRow(), 1);
            QCOMPARE(shownValues(f), allOf(0));
            QCOMPARE(box(f, kTotalBox)->text(), QString("0"));
            QTest::keyClick(positionList, Qt::Key_Up);
            QCOMPARE(shownValues(f), (Values{0, 10, 0, 0, 0, 0, 0, 0}));

            // Ctrl+click on the entry in force leaves it in force and selected.
            QTest::mouseClick(acList->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              acList->visualItemRect(acList->item(2)).center());
            QCOMPARE(shownValues(f), (Values{0, 10, 0, 0, 0, 0, 0, 0}));
        }));
    }

    void typedEditsAreUndone_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("name");
        for (const char* form : {"PTC", "FA"})
            for (const char* name : {kMinimumBox, kMaximumBox, kTotalBox})
                QTest::newRow(qPrintable(QString("%1 %2").arg(form, name))) << form << name;
    }
    void typedEditsAreUndone() {
        QFETCH(QString, form);
        QFETCH(QString, name);
        const FormCase& c = formCase(form);
        QTemporaryDir data;
        RecordedWindow w;
        prepare(w, data, c);
        QVERIFY(withForm(w, c, [&](PositionForm& f) {
            // The box under test is found by the object name given in this data row.
            QLineEdit* edit = box(f, qPrintable(name));
            QVERIFY(!edit->isReadOnly());
            const QString before = edit->text();
            QVERIFY(!before.isEmpty());
            edit->setFocus();
            edit->selectAll();
            // The box takes focus and is not read-only, yet overwriting its whole text, a
            // Backspace at its end, and typed input each leave the text as it was.
            QTest::keyClicks(edit, "7");
            QCOMPARE(edit->text(), before);
            edit->end(false);
            QTest::keyClick(edit, Qt::Key_Backspace);
            QCOMPARE(edit->text(), before);
            QTest::keyClicks(edit, "5");
            QCOMPARE(edit->text(), before);
            // Typing changed nothing the form goes by.
            clickValue(f, 0, c.savedMin + 5);
            QCOMPARE(box(f, kTotalBox)->text(), QString::number(8 * c.savedMin + 5));
        }));
        // The session's limits must also be unchanged after the typing.
        QCOMPARE(w.window.session().minCampPct, c.savedMin);
        QCOMPARE(w.window.session().maxCampPct, c.savedMax);
    }

    void closingLineFollowsTheFaFormHoweverClosed_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("how");
        for (const char* form : {"PTC", "FA"})
            for (const char* how : {"Cancel", "Escape", "close"})
                QTest::newRow(qPrintable(QString("%1 %2").arg(form, how))) << form << how;
    }
    void closingLineFollowsTheFaFormHoweverClosed() {
        QFETCH(QString, form);
        QFETCH(QString, how);
        const FormCase& c = formCase(form);
        QTemporaryDir data;
        RecordedWindow w;
        prepare(w, data, c);
        const QStringList before = w.listLines();
        QStringList atClose;
        QVERIFY(withForm(w, c, [&](PositionForm& f) {
            // The lines are captured while the form is open and must still equal those before it
            // opened, so the closing line appears only after the form closes.
            atClose = w.listLines();
            if (how == "Cancel")
                f.findChild<QPushButton*>(kCancelButton)->click();
            else if (how == "Escape")
                QTest::keyClick(&f, Qt::Key_Escape);
            else
                f.close();
            QVERIFY(!f.isVisible());
        }));
        QCOMPARE(atClose, before);
        QStringList expected = before;
        // Only the FA form adds a closing line, naming the team with trailing spaces trimmed and
        // the league's name. It is added however the form was closed.
        if (form == "FA") {
            const tarvik::League& league = *w.window.session().league;
            expected << "Worked on FA Mini-Camp numbers for " +
                            trimRight(QString::fromStdString(teamName(w, c))) + ",  league " +
                            QString::fromStdString(league.leagueName);
        }
        QCOMPARE(w.listLines(), expected);
    }

    void printWritesTheSheetBesideTheCampFile_data() { addCases(); }
    void printWritesTheSheetBesideTheCampFile() {
        // The test depends on the fallback to a PDF, which is taken only when no printer is
        // installed.
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("a printer is installed; nothing to fall back from");
        QFETCH(QString, form);
        const FormCase& c = formCase(form);
        QTemporaryDir data;
        RecordedWindow w;
        prepare(w, data, c);
        // The sheet's file name is the camp file's name with ".pdf" added, placed in the data
        // folder.
        const QString pdf = data.filePath(QString(c.fileName) + ".pdf");
        QVERIFY(withForm(w, c, [&](PositionForm& f) {
            f.findChild<QPushButton*>(kPrintButton)->click();
            QVERIFY(f.isVisible());
        }));
        // The file must begin with "%PDF", and a single Print message must name its native path.
        QVERIFY(fileContents(pdf).startsWith("%PDF"));
        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
        QCOMPARE(w.dialogs.messages[0].title, std::string("Print"));
        QCOMPARE(w.dialogs.messages[0].text, "No printer is available. The sheet has been saved as " +
                                                 QDir::toNativeSeparators(pdf).toStdString() + ".");
        // Printing saves nothing.
        QVERIFY(!QFile::exists(data.filePath(c.fileName)));
    }
};

TARVIK_APP_TEST(PositionFormTest);

#include "position_form_test.moc"
