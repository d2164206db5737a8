#pragma once
// The restore window: a league's runs in the run history, newest first, and
// the one chosen put back; also how many runs the history keeps.
#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "history/run_history.h"
#include "league/report.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tarvik::app {

inline constexpr const char* kRestoreCaption = "Restore League From Backups";
inline constexpr const char* kKeepRunsTitle = "Runs Kept";
// The number of runs kept per league: QSettings key in group kSettingsGroup.
inline constexpr const char* kKeepRunsKey = "KeepRuns";

// Columns of the runs table.
enum RestoreColumn { kRunTimeColumn, kRunCommandColumn, kRunOutcomeColumn, kRunChangedColumn, kRunColumns };

// The runs kept per league as the settings hold it (kDefaultKeepRuns when
// absent or not a number from 0 to 9999), and storing it.
int readKeepRuns();
void writeKeepRuns(int keep);

// A manifest time as the user reads it: local time, in the short format of
// the user's locale; the text as recorded when it is no manifest time.
QString shownRunTime(const std::string& utc);

class RestoreWindow : public QDialog {
    Q_OBJECT

public:
    // `restore` puts the league back as it was before the run of this id and
    // says whether it did. The window asks its own questions through
    // `report`, over itself.
    using RestoreAction = std::function<bool(const std::string& runId)>;

    RestoreWindow(QWidget* parent, std::string programFolder, std::string leaguePath, Report& report,
                  RestoreAction restore);

    // The league file whose runs it lists.
    const std::string& leaguePath() const { return leaguePath_; }
    // Lists the runs again from the history.
    void refresh();
    const std::vector<Generation>& runs() const { return runs_; }
    // Selects a listed run (0: the newest).
    void selectRun(int row);

signals:
    void keepRunsChanged(int keep);

public slots:
    // "&Restore": puts back the league as it was before the selected run.
    void onRestoreClicked();
    void onCloseClicked();
    // "Runs kept" changed: fewer than the runs kept now only when the user
    // says Yes to dropping the oldest; No puts the number back.
    void onKeepRunsChosen(int keep);

private:
    void widenToTable();
    std::string programFolder_;
    std::string leaguePath_;
    Report& report_;
    RestoreAction restore_;
    std::vector<Generation> runs_;
    int keepRuns_ = 0;  // as the settings hold it
    QLabel* damagedLabel_ = nullptr;
    QTableWidget* runsTable_ = nullptr;
    QSpinBox* keepRunsBox_ = nullptr;
    QPushButton* restoreButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace tarvik::app
