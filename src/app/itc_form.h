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
    // The session must hold a league.
    ItcForm(Session& session, Report& report, QWidget* parent = nullptr);
    ~ItcForm() override;

    const ItcEntryForm& entryForm() const { return form_; }

private slots:
    void List10_Click(int row);
    void percentageList_Click(int rating, int index);
    void Command3_Click();  // "Save"
    void Command2_Click();  // "Print "
    void Command4_Click();  // "Copy %'s"
    void Command5_Click();  // "Paste %'s"
    void Command1_Click();  // "Cancel"

private:
    void buildControls();
    void alignHeaderWithList();
    // Shows the entry form's state in every control; no handler runs.
    void showForm();
    void showPlayerList();
    void showPercentageLists();
    void showTexts();
    // Puts back what the form says when the user types into Text2..Text4.
    void restoreText(QLineEdit* edit);

    BoxesOverForm boxes_;
    ItcEntryForm form_;

    QLabel* label12_ = nullptr;
    QListWidget* list10_ = nullptr;
    QLabel* label13_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QLineEdit* text4_ = nullptr;
    std::array<QListWidget*, kRatings> percentageLists_{};  // List2..List9
    std::array<QLineEdit*, kRatings> estimateBoxes_{};      // Text1, Text5..Text11
    QPushButton* command3_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command4_ = nullptr;
    QPushButton* command5_ = nullptr;
    QPushButton* command1_ = nullptr;
};

}  // namespace tarvik::app
