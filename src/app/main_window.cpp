/*
 * Builds the program's main window and ties its menus and controls to one Session. Most handlers
 * write a choice into the session or hand it to a camp, restore or check routine, then refresh
 * what the window shows through sessionChanged, updateLeagueCommands or afterRun. Messages raised
 * while a league opens, a camp runs or a restore is made pass through DeferredMessages, so the
 * window shows the result before a closing box comes up. Entries not yet saved are guarded by
 * entriesMayBeDropped, asked before another league opens, a run is restored or the window closes.
 */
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
#include "app/form_widgets.h"
#include "app/itc_form.h"
#include "app/main_window_names.h"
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

using namespace main_window_names;

namespace {

// Item i of the FA list shows i*5, so its last index, 20, is 100, the value loadWindow selects
// first.
constexpr int kFaCampItems = 21;   // "0" .. "100"
constexpr int kMaxCampItems = 18;  // "15" .. "100"
constexpr int kMinCampItems = 3;   // "0", "5", "10"

// The percentages of the camp limit lists' items, in steps of 5.
int maxCampPctOfIndex(int index) { return index * 5 + kLowestMaxCampPct; }
int minCampPctOfIndex(int index) { return index * 5; }
int faCampPctOfIndex(int index) { return index * 5; }
// The date and time panels are rewritten once a second, from the end of loadWindow until
// closeEvent stops the clock.
constexpr int kClockIntervalMs = 1000;

// Commands usable once a league is loaded, whatever its potentials.
const char* const kLeagueCommands[] = {kItcEntryItem, kPtcEntryItem,    kTcUpdateFileItem, kVerifyRatingsItem,
                                       kFaEntryItem,  kTcUpdateRunItem, kRestoreItem,      kCheckFilesItem};
// The camp runs: disabled while the league's potentials are masked.
const char* const kRunCommands[] = {kItcRunItem, kPtcRunItem, kFaRunItem};

// Refills the combo with count items, item i showing valueOfIndex(i); its handlers stay silent, so
// the caller selects an item and runs the handler itself, as loadWindow does.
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

// Gives -1 when no item has that text, e.g. 5 in the maximum list, whose items start at 15;
// selectQuietly then leaves no item selected.
int indexOfValue(const QComboBox* combo, int value) { return combo->findText(QString::number(value)); }

// Only these kinds of top-level widget are closed one by one by closeOtherWindows; other kinds,
// such as pop-up menus or tool tips, are passed over.
bool isOrdinaryWindow(const QWidget* w) {
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool;
}

// The button of a failed open's error box that lists the league's runs.
constexpr const char* kOpenErrorRestoreCaption = "&Restore...";

// Passes everything on but "Error" boxes, which it keeps: the error of a
// league that does not open may come up offering a restore.
class ErrorsHeldBack : public Report {
public:
    explicit ErrorsHeldBack(Report& target) : target_(target) {}
    void addLine(const std::string& text) override { target_.addLine(text); }
    void setStatus(const std::string& text) override { target_.setStatus(text); }
    void message(const std::string& title, const std::string& text) override {
        // The title must equal kErrorTitle exactly; each held text is kept in the order it came,
        // for showOpened to show once the window has caught up.
        if (title == kErrorTitle)
            errors.push_back(text);
        else
            target_.message(title, text);
    }
    // Questions are never held: their answer is needed at once.
    bool ask(const std::string& title, const std::string& text) override { return target_.ask(title, text); }

    std::vector<std::string> errors;

private:
    Report& target_;
};

}  // namespace

// Menus come first, so their check marks exist before the controls; report_ writes to statusList_
// and statusPanel_ and is made only after buildControls, and loadWindow, which fills the controls
// and the session's starting values, comes last.
MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), session_(toCorePath(programFolder())), choosers_(standardChoosers()) {
    setObjectName(kMainWindow);
    buildMenus();
    buildControls();
    report_ = std::make_unique<QtReport>(statusList_, statusPanel_, this);
    loadWindow();
}

MainWindow::~MainWindow() = default;

// The choosers the window uses unless setChoosers replaces them; each gives an empty string when
// the user cancels, which the callers take as no choice.
MainWindowChoosers MainWindow::standardChoosers() {
    MainWindowChoosers choosers;
    choosers.leagueFile = [](QWidget* parent, const QString& startFolder) {
        return QFileDialog::getOpenFileName(parent, "Open", startFolder, "League Files (*.lge)");
    };
    choosers.dataFolder = [](QWidget* parent, const QString& currentFolder) {
        // The folder chooser for data files, opened at the current data folder.
        FolderChooser chooser(ChooserMode::DataFolder, parent, currentFolder);
        // The parent may be any widget; only a MainWindow passes its report's dialog sink to the
        // chooser.
        if (auto* window = qobject_cast<MainWindow*>(parent))
            chooser.setDialogSink(window->report_->dialogSink());
        chooser.exec();
        return chooser.chooserResult() == ChooserResult::Ok ? chooser.chosenFolder() : QString();
    };
    choosers.changesFile = ChangesWindow::standardExportChooser();
    choosers.webPageFile = ChangesWindow::standardWebPageChooser();
    return choosers;
}

// A changes window already open was given the old export chooser when it was made, so it gets the
// new one here.
void MainWindow::setChoosers(MainWindowChoosers choosers) {
    choosers_ = std::move(choosers);
    if (changesWindow_) changesWindow_->setExportChooser(choosers_.changesFile);
}

// Windows made later take the sink from report_->dialogSink() when they are built, so only the
// ones already open are told here.
void MainWindow::setDialogSink(Report* sink) {
    report_->setDialogSink(sink);
    if (changesWindow_) changesWindow_->setDialogSink(sink);
    if (campCheckWindow_) campCheckWindow_->setDialogSink(sink);
}

// ---------------------------------------------------------------------------
// Building the window

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(kMenuBar);

    auto addMenu = [&](const char* name, const QString& caption) {
        QMenu* menu = bar->addMenu(caption);
        menu->setObjectName(name);
        // The menu's own action is named too, so findChild<QAction*>, as menuItem uses, finds the
        // menu under the same name as its QMenu.
        menu->menuAction()->setObjectName(name);
        return menu;
    };
    // An item made disabled stays so until updateLeagueCommands enables it once a league is
    // loaded.
    auto addItem = [&](QMenu* menu, const char* name, const QString& caption, bool enabled,
                       void (MainWindow::*handler)()) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(name);
        item->setEnabled(enabled);
        connect(item, &QAction::triggered, this, handler);
        return item;
    };
    // toggled also fires on setChecked from code, so refreshOptionChecks writes through these
    // handlers.
    auto addOption = [&](QMenu* menu, const char* name, const QString& caption,
                         void (MainWindow::*handler)(bool)) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(name);
        item->setCheckable(true);
        connect(item, &QAction::toggled, this, handler);
        return item;
    };
    auto addBar = [](QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(name); };

    QMenu* file = addMenu(kFileMenu, "&File");
    addItem(file, kOpenItem, "&Open...", true, &MainWindow::onOpenChosen);
    addItem(file, kRestoreFromHistoryItem, "&Restore League From History...", true,
            &MainWindow::onRestoreFromHistoryChosen);
    addBar(file, kFileSeparator);
    addItem(file, kExitItem, "E&xit", true, &MainWindow::onExitChosen);

    QMenu* owner = addMenu(kTeamOwnerMenu, "&Team Owner");
    addItem(owner, kItcEntryItem, "Enter &Individual Training Camp Percentages", false,
            &MainWindow::onItcEntryChosen);
    addItem(owner, kPtcEntryItem, "Enter &Positional Training Camp Percentages", false,
            &MainWindow::onPtcEntryChosen);
    addItem(owner, kTcUpdateFileItem, "Create &TCUpdate File", false, &MainWindow::onTcUpdateFileChosen);

    QMenu* commissioner = addMenu(kCommissionerMenu, "&League Commissioner");
    verifyOption_ =
        addOption(commissioner, kVerifyOption, "&Verify Camp Percentages", &MainWindow::onVerifyToggled);
    computerOption_ = addOption(commissioner, kComputerOption, "&Computer Training Allowed",
                                &MainWindow::onComputerToggled);
    deleteOption_ =
        addOption(commissioner, kDeleteOption, "&Delete Processed Data Files", &MainWindow::onDeleteToggled);
    previewOption_ = addOption(commissioner, kPreviewOption, "Previe&w Runs (Change No Files)",
                               &MainWindow::onPreviewToggled);
    addBar(commissioner, kOptionsSeparator);
    addItem(commissioner, kVerifyRatingsItem, "Verify &League Actuals and Potentials", false,
            &MainWindow::onVerifyRatingsChosen);
    addBar(commissioner, kVerifySeparator);
    addItem(commissioner, kFaEntryItem, "&Enter Free Agent Mini-Camp Percentages", false,
            &MainWindow::onFaEntryChosen);
    faZeroOption_ =
        addOption(commissioner, kFaZeroOption, "FA &stat reduction for 0%", &MainWindow::onFaZeroToggled);
    addItem(commissioner, kFaRunItem, "Run &Free Agent Mini-Camp", false, &MainWindow::onFaRunChosen);
    addBar(commissioner, kFaSeparator);
    // C, E, F, I, L, P and S are other items' keys in this menu.
    addItem(commissioner, kCheckFilesItem, "Chec&k Camp Files...", false, &MainWindow::onCheckFilesChosen);
    addItem(commissioner, kItcRunItem, "Run &Individual Training Camp", false, &MainWindow::onItcRunChosen);
    addItem(commissioner, kPtcRunItem, "Run &Positional Training Camp", false, &MainWindow::onPtcRunChosen);
    addItem(commissioner, kTcUpdateRunItem, "Run &TCUpdate", false, &MainWindow::onTcUpdateRunChosen);
    addBar(commissioner, kRunsSeparator);
    addItem(commissioner, kChangesItem, "View Last Run's C&hanges...", false, &MainWindow::onChangesChosen);
    addItem(commissioner, kRestoreItem, "&Restore League From Backups...", false,
            &MainWindow::onRestoreChosen);

    QMenu* help = addMenu(kHelpMenu, "&Help");
    addItem(help, kAboutItem, "&About ", true, &MainWindow::onAboutChosen);

    // Sets the checks from the session's starting options; the handlers this runs find no controls
    // yet, so sessionChanged returns at once.
    refreshOptionChecks();
}

void MainWindow::buildControls() {
    auto* central = new QWidget(this);
    central->setObjectName(kCentralWidget);
    auto* layout = new QVBoxLayout(central);

    // Each camp limit and the team choice is a combo alone in a captioned frame; both are returned
    // so the caller keeps the frame for layout and the combo for use.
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

    // The frames' access keys reach their first control; F, T, L and H are the menus'.
    auto [faCampFrame, faCampList] = comboFrame(kFaCampFrame, "F&A camp %", kFaCampList);
    auto [maximumFrame, maximumList] =
        comboFrame(kMaximumFrame, "&Maximum Camp Percentage", kMaximumLimitList);
    auto [minimumFrame, minimumList] =
        comboFrame(kMinimumFrame, "M&inimum Camp Percentage", kMinimumLimitList);
    faCampList_ = faCampList;
    maximumLimitList_ = maximumList;
    minimumLimitList_ = minimumList;
    auto* limits = new QHBoxLayout;
    // Three frames of one width side by side.
    int limitWidth = 0;
    for (QGroupBox* frame : {faCampFrame, maximumFrame, minimumFrame}) {
        // The minimum size hint holds the caption, the size hint the list.
        frame->ensurePolished();
        // A frame whose list wants 80 pixels and whose caption wants 150 raises the width to 150,
        // and all three frames get at least that.
        limitWidth = std::max({limitWidth, frame->sizeHint().width(), frame->minimumSizeHint().width()});
    }
    for (QGroupBox* frame : {faCampFrame, maximumFrame, minimumFrame}) {
        frame->setMinimumWidth(limitWidth);
        // The equal stretch keeps the three widths equal when the window grows.
        limits->addWidget(frame, 1);
    }
    layout->addLayout(limits);
    // The lists can show other limits than the runs use (a loaded camp file
    // replaces them, an FA camp % below 15 has no item): this line never does.
    limitsInForceLabel_ = new QLabel(central);
    limitsInForceLabel_->setObjectName(kLimitsInForceLabel);
    // Plain text, so nothing in the limits text is read as markup.
    limitsInForceLabel_->setTextFormat(Qt::PlainText);
    limitsInForceLabel_->setToolTip("The minimum and maximum camp percentage the runs check against");
    layout->addWidget(limitsInForceLabel_);

    auto [teamFrame, teamList] = comboFrame(kTeamFrame, "&Selected Team", kTeamList);
    teamList_ = teamList;
    teamList_->setToolTip("Select the Team to Enter Camp Percentages For");
    teamList_->setMinimumContentsLength(18);
    // The combo is sized from 18 characters rather than from its entries, so its width does not
    // follow the league loaded.
    teamList_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* teamRow = new QHBoxLayout;
    teamRow->addWidget(teamFrame);
    teamRow->addStretch(1);
    layout->addLayout(teamRow);

    auto* statusFrame = new QGroupBox("Status &Report", central);
    statusFrame->setObjectName(kStatusFrame);
    statusList_ = new QListWidget(statusFrame);
    statusList_->setObjectName(kStatusList);
    // Uniform sizes let the list lay out a long report without measuring every line.
    statusList_->setUniformItemSizes(true);
    auto* reportLayout = new QVBoxLayout(statusFrame);
    reportLayout->addWidget(statusList_);
    layout->addWidget(statusFrame, 1);

    auto* folderFrame = new QGroupBox("Input/Output &Directory for Data Files", central);
    folderFrame->setObjectName(kDataFolderFrame);
    dataFolderBox_ = new QLineEdit(folderFrame);
    dataFolderBox_->setObjectName(kDataFolderBox);
    dataFolderBox_->setReadOnly(true);
    showAsReadOnly(dataFolderBox_, Qt::ClickFocus);  // the path may be copied
    browseButton_ = new QPushButton("&Browse", folderFrame);
    browseButton_->setObjectName(kBrowseButton);
    auto* folderLayout = new QHBoxLayout(folderFrame);
    folderLayout->addWidget(dataFolderBox_, 1);
    folderLayout->addWidget(browseButton_);
    layout->addWidget(folderFrame);

    setCentralWidget(central);

    QStatusBar* bar = statusBar();
    bar->setObjectName(kStatusBar);
    auto panel = [&](const char* name, const QString& text) {
        auto* label = new QLabel(text, bar);
        label->setObjectName(name);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setContentsMargins(4, 0, 4, 0);
        return label;
    };
    statusPanel_ = panel(kStatusPanel, kStartStatus);
    datePanel_ = panel(kDatePanel, QString());
    timePanel_ = panel(kTimePanel, QString());
    // The status panel takes the spare width; date and time stay at the right.
    bar->addWidget(statusPanel_, 1);
    bar->addPermanentWidget(datePanel_);
    bar->addPermanentWidget(timePanel_);

    // The handlers are connected only now, with every list still empty; from here on a change made
    // in code runs them unless a QSignalBlocker is held.
    connectChoice(teamList_, &MainWindow::onTeamChosen);
    connectChoice(maximumLimitList_, &MainWindow::onMaximumChosen);
    connectChoice(minimumLimitList_, &MainWindow::onMinimumChosen);
    connectChoice(faCampList_, &MainWindow::onFaCampPctChosen);
    connect(browseButton_, &QPushButton::clicked, this, &MainWindow::onBrowseClicked);

    clock_ = new QTimer(this);
    clock_->setObjectName(kClock);
    clock_->setInterval(kClockIntervalMs);
    connect(clock_, &QTimer::timeout, this, &MainWindow::updateClock);
}

void MainWindow::loadWindow() {
    // The position the window had when it was last closed; the size is the design's.
    QSettings settings(kSettingsOrganization, kSettingsApplication);
    // The saved position is placed first, the window grown to at least 72 average characters by 32
    // lines, and the resulting rectangle then passed to positionOnScreens for the final position.
    move(readMainPosition(settings, logicalDpiX(), logicalDpiY()));
    const QFontMetrics metrics = fontMetrics();
    resize(sizeHint().expandedTo(QSize(metrics.averageCharWidth() * 72, metrics.height() * 32)));
    move(positionOnScreens(QRect(pos(), size()), logicalDpiX(), logicalDpiY()));

    // The session's starting choices, set before any list holds items: team 1 and limits 0 to 100.
    session_.keepRuns = readKeepRuns();  // the runs the history keeps per league
    session_.selectedTeam = 1;
    session_.minCampPct = 0;
    session_.maxCampPct = 100;

    // The data folder starts as the program folder (the home folder where the
    // program is installed for the system), which is also where the Open
    // dialog starts from now on.
    session_.setDataFolder(toCorePath(startingDataFolder()));
    openDialogFolder_ = fromCorePath(session_.dataFolder);
    showDataFolder();

    // The FA list shows 100 selected; its handler is run directly, as the quiet selection sent no
    // signal, and applyFaCampPct may set the session's limits. The maximum and minimum lists are
    // still empty then, so only the session takes those limits.
    fillPercentages(faCampList_, kFaCampItems, faCampPctOfIndex);
    selectQuietly(faCampList_, kFaCampItems - 1);
    onFaCampPctChosen(faCampList_->currentIndex());

    setWindowTitle(kMainWindowCaption);

    fillPercentages(maximumLimitList_, kMaxCampItems, maxCampPctOfIndex);
    fillPercentages(minimumLimitList_, kMinCampItems, minCampPctOfIndex);
    // The minimum and maximum lists then show the session's limits; each handler writes the
    // selected value back, or, for -1, keeps the session's value and only refreshes the label.
    selectQuietly(minimumLimitList_, indexOfValue(minimumLimitList_, session_.minCampPct));
    onMinimumChosen(minimumLimitList_->currentIndex());
    selectQuietly(maximumLimitList_, indexOfValue(maximumLimitList_, session_.maxCampPct));
    onMaximumChosen(maximumLimitList_->currentIndex());

    // The limits label exists now and gets its first text; the clock panels are filled at once
    // rather than a second later.
    sessionChanged();
    updateClock();
    clock_->start();
}

// ---------------------------------------------------------------------------
// Showing the session

QAction* MainWindow::menuItem(const QString& name) const { return findChild<QAction*>(name); }

ChangesWindow* MainWindow::changesWindow() const { return changesWindow_; }

CampCheckWindow* MainWindow::campCheckWindow() const { return campCheckWindow_; }

// The label shows the session's limits, whatever the lists select; an open camp check window is
// asked to refresh through refreshSoon.
void MainWindow::sessionChanged() {
    if (!limitsInForceLabel_) return;  // the menus' check marks are set before the controls exist
    const std::string limits =
        limitsInForceText(session_.minCampPct, session_.maxCampPct, session_.options.verify);
    limitsInForceLabel_->setText(QString::fromUtf8(limits.c_str()));
    if (campCheckWindow_) campCheckWindow_->refreshSoon();
}

void MainWindow::refreshOptionChecks() {
    // Each setChecked can run a handler that writes into session_.options; the copy keeps every
    // check set from the options as they were at the call.
    const CampOptions options = session_.options;  // toggled() writes back the same values
    verifyOption_->setChecked(options.verify);
    computerOption_->setChecked(options.computer);
    deleteOption_->setChecked(options.deleteFiles);
    faZeroOption_->setChecked(options.faZero);
    previewOption_->setChecked(options.preview);
}

// Selects the session's values in the three lists without running their handlers; a value with no
// item leaves its list with none selected.
void MainWindow::showCampLimits() {
    selectQuietly(faCampList_, indexOfValue(faCampList_, session_.faCampPct));
    selectQuietly(maximumLimitList_, indexOfValue(maximumLimitList_, session_.maxCampPct));
    selectQuietly(minimumLimitList_, indexOfValue(minimumLimitList_, session_.minCampPct));
    sessionChanged();
}

// Captures the limits as they are now, for the returned function to compare against later:
// captured 0 and 100, and an entry form's load sets 5 and 80, the lists then show 5 and 80.
// Unchanged limits touch nothing.
std::function<void()> MainWindow::limitListsFollower() {
    // Only a change is shown: the lists keep an FA camp % of 0 or 5 shown as 15.
    return [this, min = session_.minCampPct, max = session_.maxCampPct] {
        if (session_.minCampPct != min || session_.maxCampPct != max) showCampLimits();
    };
}

void MainWindow::updateLeagueCommands() {
    // League commands follow hasLeague, the camp runs follow runsAllowed, which can be false while
    // a league is loaded.
    for (const char* name : kLeagueCommands) menuItem(name)->setEnabled(session_.hasLeague());
    for (const char* name : kRunCommands) menuItem(name)->setEnabled(session_.runsAllowed());
    // Every camp run leaves a report, even one that trained nobody.
    menuItem(kChangesItem)->setEnabled(hasChangesToShow());
}

void MainWindow::showDataFolder() { dataFolderBox_->setText(fromCorePath(session_.dataFolder)); }

void MainWindow::fillTeamList() {
    {
        // Cleared and filled with signals held, so onTeamChosen never sees an in-between index; it
        // runs once below, with index 0 for team 1, or -1 with no league, which leaves
        // selectedTeam as it was.
        const QSignalBlocker quiet(teamList_);
        teamList_->clear();
        if (session_.hasLeague()) {
            const League& league = *session_.league;
            for (int team = 1; team <= league.teamCount; ++team)
                teamList_->addItem(QString::fromStdString(league.teamListEntry(team)));
        }
        teamList_->setCurrentIndex(teamList_->count() > 0 ? 0 : -1);
    }
    onTeamChosen(teamList_->currentIndex());
}

void MainWindow::updateClock() {
    // Both panels use the system locale's short formats.
    const QLocale locale;
    datePanel_->setText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    timePanel_->setText(locale.toString(QTime::currentTime(), QLocale::ShortFormat));
}

// ---------------------------------------------------------------------------
// "&File"

void MainWindow::onOpenChosen() {
    const QString path = choosers_.leagueFile(this, openDialogFolder_);
    if (path.isEmpty()) return;
    openLeaguePath(path);
}

// The path is turned into the core's form before opening, and showOpened shows the result.
OpenOutcome MainWindow::openLeaguePath(const QString& path) {
    const std::string corePath = leagueCorePath(path);
    return showOpened(corePath, [&](Report& report) { return session_.openLeague(corePath, report); });
}

// For a league already read, as main does on a second thread at start; the result goes to the
// session without the file being read again.
OpenOutcome MainWindow::openReadLeague(const std::string& path, LoadResult result) {
    return showOpened(path,
                      [&](Report& report) { return session_.openLoaded(path, std::move(result), report); });
}

OpenOutcome MainWindow::showOpened(const std::string& path, const std::function<OpenOutcome(Report&)>& open) {
    // Opening a league other than the one held would drop unsaved entries, so the user is asked
    // first; No changes nothing and returns Failed with this text.
    if (!session_.holds(path) && !entriesMayBeDropped())
        return {OpenOutcome::Failed, "The entries not saved were kept."};
    // The window shows the new league before a closing message box comes up.
    DeferredMessages deferred(*report_);
    // Errors stay in held.errors; other messages go on to deferred, flushed only after the new
    // league is shown.
    ErrorsHeldBack held(deferred);
    const OpenOutcome outcome = open(held);
    if (outcome == OpenOutcome::Loaded) {
        unsavedEntries_.clear();  // they went with the league they were entered on
        showLeague();
    }
    deferred.flush();
    // A league that does not open (its files damaged or gone) may still be
    // put back as the history holds it.
    const bool offer = outcome == OpenOutcome::Failed && !held.errors.empty() &&
                       !listGenerations(session_.programFolder, path).generations.empty();
    // With the offer, every error but the last is shown plainly and the last gets the Restore
    // button: three errors give two plain boxes, then one offering. Without it, all three are
    // plain.
    for (std::size_t i = 0; i + (offer ? 1 : 0) < held.errors.size(); ++i)
        report_->message(kErrorTitle, held.errors[i]);
    // The restore window opens only when the user takes the offered button.
    if (offer && report_->messageOffering(kErrorTitle, held.errors.back(), kOpenErrorRestoreCaption,
                                          kOpenErrorRestoreButton))
        showRestoreWindow(path);
    return outcome;
}

void MainWindow::showLeague() {
    // Filling the team list sets selectedTeam; the commands and the limits label then follow the
    // new league.
    fillTeamList();
    updateLeagueCommands();
    sessionChanged();
}

// Goes straight to the restore window, so a league that does not open can still be put back.
void MainWindow::onRestoreFromHistoryChosen() {
    const QString path = choosers_.leagueFile(this, openDialogFolder_);
    if (path.isEmpty()) return;
    showRestoreWindow(leagueCorePath(path));
}

// close() goes through closeEvent, with its questions.
void MainWindow::onExitChosen() { close(); }

// ---------------------------------------------------------------------------
// "&Team Owner"

void MainWindow::onItcEntryChosen() {
    if (!session_.hasLeague()) return;
    // The session's team follows the list's selection; item i is team i + 1.
    if (teamList_->currentIndex() >= 0) session_.selectedTeam = teamList_->currentIndex() + 1;
    // Made before the form, whose constructor runs the team's load and may change the limits; run
    // right after, it shows any new limits in the main lists while the form is open.
    const std::function<void()> followLimits = limitListsFollower();
    ItcForm form(session_, *report_, this, &unsavedEntries_);
    followLimits();
    form.exec();
    sessionChanged();
}

void MainWindow::onPtcEntryChosen() {
    if (teamList_->currentIndex() >= 0) session_.selectedTeam = teamList_->currentIndex() + 1;
    // The follower goes to showPositionForm, which decides when to run it.
    showPositionForm(session_, *report_, kPtcFormProfile, this, &unsavedEntries_, limitListsFollower());
    sessionChanged();
}

void MainWindow::onTcUpdateFileChosen() {
    if (!session_.hasLeague()) return;
    if (teamList_->currentIndex() >= 0) session_.selectedTeam = teamList_->currentIndex() + 1;
    createTcUpdateFile(session_, *report_);
    sessionChanged();
}

// ---------------------------------------------------------------------------
// "&League Commissioner"

void MainWindow::onVerifyToggled(bool checked) {
    session_.options.verify = checked;
    sessionChanged();
}

void MainWindow::onComputerToggled(bool checked) {
    session_.options.computer = checked;
    sessionChanged();
}

void MainWindow::onDeleteToggled(bool checked) {
    session_.options.deleteFiles = checked;
    sessionChanged();
}

// Unlike the three options above, this one and preview run no sessionChanged.
void MainWindow::onFaZeroToggled(bool checked) { session_.options.faZero = checked; }

void MainWindow::onPreviewToggled(bool checked) { session_.options.preview = checked; }

void MainWindow::onVerifyRatingsChosen() {
    if (!session_.hasLeague()) return;
    // The form works on the league itself rather than through the session.
    VerifyForm form(*session_.league, this);
    form.exec();
}

void MainWindow::onFaEntryChosen() {
    if (teamList_->currentIndex() >= 0) session_.selectedTeam = teamList_->currentIndex() + 1;
    // Adds "Worked on FA Mini-Camp numbers for ..." once the form has closed.
    showPositionForm(session_, *report_, kFaFormProfile, this, &unsavedEntries_, limitListsFollower());
    sessionChanged();
}

void MainWindow::onFaRunChosen() {
    if (!session_.runsAllowed()) return;
    // Messages wait until afterRun has updated the commands, the label and the changes window.
    DeferredMessages deferred(*report_);
    runFa(session_, deferred);
    afterRun();
    deferred.flush();
}

void MainWindow::onItcRunChosen() {
    if (!session_.runsAllowed()) return;
    DeferredMessages deferred(*report_);
    runItc(session_, deferred);
    afterRun();
    deferred.flush();
}

void MainWindow::onPtcRunChosen() {
    if (!session_.runsAllowed()) return;
    // A run that processed a team checks "&Delete Processed Data Files"; the
    // check mark shows it before the closing message comes up.
    DeferredMessages deferred(*report_);
    runPtc(session_, deferred);
    refreshOptionChecks();
    afterRun();
    deferred.flush();
}

void MainWindow::onTcUpdateRunChosen() {
    // Trains nobody: the last run's report stays as it is.
    if (session_.hasLeague()) applyTcUpdateFiles(session_, *report_);
    sessionChanged();
}

// Run after each camp run and restore, whether it succeeded or not: a run can make the changes
// command usable or leave a new report.
void MainWindow::afterRun() {
    updateLeagueCommands();
    sessionChanged();  // the run may have deleted or converted files
    if (changesWindow_) {
        // The export folder follows the data folder, which can change between runs.
        changesWindow_->setExportFolder(fromCorePath(session_.dataFolder));
        // Right after a preview, the preview; after a run, that run.
        fillChangesWindow(session_.lastChanges.preview);
    }
}

bool MainWindow::hasChangesToShow() const {
    // A preview lives only in the session, so it counts on its own; otherwise the history must
    // hold camp runs of the loaded league.
    if (session_.lastChanges.preview) return true;
    return session_.league && hasCampRuns(session_.programFolder, session_.league->leaguePath);
}

// A preview is in no history: it is listed while it is this session's last
// camp run, above the league's runs in the history.
void MainWindow::fillChangesWindow(bool showPreview) {
    CampRunList runs;
    // With no league, runs stays empty and only a preview, if there is one, is listed; showPreview
    // is true only from afterRun.
    if (session_.league) runs = campRunsOf(session_.programFolder, session_.league->leaguePath);
    changesWindow_->showRuns(std::move(runs), session_.lastChanges.preview ? &session_.lastChanges : nullptr,
                             showPreview);
}

void MainWindow::onChangesChosen() {
    if (!hasChangesToShow()) return;
    // Made once and reused while open; it deletes itself on close.
    if (!changesWindow_) {
        changesWindow_ = new ChangesWindow(session_, this);
        changesWindow_->setAttribute(Qt::WA_DeleteOnClose);
        changesWindow_->setExportChooser(choosers_.changesFile);
        changesWindow_->setWebPageChooser(choosers_.webPageFile);
        changesWindow_->setDialogSink(report_->dialogSink());
    }
    // Each call brings the folder and the run list up to date before showing.
    changesWindow_->setExportFolder(fromCorePath(session_.dataFolder));
    fillChangesWindow(false);
    changesWindow_->show();
    changesWindow_->raise();
    changesWindow_->activateWindow();
}

bool MainWindow::restoreRun(const std::string& leaguePath, const std::string& runId) {
    // A restore reads the league again, or opens another one.
    if (!entriesMayBeDropped()) return false;
    // The league and team shown now, to find the team again if the same league comes back.
    const std::string shownLeague = session_.league ? session_.league->leaguePath : std::string();
    const int shownTeam = teamList_->currentIndex();
    // Its boxes come up over the window the user is in, its questions on No;
    // the window shows the restored league before the closing box comes up.
    QWidget* over =
        restoreWindow_ && restoreWindow_->isVisible() ? static_cast<QWidget*>(restoreWindow_) : this;
    BoxesOverForm boxes(*report_, over, DefaultAnswer::No);
    DeferredMessages deferred(boxes);
    RestoreRequest request;
    request.leaguePath = leaguePath;
    request.runId = runId;
    // Only Restored counts; any other result still runs afterRun below, and the messages are
    // flushed.
    const bool restored = restoreLeague(session_, deferred, request) == RestoreResult::Restored;
    if (restored) {
        // The entries were made on the league now replaced, so they are dropped.
        unsavedEntries_.clear();
        // The open league was read again by the restore; another one opens now.
        if (leaguePath != shownLeague) session_.openLeague(leaguePath, deferred);
        // The league object was replaced: everything that showed it is filled again.
        fillTeamList();
        // Index 0 is already selected by fillTeamList; a later index comes back only for the same
        // league with that many teams: shown index 3 with 10 teams selects team 4 again, and
        // onTeamChosen sets it in the session.
        if (session_.league && session_.league->leaguePath == shownLeague && shownTeam > 0 &&
            shownTeam < teamList_->count())
            teamList_->setCurrentIndex(shownTeam);
    }
    afterRun();
    deferred.flush();
    return restored;
}

RestoreWindow* MainWindow::restoreWindow() const { return restoreWindow_; }

void MainWindow::onRestoreChosen() {
    if (!session_.hasLeague()) return;
    const std::string league = session_.league->leaguePath;
    // Backups made before there was a history are restored as they always were.
    if (restoresFromBackups(session_, league)) {
        restoreRun(league, "");
        return;
    }
    showRestoreWindow(league);
}

void MainWindow::showRestoreWindow(const std::string& leaguePath) {
    // A window that is hidden has been closed and is on its way out.
    if (!restoreWindow_ || !restoreWindow_->isVisible() || restoreWindow_->leaguePath() != leaguePath) {
        if (restoreWindow_) restoreWindow_->close();
        restoreWindow_ = new RestoreWindow(
            this, session_.programFolder, leaguePath, *report_,
            [this, leaguePath](const std::string& runId) { return restoreRun(leaguePath, runId); });
        restoreWindow_->setAttribute(Qt::WA_DeleteOnClose);
        // The keep count chosen there holds for this session from then on.
        connect(restoreWindow_, &RestoreWindow::keepRunsChanged, this,
                [this](int keep) { session_.keepRuns = keep; });
    }
    restoreWindow_->open();
    restoreWindow_->raise();
}

void MainWindow::onCheckFilesChosen() {
    if (!session_.hasLeague()) return;
    // Made once; choosing the command again refreshes the open window.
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

void MainWindow::onAboutChosen() {
    AboutBox about(this);
    about.setDialogSink(report_->dialogSink());
    about.exec();
}

// ---------------------------------------------------------------------------
// Team selection, camp limits, data folder

void MainWindow::onTeamChosen(int index) {
    // -1, from an empty list, leaves the team as it was.
    if (index >= 0) session_.selectedTeam = index + 1;
}

void MainWindow::onMaximumChosen(int index) {
    // Index 0 is 15 and each step adds 5; -1 keeps the limit and only refreshes the label.
    if (index >= 0) session_.maxCampPct = maxCampPctOfIndex(index);
    sessionChanged();
}

void MainWindow::onMinimumChosen(int index) {
    if (index >= 0) session_.minCampPct = minCampPctOfIndex(index);
    sessionChanged();
}

void MainWindow::onFaCampPctChosen(int index) {
    if (index < 0) return;
    // applyFaCampPct sets the session's limits and says which to show; they are selected quietly,
    // so the limit handlers do not run and write the lists' values back over the session's, as
    // would happen for a value with no item.
    const ShownLimits shown = applyFaCampPct(session_, faCampPctOfIndex(index));
    if (shown.maxCampPct)
        selectQuietly(maximumLimitList_, indexOfValue(maximumLimitList_, *shown.maxCampPct));
    if (shown.minCampPct)
        selectQuietly(minimumLimitList_, indexOfValue(minimumLimitList_, *shown.minCampPct));
    sessionChanged();
}

void MainWindow::onBrowseClicked() {
    // Empty when the chooser was cancelled.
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
        // This window, or one already tried, is passed over, so the loop ends even when a window
        // stays visible after its close.
        if (next == this || tried.contains(next)) next = nullptr;
        if (!next) {
            const QWidgetList windows = QApplication::topLevelWidgets();
            // Otherwise the last visible ordinary top-level window in Qt's list is taken.
            for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
                QWidget* w = *it;
                if (w != this && w->isVisible() && isOrdinaryWindow(w) && !tried.contains(w)) {
                    next = w;
                    break;
                }
            }
        }
        // Nothing left to try: the others are closed or were tried.
        if (!next) return true;
        tried.insert(next);
        // A window that refuses to close stops the loop, and the main window stays open.
        if (!next->close()) return false;
    }
}

bool MainWindow::entriesMayBeDropped() {
    // No question with nothing unsaved, or with no league to name in it.
    if (!unsavedEntries_.any() || !session_.league) return true;
    // Over the entry form while one is open; Enter keeps the entries.
    QWidget* modal = QApplication::activeModalWidget();
    BoxesOverForm boxes(*report_, modal ? modal : this, DefaultAnswer::No);
    return boxes.ask(kUnsavedEntriesTitle, unsavedEntries_.discardQuestion(*session_.league));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Asked first: No leaves every window open as it was, the entry form too.
    if (!entriesMayBeDropped() || !closeOtherWindows()) {
        event->ignore();
        return;
    }
    // A minimized window's frame geometry is not saved, so the placement saved last stays.
    if (!isMinimized()) {
        QSettings settings(kSettingsOrganization, kSettingsApplication);
        writeMainPlacement(settings, frameGeometry(), logicalDpiX(), logicalDpiY());
    }
    // The clock stops only once closing is certain.
    clock_->stop();
    event->accept();
}

}  // namespace tarvik::app
