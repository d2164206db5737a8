// Tables show their texts whole at their window's default size: the check
// itself, the restore window's run list, and every other window's tables.
#include "table_columns.h"

#include <QHeaderView>
#include <QPointer>
#include <QTableWidget>
#include <QtTest>

#include "app/camp_check_window.h"
#include "app/changes_window.h"
#include "app/main_window_names.h"
#include "app/player_history_window.h"
#include "app/restore_window.h"
#include "app_test_support.h"

using tarvik::apptest::cutTableTexts;
using tarvik::apptest::cutTexts;
using tarvik::apptest::RecordedWindow;
using namespace tarvik::app::main_window_names;

class TableColumnsTest : public QObject {
    Q_OBJECT

private slots:
    // A column too narrow for a cell, and one too narrow for its header.
    void cutTextsNamesEveryTextThatDoesNotFit() {
        QTableWidget table(2, 2);
        table.setHorizontalHeaderLabels({"Name", "A rather long heading"});
        table.setItem(0, 0, new QTableWidgetItem("Short"));
        table.setItem(1, 0, new QTableWidgetItem("A name far too long for its column"));
        table.setItem(0, 1, new QTableWidgetItem("1"));
        table.horizontalHeader()->setStretchLastSection(false);
        table.resize(800, 200);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        table.setColumnWidth(0, table.fontMetrics().horizontalAdvance("Short") + 20);
        table.setColumnWidth(1, 30);
        const QStringList cut = cutTexts(&table);
        QCOMPARE(cut.size(), 2);
        QVERIFY2(cut[0].startsWith("A rather long heading, header: "), qPrintable(cut[0]));
        QVERIFY2(cut[1].startsWith("Name, row 2: \"A name far too long"), qPrintable(cut[1]));
        table.resizeColumnsToContents();
        QVERIFY2(cutTexts(&table).isEmpty(), qPrintable(cutTexts(&table).join('\n')));
    }

    // Runs of each kind, a restore's longer row among them.
    void theRunListShowsEveryTextWhole() {
        QTemporaryDir folder;
        RecordedWindow w;
        tarvik::apptest::openSample(w, folder);
        for (const char* run : {kPtcRunItem, kItcRunItem, kFaRunItem}) w.item(run)->trigger();
        w.item(kRestoreItem)->trigger();
        tarvik::app::RestoreWindow* runs = w.window.restoreWindow();
        QVERIFY(runs);
        QCOMPARE(runs->runs().size(), std::size_t(3));
        QVERIFY(QTest::qWaitForWindowExposed(runs));
        QStringList cut = cutTableTexts(runs);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
        runs->selectRun(2);
        runs->onRestoreClicked();  // Yes to its question
        QCOMPARE(runs->runs().size(), std::size_t(4));
        cut = cutTableTexts(runs);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
        runs->close();
    }

    // The check before the runs, then the changes of each kind of run (the
    // ITC run's DI column among them) and a trained player's history.
    void theOtherWindowsShowEveryTextWhole() {
        QTemporaryDir folder;
        RecordedWindow w;
        tarvik::apptest::openSample(w, folder);
        // What a window shown at its default size cuts, headed by its name.
        const auto cutIn = [](QWidget* window) {
            window->show();
            if (!QTest::qWaitForWindowExposed(window))
                return QStringList{window->objectName() + " not shown"};
            const QStringList cut = cutTableTexts(window);
            return cut.isEmpty() ? cut : QStringList{window->objectName() + ":"} + cut;
        };
        const auto whole = [&](QWidget* window) {
            const QStringList cut = cutIn(window);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
        };
        w.item(kCheckFilesItem)->trigger();
        QVERIFY(w.window.campCheckWindow());
        whole(w.window.campCheckWindow());
        if (QTest::currentTestFailed()) return;
        w.window.campCheckWindow()->close();

        for (const char* run : {kPtcRunItem, kFaRunItem, kItcRunItem}) {
            w.item(run)->trigger();
            w.item(kChangesItem)->trigger();
            tarvik::app::ChangesWindow* changes = w.window.changesWindow();
            QVERIFY(changes);
            QVERIFY(!changes->report().rows.empty());
            whole(changes);
            // Gone before the next run opens the window again, as between a user's clicks.
            const QPointer<QWidget> closed(changes);
            changes->close();
            QTRY_VERIFY(closed.isNull());
            if (QTest::currentTestFailed()) return;
        }

        const tarvik::Session& session = w.window.session();
        w.item(kChangesItem)->trigger();
        const tarvik::PlayerChange trained = w.window.changesWindow()->report().rows.front();
        w.window.changesWindow()->close();
        tarvik::app::PlayerHistoryWindow history(nullptr, session.programFolder, session.league->leaguePath,
                                                 trained.playerNumber);
        QVERIFY(!history.history().runs.empty());
        whole(&history);
    }
};

TARVIK_APP_TEST(TableColumnsTest);

#include "table_columns_test.moc"
