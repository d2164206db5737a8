#include "app/restore_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/app_info.h"
#include "app/app_paths.h"
#include "app/restore_window_names.h"

namespace tarvik::app {

using namespace restore_window_names;

namespace {
constexpr int kMostKeptRuns = 9999;
}

int readKeepRuns() {
    QSettings settings(kSettingsOrganization, kSettingsApplication);
    settings.beginGroup(kSettingsGroup);
    bool ok = false;
    const int keep = settings.value(kKeepRunsKey, kDefaultKeepRuns).toInt(&ok);
    return ok && keep >= 0 && keep <= kMostKeptRuns ? keep : kDefaultKeepRuns;
}

void writeKeepRuns(int keep) {
    QSettings settings(kSettingsOrganization, kSettingsApplication);
    settings.beginGroup(kSettingsGroup);
    settings.setValue(kKeepRunsKey, keep);
}

RestoreWindow::RestoreWindow(QWidget* parent, std::string programFolder, std::string leaguePath,
                             RestoreAction restore)
    : QDialog(parent),
      programFolder_(std::move(programFolder)),
      leaguePath_(std::move(leaguePath)),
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

    runsTable_ = new QTableWidget(0, kRunColumns, this);
    runsTable_->setObjectName(kRunsTable);
    runsTable_->setHorizontalHeaderLabels({tr("Time"), tr("Command"), tr("Outcome"), tr("Players Changed")});
    runsTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    runsTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    runsTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    runsTable_->verticalHeader()->hide();
    runsTable_->horizontalHeader()->setStretchLastSection(true);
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
    keepRunsBox_->setValue(readKeepRuns());
    keepLabel->setBuddy(keepRunsBox_);
    connect(keepRunsBox_, qOverload<int>(&QSpinBox::valueChanged), this, [this](int keep) {
        writeKeepRuns(keep);
        emit keepRunsChanged(keep);
    });
    row->addWidget(keepLabel);
    row->addWidget(keepRunsBox_);
    row->addStretch();
    restoreButton_ = new QPushButton(tr("&Restore"), this);
    restoreButton_->setObjectName(kRestoreButton);
    closeButton_ = new QPushButton(tr("Close"), this);
    closeButton_->setObjectName(kCloseButton);
    row->addWidget(restoreButton_);
    row->addWidget(closeButton_);
    layout->addLayout(row);
    connect(restoreButton_, &QPushButton::clicked, this, &RestoreWindow::onRestoreClicked);
    connect(closeButton_, &QPushButton::clicked, this, &RestoreWindow::onCloseClicked);

    refresh();
    resize(fontMetrics().averageCharWidth() * 90, fontMetrics().height() * 22);
}

void RestoreWindow::refresh() {
    const HistoryListing listing = listGenerations(programFolder_, leaguePath_);
    runs_ = listing.generations;
    runsTable_->setRowCount(static_cast<int>(runs_.size()));
    for (int r = 0; r < static_cast<int>(runs_.size()); ++r) {
        const RunManifest& m = runs_[static_cast<std::size_t>(r)].manifest;
        const QString cells[kRunColumns] = {
            QString::fromStdString(m.started), QString::fromStdString(shownValue(m.command)),
            QString::fromLatin1(runOutcomeName(m.outcome)), QString::number(m.playersChanged)};
        for (int c = 0; c < kRunColumns; ++c) runsTable_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    QStringList damaged;
    for (const std::string& text : listing.damaged) damaged << QString::fromStdString(text);
    damagedLabel_->setText(damaged.join('\n'));
    damagedLabel_->setVisible(!damaged.isEmpty());
    if (!runs_.empty()) selectRun(0);
    restoreButton_->setEnabled(!runs_.empty());
}

void RestoreWindow::selectRun(int row) { runsTable_->selectRow(row); }

void RestoreWindow::onRestoreClicked() {
    const int row = runsTable_->currentRow();
    if (row < 0 || row >= static_cast<int>(runs_.size())) return;
    if (restore_(runs_[static_cast<std::size_t>(row)].manifest.id)) refresh();
}

void RestoreWindow::onCloseClicked() { close(); }

}  // namespace tarvik::app
