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
#include "app/sheet_printer.h"

namespace tarvik::app {

namespace {

constexpr int kVisiblePercentages = 11;  // entries a rating list shows without scrolling
constexpr int kValueBoxChars = 5;        // width of Text2, Text3 and Text4

}  // namespace

PositionForm::PositionForm(Session& session, Report& report, const PositionFormProfile& profile,
                           QWidget* parent)
    : QDialog(parent), boxes_(report, this), form_(session, boxes_, profile) {
    setObjectName(profile.objectName);
    setWindowTitle(kPositionFormCaption);
    setModal(true);
    buildControls();
    form_.load();
    refresh();
}

PositionForm::~PositionForm() = default;

void PositionForm::buildControls() {
    auto* selected = new QGroupBox("Selected Position", this);
    selected->setObjectName("Frame1");
    list10_ = new QListWidget(selected);
    list10_->setObjectName("List10");
    list10_->setFont(fixedWidthFont());
    list10_->setUniformItemSizes(true);
    list10_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int row = 0; row < kPositions; ++row) list10_->addItem(QString());
    // Every position in view: the mark, a blank and the 40-character name.
    list10_->setMinimumSize(listSizeFor(
        list10_, QString(2 + static_cast<int>(kPositionRowNameWidth), QLatin1Char('0')), kPositions));
    auto* label13 = caption(kPositionMarkLegend, selected, "Label13");
    label13->setWordWrap(true);
    auto* selectedLayout = new QVBoxLayout(selected);
    selectedLayout->addWidget(list10_, 1);
    selectedLayout->addWidget(label13);

    auto* current = new QGroupBox("Current Values", this);
    current->setObjectName("Frame2");
    text2_ = numberBox("Text2", kValueBoxChars, current);
    text3_ = numberBox("Text3", kValueBoxChars, current);
    auto* currentLayout = new QHBoxLayout(current);
    currentLayout->addWidget(caption("Min:", current, "Label1"));
    currentLayout->addWidget(text2_);
    currentLayout->addSpacing(text2_->width() / 2);
    currentLayout->addWidget(caption("Max:", current, "Label2"));
    currentLayout->addWidget(text3_);
    currentLayout->addStretch(1);

    auto* percentages = new QGroupBox("Set Camp Percentages", this);
    percentages->setObjectName("Frame3");
    auto* grid = new QGridLayout;
    for (int r = 0; r < kRatings; ++r) {
        const QString ratingName = kRatingNames[r];
        auto* label = caption(ratingName, percentages, qPrintable("Label" + ratingName),
                              Qt::AlignHCenter | Qt::AlignBottom);
        auto* list = new QListWidget(percentages);
        list->setObjectName(percentageListName(r));
        list->setUniformItemSizes(true);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->addItem(" 100");  // measures a row, then goes
        list->setFixedSize(listSizeFor(list, QStringLiteral(" 100"), kVisiblePercentages));
        list->clear();
        grid->addWidget(label, 0, r);
        grid->addWidget(list, 1, r);
        ratingLists_[r] = list;
        connect(list, &QListWidget::currentRowChanged, this, [this, r](int index) {
            if (index >= 0) percentageClick(r, index);
        });
        connect(list, &QListWidget::itemSelectionChanged, this, [this, list] { keepSelection(list); });
    }
    text4_ = numberBox("Text4", kValueBoxChars, percentages);
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch(1);
    totalRow->addWidget(caption("Total:", percentages, "Label3"));
    totalRow->addWidget(text4_);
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

    command3_ = button("Command3", "Save", this);
    command2_ = button("Command2", "Print ", this);
    command1_ = button("Command1", "Cancel", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(command3_);
    buttons->addWidget(command2_);
    buttons->addStretch(1);
    buttons->addWidget(command1_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames, 1);
    layout->addLayout(buttons);

    connect(list10_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) List10_Click(row);
    });
    connect(list10_, &QListWidget::itemSelectionChanged, this, [this] { keepSelection(list10_); });
    // The three boxes take typing, but only ever show the form's numbers.
    connect(text2_, &QLineEdit::textChanged, this, [this] { showValue(text2_, form_.picker().minText()); });
    connect(text3_, &QLineEdit::textChanged, this, [this] { showValue(text3_, form_.picker().maxText()); });
    connect(text4_, &QLineEdit::textChanged, this, [this] { showValue(text4_, form_.picker().totalText()); });
    connect(command3_, &QPushButton::clicked, this, &PositionForm::Command3_Click);
    connect(command2_, &QPushButton::clicked, this, &PositionForm::Command2_Click);
    connect(command1_, &QPushButton::clicked, this, &PositionForm::Command1_Click);
}

void PositionForm::showValue(QLineEdit* box, const std::string& value) {
    const QString text = toQt(value);
    if (box->text() != text) box->setText(text);
}

void PositionForm::keepSelection(QListWidget* list) {
    // A Ctrl+click takes the selection away from the entry in force; show it again.
    if (list->selectedItems().isEmpty()) refresh();
}

void PositionForm::refresh() {
    {
        const QSignalBlocker quiet(list10_);
        const std::vector<std::string>& lines = form_.rowLines();
        for (int row = 0; row < list10_->count() && row < static_cast<int>(lines.size()); ++row)
            list10_->item(row)->setText(toQt(lines[row]));
        list10_->setCurrentRow(form_.currentRow());
    }

    QStringList entries;
    for (const std::string& entry : form_.picker().entries()) entries << toQt(entry);
    for (int r = 0; r < kRatings; ++r) {
        QListWidget* list = ratingLists_[r];
        const QSignalBlocker quiet(list);
        if (list->count() != entries.size()) {
            list->clear();
            list->addItems(entries);
        }
        const int index = form_.picker().selectedEntry(r);
        if (index >= 0 && index < list->count()) {
            list->setCurrentRow(index);
            list->scrollToItem(list->item(index));
        } else {
            list->setCurrentRow(-1);
            list->clearSelection();
        }
    }

    showValue(text2_, form_.picker().minText());
    showValue(text3_, form_.picker().maxText());
    showValue(text4_, form_.picker().totalText());
}

void PositionForm::List10_Click(int row) {
    form_.selectRow(row);
    refresh();
}

void PositionForm::percentageClick(int rating, int index) {
    form_.choosePercentage(rating, index);
    refresh();
}

void PositionForm::Command3_Click() {
    form_.save();
    refresh();
}

void PositionForm::Command2_Click() {
    printSheet(form_.printLines(), fromCorePath(form_.campFilePath()), boxes_);
}

void PositionForm::Command1_Click() { reject(); }

void showPositionForm(Session& session, Report& report, const PositionFormProfile& profile, QWidget* parent) {
    if (!session.hasLeague()) return;
    QPointer<PositionForm> form = new PositionForm(session, report, profile, parent);
    // The line names what the form worked on; nothing in the form changes that.
    const std::string closing = form->entryForm().closingLine();
    form->exec();
    delete form;
    if (!closing.empty()) report.addLine(closing);
}

}  // namespace tarvik::app
