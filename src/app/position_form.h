#pragma once
// The two per-position entry forms: "Enter Camp Percentages" for the
// Positional Training Camp (setpospercentages) and for the Free Agent
// mini-camp (setfapercentages). One dialog serves both; what differs is the
// core's PositionFormProfile. The dialog holds the widgets, forwards clicks
// to the core's PositionEntryForm and shows what it says.
#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "app/qt_report.h"
#include "forms/position_entry_form.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace tarvik::app {

class PositionForm : public QDialog {
    Q_OBJECT

public:
    // Builds the form for the session's selected team and loads it: names the
    // rows, offers to load the camp file through `report`, shows row 1. The
    // session must hold a league. `unsaved` (when given) learns when the
    // team's rows change, are saved or are loaded.
    PositionForm(Session& session, Report& report, const PositionFormProfile& profile,
                 QWidget* parent = nullptr, UnsavedEntries* unsaved = nullptr);
    ~PositionForm() override;

    const PositionEntryForm& entryForm() const { return form_; }

public slots:
    // A click on line `row` of the position list.
    void onRowChosen(int row);
    // A click on entry `index` of the percentage list of `rating` (SP..DI).
    void onPercentageChosen(int rating, int index);
    void onSaveClicked();    // "&Save"
    void onPrintClicked();   // "P&rint "
    void onCancelClicked();  // "Cance&l"

private:
    void buildControls();
    // Shows the core form's state; no list handler runs meanwhile.
    void refresh();
    // Selects again what a list lost without choosing anything else.
    void keepSelection(QListWidget* list);
    // Puts `value` back into a box whose text differs from it.
    static void showValue(QLineEdit* box, const std::string& value);

    BoxesOverForm boxes_;  // the form's message boxes come up over it
    PositionEntryForm form_;

    QListWidget* positionList_ = nullptr;
    std::array<QListWidget*, kRatings> percentageLists_{};  // by rating SP..DI
    QLineEdit* minimumBox_ = nullptr;
    QLineEdit* maximumBox_ = nullptr;
    QLineEdit* totalBox_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
};

// The menu commands: opens the form modally for the session's selected team
// and, once it has closed however it was closed, adds the form's closing line
// (the FA form's "Worked on FA Mini-Camp numbers for ...") to the report.
// `loaded` runs once the form has loaded, before it is shown: a camp file it
// took up may have put other limits in force.
void showPositionForm(Session& session, Report& report, const PositionFormProfile& profile, QWidget* parent,
                      UnsavedEntries* unsaved = nullptr, const std::function<void()>& loaded = {});

}  // namespace tarvik::app
