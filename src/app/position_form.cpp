/*
 * Builds the modal camp percentage dialog around PositionEntryForm, which holds all the state. The
 * constructor builds the widgets, has the form load, then calls refresh. Every click goes to form_
 * and is followed by refresh, which rewrites the position lines, the eight percentage lists and
 * the three boxes from form_ with each list's signals blocked, so a redraw never reaches the
 * handlers again. The boxes and lists cannot drift from the form: typed text is replaced by the
 * form's value and a lost selection is restored. showPositionForm creates the dialog, runs the
 * caller's callback, keeps the closing line, runs the dialog modally and deletes it.
 */
#include "app/position_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/app_paths.h"
#include "app/form_widgets.h"
#include "app/position_form_names.h"
#include "app/sheet_printer.h"

namespace tarvik::app {

using namespace position_form_names;

namespace {

constexpr int kVisiblePercentages = 11;  // entries a rating list shows without scrolling
constexpr int kValueBoxChars = 5;        // width of the minimum, maximum and total boxes

// The team's own camp file makes the PTC form, the league's FA file the FA form.
const char* formName(const PositionFormProfile& profile) {
    // The FA and PTC forms differ in object name only, which the GUI tests look for.
    return profile.file == PositionFormProfile::File::LeagueFa ? kFaForm : kPtcForm;
}

}  // namespace

PositionForm::PositionForm(Session& session, Report& report, const PositionFormProfile& profile,
                           QWidget* parent, UnsavedEntries* unsaved)
    : QDialog(parent), boxes_(report, this), form_(session, boxes_, profile, unsaved) {
    setObjectName(formName(profile));
    setWindowTitle(kPositionFormCaption);
    setModal(true);
    // The widgets must exist before refresh writes to them, and load must precede refresh so the
    // first view shows the loaded rows.
    buildControls();
    form_.load();
    refresh();
}

PositionForm::~PositionForm() = default;

void PositionForm::buildControls() {
    // Access keys: the frames' and the buttons' beside the percentage lists'
    // (form_widgets.h), each once.
    auto* selected = new QGroupBox("Selected P&osition", this);
    selected->setObjectName(kPositionFrame);
    positionList_ = new QListWidget(selected);
    positionList_->setObjectName(kPositionList);
    positionList_->setFont(fixedWidthFont());
    positionList_->setUniformItemSizes(true);
    positionList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows are made once, empty; refresh only sets their text, and stops at the shorter of the
    // list and the form's lines.
    for (int row = 0; row < kPositions; ++row) positionList_->addItem(QString());
    // Every position in view: the mark, a blank and the 40-character name.
    positionList_->setMinimumSize(listSizeFor(
        positionList_, QString(2 + static_cast<int>(kPositionRowNameWidth), QLatin1Char('0')), kPositions));
    auto* legendLabel = caption(kPositionMarkLegend, selected, kLegendLabel);
    legendLabel->setWordWrap(true);
    auto* selectedLayout = new QVBoxLayout(selected);
    selectedLayout->addWidget(positionList_, 1);
    selectedLayout->addWidget(legendLabel);

    // The limits in force, read-only (no access key: nothing to reach).
    auto* current = new QGroupBox("Current Values", this);
    current->setObjectName(kLimitsFrame);
    minimumBox_ = numberBox(kMinimumBox, kValueBoxChars, current);
    maximumBox_ = numberBox(kMaximumBox, kValueBoxChars, current);
    for (QLineEdit* box : {minimumBox_, maximumBox_}) showAsReadOnly(box);
    auto* currentLayout = new QHBoxLayout(current);
    currentLayout->addWidget(caption("Min:", current, kMinimumCaption));
    currentLayout->addWidget(minimumBox_);
    currentLayout->addSpacing(minimumBox_->width() / 2);
    currentLayout->addWidget(caption("Max:", current, kMaximumCaption));
    currentLayout->addWidget(maximumBox_);
    currentLayout->addStretch(1);

    auto* percentages = new QGroupBox("Set Ca&mp Percentages", this);
    percentages->setObjectName(kPercentagesFrame);
    auto* grid = new QGridLayout;
    for (int r = 0; r < kRatings; ++r) {
        const QString ratingName = kRatingNames[r];
        auto* label =
            caption(percentageListCaption(r), percentages, qPrintable(kRatingCaptionPrefix + ratingName),
                    Qt::AlignHCenter | Qt::AlignBottom);
        auto* list = new QListWidget(percentages);
        list->setObjectName(kPercentageLists[r]);
        list->setUniformItemSizes(true);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The placeholder only lets listSizeFor measure one row; clearing it leaves the count at
        // zero, so the first refresh always fills the entries.
        list->addItem(" 100");  // measures a row, then goes
        list->setFixedSize(listSizeFor(list, QStringLiteral(" 100"), kVisiblePercentages));
        list->clear();
        label->setBuddy(list);
        grid->addWidget(label, 0, r);
        grid->addWidget(list, 1, r);
        percentageLists_[r] = list;
        // Negative rows are ignored, so a row change that leaves the list without a current row
        // sends nothing to the form.
        connect(list, &QListWidget::currentRowChanged, this, [this, r](int index) {
            if (index >= 0) onPercentageChosen(r, index);
        });
        connect(list, &QListWidget::itemSelectionChanged, this, [this, list] { keepSelection(list); });
    }
    totalBox_ = numberBox(kTotalBox, kValueBoxChars, percentages);
    showAsReadOnly(totalBox_);
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch(1);
    totalRow->addWidget(caption("Total:", percentages, kTotalCaption));
    totalRow->addWidget(totalBox_);
    auto* percentagesLayout = new QVBoxLayout(percentages);
    percentagesLayout->addLayout(grid);
    percentagesLayout->addLayout(totalRow);

    auto* right = new QVBoxLayout;
    right->addWidget(current);
    right->addWidget(percentages);
    right->addStretch(1);

    auto* frames = new QHBoxLayout;
    frames->addWidget(selected, 1);
    frames->addLayout(right);

    saveButton_ = button(kSaveButton, kSaveCaption, this);
    printButton_ = button(kPrintButton, kPrintCaption, this);
    cancelButton_ = button(kCancelButton, kCancelCaption, this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveButton_);
    buttons->addWidget(printButton_);
    buttons->addStretch(1);
    buttons->addWidget(cancelButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames, 1);
    layout->addLayout(buttons);

    connect(positionList_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) onRowChosen(row);
    });
    connect(positionList_, &QListWidget::itemSelectionChanged, this,
            [this] { keepSelection(positionList_); });
    // The three boxes take typing, but only ever show the form's numbers.
    connect(minimumBox_, &QLineEdit::textChanged, this,
            [this] { showValue(minimumBox_, form_.picker().minText()); });
    connect(maximumBox_, &QLineEdit::textChanged, this,
            [this] { showValue(maximumBox_, form_.picker().maxText()); });
    connect(totalBox_, &QLineEdit::textChanged, this,
            [this] { showValue(totalBox_, form_.picker().totalText()); });
    connect(saveButton_, &QPushButton::clicked, this, &PositionForm::onSaveClicked);
    connect(printButton_, &QPushButton::clicked, this, &PositionForm::onPrintClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &PositionForm::onCancelClicked);
}

void PositionForm::showValue(QLineEdit* box, const std::string& value) {
    const QString text = toQt(value);
    // The comparison ends the textChanged loop: setText runs only while the text differs.
    if (box->text() != text) box->setText(text);
}

void PositionForm::keepSelection(QListWidget* list) {
    // A Ctrl+click takes the selection away from the entry in force; show it again.
    if (list->selectedItems().isEmpty()) refresh();
}

void PositionForm::refresh() {
    {
        // The blocker lasts to the closing brace: without it setCurrentRow would call onRowChosen,
        // which calls refresh again.
        const QSignalBlocker quiet(positionList_);
        const std::vector<std::string>& lines = form_.rowLines();
        for (int row = 0; row < positionList_->count() && row < static_cast<int>(lines.size()); ++row)
            positionList_->item(row)->setText(toQt(lines[row]));
        positionList_->setCurrentRow(form_.currentRow());
    }

    QStringList entries;
    for (const std::string& entry : form_.picker().entries()) entries << toQt(entry);
    for (int r = 0; r < kRatings; ++r) {
        QListWidget* list = percentageLists_[r];
        const QSignalBlocker quiet(list);
        // The entries are refilled only when their number changes; otherwise the existing items
        // are kept and only the selection is set.
        if (list->count() != entries.size()) {
            list->clear();
            list->addItems(entries);
        }
        const int index = form_.picker().selectedEntry(r);
        // An index outside the list, such as -1, leaves this rating with no current row and
        // nothing selected.
        if (index >= 0 && index < list->count()) {
            list->setCurrentRow(index);
            list->scrollToItem(list->item(index));
        } else {
            list->setCurrentRow(-1);
            list->clearSelection();
        }
    }

    showValue(minimumBox_, form_.picker().minText());
    showValue(maximumBox_, form_.picker().maxText());
    showValue(totalBox_, form_.picker().totalText());
}

void PositionForm::onRowChosen(int row) {
    // The form changes first; refresh then shows the result, including new limits and the total.
    form_.selectRow(row);
    refresh();
}

void PositionForm::onPercentageChosen(int rating, int index) {
    form_.choosePercentage(rating, index);
    refresh();
}

void PositionForm::onSaveClicked() {
    // Refreshed after saving so anything the save changed in the form is shown.
    form_.save();
    refresh();
}

void PositionForm::onPrintClicked() {
    printSheet(form_.printLines(), fromCorePath(form_.campFilePath()), boxes_);
}

// Reject ends the exec call in showPositionForm.
void PositionForm::onCancelClicked() { reject(); }

void showPositionForm(Session& session, Report& report, const PositionFormProfile& profile, QWidget* parent,
                      UnsavedEntries* unsaved, const std::function<void()>& loaded) {
    // Without a league no form is made and no line is reported.
    if (!session.hasLeague()) return;
    // The QPointer becomes null if the dialog is deleted during exec, for instance with its
    // parent, so the later delete is then harmless.
    QPointer<PositionForm> form = new PositionForm(session, report, profile, parent, unsaved);
    if (loaded) loaded();
    // The line names what the form worked on; nothing in the form changes that.
    const std::string closing = form->entryForm().closingLine();
    form->exec();
    // The dialog, and form_ with it, is gone after this, which is why the closing line was copied
    // beforehand.
    delete form;
    // An empty closing line adds nothing to the report.
    if (!closing.empty()) report.addLine(closing);
}

}  // namespace tarvik::app
