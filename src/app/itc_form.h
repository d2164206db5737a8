#pragma once
// The Individual Training Camp entry form (`setpercentages`). Its widgets
// forward every click to ItcEntryForm and show what it says; no camp rule
// lives here.
#include <QDialog>
#include <array>

#include "app/qt_report.h"
#include "camps/session.h"
#include "forms/itc_entry_form.h"
#include "league/report.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tarvik::app {

class ItcForm : public QDialog {
    Q_OBJECT

public:
    // Builds the form for the session's selected team and runs its load: the
    // camp file's conversion and the question whether to load it go through
    // `report`, then the player list is filled and its first line selected.
    // The session must hold a league. `unsaved` (when given) learns when the
    // team's entries change, are saved or are loaded.
    ItcForm(Session& session, Report& report, QWidget* parent = nullptr, UnsavedEntries* unsaved = nullptr);
    ~ItcForm() override;

    const ItcEntryForm& entryForm() const { return form_; }

private slots:
    void onPlayerChosen(int row);
    void onPercentageChosen(int rating, int index);
    void onSaveClicked();    // "&Save"
    void onPrintClicked();   // "P&rint "
    void onCopyClicked();    // "C&opy %'s"
    void onPasteClicked();   // "P&aste %'s"
    void onCancelClicked();  // "Cance&l"
    // "H&istory...": the selected player's runs in the history.
    void onPlayerHistoryClicked();

private:
    void buildControls();
    void alignHeaderWithList();
    // Shows the entry form's state in every control; no handler runs.
    void showForm();
    void showPlayerList();
    void showPercentageLists();
    void showTexts();
    // Puts back what the form says when the user types into the minimum, maximum or total box.
    void restoreText(QLineEdit* edit);

    Session& session_;
    BoxesOverForm boxes_;
    ItcEntryForm form_;

    QLabel* headerLabel_ = nullptr;
    QListWidget* playerList_ = nullptr;
    QLabel* legendLabel_ = nullptr;
    QPushButton* playerHistoryButton_ = nullptr;
    QLineEdit* minimumBox_ = nullptr;
    QLineEdit* maximumBox_ = nullptr;
    QLineEdit* totalBox_ = nullptr;
    std::array<QListWidget*, kRatings> percentageLists_{};  // by rating SP..DI
    std::array<QLineEdit*, kRatings> estimateBoxes_{};      // by rating SP..DI
    QPushButton* saveButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QPushButton* pasteButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace tarvik::app
