#include "app/verify_form.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "camps/ratings_verification.h"

namespace tarvik::app {

namespace {

const char* const kCaption = "Ratings Verification";
const char* const kPurposeText =
    "Verifying that all player attributes contain actual ratings that are equal to or lower than "
    "potential ratings.";
const char* const kNoteText =
    "Players listed below have improper ability ratings which you should edit. If you do not wish to "
    "edit the ratings yourself, Tarvik will automatically correct any actual rating which is higher "
    "than a potential rating when camp is run by lowering the actual ability to match the potential "
    "rating.";
const char* const kStartProgressText = "0%";

// A finding is at most a 26-character name, a 17-character team name and the
// rating's text; the list shows that much without scrolling sideways.
constexpr int kListColumns = 84;
constexpr int kListRows = 14;

}  // namespace

VerifyForm::VerifyForm(QWidget* parent) : QDialog(parent) {
    setObjectName("tarvikverify");
    setWindowTitle(kCaption);
    setModal(true);

    label1_ = new QLabel(kPurposeText, this);
    label1_->setObjectName("Label1");
    label1_->setWordWrap(true);

    progressBar1_ = new QProgressBar(this);
    progressBar1_->setObjectName("ProgressBar1");
    progressBar1_->setRange(0, 1);
    progressBar1_->setValue(0);
    // Label2 carries the percentage.
    progressBar1_->setTextVisible(false);

    label2_ = new QLabel(kStartProgressText, this);
    label2_->setObjectName("Label2");
    label2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label2_->setMinimumWidth(label2_->fontMetrics().horizontalAdvance("100%") +
                             label2_->fontMetrics().averageCharWidth());

    label3_ = new QLabel(kNoteText, this);
    label3_->setObjectName("Label3");
    label3_->setWordWrap(true);

    list1_ = new QListWidget(this);
    list1_->setObjectName("List1");
    list1_->setUniformItemSizes(true);
    const QFontMetrics metrics = list1_->fontMetrics();
    list1_->setMinimumSize(metrics.averageCharWidth() * kListColumns, metrics.height() * kListRows);

    command1_ = new QPushButton("O.K.", this);
    command1_->setObjectName("Command1");
    command1_->setDefault(true);
    command1_->setEnabled(false);
    connect(command1_, &QPushButton::clicked, this, &VerifyForm::Command1_Click);

    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(progressBar1_, 1);
    progressRow->addWidget(label2_);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(command1_);
    buttonRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1_);
    layout->addLayout(progressRow);
    layout->addWidget(label3_);
    layout->addWidget(list1_, 1);
    layout->addLayout(buttonRow);
}

VerifyForm::VerifyForm(const League& league, QWidget* parent) : VerifyForm(parent) { runCheck(league); }

void VerifyForm::runCheck(const League& league) {
    command1_->setEnabled(false);
    list1_->clear();
    progressBar1_->setRange(0, verificationMaximum(league));
    progressBar1_->setValue(0);
    label2_->setText(kStartProgressText);

    const std::vector<std::string> findings = verifyRatings(league, [this](const VerificationProgress& p) {
        progressBar1_->setValue(p.value);
        const QString text = QString::fromStdString(p.text);
        if (label2_->text() != text) label2_->setText(text);
    });
    for (const std::string& line : findings) list1_->addItem(QString::fromStdString(line));

    command1_->setEnabled(true);
    command1_->setFocus();
}

void VerifyForm::Command1_Click() { accept(); }

}  // namespace tarvik::app
