#include "app/camp_check_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "app/app_paths.h"
#include "app/csv_export.h"
#include "app/qt_report.h"
#include "camps/session.h"
#include "league/file_io.h"
#include "league/paths.h"

namespace tarvik::app {

namespace {

QString text(const std::string& utf8) {
    return QString::fromUtf8(utf8.c_str(), static_cast<int>(utf8.size()));
}

// Light backgrounds that keep dark text readable: fine, look at it, not applied.
QColor toneColour(CheckTone tone) {
    switch (tone) {
        case CheckTone::Good:
            return QColor(0xc8, 0xeb, 0xc8);
        case CheckTone::Warning:
            return QColor(0xfa, 0xe6, 0xa0);
        case CheckTone::Bad:
            return QColor(0xf5, 0xc0, 0xc0);
        case CheckTone::Neutral:
            break;
    }
    return QColor();
}

// One line per run kind, so that the column stays narrow.
QString nextRunText(const TeamCheck& team) {
    QStringList parts;
    for (std::size_t k = 0; k < team.next.size(); ++k)
        parts << QString(kTeamCampKindNames[k]) + ": " + nextActionText(team.next[k]);
    return parts.join('\n');
}

}  // namespace

CampCheckWindow::SaveChooser CampCheckWindow::standardSaveChooser() {
    return [](QWidget* parent, const QString& suggestedPath) {
        return chooseCsvPath(parent, "Save Camp File Check", suggestedPath);
    };
}

CampCheckWindow::CampCheckWindow(const Session& session, QWidget* parent)
    : QDialog(parent), session_(session), saveChooser_(standardSaveChooser()) {
    setObjectName("frmCampCheck");
    setWindowTitle(kCampCheckCaption);
    setModal(false);
    setSizeGripEnabled(true);
    boxes_ = std::make_unique<QtReport>(nullptr, nullptr, this);

    lblLimitsInForce_ = new QLabel(this);
    lblLimitsInForce_->setObjectName("lblLimitsInForce");
    lblLimitsInForce_->setTextFormat(Qt::PlainText);
    lblError_ = new QLabel(this);
    lblError_->setObjectName("lblCheckError");
    lblError_->setTextFormat(Qt::PlainText);
    lblError_->setStyleSheet("color: #b00000;");

    tblCampCheck_ = new QTableWidget(0, kCampCheckColumns, this);
    tblCampCheck_->setObjectName("tblCampCheck");
    tblCampCheck_->setHorizontalHeaderLabels({"Team", "ITC", "PTC", "TCUpdate", "Next run"});
    tblCampCheck_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblCampCheck_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Long states wrap within their cell rather than being cut off.
    tblCampCheck_->setWordWrap(true);
    tblCampCheck_->setTextElideMode(Qt::ElideNone);
    tblCampCheck_->verticalHeader()->setVisible(false);
    tblCampCheck_->horizontalHeader()->setStretchLastSection(true);
    tblCampCheck_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto* faCaption = new QLabel("FA file:", this);
    lblFaFile_ = new QLabel(this);
    lblFaFile_->setObjectName("lblFaFile");
    lblFaFile_->setTextFormat(Qt::PlainText);
    lblFaFile_->setAutoFillBackground(true);
    auto* othersCaption = new QLabel("Files no run takes for a team of this league:", this);
    lstOtherFiles_ = new QListWidget(this);
    lstOtherFiles_->setObjectName("lstOtherFiles");
    lstOtherFiles_->setMaximumHeight(fontMetrics().height() * 6);

    cmdRefresh_ = new QPushButton("&Refresh", this);
    cmdRefresh_->setObjectName("cmdRefresh");
    cmdCopy_ = new QPushButton("&Copy Table", this);
    cmdCopy_->setObjectName("cmdCopy");
    cmdSaveCsv_ = new QPushButton("&Save CSV...", this);
    cmdSaveCsv_->setObjectName("cmdSaveCsv");
    cmdClose_ = new QPushButton("Close", this);
    cmdClose_->setObjectName("cmdClose");
    cmdClose_->setDefault(true);
    connect(cmdRefresh_, &QPushButton::clicked, this, &CampCheckWindow::cmdRefresh_Click);
    connect(cmdCopy_, &QPushButton::clicked, this, &CampCheckWindow::cmdCopy_Click);
    connect(cmdSaveCsv_, &QPushButton::clicked, this, &CampCheckWindow::cmdSaveCsv_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &CampCheckWindow::cmdClose_Click);

    auto* fa = new QHBoxLayout;
    fa->addWidget(faCaption);
    fa->addWidget(lblFaFile_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRefresh_);
    buttons->addWidget(cmdCopy_);
    buttons->addWidget(cmdSaveCsv_);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblLimitsInForce_);
    layout->addWidget(lblError_);
    layout->addWidget(tblCampCheck_, 1);
    layout->addLayout(fa);
    layout->addWidget(othersCaption);
    layout->addWidget(lstOtherFiles_);
    layout->addLayout(buttons);

    refresh();
}

CampCheckWindow::~CampCheckWindow() = default;

void CampCheckWindow::setDialogSink(Report* sink) { boxes_->setDialogSink(sink); }

void CampCheckWindow::refresh(FolderNames names) {
    check_ = checkCampFiles(session_, names);
    lblLimitsInForce_->setText(text(limitsInForceText(session_.minCampPct, session_.maxCampPct)));
    lblError_->setText(check_.ran() ? QString() : "The check could not run: " + text(check_.error));
    lblError_->setVisible(!check_.ran());

    tblCampCheck_->setUpdatesEnabled(false);
    tblCampCheck_->clearContents();
    tblCampCheck_->setRowCount(static_cast<int>(check_.teams.size()));
    for (int row = 0; row < static_cast<int>(check_.teams.size()); ++row) {
        const TeamCheck& team = check_.teams[static_cast<std::size_t>(row)];
        tblCampCheck_->setItem(row, kCheckTeamColumn,
                               new QTableWidgetItem(text(twoDigits(team.team)) + " " + text(team.teamName)));
        for (std::size_t k = 0; k < team.cells.size(); ++k) {
            const CheckCell& cell = team.cells[k];
            auto* item = new QTableWidgetItem(text(cell.text));
            const QColor colour = toneColour(cell.tone);
            if (colour.isValid()) {
                item->setBackground(colour);
                item->setForeground(QColor(Qt::black));
            }
            item->setToolTip(text(cell.text));
            tblCampCheck_->setItem(row, kCheckItcColumn + static_cast<int>(k), item);
        }
        tblCampCheck_->setItem(row, kCheckNextColumn, new QTableWidgetItem(nextRunText(team)));
    }
    fitColumns();
    tblCampCheck_->setUpdatesEnabled(true);

    const std::string faText =
        check_.fa.files.empty() ? check_.fa.text : check_.fa.files.front().name + " " + check_.fa.text;
    lblFaFile_->setText(text(faText));
    QPalette faPalette = lblFaFile_->palette();
    const QColor faColour = toneColour(check_.fa.tone);
    faPalette.setColor(QPalette::Window, faColour.isValid() ? faColour : palette().color(QPalette::Window));
    lblFaFile_->setPalette(faPalette);

    lstOtherFiles_->clear();
    for (const OtherFile& file : check_.others) {
        auto* item = new QListWidgetItem(text(file.name + ": " + file.reason), lstOtherFiles_);
        if (file.skippedByRun) item->setBackground(toneColour(CheckTone::Bad));
        if (file.skippedByRun) item->setForeground(QColor(Qt::black));
    }
    if (check_.ran() && check_.others.empty()) lstOtherFiles_->addItem("none");
    cmdCopy_->setEnabled(check_.ran());
    cmdSaveCsv_->setEnabled(check_.ran());

    // Until the user sizes the window, it grows to show every column whole.
    if (!fitted_ || !isVisible()) fitToTable();
}

// Every column as wide as its text, as far as the window (or, before it is
// shown, the screen) allows; beyond that the widest columns give way first
// and their text wraps, never narrower than a long word.
void CampCheckWindow::fitColumns() {
    tblCampCheck_->resizeColumnsToContents();
    int room = tblCampCheck_->viewport()->width();
    if (!isVisible()) {
        const QScreen* shown = screen();
        if (!shown) return;
        const QMargins margins = layout()->contentsMargins();
        room = shown->availableGeometry().width() * 95 / 100 - margins.left() - margins.right() -
               tblCampCheck_->frameWidth() * 2 - tblCampCheck_->verticalScrollBar()->sizeHint().width();
    }
    std::vector<int> widths;
    int total = 0;
    for (int column = 0; column < kCampCheckColumns; ++column) {
        widths.push_back(tblCampCheck_->columnWidth(column));
        total += widths.back();
    }
    if (total <= room) return;
    const int floor = tblCampCheck_->fontMetrics().horizontalAdvance(QString(18, 'n'));
    // The largest cap under which all columns fit, found by halving.
    int low = floor, high = *std::max_element(widths.begin(), widths.end());
    while (low < high) {
        const int cap = (low + high + 1) / 2;
        int sum = 0;
        for (int width : widths) sum += std::min(width, cap);
        if (sum <= room)
            low = cap;
        else
            high = cap - 1;
    }
    for (int column = 0; column < kCampCheckColumns; ++column)
        tblCampCheck_->setColumnWidth(column, std::min(widths[static_cast<std::size_t>(column)], low));
    tblCampCheck_->resizeRowsToContents();
}

void CampCheckWindow::fitToTable() {
    int tableWidth = tblCampCheck_->frameWidth() * 2 + tblCampCheck_->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < kCampCheckColumns; ++column)
        tableWidth += tblCampCheck_->columnWidth(column);
    const int rowHeight = tblCampCheck_->verticalHeader()->defaultSectionSize();
    const int rows = std::clamp(tblCampCheck_->rowCount(), 8, 24);
    const int tableHeight = tblCampCheck_->frameWidth() * 2 +
                            tblCampCheck_->horizontalHeader()->sizeHint().height() + rows * rowHeight;
    const QMargins margins = layout()->contentsMargins();
    QSize wanted(margins.left() + tableWidth + margins.right(),
                 sizeHint().height() - tblCampCheck_->sizeHint().height() + tableHeight);
    if (const QScreen* shown = screen())
        wanted = wanted.boundedTo(shown->availableGeometry().size() * 95 / 100);
    resize(wanted.expandedTo(minimumSizeHint()).expandedTo(size()));
    fitted_ = true;
}

void CampCheckWindow::cmdRefresh_Click() { refresh(); }

void CampCheckWindow::cmdCopy_Click() {
    QStringList lines;
    for (const std::string& line : campCheckLines(check_)) lines << text(line);
    QApplication::clipboard()->setText(lines.join('\n') + '\n');
}

void CampCheckWindow::cmdSaveCsv_Click() {
    const QString folder = session_.dataFolder.empty() ? QDir::homePath() : fromCorePath(session_.dataFolder);
    const QString path = saveChooser_(this, QDir(folder).filePath("camp-file-check.csv"));
    saveCsv(*boxes_, path, campCheckCsv(check_), "check");
}

void CampCheckWindow::cmdClose_Click() { close(); }

}  // namespace tarvik::app
