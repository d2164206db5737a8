#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/about_box.h"
#include "app/app_info.h"
#include "app/app_paths.h"
#include "app/camp_check_window.h"
#include "app/changes_window.h"
#include "app/folder_chooser.h"
#include "app/itc_form.h"
#include "app/position_form.h"
#include "app/restore_window.h"
#include "app/verify_form.h"
#include "app/window_settings.h"
#include "camps/itc_run.h"
#include "camps/position_runs.h"
#include "camps/restore.h"
#include "camps/tcupdate.h"
#include "history/history_changes.h"
#include "history/run_history.h"

namespace tarvik::app {

namespace {

constexpr int kFaCampItems = 21;   // "0" .. "100"
constexpr int kMaxCampItems = 18;  // "15" .. "100"
constexpr int kMinCampItems = 3;   // "0", "5", "10"

// The percentages of the camp limit lists' items, in steps of 5.
int maxCampPctOfIndex(int index) { return index * 5 + kLowestMaxCampPct; }  // Combo2
int minCampPctOfIndex(int index) { return index * 5; }                      // Combo3
int faCampPctOfIndex(int index) { return index * 5; }                       // Combo4
constexpr int kClockIntervalMs = 1000;

// Commands usable once a league is loaded, whatever its potentials.
const char* const kLeagueCommands[] = {"mnu_ITC", "mnu_PTC",  "mnu_TCUpdate", "mnuverifyratings",
                                       "mnuFA",   "mnuTCUgo", "mnuRestore",   "mnuCheckFiles"};
// The camp runs: disabled while the league's potentials are masked.
const char* const kRunCommands[] = {"mnuITCgo", "mnuPTCgo", "mnuFAgo"};

void fillPercentages(QComboBox* combo, int count, int (*valueOfIndex)(int)) {
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (int i = 0; i < count; ++i) combo->addItem(QString::number(valueOfIndex(i)));
}

// Selects an item (-1: none) without running the combo's handler.
void selectQuietly(QComboBox* combo, int index) {
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(index);
}

int indexOfValue(const QComboBox* combo, int value) { return combo->findText(QString::number(value)); }

bool isOrdinaryWindow(const QWidget* w) {
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), session_(toCorePath(programFolder())), choosers_(standardChoosers()) {
    setObjectName("frmMainTarvik");
    buildMenus();
    buildControls();
    report_ = std::make_unique<QtReport>(list1_, statusPanel1_, this);
    loadWindow();
}

MainWindow::~MainWindow() = default;

MainWindowChoosers MainWindow::standardChoosers() {
    MainWindowChoosers choosers;
    choosers.leagueFile = [](QWidget* parent, const QString& startFolder) {
        return QFileDialog::getOpenFileName(parent, "Open", startFolder, "League Files (*.lge)");
    };
    choosers.dataFolder = [](QWidget* parent, const QString& currentFolder) {
        // The folder chooser for data files, opened at the current data folder.
        FolderChooser chooser(ChooserMode::DataFolder, parent, currentFolder);
        if (auto* window = qobject_cast<MainWindow*>(parent))
            chooser.setDialogSink(window->report_->dialogSink());
        chooser.exec();
        return chooser.chooserResult() == ChooserResult::Ok ? chooser.chosenFolder() : QString();
    };
    choosers.changesFile = ChangesWindow::standardExportChooser();
    return choosers;
}

void MainWindow::setChoosers(MainWindowChoosers choosers) {
    choosers_ = std::move(choosers);
    if (changesWindow_) changesWindow_->setExportChooser(choosers_.changesFile);
}

void MainWindow::setDialogSink(Report* sink) {
    report_->setDialogSink(sink);
    if (changesWindow_) changesWindow_->setDialogSink(sink);
    if (campCheckWindow_) campCheckWindow_->setDialogSink(sink);
}

// ---------------------------------------------------------------------------
// Building the window

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("menuBar");

    auto addMenu = [&](const char* name, const QString& caption) {
        QMenu* menu = bar->addMenu(caption);
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        return menu;
    };
    auto addItem = [&](QMenu* menu, const char* name, const QString& caption, bool enabled,
                       void (MainWindow::*handler)()) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(name);
        item->setEnabled(enabled);
        connect(item, &QAction::triggered, this, handler);
        return item;
    };
    auto addOption = [&](QMenu* menu, const char* name, const QString& caption,
                         void (MainWindow::*handler)(bool)) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(name);
        item->setCheckable(true);
        connect(item, &QAction::toggled, this, handler);
        return item;
    };
    auto addBar = [](QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(name); };

    QMenu* file = addMenu("mnufile", "&File");
    addItem(file, "mnuFileOpen", "&Open...", true, &MainWindow::mnuFileOpen_Click);
    addBar(file, "mnuFileBar0");
    addItem(file, "mnuFileExit", "E&xit", true, &MainWindow::mnuFileExit_Click);

    QMenu* owner = addMenu("mnufilebar4", "&Team Owner");
    addItem(owner, "mnu_ITC", "Enter &Individual Training Camp Percentages", false,
            &MainWindow::mnu_ITC_Click);
    addItem(owner, "mnu_PTC", "Enter &Positional Training Camp Percentages", false,
            &MainWindow::mnu_PTC_Click);
    addItem(owner, "mnu_TCUpdate", "Create &TCUpdate File", false, &MainWindow::mnu_TCUpdate_Click);

    QMenu* commissioner = addMenu("mnufilebar5", "&League Commissioner");
    mnuverify_ =
        addOption(commissioner, "mnuverify", "&Verify Camp Percentages", &MainWindow::mnuverify_Toggled);
    mnuComputer_ = addOption(commissioner, "mnuComputer", "&Computer Training Allowed",
                             &MainWindow::mnuComputer_Toggled);
    mnuDelete_ =
        addOption(commissioner, "mnuDelete", "&Delete Processed Data Files", &MainWindow::mnuDelete_Toggled);
    mnuPreview_ = addOption(commissioner, "mnuPreview", "Previe&w Runs (Change No Files)",
                            &MainWindow::mnuPreview_Toggled);
    addBar(commissioner, "mnufilebar1");
    addItem(commissioner, "mnuverifyratings", "Verify &League Actuals and Potentials", false,
            &MainWindow::mnuverifyratings_Click);
    addBar(commissioner, "mnufilebar2");
    addItem(commissioner, "mnuFA", "&Enter Free Agent Mini-Camp Percentages", false,
            &MainWindow::mnuFA_Click);
    mnuFAzero_ =
        addOption(commissioner, "mnuFAzero", "FA stat reduction for 0%", &MainWindow::mnuFAzero_Toggled);
    addItem(commissioner, "mnuFAgo", "Run &Free Agent Mini-Camp", false, &MainWindow::mnuFAgo_Click);
    addBar(commissioner, "mnufilebar3");
    // C, E, F, I, L and P are other items' keys in this menu.
    addItem(commissioner, "mnuCheckFiles", "Chec&k Camp Files...", false, &MainWindow::mnuCheckFiles_Click);
    addItem(commissioner, "mnuITCgo", "Run &Individual Training Camp", false, &MainWindow::mnuITCgo_Click);
    addItem(commissioner, "mnuPTCgo", "Run &Positional Training Camp", false, &MainWindow::mnuPTCgo_Click);
    addItem(commissioner, "mnuTCUgo", "Run &TCUpdate", false, &MainWindow::mnuTCUgo_Click);
    addBar(commissioner, "mnufilebar6");
    addItem(commissioner, "mnuChanges", "View Last Run's C&hanges...", false, &MainWindow::mnuChanges_Click);
    addItem(commissioner, "mnuRestore", "&Restore League From Backups...", false,
            &MainWindow::mnuRestore_Click);

    QMenu* help = addMenu("mnuHelp", "&Help");
    addItem(help, "mnuHelpAbout", "&About ", true, &MainWindow::mnuHelpAbout_Click);

    refreshOptionChecks();
}

void MainWindow::buildControls() {
    auto* central = new QWidget(this);
    central->setObjectName("centralWidget");
    auto* layout = new QVBoxLayout(central);

    auto comboFrame = [&](const char* frameName, const QString& caption, const char* comboName) {
        auto* frame = new QGroupBox(caption, central);
        frame->setObjectName(frameName);
        auto* combo = new QComboBox(frame);
        combo->setObjectName(comboName);
        auto* frameLayout = new QVBoxLayout(frame);
        frameLayout->addWidget(combo);
        return std::make_pair(frame, combo);
    };
    auto connectChoice = [&](QComboBox* combo, void (MainWindow::*handler)(int)) {
        // A change made in code runs the handler as a pick does; a pick of the
        // item already shown runs it too. The handlers give the same result
        // when run twice for one pick.
        connect(combo, &QComboBox::currentIndexChanged, this, handler);
        connect(combo, &QComboBox::activated, this, handler);
    };

    auto [frame6, combo4] = comboFrame("Frame6", "FA camp %", "Combo4");
    auto [frame4, combo2] = comboFrame("Frame4", "Maximum Camp Percentage", "Combo2");
    auto [frame3, combo3] = comboFrame("Frame3", "Minimum Camp Percentage", "Combo3");
    combo4_ = combo4;
    combo2_ = combo2;
    combo3_ = combo3;
    auto* limits = new QHBoxLayout;
    // Three frames of one width side by side.
    int limitWidth = 0;
    for (QGroupBox* frame : {frame6, frame4, frame3}) {
        // The minimum size hint holds the caption, the size hint the list.
        frame->ensurePolished();
        limitWidth = std::max({limitWidth, frame->sizeHint().width(), frame->minimumSizeHint().width()});
    }
    for (QGroupBox* frame : {frame6, frame4, frame3}) {
        frame->setMinimumWidth(limitWidth);
        limits->addWidget(frame, 1);
    }
    layout->addLayout(limits);
    // The lists can show other limits than the runs use (a loaded camp file
    // replaces them, an FA camp % below 15 has no item): this line never does.
    lblLimitsInForce_ = new QLabel(central);
    lblLimitsInForce_->setObjectName("lblLimitsInForce");
    lblLimitsInForce_->setTextFormat(Qt::PlainText);
    lblLimitsInForce_->setToolTip("The minimum and maximum camp percentage the runs check against");
    layout->addWidget(lblLimitsInForce_);

    auto [frame2, combo1] = comboFrame("Frame2", "Selected Team", "Combo1");
    combo1_ = combo1;
    combo1_->setToolTip("Select the Team to Enter Camp Percentages For");
    combo1_->setMinimumContentsLength(18);
    combo1_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* teamRow = new QHBoxLayout;
    teamRow->addWidget(frame2);
    teamRow->addStretch(1);
    layout->addLayout(teamRow);

    auto* frame1 = new QGroupBox("Status Report", central);
    frame1->setObjectName("frame1");
    list1_ = new QListWidget(frame1);
    list1_->setObjectName("List1");
    list1_->setUniformItemSizes(true);
    auto* reportLayout = new QVBoxLayout(frame1);
    reportLayout->addWidget(list1_);
    layout->addWidget(frame1, 1);

    auto* frame5 = new QGroupBox("Input/Output Directory for Data Files", central);
    frame5->setObjectName("frame5");
    text1_ = new QLineEdit(frame5);
    text1_->setObjectName("Text1");
    text1_->setReadOnly(true);
    command5_ = new QPushButton("Browse", frame5);
    command5_->setObjectName("Command5");
    auto* folderLayout = new QHBoxLayout(frame5);
    folderLayout->addWidget(text1_, 1);
    folderLayout->addWidget(command5_);
    layout->addWidget(frame5);

    setCentralWidget(central);

    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar1");
    auto panel = [&](const char* name, const QString& text) {
        auto* label = new QLabel(text, bar);
        label->setObjectName(name);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setContentsMargins(4, 0, 4, 0);
        return label;
    };
    statusPanel1_ = panel("StatusBar1Panel1", kStartStatus);
    statusPanel2_ = panel("StatusBar1Panel2", QString());
    statusPanel3_ = panel("StatusBar1Panel3", QString());
    bar->addWidget(statusPanel1_, 1);
    bar->addPermanentWidget(statusPanel2_);
    bar->addPermanentWidget(statusPanel3_);

    connectChoice(combo1_, &MainWindow::Combo1_Click);
    connectChoice(combo2_, &MainWindow::Combo2_Click);
    connectChoice(combo3_, &MainWindow::Combo3_Click);
    connectChoice(combo4_, &MainWindow::Combo4_Click);
    connect(command5_, &QPushButton::clicked, this, &MainWindow::Command5_Click);

    clock_ = new QTimer(this);
    clock_->setObjectName("StatusBar1Clock");
    clock_->setInterval(kClockIntervalMs);
    connect(clock_, &QTimer::timeout, this, &MainWindow::updateClock);
}

void MainWindow::loadWindow() {
    // The position the window had when it was last closed; the size is the design's.
    QSettings settings(kSettingsOrganization, kSettingsApplication);
    move(readMainPosition(settings, logicalDpiX(), logicalDpiY()));
    const QFontMetrics metrics = fontMetrics();
    resize(sizeHint().expandedTo(QSize(metrics.averageCharWidth() * 72, metrics.height() * 32)));
    move(positionOnScreens(QRect(pos(), size()), logicalDpiX(), logicalDpiY()));

    session_.keepRuns = readKeepRuns();  // the runs the history keeps per league
    session_.selectedTeam = 1;
    session_.minCampPct = 0;
    session_.maxCampPct = 100;

    // The data folder starts as the program folder, which is also where the
    // Open dialog starts from now on.
    session_.setDataFolder(session_.programFolder);
    openDialogFolder_ = fromCorePath(session_.programFolder);
    showDataFolder();

    fillPercentages(combo4_, kFaCampItems, faCampPctOfIndex);
    selectQuietly(combo4_, kFaCampItems - 1);
    Combo4_Click(combo4_->currentIndex());

    setWindowTitle(kMainWindowCaption);

    fillPercentages(combo2_, kMaxCampItems, maxCampPctOfIndex);
    fillPercentages(combo3_, kMinCampItems, minCampPctOfIndex);
    selectQuietly(combo3_, indexOfValue(combo3_, session_.minCampPct));
    Combo3_Click(combo3_->currentIndex());
    selectQuietly(combo2_, indexOfValue(combo2_, session_.maxCampPct));
    Combo2_Click(combo2_->currentIndex());

    sessionChanged();
    updateClock();
    clock_->start();
}

// ---------------------------------------------------------------------------
// Showing the session

QAction* MainWindow::menuItem(const QString& name) const { return findChild<QAction*>(name); }

ChangesWindow* MainWindow::changesWindow() const { return changesWindow_; }

CampCheckWindow* MainWindow::campCheckWindow() const { return campCheckWindow_; }

void MainWindow::sessionChanged() {
    if (!lblLimitsInForce_) return;  // the menus' check marks are set before the controls exist
    const std::string limits = limitsInForceText(session_.minCampPct, session_.maxCampPct);
    lblLimitsInForce_->setText(QString::fromUtf8(limits.c_str()));
    if (campCheckWindow_) campCheckWindow_->refresh(FolderNames::MayReuse);
}

void MainWindow::refreshOptionChecks() {
    const CampOptions options = session_.options;  // toggled() writes back the same values
    mnuverify_->setChecked(options.verify);
    mnuComputer_->setChecked(options.computer);
    mnuDelete_->setChecked(options.deleteFiles);
    mnuFAzero_->setChecked(options.faZero);
    mnuPreview_->setChecked(options.preview);
}

void MainWindow::showCampLimits() {
    selectQuietly(combo4_, indexOfValue(combo4_, session_.faCampPct));
    selectQuietly(combo2_, indexOfValue(combo2_, session_.maxCampPct));
    selectQuietly(combo3_, indexOfValue(combo3_, session_.minCampPct));
    sessionChanged();
}

void MainWindow::updateLeagueCommands() {
    for (const char* name : kLeagueCommands) menuItem(name)->setEnabled(session_.hasLeague());
    for (const char* name : kRunCommands) menuItem(name)->setEnabled(session_.runsAllowed());
    // Every camp run leaves a report, even one that trained nobody.
    menuItem("mnuChanges")->setEnabled(!session_.lastChanges.runName.empty() || lastHistoryChanges());
}

void MainWindow::showDataFolder() { text1_->setText(fromCorePath(session_.dataFolder)); }

void MainWindow::fillTeamList() {
    {
        const QSignalBlocker quiet(combo1_);
        combo1_->clear();
        if (session_.hasLeague()) {
            const League& league = *session_.league;
            for (int team = 1; team <= league.teamCount; ++team)
                combo1_->addItem(QString::fromStdString(league.teamListEntry(team)));
        }
        combo1_->setCurrentIndex(combo1_->count() > 0 ? 0 : -1);
    }
    Combo1_Click(combo1_->currentIndex());
}

void MainWindow::updateClock() {
    const QLocale locale;
    statusPanel2_->setText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    statusPanel3_->setText(locale.toString(QTime::currentTime(), QLocale::ShortFormat));
}

// ---------------------------------------------------------------------------
// "&File"

void MainWindow::mnuFileOpen_Click() {
    const QString path = choosers_.leagueFile(this, openDialogFolder_);
    if (path.isEmpty()) return;
    openLeaguePath(path);
}

OpenOutcome MainWindow::openLeaguePath(const QString& path) {
    const std::string corePath = leagueCorePath(path);
    return showOpened([&](Report& report) { return session_.openLeague(corePath, report); });
}

OpenOutcome MainWindow::openReadLeague(const std::string& path, LoadResult result) {
    return showOpened([&](Report& report) { return session_.openLoaded(path, std::move(result), report); });
}

OpenOutcome MainWindow::showOpened(const std::function<OpenOutcome(Report&)>& open) {
    // The window shows the new league before a closing message box comes up.
    DeferredMessages deferred(*report_);
    const OpenOutcome outcome = open(deferred);
    if (outcome == OpenOutcome::Loaded) {
        fillTeamList();
        updateLeagueCommands();
        sessionChanged();
    }
    deferred.flush();
    return outcome;
}

void MainWindow::mnuFileExit_Click() { close(); }

// ---------------------------------------------------------------------------
// "&Team Owner"

void MainWindow::mnu_ITC_Click() {
    if (!session_.hasLeague()) return;
    if (combo1_->currentIndex() >= 0) session_.selectedTeam = combo1_->currentIndex() + 1;
    // Loading a camp file in the form changes the session's limits; the
    // window's lists keep what they show.
    ItcForm form(session_, *report_, this);
    form.exec();
    sessionChanged();
}

void MainWindow::mnu_PTC_Click() {
    if (combo1_->currentIndex() >= 0) session_.selectedTeam = combo1_->currentIndex() + 1;
    showPositionForm(session_, *report_, kPtcFormProfile, this);
    sessionChanged();
}

void MainWindow::mnu_TCUpdate_Click() {
    if (!session_.hasLeague()) return;
    if (combo1_->currentIndex() >= 0) session_.selectedTeam = combo1_->currentIndex() + 1;
    createTcUpdateFile(session_, *report_);
    sessionChanged();
}

// ---------------------------------------------------------------------------
// "&League Commissioner"

void MainWindow::mnuverify_Toggled(bool checked) {
    session_.options.verify = checked;
    sessionChanged();
}

void MainWindow::mnuComputer_Toggled(bool checked) {
    session_.options.computer = checked;
    sessionChanged();
}

void MainWindow::mnuDelete_Toggled(bool checked) {
    session_.options.deleteFiles = checked;
    sessionChanged();
}

void MainWindow::mnuFAzero_Toggled(bool checked) { session_.options.faZero = checked; }

void MainWindow::mnuPreview_Toggled(bool checked) { session_.options.preview = checked; }

void MainWindow::mnuverifyratings_Click() {
    if (!session_.hasLeague()) return;
    VerifyForm form(*session_.league, this);
    form.exec();
}

void MainWindow::mnuFA_Click() {
    if (combo1_->currentIndex() >= 0) session_.selectedTeam = combo1_->currentIndex() + 1;
    // Adds "Worked on FA Mini-Camp numbers for ..." once the form has closed.
    showPositionForm(session_, *report_, kFaFormProfile, this);
    sessionChanged();
}

void MainWindow::mnuFAgo_Click() {
    if (!session_.runsAllowed()) return;
    DeferredMessages deferred(*report_);
    runFa(session_, deferred);
    afterRun();
    deferred.flush();
}

void MainWindow::mnuITCgo_Click() {
    if (!session_.runsAllowed()) return;
    DeferredMessages deferred(*report_);
    runItc(session_, deferred);
    afterRun();
    deferred.flush();
}

void MainWindow::mnuPTCgo_Click() {
    if (!session_.runsAllowed()) return;
    // A run that processed a team checks "&Delete Processed Data Files"; the
    // check mark shows it before the closing message comes up.
    DeferredMessages deferred(*report_);
    runPtc(session_, deferred);
    refreshOptionChecks();
    afterRun();
    deferred.flush();
}

void MainWindow::mnuTCUgo_Click() {
    // Trains nobody: the last run's report stays as it is.
    if (session_.hasLeague()) applyTcUpdateFiles(session_, *report_);
    sessionChanged();
}

void MainWindow::afterRun() {
    updateLeagueCommands();
    sessionChanged();  // the run may have deleted or converted files
    if (changesWindow_) {
        changesWindow_->setExportFolder(fromCorePath(session_.dataFolder));
        changesWindow_->showReport(changesToShow());
    }
}

std::optional<ChangeReport> MainWindow::lastHistoryChanges() const {
    if (!session_.league) return std::nullopt;
    return lastRunChanges(session_.programFolder, session_.league->leaguePath);
}

// A preview is in no history: the report of this session's last run when that
// was a preview, else the newest run of the league that the history holds.
ChangeReport MainWindow::changesToShow() const {
    if (session_.lastChanges.preview) return session_.lastChanges;
    return lastHistoryChanges().value_or(session_.lastChanges);
}

void MainWindow::mnuChanges_Click() {
    const ChangeReport shown = changesToShow();
    if (shown.runName.empty()) return;
    if (!changesWindow_) {
        changesWindow_ = new ChangesWindow(this);
        changesWindow_->setAttribute(Qt::WA_DeleteOnClose);
        changesWindow_->setExportChooser(choosers_.changesFile);
        changesWindow_->setDialogSink(report_->dialogSink());
    }
    changesWindow_->setExportFolder(fromCorePath(session_.dataFolder));
    changesWindow_->showReport(shown);
    changesWindow_->show();
    changesWindow_->raise();
    changesWindow_->activateWindow();
}

bool MainWindow::restoreRun(const std::string& runId) {
    if (!session_.hasLeague()) return false;
    const int shownTeam = combo1_->currentIndex();
    // The window shows the reloaded league before the closing box comes up.
    DeferredMessages deferred(*report_);
    RestoreRequest request;
    request.runId = runId;
    const bool restored = restoreLeague(session_, deferred, request) == RestoreResult::Restored;
    if (restored) {
        // The league object was replaced: everything that showed it is filled again.
        fillTeamList();
        if (shownTeam > 0 && shownTeam < combo1_->count()) combo1_->setCurrentIndex(shownTeam);
    }
    afterRun();
    deferred.flush();
    return restored;
}

RestoreWindow* MainWindow::restoreWindow() const { return restoreWindow_; }

void MainWindow::mnuRestore_Click() {
    if (!session_.hasLeague()) return;
    // Backups made before there was a history are restored as they always were.
    if (!historyHasLeagueNamed(session_.programFolder, session_.league->leagueFileName)) {
        restoreRun("");
        return;
    }
    if (!restoreWindow_) {
        restoreWindow_ = new RestoreWindow(this, session_.programFolder, session_.league->leaguePath,
                                           [this](const std::string& runId) { return restoreRun(runId); });
        restoreWindow_->setAttribute(Qt::WA_DeleteOnClose);
        connect(restoreWindow_, &RestoreWindow::keepRunsChanged, this,
                [this](int keep) { session_.keepRuns = keep; });
    }
    restoreWindow_->open();
    restoreWindow_->raise();
}

void MainWindow::mnuCheckFiles_Click() {
    if (!session_.hasLeague()) return;
    if (!campCheckWindow_) {
        campCheckWindow_ = new CampCheckWindow(session_, this);
        campCheckWindow_->setAttribute(Qt::WA_DeleteOnClose);
        campCheckWindow_->setDialogSink(report_->dialogSink());
    } else {
        campCheckWindow_->refresh();
    }
    campCheckWindow_->show();
    campCheckWindow_->raise();
    campCheckWindow_->activateWindow();
}

// ---------------------------------------------------------------------------
// "&Help"

void MainWindow::mnuHelpAbout_Click() {
    AboutBox about(this);
    about.setDialogSink(report_->dialogSink());
    about.exec();
}

// ---------------------------------------------------------------------------
// Team selection, camp limits, data folder

void MainWindow::Combo1_Click(int index) {
    if (index >= 0) session_.selectedTeam = index + 1;
}

void MainWindow::Combo2_Click(int index) {
    if (index >= 0) session_.maxCampPct = maxCampPctOfIndex(index);
    sessionChanged();
}

void MainWindow::Combo3_Click(int index) {
    if (index >= 0) session_.minCampPct = minCampPctOfIndex(index);
    sessionChanged();
}

void MainWindow::Combo4_Click(int index) {
    if (index < 0) return;
    const ShownLimits shown = applyFaCampPct(session_, faCampPctOfIndex(index));
    if (shown.maxCampPct) selectQuietly(combo2_, indexOfValue(combo2_, *shown.maxCampPct));
    if (shown.minCampPct) selectQuietly(combo3_, indexOfValue(combo3_, *shown.minCampPct));
    sessionChanged();
}

void MainWindow::Command5_Click() {
    const QString folder = chooseDataFolder();
    if (folder.isEmpty()) return;
    session_.setDataFolder(toCorePath(folder));
    showDataFolder();
    sessionChanged();
}

QString MainWindow::chooseDataFolder() {
    return choosers_.dataFolder(this, fromCorePath(session_.dataFolder));
}

// ---------------------------------------------------------------------------
// Closing

bool MainWindow::closeOtherWindows() {
    QSet<QWidget*> tried;
    for (;;) {
        // A modal window first: the one opened last.
        QWidget* next = QApplication::activeModalWidget();
        if (next == this || tried.contains(next)) next = nullptr;
        if (!next) {
            const QWidgetList windows = QApplication::topLevelWidgets();
            for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
                QWidget* w = *it;
                if (w != this && w->isVisible() && isOrdinaryWindow(w) && !tried.contains(w)) {
                    next = w;
                    break;
                }
            }
        }
        if (!next) return true;
        tried.insert(next);
        if (!next->close()) return false;
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!closeOtherWindows()) {
        event->ignore();
        return;
    }
    if (!isMinimized()) {
        QSettings settings(kSettingsOrganization, kSettingsApplication);
        writeMainPlacement(settings, frameGeometry(), logicalDpiX(), logicalDpiY());
    }
    clock_->stop();
    event->accept();
}

}  // namespace tarvik::app
