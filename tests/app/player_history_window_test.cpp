// The player history window: opened from the ITC entry form's "History..."
// for the selected player after two runs, a row per run with what the runs'
// change reports say of him, and a chart of his ratings that paints.
#include "app/player_history_window.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/itc_form.h"
#include "app/itc_form_names.h"
#include "app/main_window_names.h"
#include "app/player_history_window_names.h"
#include "app/rating_chart.h"
#include "app_test_support.h"
#include "history/run_commands.h"
#include "history/run_history.h"
#include "history/run_time.h"
#include "league/file_io.h"

using tarvik::ChangeReport;
using tarvik::Generation;
using tarvik::PlayerChange;
using tarvik::app::ItcForm;
using tarvik::app::PlayerHistoryWindow;
using tarvik::app::RatingChart;
using tarvik::apptest::openSample;
using tarvik::apptest::RecordedWindow;
using namespace tarvik::app::main_window_names;
using namespace tarvik::app::player_history_window_names;

namespace {

// This separator goes between a rating's value before and after a run that changed it, as in "40 →
// 45". An unchanged rating shows a single number.
const QString kArrow = QStringLiteral(" \u2192 ");

// Chooses "Enter &Individual Training Camp Percentages" and runs `body` on
// the form while it is open; the form is closed afterwards. False when no
// form came up.
bool withItcForm(RecordedWindow& w, const std::function<void(ItcForm&)>& body) {
    // The callback captures locals by reference, so it must run before this function returns. It
    // runs when the modal form's event loop handles the zero-delay timer. If no ItcForm is the
    // active modal widget at that moment, shown stays false.
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<ItcForm*>(QApplication::activeModalWidget());
        if (!form) return;
        shown = true;
        body(*form);
        // The form is rejected after the body runs, which lets the menu command that opened it
        // finish.
        form->reject();
    });
    w.item(kItcEntryItem)->trigger();
    return shown;
}

// His row of a run's change report as the history keeps it.
PlayerChange rowOf(const Generation& run, int playerNumber) {
    // The run's change report is read, parsed as CSV, and the row with that player number is
    // returned. An unreadable file, a failed parse or a missing player ends the test with qFatal
    // instead of returning a default row.
    tarvik::Bytes bytes;
    ChangeReport report;
    if (!tarvik::readFile(run.changeReport(), bytes) ||
        !tarvik::parseChangeReportCsv(std::string(bytes.begin(), bytes.end()), report))
        qFatal("the change report of %s cannot be read", run.manifest.id.c_str());
    for (const PlayerChange& row : report.rows)
        if (row.playerNumber == playerNumber) return row;
    qFatal("the run %s did not train player %d", run.manifest.id.c_str(), playerNumber);
}

QString cellText(QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    // A missing cell reads as an empty string, so the comparison fails instead of dereferencing
    // null.
    return item ? item->text() : QString();
}

QString shown(std::string_view latin1) {
    // The fixed-width Latin-1 field is shown as the window shows it, with padding spaces trimmed
    // from both ends.
    return QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size())).trimmed();
}

}  // namespace

class PlayerHistoryWindowTest : public QObject {
    Q_OBJECT

private slots:
    void openedFromTheItcFormForTheSelectedPlayer() {
        QTemporaryDir folder;
        RecordedWindow w;
        openSample(w, folder);
        w.item(kComputerOption)->trigger();
        QVERIFY(w.window.session().options.computer);
        w.item(kItcRunItem)->trigger();
        w.item(kPtcRunItem)->trigger();
        const tarvik::Session& session = w.window.session();
        // The runs come from the history on disk, not from the window, so the table is checked
        // against what was really recorded.
        const std::vector<Generation> runs =
            tarvik::listGenerations(session.programFolder, session.league->leaguePath).generations;
        QCOMPARE(runs.size(), std::size_t{2});

        bool checked = false;
        QVERIFY(withItcForm(w, [&](ItcForm& form) {
            auto* button = form.findChild<QPushButton*>(tarvik::app::itc_form_names::kPlayerHistoryButton);
            QVERIFY(button && button->isEnabled());
            QCOMPARE(form.entryForm().currentRow(), 0);
            // The expected player is the one on team 1 in the slot that the form's first row
            // shows, since row 0 is the current row when History... is clicked.
            const int number = session.league->player(1, form.entryForm().slotOfRow(0)).playerId;
            // The form is activated and the test waits for it, so the click lands on an active
            // window and the history window can take activation in turn.
            form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QTest::mouseClick(button, Qt::LeftButton);

            auto* window = form.findChild<PlayerHistoryWindow*>();
            QVERIFY(window && window->isVisible());
            QVERIFY(QTest::qWaitForWindowActive(window));
            QCOMPARE(window->objectName(), QString(kPlayerHistoryWindow));
            QCOMPARE(window->playerNumber(), number);
            auto* table = window->findChild<QTableWidget*>(kRunsTable);
            QVERIFY(table);
            QCOMPARE(table->rowCount(), 2);
            // The code treats runs[0] as the later run: runs[1] is the ITC run made first, runs[0]
            // is the PTC run, and the table lists them oldest first.
            const PlayerChange first = rowOf(runs[1], number);
            const PlayerChange second = rowOf(runs[0], number);
            const Generation* oldestFirst[] = {&runs[1], &runs[0]};
            const PlayerChange* rows[] = {&first, &second};
            for (int row = 0; row < 2; ++row) {
                const tarvik::RunManifest& m = oldestFirst[row]->manifest;
                const PlayerChange& change = *rows[row];
                QCOMPARE(cellText(table, row, tarvik::app::kHistoryStartedColumn),
                         QString::fromStdString(tarvik::localRunTime(m.started)));
                QCOMPARE(cellText(table, row, tarvik::app::kHistoryRunColumn),
                         QString::fromStdString(tarvik::runNameOf(m.command)));
                QCOMPARE(cellText(table, row, tarvik::app::kHistoryTeamColumn),
                         shown(change.teamName.view()));
                QCOMPARE(cellText(table, row, tarvik::app::kHistoryPosColumn),
                         shown(change.depthLabel.view()));
                QStringList potentials;
                // Each of the kRatings cells shows one number or "before → after". Every row must
                // carry potentials, which are joined with single spaces into one cell.
                for (int r = 0; r < tarvik::kRatings; ++r) {
                    const int before = change.before[static_cast<std::size_t>(r)];
                    const int after = change.after[static_cast<std::size_t>(r)];
                    QCOMPARE(cellText(table, row, tarvik::app::kHistoryFirstRatingColumn + r),
                             before == after ? QString::number(after)
                                             : QString::number(before) + kArrow + QString::number(after));
                    QVERIFY(change.potentials);
                    potentials << QString::number((*change.potentials)[static_cast<std::size_t>(r)]);
                }
                QCOMPARE(cellText(table, row, tarvik::app::kHistoryPotentialsColumn), potentials.join(' '));
            }
            QVERIFY(window->findChild<QLabel*>(kPlayerLabel)
                        ->text()
                        .contains("2 runs in the history trained him."));
            // The problems label stays hidden because both change reports were read.
            QVERIFY(!window->findChild<QLabel*>(kProblemsLabel)->isVisible());

            // The chart: his ratings before the first run, then after each; it paints.
            auto* chart = window->findChild<RatingChart*>(kRatingChart);
            QVERIFY(chart);
            // The chart holds one point more than there are runs: the ratings before the first
            // run, after it, and after the second. Two runs therefore give three points.
            QCOMPARE(chart->data().actual.size(), std::size_t{3});
            QVERIFY(chart->data().actual[0] == first.before);
            QVERIFY(chart->data().actual[1] == first.after);
            QVERIFY(chart->data().actual[2] == second.after);
            QVERIFY(chart->data().potentials[0] == first.potentials);
            // The chart is painted into an image. A size over 100 pixels each way rules out an
            // empty or collapsed widget.
            const QImage picture = chart->grab().toImage();
            QVERIFY(!picture.isNull() && picture.width() > 100 && picture.height() > 100);
            // The test looks for each rating's exact colour and stops at the first matching pixel.
            // A curve that was not painted fails with that rating's name.
            for (int r = 0; r < tarvik::kRatings; ++r) {
                const QRgb colour = tarvik::app::ratingColour(r).rgb();
                bool drawn = false;
                for (int y = 0; y < picture.height() && !drawn; ++y)
                    for (int x = 0; x < picture.width() && !drawn; ++x) drawn = picture.pixel(x, y) == colour;
                QVERIFY2(drawn, tarvik::kRatingNames[static_cast<std::size_t>(r)]);
            }

            // Asked again for him, the open window is raised, not a second one opened.
            QTest::mouseClick(button, Qt::LeftButton);
            // A second click for the same player must still leave exactly one PlayerHistoryWindow
            // under the form.
            QCOMPARE(form.findChildren<PlayerHistoryWindow*>().size(), qsizetype{1});

            // Closed, it goes, and the form is the active window again.
            QTest::mouseClick(window->findChild<QPushButton*>(kCloseButton), Qt::LeftButton);
            // The QTRY macros poll, giving the event loop time to remove the window and hand
            // activation back to the form.
            QTRY_VERIFY(!form.findChild<PlayerHistoryWindow*>());
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&form));
            checked = true;
        }));
        // checked is set only on the lambda's last line. A QVERIFY that fails inside the lambda
        // returns from the lambda alone, and withItcForm would still report the form as shown, so
        // this check catches it.
        QVERIFY(checked);
    }

    // A player no run trained, and a report the history cannot read.
    void saysWhatItCannotShow() {
        QTemporaryDir folder;
        RecordedWindow w;
        openSample(w, folder);
        w.item(kPtcRunItem)->trigger();
        const tarvik::Session& session = w.window.session();
        const std::vector<Generation> runs =
            tarvik::listGenerations(session.programFolder, session.league->leaguePath).generations;
        QCOMPARE(runs.size(), std::size_t{1});

        // No run trains kMaxPlayerNumber, so the table stays empty. The label names the number as
        // 65535, and the given name appears in the title after an em dash.
        PlayerHistoryWindow* nobody =
            tarvik::app::showPlayerHistory(&w.window, session.programFolder, session.league->leaguePath,
                                           tarvik::kMaxPlayerNumber, "Nobody, Known");
        QCOMPARE(nobody->windowTitle(), QString::fromUtf8("Player History \u2014 Nobody, Known"));
        QCOMPARE(nobody->findChild<QTableWidget*>(kRunsTable)->rowCount(), 0);
        QVERIFY(nobody->findChild<QLabel*>(kPlayerLabel)
                    ->text()
                    .endsWith("\nNo run in the history trained player 65535."));
        QVERIFY(nobody->findChild<RatingChart*>(kRatingChart)->data().actual.empty());
        // Even with no points, the chart must still produce an image when grabbed.
        QVERIFY(!nobody->findChild<RatingChart*>(kRatingChart)->grab().isNull());
        nobody->close();

        // The only run's change report is overwritten with text that is not a report. The history
        // for player 100 must then show the problems label naming that run's id.
        QVERIFY(tarvik::replaceFile(runs[0].changeReport(), std::string_view("damaged")));
        PlayerHistoryWindow* damaged =
            tarvik::app::showPlayerHistory(&w.window, session.programFolder, session.league->leaguePath, 100);
        auto* problems = damaged->findChild<QLabel*>(kProblemsLabel);
        QVERIFY(problems->isVisible());
        QCOMPARE(problems->text(),
                 QString::fromStdString("The change report of the run " + runs[0].manifest.id +
                                        " cannot be read: it is damaged."));
        damaged->close();
    }
};

TARVIK_APP_TEST(PlayerHistoryWindowTest);

#include "player_history_window_test.moc"
