// The camp-file check window and the limits-in-force line: opened from the
// commissioner's menu, one row per team, following the main window's limits,
// and saving its table as CSV.
#include "app/camp_check_window.h"

#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTableView>
#include <QWheelEvent>
#include <QtTest>

#include "app/camp_check_window_names.h"
#include "app/main_window_names.h"
#include "app_test_support.h"

using tarvik::apptest::RecordedWindow;
using namespace tarvik::app::camp_check_window_names;
using namespace tarvik::app::main_window_names;
// Both windows show the limits in force, each in a label of the same name.
namespace check_window = tarvik::app::camp_check_window_names;
namespace main_window = tarvik::app::main_window_names;

namespace {

void pick(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

const QString kDash = QString::fromUtf8("\xE2\x80\x93");

QString cell(QTableView* table, int row, int column) {
    return table->model()->index(row, column).data().toString();
}

// Whether every cell's text shows whole: the columns fit the table's width and
// each text, wrapped at its column, fits its row.
QString firstCutCell(QTableView* table) {
    if (table->horizontalHeader()->length() > table->viewport()->width())
        return "the columns are wider than the table";
    const int margin = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    const QFontMetrics metrics(table->font());
    for (int row = 0; row < table->model()->rowCount(); ++row)
        for (int column = 0; column < table->model()->columnCount(); ++column) {
            const QString text = cell(table, row, column);
            const QRect needed = metrics.boundingRect(
                QRect(0, 0, table->columnWidth(column) - margin, 100000), Qt::TextWordWrap, text);
            if (needed.width() > table->columnWidth(column) - margin ||
                needed.height() > table->rowHeight(row))
                return QString("row %1 column %2: %3").arg(row).arg(column).arg(text);
        }
    return QString();
}

}  // namespace

class CampCheckWindowTest : public QObject {
    Q_OBJECT

private slots:
    void limitsInForceShowWhatTheRunsUse() {
        RecordedWindow w;
        auto* line = w.child<QLabel>(main_window::kLimitsInForceLabel);
        QVERIFY(line);
        QCOMPARE(line->text(), "Limits in force: 0" + kDash + "100 %");
        pick(w.child<QComboBox>(kMinimumLimitList), "10");
        pick(w.child<QComboBox>(kMaximumLimitList), "50");
        QCOMPARE(line->text(), "Limits in force: 10" + kDash + "50 %");
        // An FA camp % of 5: the maximum list shows 15, the runs use 5.
        pick(w.child<QComboBox>(kFaCampList), "5");
        QCOMPARE(w.child<QComboBox>(kMaximumLimitList)->currentText(), QString("15"));
        QCOMPARE(line->text(), "Limits in force: 0" + kDash + "5 %");
        // Limits changed elsewhere (a camp file loaded in an entry form).
        w.window.session().minCampPct = 5;
        w.window.session().maxCampPct = 30;
        w.window.showCampLimits();
        QCOMPARE(line->text(), "Limits in force: 5" + kDash + "30 %");
    }

    void windowShowsEveryTeamAndFollowsTheLimits() {
        RecordedWindow w;
        QAction* item = w.item(kCheckFilesItem);
        QVERIFY(item);
        QVERIFY(!item->isEnabled());
        QTemporaryDir folder;
        tarvik::apptest::openSample(w, folder);
        QVERIFY(item->isEnabled());
        item->trigger();
        tarvik::app::CampCheckWindow* check = w.window.campCheckWindow();
        QVERIFY(check);
        QCOMPARE(check->objectName(), QString(kCampCheckWindow));
        auto* table = check->findChild<QTableView*>(kCheckTable);
        QVERIFY(table);
        QCOMPARE(table->model()->rowCount(), 30);
        QCOMPARE(table->model()->columnCount(), 5);
        QCOMPARE(cell(table, 0, tarvik::app::kCheckTeamColumn), QString("01 Ashford Anchors"));
        QCOMPARE(cell(table, 1, tarvik::app::kCheckItcColumn), QString("ready"));
        QCOMPARE(cell(table, 5, tarvik::app::kCheckItcColumn), QString("none"));
        check->show();
        QVERIFY(QTest::qWaitForWindowExposed(check));
        QCOMPARE(firstCutCell(table), QString());

        // A lower maximum in the main window rejects team 2's file as soon as
        // the event loop runs.
        pick(w.child<QComboBox>(kMinimumLimitList), "10");
        pick(w.child<QComboBox>(kMaximumLimitList), "50");
        QTRY_VERIFY2(cell(table, 1, tarvik::app::kCheckItcColumn)
                         .startsWith("rejected: player 145 (entry 1) SP 5, limits 10" + kDash + "50"),
                     qPrintable(cell(table, 1, tarvik::app::kCheckItcColumn)));
        QCOMPARE(check->findChild<QLabel*>(check_window::kLimitsInForceLabel)->text(),
                 "Limits in force: 10" + kDash + "50 %");
        QCOMPARE(firstCutCell(table), QString());
        QVERIFY(!check->check().allApplied());

        // An option too: with the check off every file is ready again.
        w.item(kVerifyOption)->trigger();
        QTRY_COMPARE(cell(table, 1, tarvik::app::kCheckItcColumn), QString("ready"));
        // No limits are in force then, and neither window says there are.
        const QString notChecked = "Limits not checked (Verify Camp Percentages is off)";
        QCOMPARE(check->findChild<QLabel*>(check_window::kLimitsInForceLabel)->text(), notChecked);
        QCOMPARE(w.child<QLabel>(main_window::kLimitsInForceLabel)->text(), notChecked);
        check->close();
    }

    // A limit list scrolled by the wheel: each step changes the limit, and
    // the window checks once for the whole burst, updating its rows in place.
    void aBurstOfLimitChangesIsCheckedOnce() {
        RecordedWindow w;
        QTemporaryDir folder;
        tarvik::apptest::openSample(w, folder);
        w.item(kCheckFilesItem)->trigger();
        tarvik::app::CampCheckWindow* check = w.window.campCheckWindow();
        QVERIFY(check);
        check->show();
        QVERIFY(QTest::qWaitForWindowExposed(check));
        auto* table = check->findChild<QTableView*>(kCheckTable);
        table->selectRow(4);
        QSignalSpy checks(check, &tarvik::app::CampCheckWindow::refreshed);
        QSignalSpy resets(table->model(), &QAbstractItemModel::modelReset);

        auto* maximum = w.child<QComboBox>(kMaximumLimitList);
        QCOMPARE(maximum->currentText(), QString("100"));
        const QPointF at(maximum->width() / 2.0, maximum->height() / 2.0);
        for (int step = 0; step < 17; ++step) {
            QWheelEvent wheel(at, maximum->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(maximum, &wheel);
        }
        QCOMPARE(maximum->currentText(), QString("15"));
        QCOMPARE(checks.count(), 0);  // the limits changed; the check comes once the loop runs

        QTRY_COMPARE(checks.count(), 1);
        QTest::qWait(3 * tarvik::app::CampCheckWindow::kRefreshGapMs);
        QCOMPARE(checks.count(), 1);
        QCOMPARE(check->check().maxCampPct, 15);
        QVERIFY2(cell(table, 1, tarvik::app::kCheckItcColumn).startsWith("rejected"),
                 qPrintable(cell(table, 1, tarvik::app::kCheckItcColumn)));
        QCOMPARE(check->findChild<QLabel*>(check_window::kLimitsInForceLabel)->text(),
                 "Limits in force: 0" + kDash + "15 %");
        // Updated in place: the user's row stays selected.
        QCOMPARE(resets.count(), 0);
        QCOMPARE(table->selectionModel()->selectedRows().value(0).row(), 4);

        // The Refresh button checks at once.
        check->findChild<QPushButton*>(kRefreshButton)->click();
        QCOMPARE(checks.count(), 2);
        check->close();
    }

    void savesTheTableAsCsv() {
        RecordedWindow w;
        QTemporaryDir folder;
        tarvik::apptest::openSample(w, folder);
        w.item(kCheckFilesItem)->trigger();
        tarvik::app::CampCheckWindow* check = w.window.campCheckWindow();
        QVERIFY(check);
        QTemporaryDir out;
        const QString path = out.filePath("check.csv");
        QString suggested;
        check->setSaveChooser([&](QWidget*, const QString& suggestion) {
            suggested = suggestion;
            return path;
        });
        check->findChild<QPushButton*>(kSaveCsvButton)->click();
        QVERIFY(suggested.endsWith(".csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString csv = QString::fromUtf8(file.readAll());
        QVERIFY(csv.startsWith("Kind,Team,Name,ITC,PTC,TCUpdate"));
        QVERIFY2(csv.contains("team,1,\"Ashford Anchors\",\"ready\""), qPrintable(csv.left(400)));
        QVERIFY(w.dialogs.messages.empty());
        check->close();
    }
};

TARVIK_APP_TEST(CampCheckWindowTest);

#include "camp_check_window_test.moc"
