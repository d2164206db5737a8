/*
 * Builds the non-modal camp-file check dialog. Each refresh runs checkCampFiles on the session,
 * keeps the result in check_, and fills the limits label, the error label, the table model, the FA
 * label and the list of other files from it. refreshSoon holds refreshes back with a single-shot
 * timer and sinceCheck_, so a burst of requests becomes one check. fitColumns narrows the columns
 * to the width available. fitToTable grows the window to the table. Copy and Save CSV both use
 * check_ as it was last shown.
 */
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
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "app/app_paths.h"
#include "app/camp_check_window_names.h"
#include "app/csv_export.h"
#include "app/qt_report.h"
#include "camps/session.h"
#include "league/file_io.h"
#include "league/paths.h"

namespace tarvik::app {

using namespace camp_check_window_names;

namespace {

QString text(const std::string& utf8) {
    return QString::fromUtf8(utf8.c_str(), static_cast<int>(utf8.size()));
}

// Two checks list the same other files when both ran (or both did not), and their entries match in
// name, reason and skipped flag in the same order.
bool sameOtherFiles(const CampCheck& a, const CampCheck& b) {
    return a.ran() == b.ran() && std::equal(a.others.begin(), a.others.end(), b.others.begin(),
                                            b.others.end(), [](const OtherFile& x, const OtherFile& y) {
                                                return x.name == y.name && x.reason == y.reason &&
                                                       x.skippedByRun == y.skippedByRun;
                                            });
}

}  // namespace

CampCheckWindow::SaveChooser CampCheckWindow::standardSaveChooser() {
    // The default chooser asks through chooseCsvPath under this caption; setSaveChooser can
    // replace it.
    return [](QWidget* parent, const QString& suggestedPath) {
        return chooseCsvPath(parent, "Save Camp File Check", suggestedPath);
    };
}

CampCheckWindow::CampCheckWindow(const Session& session, QWidget* parent)
    : QDialog(parent), session_(session), saveChooser_(standardSaveChooser()) {
    setObjectName(kCampCheckWindow);
    setWindowTitle(kCampCheckCaption);
    setModal(false);
    setSizeGripEnabled(true);
    // The save step reports through boxes_ (see onSaveCsvClicked); setDialogSink forwards to it.
    boxes_ = std::make_unique<QtReport>(nullptr, nullptr, this);

    limitsInForceLabel_ = new QLabel(this);
    limitsInForceLabel_->setObjectName(kLimitsInForceLabel);
    // Plain text, so names holding '<' or '&' are shown as they are, not as markup.
    limitsInForceLabel_->setTextFormat(Qt::PlainText);
    errorLabel_ = new QLabel(this);
    errorLabel_->setObjectName(kErrorLabel);
    errorLabel_->setTextFormat(Qt::PlainText);
    errorLabel_->setStyleSheet("color: #b00000;");

    checkModel_ = new CampCheckModel(this);
    checkTable_ = new QTableView(this);
    checkTable_->setObjectName(kCheckTable);
    checkTable_->setModel(checkModel_);
    checkTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    checkTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Long states wrap within their cell rather than being cut off.
    checkTable_->setWordWrap(true);
    // With word wrap on, cell text is never shortened with an ellipsis.
    checkTable_->setTextElideMode(Qt::ElideNone);
    checkTable_->verticalHeader()->setVisible(false);
    checkTable_->horizontalHeader()->setStretchLastSection(true);
    // Rows grow to the height of their wrapped text.
    checkTable_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    refreshTimer_ = new QTimer(this);
    refreshTimer_->setSingleShot(true);
    // A timed refresh may reuse the folder's names. The Refresh button uses the default, which
    // lists the folder again.
    connect(refreshTimer_, &QTimer::timeout, this, [this] { refresh(FolderNames::MayReuse); });

    auto* faCaption = new QLabel("FA file:", this);
    faFileLabel_ = new QLabel(this);
    faFileLabel_->setObjectName(kFaFileLabel);
    faFileLabel_->setTextFormat(Qt::PlainText);
    // Without autoFillBackground the Window colour set in refresh would not be painted.
    faFileLabel_->setAutoFillBackground(true);
    auto* othersCaption = new QLabel("Files no run takes for a team of this league:", this);
    otherFilesList_ = new QListWidget(this);
    otherFilesList_->setObjectName(kOtherFilesList);
    // About six text lines tall.
    otherFilesList_->setMaximumHeight(fontMetrics().height() * 6);

    refreshButton_ = new QPushButton("&Refresh", this);
    refreshButton_->setObjectName(kRefreshButton);
    copyButton_ = new QPushButton("&Copy Table", this);
    copyButton_->setObjectName(kCopyButton);
    saveCsvButton_ = new QPushButton("&Save CSV...", this);
    saveCsvButton_->setObjectName(kSaveCsvButton);
    closeButton_ = new QPushButton("C&lose", this);
    closeButton_->setObjectName(kCloseButton);
    // Enter presses Close.
    closeButton_->setDefault(true);
    connect(refreshButton_, &QPushButton::clicked, this, &CampCheckWindow::onRefreshClicked);
    connect(copyButton_, &QPushButton::clicked, this, &CampCheckWindow::onCopyClicked);
    connect(saveCsvButton_, &QPushButton::clicked, this, &CampCheckWindow::onSaveCsvClicked);
    connect(closeButton_, &QPushButton::clicked, this, &CampCheckWindow::onCloseClicked);

    auto* fa = new QHBoxLayout;
    fa->addWidget(faCaption);
    fa->addWidget(faFileLabel_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(refreshButton_);
    buttons->addWidget(copyButton_);
    buttons->addWidget(saveCsvButton_);
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(limitsInForceLabel_);
    layout->addWidget(errorLabel_);
    layout->addWidget(checkTable_, 1);
    layout->addLayout(fa);
    layout->addWidget(othersCaption);
    layout->addWidget(otherFilesList_);
    layout->addLayout(buttons);

    // The first check runs here, so the window has content and a fitted size before it is shown.
    refresh();
}

CampCheckWindow::~CampCheckWindow() = default;

void CampCheckWindow::setDialogSink(Report* sink) { boxes_->setDialogSink(sink); }

void CampCheckWindow::refreshSoon() {
    if (refreshTimer_->isActive()) return;  // the check to come takes this change in
    // Example with a gap of 50 ms: with no check yet, the delay is 0. With the last check 20 ms
    // ago, the delay is 30 ms. With the last check 80 ms ago, max(0, -30) gives 0.
    const qint64 since = sinceCheck_.isValid() ? sinceCheck_.elapsed() : kRefreshGapMs;
    refreshTimer_->start(static_cast<int>(std::max<qint64>(0, kRefreshGapMs - since)));
}

void CampCheckWindow::refresh(FolderNames names) {
    // A direct refresh cancels a pending timed one, which would only repeat it.
    refreshTimer_->stop();
    CampCheck fresh = checkCampFiles(session_, names);
    // The list keeps its scroll position and selection while it lists the same files.
    const bool othersChanged = !sinceCheck_.isValid() || !sameOtherFiles(fresh, check_);
    check_ = std::move(fresh);
    limitsInForceLabel_->setText(
        text(limitsInForceText(session_.minCampPct, session_.maxCampPct, session_.options.verify)));
    // The error text is set only when the check did not run; otherwise the label is emptied and
    // hidden.
    errorLabel_->setText(check_.ran() ? QString() : "The check could not run: " + text(check_.error));
    errorLabel_->setVisible(!check_.ran());

    checkModel_->setTeams(check_.teams);
    // The columns are fitted after the model has the new texts, so the widths match them.
    fitColumns();

    const std::string faText =
        check_.fa.files.empty() ? check_.fa.text : check_.fa.files.front().name + " " + check_.fa.text;
    faFileLabel_->setText(text(faText));
    QPalette faPalette = faFileLabel_->palette();
    const QColor faColour = checkToneColour(check_.fa.tone);
    // A neutral tone falls back to the window's own background, which clears any colour from an
    // earlier check.
    faPalette.setColor(QPalette::Window, faColour.isValid() ? faColour : palette().color(QPalette::Window));
    faFileLabel_->setPalette(faPalette);

    if (othersChanged) {
        otherFilesList_->clear();
        for (const OtherFile& file : check_.others) {
            auto* item = new QListWidgetItem(text(file.name + ": " + file.reason), otherFilesList_);
            if (file.skippedByRun) item->setBackground(checkToneColour(CheckTone::Bad));
            if (file.skippedByRun) item->setForeground(QColor(Qt::black));
        }
        // "none" appears only for a check that ran; a failed check leaves the list empty.
        if (check_.ran() && check_.others.empty()) otherFilesList_->addItem("none");
    }
    // Copy and save need a check that ran.
    copyButton_->setEnabled(check_.ran());
    saveCsvButton_->setEnabled(check_.ran());

    // Until the user sizes the window, it grows to show every column whole.
    if (!fitted_ || !isVisible()) fitToTable();
    // refreshSoon measures its gap from here.
    sinceCheck_.start();
    emit refreshed();
}

// Every column as wide as its text, as far as the window (or, before it is
// shown, the screen) allows; beyond that the widest columns give way first
// and their text wraps, never narrower than a long word.
void CampCheckWindow::fitColumns() {
    checkTable_->resizeColumnsToContents();
    // A shown window uses the real viewport width.
    int room = checkTable_->viewport()->width();
    if (!isVisible()) {
        const QScreen* shown = screen();
        // With no screen, the columns keep their content widths.
        if (!shown) return;
        const QMargins margins = layout()->contentsMargins();
        // Before the window is shown, the viewport has no real size, so the room is 95% of the
        // screen width less the margins, the frame and the scroll bar.
        room = shown->availableGeometry().width() * 95 / 100 - margins.left() - margins.right() -
               checkTable_->frameWidth() * 2 - checkTable_->verticalScrollBar()->sizeHint().width();
    }
    std::vector<int> widths;
    int total = 0;
    for (int column = 0; column < kCampCheckColumns; ++column) {
        widths.push_back(checkTable_->columnWidth(column));
        total += widths.back();
    }
    if (total <= room) return;
    // No column is capped below the width of 18 'n' characters in the table's font.
    const int floor = checkTable_->fontMetrics().horizontalAdvance(QString(18, 'n'));
    // The largest cap under which all columns fit, found by halving.
    int low = floor, high = *std::max_element(widths.begin(), widths.end());
    while (low < high) {
        // Example: widths 100, 300, 200, 150, 400, room 900, floor 120. A cap of 225 sums to 900
        // and fits; 226 sums to 902 and does not. So the widths become 100, 225, 200, 150, 225.
        const int cap = (low + high + 1) / 2;
        int sum = 0;
        for (int width : widths) sum += std::min(width, cap);
        if (sum <= room)
            low = cap;
        else
            high = cap - 1;
    }
    for (int column = 0; column < kCampCheckColumns; ++column)
        checkTable_->setColumnWidth(column, std::min(widths[static_cast<std::size_t>(column)], low));
    // Rows grow again for the text that now wraps.
    checkTable_->resizeRowsToContents();
}

void CampCheckWindow::fitToTable() {
    // The width is the sum of the columns plus the frame on both sides and a vertical scroll bar.
    int tableWidth = checkTable_->frameWidth() * 2 + checkTable_->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < kCampCheckColumns; ++column) tableWidth += checkTable_->columnWidth(column);
    const int rowHeight = checkTable_->verticalHeader()->defaultSectionSize();
    // Room for 8 to 24 rows of the default height, however many rows there are.
    const int rows = std::clamp(checkModel_->rowCount(), 8, 24);
    const int tableHeight = checkTable_->frameWidth() * 2 +
                            checkTable_->horizontalHeader()->sizeHint().height() + rows * rowHeight;
    const QMargins margins = layout()->contentsMargins();
    QSize wanted(margins.left() + tableWidth + margins.right(),
                 sizeHint().height() - checkTable_->sizeHint().height() + tableHeight);
    if (const QScreen* shown = screen())
        wanted = wanted.boundedTo(shown->availableGeometry().size() * 95 / 100);
    // Never smaller than the minimum hint or the current size, so fitting only grows the window.
    resize(wanted.expandedTo(minimumSizeHint()).expandedTo(size()));
    fitted_ = true;
}

void CampCheckWindow::onRefreshClicked() { refresh(); }

void CampCheckWindow::onCopyClicked() {
    QStringList lines;
    // The lines from campCheckLines, joined and ending with a newline.
    for (const std::string& line : campCheckLines(check_)) lines << text(line);
    QApplication::clipboard()->setText(lines.join('\n') + '\n');
}

void CampCheckWindow::onSaveCsvClicked() {
    // The file name is suggested in the session's data folder, or in the home folder when the
    // session has none.
    const QString folder = session_.dataFolder.empty() ? QDir::homePath() : fromCorePath(session_.dataFolder);
    const QString path = saveChooser_(this, QDir(folder).filePath("camp-file-check.csv"));
    // The CSV is built from check_ as shown; saveRequestedFile writes it and reports through
    // boxes_.
    saveRequestedFile(*boxes_, session_, path, campCheckCsv(check_), "check");
}

void CampCheckWindow::onCloseClicked() { close(); }

}  // namespace tarvik::app
