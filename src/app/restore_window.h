#pragma once
// The restore window: the open league's runs in the run history, newest
// first, and the one chosen put back; also how many runs the history keeps.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "history/run_history.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tarvik::app {

inline constexpr const char* kRestoreCaption = "Restore League From Backups";
// The number of runs kept per league: QSettings key in group kSettingsGroup.
inline constexpr const char* kKeepRunsKey = "KeepRuns";

// Columns of the runs table.
enum RestoreColumn { kRunTimeColumn, kRunCommandColumn, kRunOutcomeColumn, kRunChangedColumn, kRunColumns };

// The runs kept per league as the settings hold it (kDefaultKeepRuns when
// absent or not a number from 0 to 9999), and storing it.
int readKeepRuns();
void writeKeepRuns(int keep);

class RestoreWindow : public QDialog {
    Q_OBJECT

public:
    // `restore` puts the league back as it was before the run of this id and
    // says whether it did.
    using RestoreAction = std::function<bool(const std::string& runId)>;

    RestoreWindow(QWidget* parent, std::string programFolder, std::string leaguePath, RestoreAction restore);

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

private:
    std::string programFolder_;
    std::string leaguePath_;
    RestoreAction restore_;
    std::vector<Generation> runs_;
    QLabel* damagedLabel_ = nullptr;
    QTableWidget* runsTable_ = nullptr;
    QSpinBox* keepRunsBox_ = nullptr;
    QPushButton* restoreButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace tarvik::app
