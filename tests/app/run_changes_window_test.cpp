// The changes window on any run of the history: the run list (newest first,
// the last real run chosen, this session's preview marked as one), the
// summary per team, whether a run is in effect after restores, the web page
// for the league's site and a player's history from a row.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "app/changes_window.h"
#include "app/changes_window_names.h"
#include "app/main_window_names.h"
#include "app/player_history_window.h"
#include "app/restore_window.h"
#include "app/team_summary_table.h"
#include "app_test_support.h"
#include "camps/session.h"
#include "history/run_commands.h"
#include "history/team_summary.h"

using tarvik::app::ChangesWindow;
using tarvik::apptest::fileContents;
using tarvik::apptest::openSample;
using tarvik::apptest::RecordedWindow;
using namespace tarvik::app::changes_window_names;
using namespace tarvik::app::main_window_names;

namespace {

// Looks the list up by object name, so it returns null if the window has no such child.
QComboBox* runListOf(ChangesWindow* window) { return window->findChild<QComboBox*>(kRunList); }

// Collects the combo box texts in display order, newest run first.
QStringList entries(QComboBox* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
    return texts;
}

// Goes through the menu item, as the user does; the returned pointer is null if no window opened.
ChangesWindow* openChanges(RecordedWindow& w) {
    w.item(kChangesItem)->trigger();
    return w.window.changesWindow();
}

// Restores the newest run of the list through the restore window, as the user does.
bool restoreNewest(RecordedWindow& w) {
    // The restore's confirmation is answered by w.dialogs, so callers set its answer to yes first.
    w.item(kRestoreItem)->trigger();
    tarvik::app::RestoreWindow* window = w.window.restoreWindow();
    // Returning false lets the caller's QVERIFY fail instead of crashing on a null window.
    if (!window) return false;
    // Row 0 is the newest run, so after one restore the next call undoes that restore.
    window->selectRun(0);
    window->onRestoreClicked();
    window->close();
    return true;
}

}  // namespace

class RunChangesWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs ITC and PTC for real, then FA as a preview, and checks which run the changes window
    // offers and shows.
    void runListOffersEveryRunNewestFirstAndThePreviewMarked() {
        QTemporaryDir folder;
        RecordedWindow w;
        openSample(w, folder);
        w.item(kItcRunItem)->trigger();
        w.item(kPtcRunItem)->trigger();
        // This copy of the PTC report gives a row count to compare with what the window shows.
        const tarvik::ChangeReport ptc = w.window.session().lastChanges;
        w.item(kPreviewOption)->trigger();
        // With the preview option on, FA adds only the "Preview" entry, never a history run.
        w.item(kFaRunItem)->trigger();  // a preview: in no history

        ChangesWindow* window = openChanges(w);
        QVERIFY(window);
        QComboBox* list = runListOf(window);
        const QStringList shown = entries(list);
        // Three entries: the preview on top, then PTC, then ITC.
        QCOMPARE(shown.size(), 3);
        QVERIFY2(shown[0].startsWith("Preview"), qPrintable(shown[0]));
        QVERIFY2(shown[1].contains(tarvik::kPtcRunName), qPrintable(shown[1]));
        QVERIFY2(shown[2].contains(tarvik::kItcRunName), qPrintable(shown[2]));
        // From the menu: the last real run, not the preview.
        QCOMPARE(list->currentIndex(), 1);
        QCOMPARE(window->report().runName, std::string(tarvik::kPtcRunName));
        QVERIFY(!window->report().preview);
        QCOMPARE(window->report().rows.size(), ptc.rows.size());

        // The summary: one row per team trained, in team order.
        auto* summary = window->findChild<tarvik::app::TeamSummaryTable*>(kTeamSummaryTable);
        QVERIFY(summary);
        // The summaries are computed again from the window's own report, so each row can be
        // matched to its team.
        const std::vector<tarvik::TeamSummary> teams = tarvik::teamSummaries(window->report());
        QCOMPARE(summary->rowCount(), static_cast<int>(teams.size()));
        // With more than one row, the row-by-row check also proves the team order.
        QVERIFY(summary->rowCount() > 1);
        for (int row = 0; row < summary->rowCount(); ++row) {
            QCOMPARE(summary->teamOfRow(row), teams[static_cast<std::size_t>(row)].team);
            QCOMPARE(summary->item(row, tarvik::app::kSummaryPointsColumn)->text(),
                     QString::fromStdString(tarvik::pointsText(teams[static_cast<std::size_t>(row)])));
        }

        // Choosing the older run and the preview shows each.
        list->setCurrentIndex(2);
        // The handler is called explicitly with the same index, so the check does not rely on the
        // index change alone.
        window->onRunChosen(2);
        QCOMPARE(window->report().runName, std::string(tarvik::kItcRunName));
        list->setCurrentIndex(0);
        window->onRunChosen(0);
        QVERIFY(window->report().preview);
        QVERIFY(window->findChild<QLabel*>(kRunLabel)->text().contains("Preview"));
        window->close();
    }

    void aRunRestoredAwayAndBackIsInEffectAgain() {
        QTemporaryDir folder;
        RecordedWindow w;
        // Yes to every question, so each restore's confirmation goes ahead.
        w.dialogs.answer = true;
        openSample(w, folder);
        w.item(kPtcRunItem)->trigger();
        // After the restore, the window still shows PTC but notes that it was restored away.
        QVERIFY(restoreNewest(w));  // undoes the run
        ChangesWindow* window = openChanges(w);
        QVERIFY(window);
        QVERIFY2(window->report().note.find("restored away") != std::string::npos,
                 window->report().note.c_str());
        QVERIFY(runListOf(window)->currentText().contains("restored away"));
        window->close();

        // The newest entry is now the restore itself, so undoing it puts the PTC changes back in
        // effect.
        QVERIFY(restoreNewest(w));  // undoes the restore: the run is in effect again
        window = openChanges(w);
        QVERIFY(window);
        QCOMPARE(window->report().runName, std::string(tarvik::kPtcRunName));
        QVERIFY2(window->report().note.empty(), window->report().note.c_str());
        QVERIFY(!runListOf(window)->currentText().contains("restored away"));
        window->close();
    }

    void savesTheRunAsAWebPageForTheLeagueOrOneTeam() {
        QTemporaryDir folder, out;
        RecordedWindow w;
        openSample(w, folder);
        QString answer = out.filePath("ptc.html");
        QStringList suggested;
        tarvik::app::MainWindowChoosers choosers = tarvik::app::MainWindow::standardChoosers();
        // The chooser records the suggested path and returns `answer` by reference, so each later
        // reassignment picks the next file written.
        choosers.webPageFile = [&](QWidget*, const QString& path) {
            suggested << path;
            return answer;
        };
        w.window.setChoosers(choosers);
        w.item(kPtcRunItem)->trigger();
        ChangesWindow* window = openChanges(w);
        QVERIFY(window);
        auto* save = window->findChild<QPushButton*>(kWebPageButton);
        auto* teamOnly = window->findChild<QCheckBox*>(kThisTeamOnlyBox);
        QVERIFY(save && teamOnly);
        QVERIFY(save->isEnabled());
        // The check box only becomes usable once a team row is selected in the summary.
        QVERIFY(!teamOnly->isEnabled());  // until a team is chosen in the summary

        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(suggested.value(0).endsWith(".html"));
        const QString whole = QString::fromUtf8(fileContents(answer));
        QVERIFY(whole.startsWith("<!DOCTYPE html>"));
        QVERIFY(whole.contains(QString::fromStdString(tarvik::kPtcRunName)));
        auto* summary = window->findChild<tarvik::app::TeamSummaryTable*>(kTeamSummaryTable);
        const QString first = summary->item(0, tarvik::app::kSummaryNameColumn)->text();
        const QString second = summary->item(1, tarvik::app::kSummaryNameColumn)->text();
        // The whole-league page names at least the first two teams of the summary.
        QVERIFY(whole.contains(first) && whole.contains(second));

        // One team's page, for its owner.
        summary->selectRow(1);
        QVERIFY(teamOnly->isEnabled());
        teamOnly->setChecked(true);
        answer = out.filePath("team.html");
        QTest::mouseClick(save, Qt::LeftButton);
        const QString team = QString::fromUtf8(fileContents(answer));
        QVERIFY(team.contains(second));
        QVERIFY(!team.contains(first));

        // Like every file written on request, never over the league's own files.
        const QByteArray players = fileContents(folder.filePath("Metro.pyr"));
        const std::size_t messages = w.dialogs.messages.size();
        // Pointing the chooser at the league's player file must fail with one Error box and leave
        // the file byte for byte as it was.
        answer = folder.filePath("Metro.pyr");
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(w.dialogs.messages.size(), messages + 1);
        QCOMPARE(QString::fromStdString(w.dialogs.messages.back().title), QString("Error"));
        QCOMPARE(fileContents(folder.filePath("Metro.pyr")), players);
        window->close();
    }

    void playerHistoryOpensForTheSelectedRow() {
        QTemporaryDir folder;
        RecordedWindow w;
        openSample(w, folder);
        w.item(kPtcRunItem)->trigger();
        ChangesWindow* window = openChanges(w);
        QVERIFY(window);
        auto* button = window->findChild<QPushButton*>(kPlayerHistoryButton);
        // The button stays disabled until a row of the changes table is current.
        QVERIFY(button && !button->isEnabled());
        auto* table = window->findChild<QTableView*>(kChangesTable);
        // Both the selection and the current index are set, since either one could be what enables
        // the button.
        table->selectRow(0);
        table->setCurrentIndex(table->model()->index(0, 0));
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        // The history window is looked up as a child of the changes window, and it must be
        // visible.
        auto* history = window->findChild<tarvik::app::PlayerHistoryWindow*>();
        QVERIFY(history && history->isVisible());
        history->close();
        window->close();
    }
};

TARVIK_APP_TEST(RunChangesWindowTest);

#include "run_changes_window_test.moc"
