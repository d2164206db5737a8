/*
 * Implements the restore window and the runs-kept setting. refresh() lists the league's runs from
 * listGenerations, one table row per run, shows any damaged entries below the table and widens the
 * window to fit. Restore hands the selected run's id to the restore action and lists the runs
 * again after a success. The runs-kept number is read from and written to QSettings. Lowering it
 * below the runs now listed first asks a question over the window, with No as the default. An
 * accepted number is stored and announced through keepRunsChanged.
 */
#include "app/restore_window.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/app_info.h"
#include "app/app_paths.h"
#include "app/qt_report.h"
#include "app/restore_window_names.h"
#include "history/run_time.h"
#include "history/undone_run.h"

namespace tarvik::app {

using namespace restore_window_names;

namespace {

// The highest number the spin box accepts, and the highest that readKeepRuns takes as valid.
constexpr int kMostKeptRuns = 9999;

// The question before "Runs kept" goes from the `keptNow` runs of a league
// down to `keep`, saying how many of them the next run drops; "" when it
// drops no more than the oldest, as every run does once the history is full.
std::string keepFewerRunsQuestion(int keptNow, int keep) {
    // 0 keeps every run, and a limit at or above the runs held now drops nothing beyond the usual
    // oldest, so no question is asked.
    if (keep == 0 || keep >= keptNow) return "";
    // The next run adds its own, then keeps the newest `keep`.
    const int dropped = keptNow + 1 - keep;
    return "The history holds " + std::to_string(keptNow) + " runs of this league. With " +
           std::to_string(keep) + " kept, the next run will drop the oldest " + std::to_string(dropped) +
           " of them.\nKeep only " + std::to_string(keep) + " runs per league?";
}

}  // namespace

int readKeepRuns() {
    QSettings settings(kSettingsOrganization, kSettingsApplication);
    settings.beginGroup(kSettingsGroup);
    bool ok = false;
    // toInt sets ok to false for a stored value that is not a number, so that value falls back to
    // the default like an out-of-range one.
    const int keep = settings.value(kKeepRunsKey, kDefaultKeepRuns).toInt(&ok);
    return ok && keep >= 0 && keep <= kMostKeptRuns ? keep : kDefaultKeepRuns;
}

void writeKeepRuns(int keep) {
    QSettings settings(kSettingsOrganization, kSettingsApplication);
    // The same group as readKeepRuns, so the value written is the one read back.
    settings.beginGroup(kSettingsGroup);
    settings.setValue(kKeepRunsKey, keep);
}

QString shownRunTime(const std::string& utc) {
    const std::optional<std::int64_t> seconds = runTimeSeconds(utc);
    if (!seconds) return QString::fromStdString(shownValue(utc));
    // fromSecsSinceEpoch gives local time, and QLocale() formats it in the default locale's short
    // format.
    return QLocale().toString(QDateTime::fromSecsSinceEpoch(*seconds), QLocale::ShortFormat);
}

RestoreWindow::RestoreWindow(QWidget* parent, std::string programFolder, std::string leaguePath,
                             Report& report, RestoreAction restore)
    : QDialog(parent),
      programFolder_(std::move(programFolder)),
      leaguePath_(std::move(leaguePath)),
      report_(report),
      restore_(std::move(restore)) {
    setObjectName(kRestoreWindow);
    setWindowTitle(kRestoreCaption);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        tr("Runs of %1, newest first. Restoring one puts the league back as it was before that run.")
            .arg(fromCorePath(leaguePath_)),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    // kRunColumns, the enum's last member, counts the columns before it.
    runsTable_ = new QTableWidget(0, kRunColumns, this);
    runsTable_->setObjectName(kRunsTable);
    runsTable_->setHorizontalHeaderLabels({tr("Time"), tr("Command"), tr("Outcome"), tr("Players Changed")});
    runsTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    runsTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    runsTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    runsTable_->verticalHeader()->hide();
    // Every column as wide as its texts, whatever the window's width (a
    // narrow window scrolls the table instead); the last takes what is left.
    QHeaderView* header = runsTable_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
    layout->addWidget(runsTable_);

    damagedLabel_ = new QLabel(this);
    damagedLabel_->setObjectName(kDamagedLabel);
    damagedLabel_->setWordWrap(true);
    layout->addWidget(damagedLabel_);

    auto* row = new QHBoxLayout;
    auto* keepLabel = new QLabel(tr("Runs &kept per league (0: all):"), this);
    keepRunsBox_ = new QSpinBox(this);
    keepRunsBox_->setObjectName(kKeepRunsBox);
    keepRunsBox_->setRange(0, kMostKeptRuns);
    // The box gets the stored value before valueChanged is connected below, so this does not reach
    // onKeepRunsChosen when the window opens.
    keepRuns_ = readKeepRuns();
    keepRunsBox_->setValue(keepRuns_);
    // A number typed in counts once it is finished, not digit by digit.
    keepRunsBox_->setKeyboardTracking(false);
    keepLabel->setBuddy(keepRunsBox_);
    connect(keepRunsBox_, qOverload<int>(&QSpinBox::valueChanged), this, &RestoreWindow::onKeepRunsChosen);
    row->addWidget(keepLabel);
    row->addWidget(keepRunsBox_);
    row->addStretch();
    restoreButton_ = new QPushButton(tr("&Restore"), this);
    restoreButton_->setObjectName(kRestoreButton);
    closeButton_ = new QPushButton(tr("&Close"), this);
    closeButton_->setObjectName(kCloseButton);
    row->addWidget(restoreButton_);
    row->addWidget(closeButton_);
    layout->addLayout(row);
    connect(restoreButton_, &QPushButton::clicked, this, &RestoreWindow::onRestoreClicked);
    connect(closeButton_, &QPushButton::clicked, this, &RestoreWindow::onCloseClicked);

    // A starting size in character units; widenToTable may make it wider after the table is
    // filled.
    resize(fontMetrics().averageCharWidth() * 90, fontMetrics().height() * 22);
    refresh();
}

void RestoreWindow::widenToTable() {
    // Wide enough to show every column without scrolling where the screen
    // allows: a restore's row, longer than the others, widens it again.
    // The columns' widths for their texts, as ResizeToContents gives them:
    // the header's sections still have their sizes of before the refresh,
    // and the last, stretched, has whatever width is left.
    const QHeaderView* header = runsTable_->horizontalHeader();
    const QAbstractItemView& view = *runsTable_;
    int columns = 0;
    // Each column takes the larger of its header text's width and its cells' widest text, so a
    // narrower header still counts in full.
    for (int c = 0; c < kRunColumns; ++c)
        columns += std::max(header->sectionSizeHint(c), view.sizeHintForColumn(c));
    const QMargins margins = layout()->contentsMargins();
    // Adds the vertical scroll bar, the table's frame on both sides and the layout's side margins
    // to the columns.
    int wanted = columns + runsTable_->verticalScrollBar()->sizeHint().width() +
                 2 * runsTable_->frameWidth() + margins.left() + margins.right();
    if (const QScreen* shown = screen())
        wanted = std::min(wanted, shown->availableGeometry().width() * 9 / 10);
    // The window only grows here; it never gets narrower than it is.
    if (wanted > width()) resize(wanted, height());
}

void RestoreWindow::refresh() {
    const HistoryListing listing = listGenerations(programFolder_, leaguePath_);
    runs_ = listing.generations;
    // The table gets one row per run; setItem below replaces the items in any rows reused from
    // before.
    runsTable_->setRowCount(static_cast<int>(runs_.size()));
    // listedCommand is given the same local-time rendering, so the times in the command texts
    // match the Time column.
    const RunTimeText localTime = [](const std::string& utc) { return shownRunTime(utc).toStdString(); };
    for (std::size_t r = 0; r < runs_.size(); ++r) {
        const RunManifest& m = runs_[r].manifest;
        const QString cells[kRunColumns] = {
            shownRunTime(m.started), QString::fromStdString(listedCommand(runs_, r, localTime)),
            QString::fromLatin1(runOutcomeName(m.outcome)), QString::number(m.playersChanged)};
        for (int c = 0; c < kRunColumns; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The time cell's tooltip shows the run id and the start time as recorded; every other
            // cell repeats its own text.
            item->setToolTip(
                c == kRunTimeColumn
                    ? QString::fromStdString("Run " + shownValue(m.id) + ", started " + shownValue(m.started))
                    : cells[c]);
            runsTable_->setItem(static_cast<int>(r), c, item);
        }
    }
    QStringList damaged;
    for (const std::string& text : listing.damaged) damaged << QString::fromStdString(text);
    damagedLabel_->setText(damaged.join('\n'));
    // The damaged entries are shown one per line, and the label is hidden when there are none.
    damagedLabel_->setVisible(!damaged.isEmpty());
    // The newest run, row 0, starts out selected.
    if (!runs_.empty()) selectRun(0);
    // With no runs there is nothing to restore.
    restoreButton_->setEnabled(!runs_.empty());
    widenToTable();
}

void RestoreWindow::selectRun(int row) { runsTable_->selectRow(row); }

void RestoreWindow::onRestoreClicked() {
    const int row = runsTable_->currentRow();
    // With no current row, currentRow() is -1 and nothing happens.
    if (row < 0 || row >= static_cast<int>(runs_.size())) return;
    // The list is refreshed only when the restore action reports success.
    if (restore_(runs_[static_cast<std::size_t>(row)].manifest.id)) refresh();
}

void RestoreWindow::onCloseClicked() { close(); }

void RestoreWindow::onKeepRunsChosen(int keep) {
    // A value equal to the one already held does nothing.
    if (keep == keepRuns_) return;
    // The runs counted are the ones this window lists for this league.
    const std::string question = keepFewerRunsQuestion(static_cast<int>(runs_.size()), keep);
    if (!question.empty()) {
        // No is the default button, so pressing Enter does not drop runs.
        BoxesOverForm boxes(report_, this, DefaultAnswer::No);
        if (!boxes.ask(kKeepRunsTitle, question)) {
            // The signal blocker keeps the box's reset from coming back into this slot.
            const QSignalBlocker quiet(keepRunsBox_);
            keepRunsBox_->setValue(keepRuns_);
            return;
        }
    }
    // Raising the number, or setting 0, is taken without a question.
    keepRuns_ = keep;
    writeKeepRuns(keep);
    emit keepRunsChanged(keep);
}

}  // namespace tarvik::app
