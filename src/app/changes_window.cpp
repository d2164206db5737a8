/*
 * Shows the camp runs of the history, and optionally this session's preview, in a dialog: a run
 * chosen from the list gives a header line, a per-team summary and a table of every trained
 * player, and can be written out as CSV or as a web page. When the window has a preview it sits at
 * index 0 of the run list and every real run is shifted down by one; shownRun and showRuns depend
 * on that offset. Each report goes through showSharedReport, which stores it in report_, resets
 * any sort, hands it to ChangesModel, sizes the columns and refreshes the buttons. report_ is
 * dereferenced without a check, so the constructor shows an empty report before any slot can run.
 */
#include "app/changes_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/app_paths.h"
#include "app/changes_window_names.h"
#include "app/csv_export.h"
#include "app/player_history_window.h"
#include "app/qt_report.h"
#include "app/team_summary_table.h"
#include "camps/session.h"
#include "history/change_report_html.h"
#include "history/run_commands.h"
#include "history/run_league_name.h"
#include "history/run_time.h"
#include "history/team_summary.h"
#include "league/file_io.h"

namespace tarvik::app {

using namespace changes_window_names;

namespace {

// Rating cells: "before → after" (or the value alone) right-aligned, then the
// difference in its own colour in a field of fixed width, so that the values
// after the run line up down the column.
class RatingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The bold font is used both to paint the difference and to measure its field, so the painted
    // text and the reserved width agree.
    static QFont differenceFont(const QFont& base) {
        QFont font = base;
        font.setBold(true);
        return font;
    }
    // The field is a space plus the text for −99 in the bold font. It is the same for every cell
    // of a given font, so the values after the run line up; sizeHint and fitColumns reserve the
    // same width.
    static int differenceWidth(const QFont& base) {
        const QFontMetrics metrics(differenceFont(base));
        return metrics.horizontalAdvance(" " + differenceText(-99));
    }

    // The style draws the cell's background, selection and focus with the text removed. The value
    // is then drawn by hand, right-aligned, left of a fixed difference field.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        // The text is kept and cleared so that drawControl paints the background without drawing
        // the text a second time.
        const QString text = opt.text;
        opt.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        const bool selected = opt.state.testFlag(QStyle::State_Selected);
        // The colour group follows the widget's state as a style would: disabled, then active
        // window, else inactive.
        const QPalette::ColorGroup group = !opt.state.testFlag(QStyle::State_Enabled) ? QPalette::Disabled
                                           : opt.state.testFlag(QStyle::State_Active) ? QPalette::Active
                                                                                      : QPalette::Inactive;
        const QColor textColour =
            opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
        const int fieldWidth = differenceWidth(opt.font);
        // Insets each side by the focus-frame margin plus one pixel.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect area = textRect.adjusted(margin, 0, -margin, 0);
        // The value takes the area minus the field on the right. For example, an area 100 px wide
        // with a 30 px field gives the value the first 70 px and the difference the last 30.
        const QRect valueRect = area.adjusted(0, 0, -fieldWidth, 0);
        const QRect differenceRect(valueRect.right() + 1, area.top(), fieldWidth, area.height());

        painter->save();
        painter->setFont(opt.font);
        painter->setPen(textColour);
        painter->drawText(valueRect, Qt::AlignRight | Qt::AlignVCenter, text);
        const int difference = index.data(kDifferenceRole).toInt();
        // An unchanged rating leaves the field blank, but its width is still taken, so the value
        // stays aligned with the rows above and below.
        if (difference != 0) {
            painter->setFont(differenceFont(opt.font));
            // On a selected row the difference uses the highlighted text colour rather than green
            // or red, matching the value beside it on the highlight.
            painter->setPen(selected ? textColour : changeColour(difference, opt.palette));
            painter->drawText(differenceRect, Qt::AlignRight | Qt::AlignVCenter, differenceText(difference));
        }
        painter->restore();
    }

    // The base hint covers the cell text; the difference field and a focus margin on each side are
    // added to it.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        size.rwidth() +=
            differenceWidth(opt.font) +
            2 * QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget);
        return size;
    }
};

// A file name from the run's name: "Individual Training Camp" gives
// "Individual Training Camp changes.csv" ("... changes.html" for a page).
QString suggestedFileName(const ChangeReport& report, const QString& suffix = ".csv") {
    // Drops every character other than ASCII letters, digits, space, underscore and hyphen. For
    // example, "Camp #2" gives "Camp 2 changes.csv", or "Camp 2 preview changes.csv" for a
    // preview. A name left empty becomes "Camp".
    QString name = QString::fromStdString(report.runName);
    name.replace(QRegularExpression("[^A-Za-z0-9 _-]"), "");
    if (name.isEmpty()) name = "Camp";
    return name + (report.preview ? " preview" : "") + " changes" + suffix;
}

// The run list's first entry when there is a preview; onRunChosen treats index 0 as the preview in
// that case.
constexpr const char* kPreviewEntryText = "Preview of this session (no file was changed)";

}  // namespace

// A palette counts as dark when its Base colour's lightness is below 128 on Qt's 0–255 scale. A
// zero difference keeps the palette's ordinary text colour.
QColor changeColour(int difference, const QPalette& palette) {
    if (difference == 0) return palette.color(QPalette::Text);
    const bool dark = palette.color(QPalette::Base).lightness() < 128;
    if (difference > 0) return dark ? QColor(0x56, 0xd3, 0x64) : QColor(0x1a, 0x7f, 0x37);
    return dark ? QColor(0xff, 0x7b, 0x72) : QColor(0xcf, 0x22, 0x2e);
}

QString changesHeaderText(const ChangeReport& report) {
    // The empty report that the constructor shows has no run name, so it takes this line.
    if (report.runName.empty()) return "No camp has been run yet.";
    QString text = QString::fromStdString(report.runName);
    if (report.preview) text += " \u2014 Preview (no file was changed)";
    if (!report.note.empty()) text += "\n" + QString::fromStdString(report.note);
    // Only rows that report a change are counted; the unchanged count is the rest. For example, 10
    // rows with 3 changed give "10 players trained: 3 changed, 7 unchanged."
    const auto changed = std::count_if(report.rows.begin(), report.rows.end(),
                                       [](const PlayerChange& row) { return row.changed(); });
    const auto trained = static_cast<qsizetype>(report.rows.size());
    // With no rows the counts are replaced by a single sentence.
    if (trained == 0) return text + "\nNo player was trained.";
    text += "\n" + QString::number(trained) + (trained == 1 ? " player" : " players") +
            " trained: " + QString::number(changed) + " changed, " + QString::number(trained - changed) +
            " unchanged.";
    return text;
}

// The default chooser is a CSV save dialog; setExportChooser can replace it.
ChangesWindow::ExportChooser ChangesWindow::standardExportChooser() {
    return [](QWidget* parent, const QString& suggestedPath) {
        return chooseCsvPath(parent, "Export Changes", suggestedPath);
    };
}

// The default chooser is an HTML save dialog; setWebPageChooser can replace it.
ChangesWindow::ExportChooser ChangesWindow::standardWebPageChooser() {
    return [](QWidget* parent, const QString& suggestedPath) {
        return chooseHtmlPath(parent, "Save Web Page", suggestedPath);
    };
}

ChangesWindow::ChangesWindow(const Session& session, QWidget* parent)
    : QDialog(parent),
      session_(session),
      exportChooser_(standardExportChooser()),
      webPageChooser_(standardWebPageChooser()) {
    setObjectName(kChangesWindow);
    setWindowTitle(kChangesCaption);
    setModal(false);
    setSizeGripEnabled(true);
    // Message boxes go through boxes_ until setDialogSink sends them elsewhere.
    boxes_ = std::make_unique<QtReport>(nullptr, nullptr, this);

    runList_ = new QComboBox(this);
    runList_->setObjectName(kRunList);
    runList_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* runListLabel = new QLabel("&Run:", this);
    runListLabel->setBuddy(runList_);
    // activated is emitted only for the user's choices, so setCurrentIndex in showRuns does not
    // trigger this slot; showRuns calls onRunChosen itself.
    connect(runList_, qOverload<int>(&QComboBox::activated), this, &ChangesWindow::onRunChosen);

    summaryTable_ = new TeamSummaryTable(this);
    summaryTable_->setObjectName(kTeamSummaryTable);
    // Caps the summary at nine text lines, leaving the height to the player table.
    summaryTable_->setMaximumHeight(fontMetrics().height() * 9);
    connect(summaryTable_, &QTableWidget::itemSelectionChanged, this, &ChangesWindow::updateButtons);

    runLabel_ = new QLabel(this);
    runLabel_->setObjectName(kRunLabel);
    // Plain text, so a run name or note is never read as rich text.
    runLabel_->setTextFormat(Qt::PlainText);
    QFont headerFont = runLabel_->font();
    headerFont.setBold(true);
    runLabel_->setFont(headerFont);

    changesModel_ = new ChangesModel(this);
    changesTable_ = new QTableView(this);
    changesTable_->setObjectName(kChangesTable);
    changesTable_->setModel(changesModel_);
    changesTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    changesTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    changesTable_->setAlternatingRowColors(true);
    changesTable_->setWordWrap(false);
    // The minimum is 40 average characters wide and 8 text lines high.
    changesTable_->setMinimumSize(fontMetrics().averageCharWidth() * 40, fontMetrics().height() * 8);
    changesTable_->verticalHeader()->setVisible(false);
    // One text line per row; sizing rows to their contents is slow for a league's worth.
    changesTable_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed row height of the font's height plus two descents plus 2 px.
    changesTable_->verticalHeader()->setDefaultSectionSize(changesTable_->fontMetrics().height() +
                                                           2 * changesTable_->fontMetrics().descent() + 2);
    // One delegate, owned by the table, paints every rating column.
    auto* delegate = new RatingDelegate(changesTable_);
    for (int r = 0; r < kRatings; ++r)
        changesTable_->setItemDelegateForColumn(kFirstRatingColumn + r, delegate);
    QHeaderView* header = changesTable_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // Column −1 shows no sort indicator: the rows start in the report's order.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    // Sorted only when the user asks: the rows start in the report's order.
    connect(header, &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
        // A cleared indicator (column −1) leaves the model's order as it is.
        if (column >= 0) changesModel_->sort(column, order);
    });

    exportButton_ = new QPushButton("&Export...", this);
    exportButton_->setObjectName(kExportButton);
    exportButton_->setToolTip("Write these changes to a CSV file");
    webPageButton_ = new QPushButton("Save &Web Page...", this);
    webPageButton_->setObjectName(kWebPageButton);
    webPageButton_->setToolTip("Save the run's results as one web page for the league's site");
    thisTeamOnly_ = new QCheckBox("This &team only", this);
    thisTeamOnly_->setObjectName(kThisTeamOnlyBox);
    thisTeamOnly_->setToolTip("The page holds only the team selected in the summary, for its owner");
    playerHistoryButton_ = new QPushButton("&Player History...", this);
    playerHistoryButton_->setObjectName(kPlayerHistoryButton);
    playerHistoryButton_->setToolTip("The selected player's ratings across every run of the history");
    connect(webPageButton_, &QPushButton::clicked, this, &ChangesWindow::onSaveWebPageClicked);
    connect(playerHistoryButton_, &QPushButton::clicked, this, &ChangesWindow::onPlayerHistoryClicked);
    // Both signals are connected because currentTrainedRow needs a current index and a selection,
    // and either can change alone.
    connect(changesTable_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ChangesWindow::updateButtons);
    connect(changesTable_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ChangesWindow::updateButtons);
    closeButton_ = new QPushButton("&Close", this);
    closeButton_->setObjectName(kCloseButton);
    // Default button, so Enter closes the window.
    closeButton_->setDefault(true);
    connect(exportButton_, &QPushButton::clicked, this, &ChangesWindow::onExportClicked);
    connect(closeButton_, &QPushButton::clicked, this, &ChangesWindow::onCloseClicked);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exportButton_);
    buttons->addWidget(webPageButton_);
    buttons->addWidget(thisTeamOnly_);
    buttons->addWidget(playerHistoryButton_);
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);

    auto* runRow = new QHBoxLayout;
    runRow->addWidget(runListLabel);
    runRow->addWidget(runList_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(runRow);
    layout->addWidget(runLabel_);
    layout->addWidget(summaryTable_);
    layout->addWidget(changesTable_, 1);
    layout->addLayout(buttons);

    // Sets report_ before any slot or updateButtons can dereference it.
    showReport(ChangeReport{});
}

ChangesWindow::~ChangesWindow() = default;

void ChangesWindow::setDialogSink(Report* sink) { boxes_->setDialogSink(sink); }

void ChangesWindow::showRuns(CampRunList runs, const ChangeReport* preview, bool showPreview) {
    runs_ = std::move(runs);
    preview_.reset();
    // The preview is copied into a shared report of its own, so the caller's object need not
    // outlive the window.
    if (preview) preview_ = std::make_shared<const ChangeReport>(*preview);
    {
        // Signals are blocked while the list is refilled, so clearing and adding entries do not
        // count as choices.
        const QSignalBlocker quiet(runList_);
        runList_->clear();
        if (preview_) runList_->addItem(kPreviewEntryText);
        for (const CampRunEntry& run : runs_.runs)
            runList_->addItem(QString::fromStdString(campRunTitle(run)));
        // With neither preview nor runs, a placeholder entry is shown; the list is then disabled.
        if (runList_->count() == 0) runList_->addItem("No camp run in the history");
    }
    runList_->setEnabled(preview_ || !runs_.runs.empty());
    // The newest real run, unless the preview was just made.
    const int shown = preview_ && (showPreview || runs_.runs.empty()) ? 0 : preview_ ? 1 : 0;
    runList_->setCurrentIndex(shown);
    onRunChosen(shown);
}

const CampRunEntry* ChangesWindow::shownRun() const {
    // Undoes the preview's offset. The preview entry gives −1 and the placeholder gives 0 with no
    // runs, and both fall outside the range.
    const int index = runList_->currentIndex() - (preview_ ? 1 : 0);
    if (index < 0 || index >= static_cast<int>(runs_.runs.size())) return nullptr;
    return &runs_.runs[static_cast<std::size_t>(index)];
}

void ChangesWindow::onRunChosen(int index) {
    // The preview is shown through the shared pointer already held, without a copy.
    if (preview_ && index == 0) {
        showSharedReport(preview_);
        return;
    }
    const CampRunEntry* run = shownRun();
    // With no run behind the entry, an empty report is shown, and its header says no camp has been
    // run.
    showSharedReport(std::make_shared<const ChangeReport>(run ? campRunChanges(*run) : ChangeReport{}));
}

void ChangesWindow::showReport(const ChangeReport& report) {
    showSharedReport(std::make_shared<const ChangeReport>(report));
}

void ChangesWindow::showSharedReport(std::shared_ptr<const ChangeReport> report) {
    // report_ is set first, because the calls below, and updateButtons, read it.
    report_ = std::move(report);
    runLabel_->setText(changesHeaderText(*report_));
    summaryTable_->showReport(*report_);
    {
        // Signals are blocked so that clearing the indicator does not sort the new report by the
        // old column.
        const QSignalBlocker quiet(changesTable_->horizontalHeader());
        changesTable_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    }
    // The dimmed colour is taken from the current palette before setReport, so the new rows use
    // it.
    changesModel_->setDimmedColour(palette().color(QPalette::Disabled, QPalette::Text));
    changesModel_->setReport(report_);
    fitColumns();
    updateButtons();

    // Until the user sizes the window, it fits the table: every column and up
    // to kRowsShown rows, as far as the screen allows.
    if (!isVisible()) fitToTable();
}

// Every column as wide as its widest text, measured on the rows whose texts
// are longest rather than on every row; every rating column has room for a
// "before → after", so that columns do not jump about between runs.
void ChangesWindow::fitColumns() {
    // Only the eight rows with the longest text in each column are measured, not every row.
    constexpr int kRowsMeasured = 8;
    QHeaderView* header = changesTable_->horizontalHeader();
    // Adds a pixel for the grid line when the grid is shown.
    const int grid = changesTable_->showGrid() ? 1 : 0;
    const QFontMetrics metrics(changesTable_->font());
    // A fixed minimum for rating columns: the text of a two-digit "before → after", the difference
    // field and two average characters. A column for a run with only short values is therefore as
    // wide as for any other.
    const int ratingWidth = metrics.horizontalAdvance(ratingCellText(88, 89)) +
                            RatingDelegate::differenceWidth(changesTable_->font()) +
                            metrics.averageCharWidth() * 2;
    // The Player column is at least 26 'n' characters wide.
    const int nameWidth = metrics.horizontalAdvance(QString(26, 'n'));
    for (int column = 0; column < kChangesColumns; ++column) {
        // Starts from the header's hint so that the header text always fits.
        int width = header->sectionSizeHint(column);
        for (int row : changesModel_->longestRows(column, kRowsMeasured))
            width = std::max(
                width, changesTable_->sizeHintForIndex(changesModel_->index(row, column)).width() + grid);
        if (column >= kFirstRatingColumn) width = std::max(width, ratingWidth);
        if (column == kPlayerColumn) width = std::max(width, nameWidth);
        changesTable_->setColumnWidth(column, width);
    }
}

// The width is the frames, the vertical scroll bar and every column, but at least the summary's
// full width. Rows are clamped to 8–22: 5 rows size for 8, and 100 rows size for 22 and scroll.
void ChangesWindow::fitToTable() {
    constexpr int kRowsShown = 22;
    const int rowHeight = changesTable_->verticalHeader()->defaultSectionSize();
    int tableWidth = changesTable_->frameWidth() * 2 + changesTable_->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < kChangesColumns; ++column) tableWidth += changesTable_->columnWidth(column);
    tableWidth = std::max(tableWidth, summaryTable_->wholeWidth());
    const int rows = std::clamp(changesModel_->rowCount(), 8, kRowsShown);
    const int tableHeight = changesTable_->frameWidth() * 2 +
                            changesTable_->horizontalHeader()->sizeHint().height() + rows * rowHeight +
                            changesTable_->horizontalScrollBar()->sizeHint().height();
    const QMargins margins = layout()->contentsMargins();
    // A negative spacing reported by the layout counts as none.
    const int spacing = std::max(layout()->spacing(), 0);
    QSize wanted(margins.left() + tableWidth + margins.right(),
                 margins.top() + runLabel_->sizeHint().height() + spacing + tableHeight + spacing +
                     closeButton_->sizeHint().height() + margins.bottom());
    // The size is bounded to nine tenths of the screen's free area, but expandedTo then lets the
    // minimum size hint win over that bound.
    if (const QScreen* shown = screen())
        wanted = wanted.boundedTo(shown->availableGeometry().size() * 9 / 10);
    resize(wanted.expandedTo(minimumSizeHint()));
}

void ChangesWindow::onExportClicked() {
    // Without a set export folder, the home folder is suggested.
    const QString folder = exportFolder_.isEmpty() ? QDir::homePath() : exportFolder_;
    // A cancelled chooser returns an empty path, on which saveRequestedFile does nothing.
    const QString path = exportChooser_(this, QDir(folder).filePath(suggestedFileName(*report_)));
    saveRequestedFile(*boxes_, session_, path, changeReportCsv(*report_), "changes");
}

int ChangesWindow::currentTrainedRow() const {
    const QModelIndex current = changesTable_->currentIndex();
    // Only a current row inside a selection counts. The model maps it back to the report's row,
    // because a sort reorders the shown rows.
    if (!current.isValid() || !changesTable_->selectionModel()->hasSelection()) return -1;
    return changesModel_->trainedOrder(current.row());
}

void ChangesWindow::updateButtons() {
    // Exporting needs a real run, which an empty report (no run name) is not.
    const bool any = !report_->runName.empty();
    exportButton_->setEnabled(any);
    webPageButton_->setEnabled(any);
    // "This team only" needs a current summary row that is also selected.
    thisTeamOnly_->setEnabled(any && summaryTable_->currentRow() >= 0 &&
                              !summaryTable_->selectedItems().isEmpty());
    const int trained = currentTrainedRow();
    // Player history needs a nonzero player number and a league to read the history from.
    const bool numbered = trained >= 0 && report_->rows[static_cast<std::size_t>(trained)].playerNumber != 0;
    playerHistoryButton_->setEnabled(numbered && session_.league != nullptr);
}

void ChangesWindow::onSaveWebPageClicked() {
    if (report_->runName.empty()) return;
    std::optional<int> team;
    // The team filter applies only while the box is both enabled and checked.
    if (thisTeamOnly_->isEnabled() && thisTeamOnly_->isChecked())
        team = summaryTable_->teamOfRow(summaryTable_->currentRow());
    const QString folder = exportFolder_.isEmpty() ? QDir::homePath() : exportFolder_;
    const QString path = webPageChooser_(this, QDir(folder).filePath(suggestedFileName(*report_, ".html")));
    // A cancelled chooser stops here, before the page is built.
    if (path.isEmpty()) return;
    RunPageHeading heading;
    heading.runName = report_->runName;
    const std::string leaguePath = session_.league ? session_.league->leaguePath : std::string();
    // A real run fills the heading with its league name, command and start time. The preview or a
    // report given directly falls back to the session league's name.
    if (const CampRunEntry* run = shownRun(); run && !(preview_ && runList_->currentIndex() == 0)) {
        heading.leagueName = runLeagueName(leaguePath, run->generation);
        heading.command = run->generation.manifest.command;
        heading.timeText = localRunTime(run->generation.manifest.started);
    } else if (session_.league) {
        heading.leagueName = session_.league->leagueName;
    }
    saveRequestedFile(*boxes_, session_, path, changeReportHtml(*report_, heading, team), "web page");
}

void ChangesWindow::onPlayerHistoryClicked() {
    // The conditions that updateButtons checks are checked again here, because the slot is public
    // and can be called directly.
    const int trained = currentTrainedRow();
    if (trained < 0 || !session_.league) return;
    const PlayerChange& change = report_->rows[static_cast<std::size_t>(trained)];
    if (change.playerNumber == 0) return;
    // The display name goes through latin1ToUtf8 before it is passed on.
    showPlayerHistory(this, session_.programFolder, session_.league->leaguePath, change.playerNumber,
                      latin1ToUtf8(std::string(change.displayName.view())));
}

void ChangesWindow::onCloseClicked() { close(); }

}  // namespace tarvik::app
