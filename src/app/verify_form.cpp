/*
 * Builds the ratings verification dialog and runs the check into it. The constructor lays out the
 * purpose text, a progress bar with a percentage label, a note, the findings list and an "O.K."
 * button, all named from verify_form_names. runCheck resets these controls, lets verifyRatings
 * drive the bar and label through its progress callback, then fills the list. Only after that does
 * it enable "O.K.", so the dialog cannot be accepted while a check is running.
 */
#include "app/verify_form.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/verify_form_names.h"
#include "camps/ratings_verification.h"

namespace tarvik::app {

using namespace verify_form_names;

namespace {

const char* const kCaption = "Ratings Verification";
const char* const kPurposeText =
    "Verifying that all player attributes contain actual ratings that are equal to or lower than "
    "potential ratings.";
// Its access key reaches the findings list under it.
const char* const kNoteText =
    "&Players listed below have improper ability ratings which you should edit. If you do not wish to "
    "edit the ratings yourself, Tarvik will automatically correct any actual rating which is higher "
    "than a potential rating when camp is run by lowering the actual ability to match the potential "
    "rating.";
// The label's text before any progress is reported; runCheck restores it on every run.
const char* const kStartProgressText = "0%";

// A finding is at most a 26-character name, a 17-character team name and the
// rating's text; the list shows that much without scrolling sideways.
constexpr int kListColumns = 84;
// Minimum list height in text lines; the list still grows with the dialog.
constexpr int kListRows = 14;

}  // namespace

VerifyForm::VerifyForm(QWidget* parent) : QDialog(parent) {
    setObjectName(kVerifyForm);
    setWindowTitle(kCaption);
    setModal(true);

    purposeLabel_ = new QLabel(kPurposeText, this);
    purposeLabel_->setObjectName(kPurposeLabel);
    purposeLabel_->setWordWrap(true);

    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(kProgressBar);
    // A range of 0 to 1 at value 0 shows an empty bar until runCheck sets the real maximum.
    progressBar_->setRange(0, 1);
    progressBar_->setValue(0);
    // The label beside the bar carries the percentage.
    progressBar_->setTextVisible(false);

    progressLabel_ = new QLabel(kStartProgressText, this);
    progressLabel_->setObjectName(kProgressLabel);
    progressLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for "100%" plus one average character, so the row's layout does not shift as the
    // percentage text grows.
    progressLabel_->setMinimumWidth(progressLabel_->fontMetrics().horizontalAdvance("100%") +
                                    progressLabel_->fontMetrics().averageCharWidth());

    noteLabel_ = new QLabel(kNoteText, this);
    noteLabel_->setObjectName(kNoteLabel);
    noteLabel_->setWordWrap(true);

    findingsList_ = new QListWidget(this);
    findingsList_->setObjectName(kFindingsList);
    findingsList_->setUniformItemSizes(true);
    const QFontMetrics metrics = findingsList_->fontMetrics();
    // The minimum size comes from the list's own font, so it scales with the user's font size.
    findingsList_->setMinimumSize(metrics.averageCharWidth() * kListColumns, metrics.height() * kListRows);
    // The note's access key moves focus to the findings list.
    noteLabel_->setBuddy(findingsList_);

    okButton_ = new QPushButton("&O.K.", this);
    okButton_->setObjectName(kOkButton);
    okButton_->setDefault(true);
    // Stays disabled until runCheck has listed every finding.
    okButton_->setEnabled(false);
    connect(okButton_, &QPushButton::clicked, this, &VerifyForm::onOkClicked);

    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(progressBar_, 1);
    progressRow->addWidget(progressLabel_);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(okButton_);
    buttonRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(purposeLabel_);
    layout->addLayout(progressRow);
    layout->addWidget(noteLabel_);
    // The list takes any extra height when the dialog is enlarged.
    layout->addWidget(findingsList_, 1);
    layout->addLayout(buttonRow);
}

VerifyForm::VerifyForm(const League& league, QWidget* parent) : VerifyForm(parent) { runCheck(league); }

void VerifyForm::runCheck(const League& league) {
    // Disabled again, so a repeated run cannot be accepted halfway through.
    okButton_->setEnabled(false);
    findingsList_->clear();
    // The maximum comes from the same league the check walks, so the callback's values fit the
    // bar's range.
    progressBar_->setRange(0, verificationMaximum(league));
    progressBar_->setValue(0);
    progressLabel_->setText(kStartProgressText);

    const std::vector<std::string> findings = verifyRatings(league, [this](const VerificationProgress& p) {
        progressBar_->setValue(p.value);
        const QString text = QString::fromStdString(p.text);
        // The label is only set when its text changes, which avoids redrawing it for every step
        // that leaves the percentage the same.
        if (progressLabel_->text() != text) progressLabel_->setText(text);
    });
    for (const std::string& line : findings) findingsList_->addItem(QString::fromStdString(line));

    // Focus moves to "O.K." so Enter closes the dialog once the findings are shown.
    okButton_->setEnabled(true);
    okButton_->setFocus();
}

void VerifyForm::onOkClicked() { accept(); }

}  // namespace tarvik::app
