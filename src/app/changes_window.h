#pragma once
// The changes window (frmChanges): any camp run of the history chosen from
// a list (the last real run first), a summary per team, every player the run
// trained with his ratings before and after, sortable, exported as CSV or
// saved as a web page for the league's site; a player's history from there.
#include <QColor>
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/changes_model.h"
#include "history/change_report.h"
#include "history/history_changes.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPalette;
class QPushButton;
class QTableView;

namespace tarvik {
class Report;
class Session;
}  // namespace tarvik

namespace tarvik::app {

class QtReport;
class TeamSummaryTable;

inline constexpr const char* kChangesCaption = "Last Run's Changes";

// The colour a change is drawn in: green up, red down, the text colour for
// no change; lighter shades on a dark palette.
QColor changeColour(int difference, const QPalette& palette);

// The header line: the run, "Preview" when it was one, and the counts.
QString changesHeaderText(const ChangeReport& report);

class ChangesWindow : public QDialog {
    Q_OBJECT

public:
    // "Export...": the file to write, suggesting `suggestedPath`; empty when
    // the user cancels.
    using ExportChooser = std::function<QString(QWidget* parent, const QString& suggestedPath)>;
    static ExportChooser standardExportChooser();

    // The export is refused where it would replace a file of `session`'s
    // league, its backups or run history, or a camp file; `session` must
    // outlive the window.
    explicit ChangesWindow(const Session& session, QWidget* parent = nullptr);
    ~ChangesWindow() override;

    // Lists the league's camp runs of the history (newest first) and, when
    // given, this session's preview (marked as one) above them; shows the
    // preview when `showPreview`, else the newest real run.
    void showRuns(CampRunList runs, const ChangeReport* preview, bool showPreview);
    // Shows `report`: changed players first, then the unchanged ones, each in
    // the order trained. The window keeps its own copy.
    void showReport(const ChangeReport& report);
    const ChangeReport& report() const { return *report_; }

    void setExportChooser(ExportChooser chooser) { exportChooser_ = std::move(chooser); }
    // "Save Web Page...": the file to write, as for the export.
    void setWebPageChooser(ExportChooser chooser) { webPageChooser_ = std::move(chooser); }
    static ExportChooser standardWebPageChooser();
    // The folder the export is first suggested in.
    void setExportFolder(const QString& folder) { exportFolder_ = folder; }
    // Sends the window's message boxes to `sink` (nullptr: message boxes).
    void setDialogSink(Report* sink);

public slots:
    // "Export...": writes the report as CSV to a file the user chooses; an
    // "Error" box when it cannot be written.
    void onExportClicked();
    // A run chosen in the run list: its report shown.
    void onRunChosen(int index);
    // "Save Web Page...": the run's results as one web page for the league's
    // site (only the team chosen in the summary with "This team only").
    void onSaveWebPageClicked();
    // "Player History...": the history of the player of the selected row.
    void onPlayerHistoryClicked();
    // "Close"
    void onCloseClicked();

private:
    // Shows `report`, shared with the table rather than copied.
    void showSharedReport(std::shared_ptr<const ChangeReport> report);
    void fitColumns();
    void fitToTable();
    void updateButtons();
    // The report's row (its place in the order trained) of the table's current row; -1 for none.
    int currentTrainedRow() const;
    // The generation of the run shown, or nullptr for a preview or a report given directly.
    const CampRunEntry* shownRun() const;

    const Session& session_;
    std::shared_ptr<const ChangeReport> report_;
    CampRunList runs_;
    std::shared_ptr<const ChangeReport> preview_;
    ExportChooser exportChooser_;
    ExportChooser webPageChooser_;
    QString exportFolder_;
    std::unique_ptr<QtReport> boxes_;
    QComboBox* runList_ = nullptr;
    QLabel* runLabel_ = nullptr;
    TeamSummaryTable* summaryTable_ = nullptr;
    ChangesModel* changesModel_ = nullptr;
    QTableView* changesTable_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QPushButton* webPageButton_ = nullptr;
    QCheckBox* thisTeamOnly_ = nullptr;
    QPushButton* playerHistoryButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace tarvik::app
