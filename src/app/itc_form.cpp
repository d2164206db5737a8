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
#include "app/sheet_printer.h"

namespace tarvik::app {

namespace {

constexpr const char* kEstimateBoxNames[kRatings] = {"Text1", "Text5", "Text6",  "Text7",
                                                     "Text8", "Text9", "Text10", "Text11"};
constexpr int kPlayerListRows = 16;     // lines of List10 shown without scrolling
constexpr int kPercentageListRows = 9;  // entries of List2..List9 shown without scrolling

// The player list's lines are built byte for byte in fixed columns; one byte
// is one character, so the columns stay in line whatever the names hold.
QString fixedText(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}
}  // namespace

ItcForm::ItcForm(Session& session, Report& report, QWidget* parent)
    : QDialog(parent), boxes_(report, this), form_(session, boxes_) {
    setObjectName("setpercentages");
    setWindowTitle(kItcFormCaption);
    setModal(true);
    buildControls();

    form_.load();
    showForm();

    const bool players = form_.hasPlayers();
    for (QListWidget* list : percentageLists_) list->setEnabled(players);
    for (QLineEdit* box : estimateBoxes_) box->setEnabled(players);
    command4_->setEnabled(players);
    command5_->setEnabled(players);
    list10_->setFocus();
}

ItcForm::~ItcForm() = default;

// ---------------------------------------------------------------------------
// Building the form

void ItcForm::buildControls() {
    const QFont courier = fixedWidthFont();

    // "Selected Player": the header and the player list share one fixed font.
    auto* selected = new QGroupBox("Selected Player", this);
    selected->setObjectName("FrameSelectedPlayer");
    label12_ = new QLabel(kItcListHeader, selected);
    label12_->setObjectName("Label12");
    label12_->setFont(courier);
    label12_->setTextFormat(Qt::PlainText);
    list10_ = new QListWidget(selected);
    list10_->setObjectName("List10");
    list10_->setFont(courier);
    list10_->setUniformItemSizes(true);
    list10_->setSelectionMode(QAbstractItemView::SingleSelection);
    label13_ = new QLabel(kItcMarkLegend, selected);
    label13_->setObjectName("Label13");
    label13_->setWordWrap(true);
    auto* selectedLayout = new QVBoxLayout(selected);
    selectedLayout->setSpacing(2);
    selectedLayout->addWidget(label12_);
    selectedLayout->addWidget(list10_, 1);
    selectedLayout->addSpacing(6);
    selectedLayout->addWidget(label13_);

    // "Current Camp Values"
    auto* limits = new QGroupBox("Current Camp Values", this);
    limits->setObjectName("FrameCurrentCampValues");
    text2_ = numberBox("Text2", 3, limits);
    text3_ = numberBox("Text3", 3, limits);
    auto* limitsLayout = new QHBoxLayout(limits);
    limitsLayout->addWidget(caption("Min:", limits));
    limitsLayout->addWidget(text2_);
    limitsLayout->addSpacing(12);
    limitsLayout->addWidget(caption("Max:", limits));
    limitsLayout->addWidget(text3_);
    limitsLayout->addStretch(1);

    // "Set Camp Percentages": one short list per rating, side by side.
    auto* percentages = new QGroupBox("Set Camp Percentages", this);
    percentages->setObjectName("FrameSetCampPercentages");
    auto* listGrid = new QGridLayout;
    listGrid->setHorizontalSpacing(4);
    for (int r = 0; r < kRatings; ++r) {
        auto* list = new QListWidget(percentages);
        list->setObjectName(percentageListName(r));
        list->setUniformItemSizes(true);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        list->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        percentageLists_[r] = list;
        auto* label = caption(kRatingNames[r], percentages, nullptr, Qt::AlignCenter);
        label->setObjectName(QStringLiteral("LabelPct") + kRatingNames[r]);
        listGrid->addWidget(label, 0, r);
        listGrid->addWidget(list, 1, r);
        connect(list, &QListWidget::currentRowChanged, this,
                [this, r](int row) { percentageList_Click(r, row); });
    }
    listGrid->setRowStretch(1, 1);
    text4_ = numberBox("Text4", 4, percentages);
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch(1);
    totalRow->addWidget(caption("Total:", percentages));
    totalRow->addWidget(text4_);
    auto* percentagesLayout = new QVBoxLayout(percentages);
    percentagesLayout->addLayout(listGrid, 1);
    percentagesLayout->addLayout(totalRow);

    // "Estimated after camp Stats"
    auto* estimates = new QGroupBox("Estimated after camp Stats", this);
    estimates->setObjectName("FrameEstimatedStats");
    auto* estimateGrid = new QGridLayout(estimates);
    estimateGrid->setHorizontalSpacing(4);
    for (int r = 0; r < kRatings; ++r) {
        auto* box = new QLineEdit(estimates);
        box->setObjectName(kEstimateBoxNames[r]);
        box->setReadOnly(true);
        estimateBoxes_[r] = box;
        auto* label = caption(kRatingNames[r], estimates, nullptr, Qt::AlignCenter);
        label->setObjectName(QStringLiteral("LabelEst") + kRatingNames[r]);
        estimateGrid->addWidget(label, 0, r);
        estimateGrid->addWidget(box, 1, r);
    }

    command3_ = button("Command3", "Save", this);
    command2_ = button("Command2", "Print ", this);
    command4_ = button("Command4", "Copy %'s", this);
    command5_ = button("Command5", "Paste %'s", this);
    command1_ = button("Command1", "Cancel", this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {command3_, command2_, command4_, command5_}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(command1_);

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
    list10_->ensurePolished();
    const QSize playerList = listSizeFor(
        list10_,
        QString(kItcListHeader).leftJustified(static_cast<int>(itcPlayerLine(PlayerRecord{}).size())),
        kPlayerListRows);
    list10_->setMinimumSize(playerList);
    list10_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (QListWidget* list : percentageLists_) {
        list->ensurePolished();
        const QSize size = listSizeFor(list, QStringLiteral(" 100"), kPercentageListRows);
        list->setFixedWidth(size.width());
        list->setMinimumHeight(size.height());
    }
    for (QLineEdit* box : estimateBoxes_) box->setFixedWidth(percentageLists_[0]->width());
    alignHeaderWithList();

    connect(list10_, &QListWidget::currentRowChanged, this, &ItcForm::List10_Click);
    for (QLineEdit* edit : {text2_, text3_, text4_})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { restoreText(edit); });
    connect(command3_, &QPushButton::clicked, this, &ItcForm::Command3_Click);
    connect(command2_, &QPushButton::clicked, this, &ItcForm::Command2_Click);
    connect(command4_, &QPushButton::clicked, this, &ItcForm::Command4_Click);
    connect(command5_, &QPushButton::clicked, this, &ItcForm::Command5_Click);
    connect(command1_, &QPushButton::clicked, this, &ItcForm::Command1_Click);
}

void ItcForm::alignHeaderWithList() {
    // The header's columns stand over the list's: start its text where the
    // list's item text starts.
    label12_->setIndent(itemTextIndent(list10_));
    label12_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
}

// ---------------------------------------------------------------------------
// Showing the entry form

void ItcForm::showForm() {
    showPlayerList();
    showPercentageLists();
    showTexts();
}

void ItcForm::showPlayerList() {
    const QSignalBlocker quiet(list10_);
    const std::vector<std::string>& lines = form_.playerLines();
    if (list10_->count() != static_cast<int>(lines.size())) {
        list10_->clear();
        for (const std::string& line : lines) list10_->addItem(fixedText(line));
    } else {
        for (int row = 0; row < list10_->count(); ++row) {
            const QString shown = fixedText(lines[static_cast<std::size_t>(row)]);
            if (list10_->item(row)->text() != shown) list10_->item(row)->setText(shown);
        }
    }
    list10_->setCurrentRow(form_.currentRow());
}

void ItcForm::showPercentageLists() {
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
        if (selected >= 0) list->scrollToItem(list->item(selected));
    }
}

void ItcForm::showTexts() {
    text2_->setText(toQt(form_.picker().minText()));
    text3_->setText(toQt(form_.picker().maxText()));
    text4_->setText(toQt(form_.picker().totalText()));
    for (int r = 0; r < kRatings; ++r) estimateBoxes_[r]->setText(toQt(form_.estimateText(r)));
}

void ItcForm::restoreText(QLineEdit* edit) {
    if (edit == text2_)
        edit->setText(toQt(form_.picker().minText()));
    else if (edit == text3_)
        edit->setText(toQt(form_.picker().maxText()));
    else
        edit->setText(toQt(form_.picker().totalText()));
}

// ---------------------------------------------------------------------------
// Events

void ItcForm::List10_Click(int row) {
    if (row < 0) return;
    form_.selectPlayer(row);
    showForm();
}

void ItcForm::percentageList_Click(int rating, int index) {
    if (index < 0) return;
    form_.choosePercentage(rating, index);
    showForm();
}

void ItcForm::Command3_Click() { form_.save(); }

void ItcForm::Command2_Click() { printSheet(form_.printLines(), fromCorePath(form_.campFilePath()), boxes_); }

void ItcForm::Command4_Click() { form_.copyPercentages(); }

void ItcForm::Command5_Click() {
    form_.pastePercentages();
    showForm();
}

void ItcForm::Command1_Click() { reject(); }

}  // namespace tarvik::app
