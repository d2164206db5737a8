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

namespace tarvik::app {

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
    setObjectName("frmRestore");
    setWindowTitle(kRestoreCaption);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        tr("Runs of %1, newest first. Restoring one puts the league back as it was before that run.")
            .arg(fromCorePath(leaguePath_)),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    tblRuns_ = new QTableWidget(0, kRunColumns, this);
    tblRuns_->setObjectName("tblRuns");
    tblRuns_->setHorizontalHeaderLabels({tr("Time"), tr("Command"), tr("Outcome"), tr("Players Changed")});
    tblRuns_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblRuns_->setSelectionMode(QAbstractItemView::SingleSelection);
    tblRuns_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblRuns_->verticalHeader()->hide();
    tblRuns_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(tblRuns_);

    lblDamaged_ = new QLabel(this);
    lblDamaged_->setObjectName("lblDamaged");
    lblDamaged_->setWordWrap(true);
    layout->addWidget(lblDamaged_);

    auto* row = new QHBoxLayout;
    auto* keepLabel = new QLabel(tr("Runs &kept per league (0: all):"), this);
    spnKeep_ = new QSpinBox(this);
    spnKeep_->setObjectName("spnKeepRuns");
    spnKeep_->setRange(0, kMostKeptRuns);
    spnKeep_->setValue(readKeepRuns());
    keepLabel->setBuddy(spnKeep_);
    connect(spnKeep_, qOverload<int>(&QSpinBox::valueChanged), this, [this](int keep) {
        writeKeepRuns(keep);
        emit keepRunsChanged(keep);
    });
    row->addWidget(keepLabel);
    row->addWidget(spnKeep_);
    row->addStretch();
    cmdRestore_ = new QPushButton(tr("&Restore"), this);
    cmdRestore_->setObjectName("cmdRestore");
    cmdClose_ = new QPushButton(tr("Close"), this);
    cmdClose_->setObjectName("cmdClose");
    row->addWidget(cmdRestore_);
    row->addWidget(cmdClose_);
    layout->addLayout(row);
    connect(cmdRestore_, &QPushButton::clicked, this, &RestoreWindow::cmdRestore_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &RestoreWindow::cmdClose_Click);

    refresh();
    resize(fontMetrics().averageCharWidth() * 90, fontMetrics().height() * 22);
}

void RestoreWindow::refresh() {
    const HistoryListing listing = listGenerations(programFolder_, leaguePath_);
    runs_ = listing.generations;
    tblRuns_->setRowCount(static_cast<int>(runs_.size()));
    for (int r = 0; r < static_cast<int>(runs_.size()); ++r) {
        const RunManifest& m = runs_[static_cast<std::size_t>(r)].manifest;
        const QString cells[kRunColumns] = {
            QString::fromStdString(m.started), QString::fromStdString(m.command),
            QString::fromLatin1(runOutcomeName(m.outcome)), QString::number(m.playersChanged)};
        for (int c = 0; c < kRunColumns; ++c) tblRuns_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    QStringList damaged;
    for (const std::string& text : listing.damaged) damaged << QString::fromStdString(text);
    lblDamaged_->setText(damaged.join('\n'));
    lblDamaged_->setVisible(!damaged.isEmpty());
    if (!runs_.empty()) selectRun(0);
    cmdRestore_->setEnabled(!runs_.empty());
}

void RestoreWindow::selectRun(int row) { tblRuns_->selectRow(row); }

void RestoreWindow::cmdRestore_Click() {
    const int row = tblRuns_->currentRow();
    if (row < 0 || row >= static_cast<int>(runs_.size())) return;
    if (restore_(runs_[static_cast<std::size_t>(row)].manifest.id)) refresh();
}

void RestoreWindow::cmdClose_Click() { close(); }

}  // namespace tarvik::app
