// The main window as it comes up: menus, frames, camp limit lists, data
// folder, status bar and the session behind them.
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include "app/main_window_names.h"
#include "app_test_support.h"
#include "keyboard_checks.h"
#include "tarvik_version.h"

using tarvik::apptest::RecordedWindow;
using tarvik::apptest::shownText;
using namespace tarvik::app::main_window_names;

namespace {

// One line per menu entry: "name|-" for a separator, otherwise
// "name|caption|enabled or disabled|checked, unchecked or plain".
QStringList describeEntries(const QMenu* menu) {
    // Each entry becomes one line in the format of the comment above. The checked state is shown
    // only for checkable items, so an option and a plain command with the same check state still
    // differ.
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            entries << action->objectName() + "|-";
            continue;
        }
        const QString check =
            !action->isCheckable() ? "plain" : (action->isChecked() ? "checked" : "unchecked");
        entries << QStringList{action->objectName(), action->text(),
                               action->isEnabled() ? "enabled" : "disabled", check}
                       .join('|');
    }
    return entries;
}

// "name|rest": an entry of the lists above, or of a menu bar ("name|caption").
QString entry(const char* name, const char* rest) { return QString(name) + '|' + rest; }

// The values run from `from` up to `to` in steps of 5, both ends included when the gap is a
// multiple of 5. percentages(15, 100) gives 15, 20, …, 100, which is 18 items, and percentages(0,
// 10) gives 0, 5, 10.
QStringList percentages(int from, int to) {
    QStringList items;
    for (int value = from; value <= to; value += 5) items << QString::number(value);
    return items;
}

}  // namespace

class MainWindowStartTest : public QObject {
    Q_OBJECT

private slots:
    void windowNameAndCaption() {
        RecordedWindow w;
        // Other tests find the window by this object name.
        QCOMPARE(w.window.objectName(), QString(kMainWindow));
        // The one version the About box and --version show too: "Tarvik 6.1.1".
        QCOMPARE(w.window.windowTitle(), QString("Tarvik " TARVIK_VERSION));
    }

    void menuBarHoldsTheFourMenusInOrder() {
        RecordedWindow w;
        QStringList menus;
        for (const QAction* action : w.window.menuBar()->actions())
            menus << action->menu()->objectName() + "|" + action->text();
        QCOMPARE(menus,
                 QStringList({entry(kFileMenu, "&File"), entry(kTeamOwnerMenu, "&Team Owner"),
                              entry(kCommissionerMenu, "&League Commissioner"), entry(kHelpMenu, "&Help")}));
    }

    void menuEntriesAtStart_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("entries");
        // Captions are compared with their "&" marks, so a moved access key fails here as well.
        QTest::newRow("File") << kFileMenu
                              << QStringList{entry(kOpenItem, "&Open...|enabled|plain"),
                                             entry(kRestoreFromHistoryItem,
                                                   "&Restore League From History...|enabled|plain"),
                                             entry(kFileSeparator, "-"),
                                             entry(kExitItem, "E&xit|enabled|plain")};
        QTest::newRow("Team Owner")
            << kTeamOwnerMenu
            << QStringList{entry(kItcEntryItem, "Enter &Individual Training Camp Percentages|disabled|plain"),
                           entry(kPtcEntryItem, "Enter &Positional Training Camp Percentages|disabled|plain"),
                           entry(kTcUpdateFileItem, "Create &TCUpdate File|disabled|plain")};
        // The check states of the options match the session defaults checked in
        // sessionStartsWithTheDefaults: verify and delete are on, the others off.
        QTest::newRow("League Commissioner")
            << kCommissionerMenu
            << QStringList{entry(kVerifyOption, "&Verify Camp Percentages|enabled|checked"),
                           entry(kComputerOption, "&Computer Training Allowed|enabled|unchecked"),
                           entry(kDeleteOption, "&Delete Processed Data Files|enabled|checked"),
                           entry(kPreviewOption, "Previe&w Runs (Change No Files)|enabled|unchecked"),
                           entry(kOptionsSeparator, "-"),
                           entry(kVerifyRatingsItem, "Verify &League Actuals and Potentials|disabled|plain"),
                           entry(kVerifySeparator, "-"),
                           entry(kFaEntryItem, "&Enter Free Agent Mini-Camp Percentages|disabled|plain"),
                           entry(kFaZeroOption, "FA &stat reduction for 0%|enabled|unchecked"),
                           entry(kFaRunItem, "Run &Free Agent Mini-Camp|disabled|plain"),
                           entry(kFaSeparator, "-"),
                           entry(kCheckFilesItem, "Chec&k Camp Files...|disabled|plain"),
                           entry(kItcRunItem, "Run &Individual Training Camp|disabled|plain"),
                           entry(kPtcRunItem, "Run &Positional Training Camp|disabled|plain"),
                           entry(kTcUpdateRunItem, "Run &TCUpdate|disabled|plain"),
                           entry(kRunsSeparator, "-"),
                           entry(kChangesItem, "View Last Run's C&hanges...|disabled|plain"),
                           entry(kRestoreItem, "&Restore League From Backups...|disabled|plain")};
        // The About caption is compared with its trailing space.
        QTest::newRow("Help") << kHelpMenu << QStringList{entry(kAboutItem, "&About |enabled|plain")};
    }

    // Alt+L, V must still toggle "&Verify Camp Percentages": an item added
    // beside the described ones takes a letter none of them uses. Within one
    // menu no two items share an access key, but where the described captions
    // themselves do (listed here; today there is no such pair).
    void noTwoItemsOfAMenuShareAnAccessKey() {
        // Entries are written as "menu object name|letter", for example a "v" shared on purpose in
        // the commissioner menu. The set starts empty, so any shared key fails.
        const QSet<QString> describedShared;  // "menu|letter" pairs the described captions share
        RecordedWindow w;
        for (const QAction* top : w.window.menuBar()->actions()) {
            QHash<QChar, QStringList> byKey;
            for (const QAction* item : top->menu()->actions()) {
                if (item->isSeparator()) continue;
                const QString text = item->text();
                // Only the first '&' of a caption counts. Captions with none, or ending in '&',
                // are skipped.
                const qsizetype amp = text.indexOf('&');
                if (amp < 0 || amp + 1 >= text.size()) continue;
                // Letters are lower-cased, so "&Run" and "&run" collide. Example: "&Verify Camp
                // Percentages" files under 'v', and "Verify &League Actuals and Potentials" under
                // 'l'.
                byKey[text.at(amp + 1).toLower()] << text;
            }
            for (auto it = byKey.cbegin(); it != byKey.cend(); ++it) {
                if (it.value().size() < 2) continue;
                const QString pair = top->menu()->objectName() + "|" + it.key();
                // QFAIL stops the test at the first undeclared shared key it meets, naming the
                // menu caption, the captions and the letter.
                if (!describedShared.contains(pair))
                    QFAIL(qPrintable(top->text() + ": " + it.value().join(" / ") + " share Alt+" + it.key()));
            }
        }
    }

    void menuEntriesAtStart() {
        QFETCH(QString, menu);
        QFETCH(QStringList, entries);
        RecordedWindow w;
        // The menu is found by object name anywhere under the window, not only among the bar's
        // direct menus.
        const auto* found = w.child<QMenu>(menu);
        QVERIFY(found);
        QCOMPARE(describeEntries(found), entries);
    }

    void framesHoldTheirControls_data() {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("controls");
        QTest::newRow(kFaCampFrame) << kFaCampFrame << "FA camp %" << QStringList{kFaCampList};
        QTest::newRow(kMaximumFrame) << kMaximumFrame << "Maximum Camp Percentage"
                                     << QStringList{kMaximumLimitList};
        QTest::newRow(kMinimumFrame) << kMinimumFrame << "Minimum Camp Percentage"
                                     << QStringList{kMinimumLimitList};
        QTest::newRow(kTeamFrame) << kTeamFrame << "Selected Team" << QStringList{kTeamList};
        QTest::newRow(kStatusFrame) << kStatusFrame << "Status Report" << QStringList{kStatusList};
        QTest::newRow(kDataFolderFrame) << kDataFolderFrame << "Input/Output Directory for Data Files"
                                        << QStringList{kDataFolderBox, kBrowseButton};
    }

    void framesHoldTheirControls() {
        QFETCH(QString, frame);
        QFETCH(QString, caption);
        QFETCH(QStringList, controls);
        RecordedWindow w;
        const auto* box = w.child<QGroupBox>(frame);
        QVERIFY(box);
        QCOMPARE(shownText(box->title()), caption);
        for (const QString& name : controls) {
            const auto* control = w.child<QWidget>(name);
            QVERIFY2(control, qPrintable(name));
            // isAncestorOf accepts a control nested at any depth inside the frame, not just a
            // direct child.
            QVERIFY2(box->isAncestorOf(control), qPrintable(name));
        }
    }

    void campLimitListsAtStart_data() {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("shown");
        // The shown values match the session defaults: FA camp 100, maximum 100, minimum 0.
        QTest::newRow("FA camp %") << kFaCampList << percentages(0, 100) << "100";
        QTest::newRow("maximum") << kMaximumLimitList << percentages(15, 100) << "100";
        QTest::newRow("minimum") << kMinimumLimitList << percentages(0, 10) << "0";
    }

    void campLimitListsAtStart() {
        QFETCH(QString, combo);
        QFETCH(QStringList, items);
        QFETCH(QString, shown);
        RecordedWindow w;
        const auto* list = w.child<QComboBox>(combo);
        QVERIFY(list);
        QStringList actual;
        for (int i = 0; i < list->count(); ++i) actual << list->itemText(i);
        QCOMPARE(actual, items);
        QCOMPARE(list->currentText(), shown);
    }

    void sessionStartsWithTheDefaults() {
        RecordedWindow w;
        const tarvik::Session& s = w.window.session();
        QVERIFY(!s.hasLeague());
        QCOMPARE(s.selectedTeam, 1);
        QCOMPARE(s.minCampPct, 0);
        QCOMPARE(s.maxCampPct, 100);
        QCOMPARE(s.faCampPct, 100);
        QVERIFY(s.options.verify);
        QVERIFY(!s.options.computer);
        QVERIFY(s.options.deleteFiles);
        QVERIFY(!s.options.faZero);
        QVERIFY(!s.options.preview);
        QVERIFY(s.lastChanges.runName.empty());
    }

    void dataFolderIsTheProgramFolderWithASeparator() {
        RecordedWindow w;
        // The data folder, the program folder, the Open dialog's folder and the folder box all
        // show the program folder with a trailing native separator.
        const QString expected = QDir::toNativeSeparators(tarvik::apptest::programFolderForTests() + "/");
        QCOMPARE(QString::fromStdString(w.window.session().dataFolder), expected);
        QCOMPARE(QString::fromStdString(w.window.session().programFolder), expected);
        QCOMPARE(w.window.openDialogFolder(), expected);
        const auto* folderBox = w.child<QLineEdit>(kDataFolderBox);
        QVERIFY(folderBox);
        QCOMPARE(folderBox->text(), expected);
        // The folder changes only through Browse. The box itself is read-only.
        QVERIFY(folderBox->isReadOnly());
        QCOMPARE(shownText(w.child<QPushButton>(kBrowseButton)->text()), QString("Browse"));
    }

    void statusBarShowsStatusDateAndTime() {
        RecordedWindow w;
        QCOMPARE(w.window.statusBar()->objectName(), QString(kStatusBar));
        QCOMPARE(w.status(), QString("Status"));
        const QLocale locale;
        // The date panel shows today's date in the locale's short format.
        QCOMPARE(w.child<QLabel>(kDatePanel)->text(),
                 locale.toString(QDate::currentDate(), QLocale::ShortFormat));
        const QString time = w.child<QLabel>(kTimePanel)->text();
        // The time changes as the test runs, so it is only checked to parse as a short-format time
        // of the locale.
        QVERIFY2(locale.toTime(time, QLocale::ShortFormat).isValid(), qPrintable(time));
        const auto* clock = w.child<QTimer>(kClock);
        // An active clock timer is what keeps the time panel updated.
        QVERIFY(clock && clock->isActive());
    }

    void teamListIsEmptyWithItsToolTip() {
        RecordedWindow w;
        const auto* teamList = w.child<QComboBox>(kTeamList);
        QVERIFY(teamList);
        QCOMPARE(teamList->count(), 0);
        // Before any league the team list is empty but already carries its tooltip. The status
        // list has no lines and no message has come up.
        QCOMPARE(teamList->toolTip(), QString("Select the Team to Enter Camp Percentages For"));
        QVERIFY(w.listLines().isEmpty());
        QVERIFY(w.dialogs.messages.empty());
    }
};

TARVIK_APP_TEST(MainWindowStartTest);

#include "main_window_start_test.moc"
