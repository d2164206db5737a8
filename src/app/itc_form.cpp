/*
 * A modal dialog for entering camp percentages per rating, built as a view over form_, which holds
 * the entries and does the work. The constructor builds the widgets, loads form_ and draws it
 * once. Each user action goes to form_ first (a player or percentage chosen, a paste), and
 * showForm() then redraws the player list, the percentage lists and the read-only boxes from
 * form_'s state. Redrawing runs with the lists' signals blocked, so setting their current rows
 * does not call the handlers again. Save, print, copy and the history window use form_ or session_
 * without redrawing.
 */
#include "app/itc_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/app_paths.h"
#include "app/form_widgets.h"
#include "app/itc_form_names.h"
#include "app/player_history_window.h"
#include "app/sheet_printer.h"

namespace tarvik::app {

using namespace itc_form_names;

namespace {

constexpr int kPlayerListRows = 16;     // lines of the player list shown without scrolling
constexpr int kPercentageListRows = 9;  // entries of a percentage list shown without scrolling

// The player list's lines are built byte for byte in fixed columns; one byte
// is one character, so the columns stay in line whatever the names hold.
QString fixedText(const std::string& text) {
    // Latin-1 maps each byte to one character, so a name byte outside ASCII still takes exactly
    // one column; decoding as UTF-8 could merge several bytes into one character and shift every
    // column after it.
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}
}  // namespace

ItcForm::ItcForm(Session& session, Report& report, QWidget* parent, UnsavedEntries* unsaved)
    : QDialog(parent), session_(session), boxes_(report, this), form_(session, boxes_, unsaved) {
    setObjectName(kItcForm);
    setWindowTitle(kItcFormCaption);
    setModal(true);
    buildControls();

    // The widgets must exist before showForm() fills them, and form_ must be loaded before it, so
    // that the first drawing already shows the stored entries.
    form_.load();
    showForm();

    // With no players there is nothing to set: the percentage lists, estimate boxes, copy and
    // paste stay disabled for the life of the form.
    const bool players = form_.hasPlayers();
    for (QListWidget* list : percentageLists_) list->setEnabled(players);
    for (QLineEdit* box : estimateBoxes_) box->setEnabled(players);
    copyButton_->setEnabled(players);
    pasteButton_->setEnabled(players);
    playerList_->setFocus();
}

ItcForm::~ItcForm() = default;

// ---------------------------------------------------------------------------
// Building the form

void ItcForm::buildControls() {
    // One fixed-width font for the header and the list, so the header's column titles stand over
    // the list's columns.
    const QFont courier = fixedWidthFont();

    // "Selected Player": the header and the player list share one fixed font.
    // Access keys: the frames' and the buttons' beside the percentage lists'
    // (form_widgets.h), each once.
    auto* selected = new QGroupBox("Selected Pla&yer", this);
    selected->setObjectName(kPlayerFrame);
    headerLabel_ = new QLabel(kItcListHeader, selected);
    headerLabel_->setObjectName(kHeaderLabel);
    headerLabel_->setFont(courier);
    headerLabel_->setTextFormat(Qt::PlainText);
    playerList_ = new QListWidget(selected);
    playerList_->setObjectName(kPlayerList);
    playerList_->setFont(courier);
    playerList_->setUniformItemSizes(true);
    playerList_->setSelectionMode(QAbstractItemView::SingleSelection);
    legendLabel_ = new QLabel(kItcMarkLegend, selected);
    legendLabel_->setObjectName(kLegendLabel);
    legendLabel_->setWordWrap(true);
    auto* selectedLayout = new QVBoxLayout(selected);
    selectedLayout->setSpacing(2);
    selectedLayout->addWidget(headerLabel_);
    selectedLayout->addWidget(playerList_, 1);
    // Beside the list: the selected player's runs in the history.
    playerHistoryButton_ = button(kPlayerHistoryButton, "H&istory...", selected);
    playerHistoryButton_->setToolTip(
        "The runs that trained the selected player, and his ratings across them");
    auto* underList = new QHBoxLayout;
    underList->addWidget(legendLabel_, 1);
    // AlignTop keeps the button level with the legend's first line when the legend wraps onto
    // several lines.
    underList->addWidget(playerHistoryButton_, 0, Qt::AlignTop);
    selectedLayout->addSpacing(6);
    selectedLayout->addLayout(underList);

    // "Current Camp Values": the limits in force, read-only (no access key: nothing to reach).
    auto* limits = new QGroupBox("Current Camp Values", this);
    limits->setObjectName(kLimitsFrame);
    minimumBox_ = numberBox(kMinimumBox, 3, limits);
    maximumBox_ = numberBox(kMaximumBox, 3, limits);
    // This only changes the look and Tab order; the boxes stay editable, and restoreText(),
    // connected below, puts form_'s text back after any typing.
    for (QLineEdit* box : {minimumBox_, maximumBox_}) showAsReadOnly(box);
    auto* limitsLayout = new QHBoxLayout(limits);
    limitsLayout->addWidget(caption("Min:", limits));
    limitsLayout->addWidget(minimumBox_);
    limitsLayout->addSpacing(12);
    limitsLayout->addWidget(caption("Max:", limits));
    limitsLayout->addWidget(maximumBox_);
    limitsLayout->addStretch(1);

    // "Set Camp Percentages": one short list per rating, side by side.
    auto* percentages = new QGroupBox("Set Ca&mp Percentages", this);
    percentages->setObjectName(kPercentagesFrame);
    auto* listGrid = new QGridLayout;
    listGrid->setHorizontalSpacing(4);
    // One list and caption per rating r; the lambda captures r, so onPercentageChosen() knows
    // whose list changed.
    for (int r = 0; r < kRatings; ++r) {
        auto* list = new QListWidget(percentages);
        list->setObjectName(kPercentageLists[r]);
        list->setUniformItemSizes(true);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Always shown, so the room listSizeFor() keeps for the vertical scroll bar is always used
        // and every list has the same layout.
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        list->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        percentageLists_[r] = list;
        auto* label = caption(percentageListCaption(r), percentages, nullptr, Qt::AlignCenter);
        label->setObjectName(kPercentageCaptionPrefix + QString(kRatingNames[r]));
        // Lets the caption's access key from percentageListCaption() move the focus to this list.
        label->setBuddy(list);
        listGrid->addWidget(label, 0, r);
        listGrid->addWidget(list, 1, r);
        connect(list, &QListWidget::currentRowChanged, this,
                [this, r](int row) { onPercentageChosen(r, row); });
    }
    listGrid->setRowStretch(1, 1);
    totalBox_ = numberBox(kTotalBox, 4, percentages);
    showAsReadOnly(totalBox_);
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch(1);
    totalRow->addWidget(caption("Total:", percentages));
    totalRow->addWidget(totalBox_);
    auto* percentagesLayout = new QVBoxLayout(percentages);
    percentagesLayout->addLayout(listGrid, 1);
    percentagesLayout->addLayout(totalRow);

    // "Estimated after camp Stats"
    auto* estimates = new QGroupBox("Estimated after camp Stats", this);
    estimates->setObjectName(kEstimatesFrame);
    auto* estimateGrid = new QGridLayout(estimates);
    estimateGrid->setHorizontalSpacing(4);
    for (int r = 0; r < kRatings; ++r) {
        auto* box = new QLineEdit(estimates);
        box->setObjectName(kEstimateBoxes[r]);
        // Unlike the limit and total boxes, these are set read-only as well, so no typing has to
        // be undone.
        box->setReadOnly(true);
        showAsReadOnly(box);
        estimateBoxes_[r] = box;
        auto* label = caption(kRatingNames[r], estimates, nullptr, Qt::AlignCenter);
        label->setObjectName(kEstimateCaptionPrefix + QString(kRatingNames[r]));
        estimateGrid->addWidget(label, 0, r);
        estimateGrid->addWidget(box, 1, r);
    }

    saveButton_ = button(kSaveButton, kSaveCaption, this);
    printButton_ = button(kPrintButton, kPrintCaption, this);
    copyButton_ = button(kCopyButton, "C&opy %'s", this);
    pasteButton_ = button(kPasteButton, "P&aste %'s", this);
    cancelButton_ = button(kCancelButton, kCancelCaption, this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {saveButton_, printButton_, copyButton_, pasteButton_}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cancelButton_);

    auto* right = new QVBoxLayout;
    right->addWidget(limits);
    right->addWidget(percentages, 1);
    right->addWidget(estimates);
    auto* columns = new QHBoxLayout;
    columns->addWidget(selected, 1);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    // Sizes: the player list shows a whole line, the percentage lists " 100",
    // the estimate boxes as wide as the lists above them.
    ensurePolished();
    playerList_->ensurePolished();
    const QSize playerListSize = listSizeFor(
        playerList_,
        QString(kItcListHeader).leftJustified(static_cast<int>(itcPlayerLine(PlayerRecord{}).size())),
        kPlayerListRows);
    playerList_->setMinimumSize(playerListSize);
    playerList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (QListWidget* list : percentageLists_) {
        list->ensurePolished();
        const QSize size = listSizeFor(list, QStringLiteral(" 100"), kPercentageListRows);
        list->setFixedWidth(size.width());
        list->setMinimumHeight(size.height());
    }
    // Each percentage list was sized from the same text, so the first list's fixed width stands
    // for all eight columns.
    for (QLineEdit* box : estimateBoxes_) box->setFixedWidth(percentageLists_[0]->width());
    // Called after polishing, so the indent uses the list's final frame and margins.
    alignHeaderWithList();

    connect(playerList_, &QListWidget::currentRowChanged, this, &ItcForm::onPlayerChosen);
    for (QLineEdit* edit : {minimumBox_, maximumBox_, totalBox_})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { restoreText(edit); });
    connect(saveButton_, &QPushButton::clicked, this, &ItcForm::onSaveClicked);
    connect(printButton_, &QPushButton::clicked, this, &ItcForm::onPrintClicked);
    connect(copyButton_, &QPushButton::clicked, this, &ItcForm::onCopyClicked);
    connect(pasteButton_, &QPushButton::clicked, this, &ItcForm::onPasteClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &ItcForm::onCancelClicked);
    connect(playerHistoryButton_, &QPushButton::clicked, this, &ItcForm::onPlayerHistoryClicked);
}

void ItcForm::alignHeaderWithList() {
    // The header's columns stand over the list's: start its text where the
    // list's item text starts.
    headerLabel_->setIndent(itemTextIndent(playerList_));
    headerLabel_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
}

// ---------------------------------------------------------------------------
// Showing the entry form

void ItcForm::showForm() {
    showPlayerList();
    showPercentageLists();
    showTexts();
}

void ItcForm::showPlayerList() {
    // Without blocking, clear() and setCurrentRow() would call onPlayerChosen(), which calls
    // showForm() and comes back here.
    const QSignalBlocker quiet(playerList_);
    const std::vector<std::string>& lines = form_.playerLines();
    // The list is rebuilt only when the number of lines changes; otherwise only lines whose text
    // differs are replaced, which keeps the scroll position and the items as they are.
    if (playerList_->count() != static_cast<int>(lines.size())) {
        playerList_->clear();
        for (const std::string& line : lines) playerList_->addItem(fixedText(line));
    } else {
        for (int row = 0; row < playerList_->count(); ++row) {
            const QString shown = fixedText(lines[static_cast<std::size_t>(row)]);
            if (playerList_->item(row)->text() != shown) playerList_->item(row)->setText(shown);
        }
    }
    // A row of -1 from form_ leaves no player current, and the History button is disabled with it.
    playerList_->setCurrentRow(form_.currentRow());
    playerHistoryButton_->setEnabled(form_.currentRow() >= 0);
}

void ItcForm::showPercentageLists() {
    // The same entries serve every rating; a list is refilled only when its length differs from
    // them.
    const std::vector<std::string>& entries = form_.picker().entries();
    for (int r = 0; r < kRatings; ++r) {
        QListWidget* list = percentageLists_[r];
        const QSignalBlocker quiet(list);
        if (list->count() != static_cast<int>(entries.size())) {
            list->clear();
            for (const std::string& entry : entries) list->addItem(toQt(entry));
        }
        const int selected = form_.picker().selectedEntry(r);
        list->setCurrentRow(selected);
        // Brings the chosen percentage into view, since only about nine entries show without
        // scrolling.
        if (selected >= 0) list->scrollToItem(list->item(selected));
    }
}

void ItcForm::showTexts() {
    minimumBox_->setText(toQt(form_.picker().minText()));
    maximumBox_->setText(toQt(form_.picker().maxText()));
    totalBox_->setText(toQt(form_.picker().totalText()));
    for (int r = 0; r < kRatings; ++r) estimateBoxes_[r]->setText(toQt(form_.estimateText(r)));
}

// Puts back form_'s value after the user typed in one of the limit or total boxes, so what they
// show always comes from form_.
void ItcForm::restoreText(QLineEdit* edit) {
    if (edit == minimumBox_)
        edit->setText(toQt(form_.picker().minText()));
    else if (edit == maximumBox_)
        edit->setText(toQt(form_.picker().maxText()));
    else
        edit->setText(toQt(form_.picker().totalText()));
}

// ---------------------------------------------------------------------------
// Events

void ItcForm::onPlayerChosen(int row) {
    // Row -1 means the list has no current row; nothing is chosen then.
    if (row < 0) return;
    form_.selectPlayer(row);
    // Choosing a player changes the percentages, total and estimates shown, so the whole form is
    // redrawn.
    showForm();
}

void ItcForm::onPercentageChosen(int rating, int index) {
    if (index < 0) return;
    form_.choosePercentage(rating, index);
    // Redrawn because the total and the estimates follow from the percentage just chosen.
    showForm();
}

void ItcForm::onSaveClicked() { form_.save(); }

void ItcForm::onPrintClicked() { printSheet(form_.printLines(), fromCorePath(form_.campFilePath()), boxes_); }

// Copying changes nothing on screen, so unlike paste it does not redraw.
void ItcForm::onCopyClicked() { form_.copyPercentages(); }

void ItcForm::onPasteClicked() {
    form_.pastePercentages();
    showForm();
}

// Closes with QDialog's Rejected result; nothing is saved here.
void ItcForm::onCancelClicked() { reject(); }

void ItcForm::onPlayerHistoryClicked() {
    const int row = form_.currentRow();
    // The History button is disabled with no current row, but the row is checked again before it
    // is turned into a slot.
    if (row < 0) return;
    // A row of the list is mapped to the player's slot in the selected team through form_, rather
    // than used as the slot itself.
    const PlayerRecord& player = session_.league->player(session_.selectedTeam, form_.slotOfRow(row));
    showPlayerHistory(this, session_.programFolder, session_.league->leaguePath, player.playerId,
                      player.displayName);
}

}  // namespace tarvik::app
