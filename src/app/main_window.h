#pragma once
// The main window (frmMainTarvik): menus, camp limits, team selection, data
// folder, status report list and status bar over one Session.
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/qt_report.h"
#include "camps/session.h"
#include "forms/unsaved_entries.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTimer;

namespace tarvik::app {

class CampCheckWindow;
class ChangesWindow;
class RestoreWindow;

// The standard dialogs the main window asks the user through. Each returns
// an empty text when the user cancels. Tests put their own in.
struct MainWindowChoosers {
    // "&Open...": an existing league file, the dialog starting in `startFolder`.
    std::function<QString(QWidget* parent, const QString& startFolder)> leagueFile;
    // "Browse": a folder for the data files, starting at `currentFolder`.
    std::function<QString(QWidget* parent, const QString& currentFolder)> dataFolder;
    // "Export..." in the changes window: the CSV file to write, suggesting `suggestedPath`.
    std::function<QString(QWidget* parent, const QString& suggestedPath)> changesFile;
    // "Save Web Page..." in the changes window: the page to write, likewise.
    std::function<QString(QWidget* parent, const QString& suggestedPath)> webPageFile;
};

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Builds the window and runs the window load: restores the position from
    // the settings and sets the camp limits, team and data folder defaults.
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    Session& session() { return session_; }
    const Session& session() const { return session_; }
    // The status report list, the status text in the status bar and message boxes.
    Report& report() { return *report_; }
    // Sends message boxes and questions to `sink` instead (nullptr: boxes again),
    // the changes window's included.
    void setDialogSink(Report* sink);

    // The standard dialogs (QFileDialog), and replacing them.
    static MainWindowChoosers standardChoosers();
    void setChoosers(MainWindowChoosers choosers);

    // Opens the league at `path` as if the user had chosen it in the Open
    // dialog: loads it, fills the team list, selects the first team and sets
    // the commands' enabled states. On failure the window stays as it was;
    // so it does, with no error box, when the user keeps the entries the
    // entry forms have not saved.
    OpenOutcome openLeaguePath(const QString& path);
    // The same for a league read beforehand from `path` (already the full path).
    OpenOutcome openReadLeague(const std::string& path, LoadResult result);

    // Shows the session's state again after code outside the window changed it.
    void refreshOptionChecks();  // the five check-mark items
    // The FA camp %, maximum and minimum lists (no handler runs) and the limits in force.
    void showCampLimits();
    void updateLeagueCommands();  // enabled states that depend on the loaded league and the last run
    void showDataFolder();        // the data folder box

    // The folder the Open dialog starts in: the program folder, fixed at window load.
    QString openDialogFolder() const { return openDialogFolder_; }

    // The menu item or top-level menu action with this object name, or nullptr.
    QAction* menuItem(const QString& name) const;

    // The changes window while it is open ("View Last Run's &Changes..."), or nullptr.
    ChangesWindow* changesWindow() const;
    // The restore window while it is open, or nullptr.
    RestoreWindow* restoreWindow() const;
    // The camp-file check window while it is open, or nullptr.
    CampCheckWindow* campCheckWindow() const;

public slots:
    // "&File"
    void onOpenChosen();
    // Asks for a league file as "&Open..." does (the league need not load)
    // and lists its runs in the history to restore one; the league restored opens.
    void onRestoreFromHistoryChosen();
    void onExitChosen();
    // "&Team Owner"
    void onItcEntryChosen();
    void onPtcEntryChosen();
    void onTcUpdateFileChosen();
    // "&League Commissioner": the options (check marks follow the session).
    void onVerifyToggled(bool checked);
    void onComputerToggled(bool checked);
    void onDeleteToggled(bool checked);
    void onFaZeroToggled(bool checked);
    void onPreviewToggled(bool checked);
    // "&League Commissioner": commands.
    void onVerifyRatingsChosen();
    void onFaEntryChosen();
    void onFaRunChosen();
    void onItcRunChosen();
    void onPtcRunChosen();
    void onTcUpdateRunChosen();
    // Shows the players the last camp run trained (the window follows later runs).
    void onChangesChosen();
    // Lists the league's runs in the history to restore one (backups made
    // before there was a history: restores from them at once).
    void onRestoreChosen();
    // Shows what the next runs would do with each camp file in the data folder.
    void onCheckFilesChosen();
    // "&Help"
    void onAboutChosen();

    // Team selection and camp limits (index of the chosen item).
    void onTeamChosen(int index);
    void onMaximumChosen(int index);
    void onMinimumChosen(int index);
    void onFaCampPctChosen(int index);
    // "Browse"
    void onBrowseClicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Opens the league at `path` through `open`, then shows it. When it does
    // not open and the history holds runs of it, its error box offers a restore.
    OpenOutcome showOpened(const std::string& path, const std::function<OpenOutcome(Report&)>& open);
    // Shows the loaded league: the team list, the commands, the limits.
    void showLeague();
    void buildMenus();
    void buildControls();
    void loadWindow();
    void fillTeamList();
    void updateClock();
    // Asks for a new data folder; empty when the user cancels.
    QString chooseDataFolder();
    // Closes the other open windows, last opened first; false when one stays open.
    bool closeOtherWindows();
    // After a camp run: the commands and the open changes window follow its report.
    void afterRun();
    // Puts the league at `leaguePath` back as it was before this run (empty:
    // the newest), then shows it opened.
    bool restoreRun(const std::string& leaguePath, const std::string& runId);
    // Lists the runs of the league at `leaguePath` to restore one.
    void showRestoreWindow(const std::string& leaguePath);
    // Whether there is a run's report to show: this session's preview or a
    // camp run of the league in the history.
    bool hasChangesToShow() const;
    // The changes window lists the league's runs; it shows this session's
    // preview when `showPreview`, else the newest run.
    void fillChangesWindow(bool showPreview);
    // The limits, options, folder or league changed: the limits-in-force line
    // and an open check window show them.
    void sessionChanged();
    // Called once an entry form has loaded, it shows in the limit lists the
    // limits a camp file the form took up put in force.
    std::function<void()> limitListsFollower();
    // Whether the entries the entry forms have not saved may go: true when
    // there are none or the user says Yes to discarding them.
    bool entriesMayBeDropped();
    Session session_;
    UnsavedEntries unsavedEntries_;
    MainWindowChoosers choosers_;
    QString openDialogFolder_;

    QComboBox* teamList_ = nullptr;
    QComboBox* maximumLimitList_ = nullptr;
    QComboBox* minimumLimitList_ = nullptr;
    QComboBox* faCampList_ = nullptr;
    QListWidget* statusList_ = nullptr;
    QLineEdit* dataFolderBox_ = nullptr;
    QPushButton* browseButton_ = nullptr;
    QLabel* limitsInForceLabel_ = nullptr;  // the limits the runs check against
    QLabel* statusPanel_ = nullptr;
    QLabel* datePanel_ = nullptr;
    QLabel* timePanel_ = nullptr;
    QTimer* clock_ = nullptr;

    QAction* verifyOption_ = nullptr;
    QAction* computerOption_ = nullptr;
    QAction* deleteOption_ = nullptr;
    QAction* faZeroOption_ = nullptr;
    QAction* previewOption_ = nullptr;
    QPointer<ChangesWindow> changesWindow_;
    QPointer<RestoreWindow> restoreWindow_;
    QPointer<CampCheckWindow> campCheckWindow_;

    std::unique_ptr<QtReport> report_;
};

}  // namespace tarvik::app
