// Opening a league from the main window: through "&Open..." and through the
// path the command line gives, with what the window shows afterwards.
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QtTest>

#include "app/app_paths.h"
#include "app/main_window_names.h"
#include "app_test_support.h"

using tarvik::OpenOutcome;
using tarvik::apptest::RecordedWindow;
using namespace tarvik::app::main_window_names;

namespace {

// The commands that need a league, listed apart from those enabled before any league.
// enabledCommands walks both lists in this order, so every comparison with them depends on it.
const QStringList kLeagueCommands = {kItcEntryItem,      kPtcEntryItem, kTcUpdateFileItem,
                                     kVerifyRatingsItem, kFaEntryItem,  kTcUpdateRunItem,
                                     kItcRunItem,        kPtcRunItem,   kFaRunItem};
const QStringList kAlwaysEnabled = {kOpenItem,     kExitItem,     kVerifyOption, kComputerOption,
                                    kDeleteOption, kFaZeroOption, kAboutItem};

// The items of the combo box, in their shown order.
QStringList comboItems(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

// The result keeps the order of kLeagueCommands followed by kAlwaysEnabled. That lets it be
// compared with kAlwaysEnabled alone or with without() applied to the full concatenation.
QStringList enabledCommands(RecordedWindow& w) {
    QStringList enabled;
    for (const QString& name : kLeagueCommands + kAlwaysEnabled)
        if (w.item(name)->isEnabled()) enabled << name;
    return enabled;
}

// The list is taken by value, so the caller's list stays unchanged. Every occurrence of each
// removed name goes.
QStringList without(QStringList list, const QStringList& removed) {
    for (const QString& name : removed) list.removeAll(name);
    return list;
}

// Notes what the window shows at the moment a message box would come up.
class SnapshotReport : public tarvik::RecordingReport {
public:
    // The report is wrapped around a window so each message records the state the user would see
    // behind it. The window must outlive this report.
    explicit SnapshotReport(RecordedWindow& w) : w_(w) {}
    void message(const std::string& title, const std::string& text) override {
        // The base class still records the message, so the tests can also check its title and
        // text.
        RecordingReport::message(title, text);
        teamsShown.push_back(w_.child<QComboBox>(kTeamList)->count());
        runsEnabled.push_back(w_.item(kItcRunItem)->isEnabled());
    }
    std::vector<int> teamsShown;
    std::vector<bool> runsEnabled;

private:
    RecordedWindow& w_;
};

}  // namespace

class LeagueOpenTest : public QObject {
    Q_OBJECT

private:
    // initTestCase writes three files here once: a normal league, one whose potentials are masked,
    // and one that is not a league. Every test reads them; the folder lives as long as the test
    // object.
    QTemporaryDir folder_;
    std::string sample_;
    std::string masked_;
    std::string broken_;

private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        sample_ = tarvik::apptest::writeSample(folder_);
        masked_ = tarvik::apptest::writeMaskedLeague(folder_);
        broken_ = tarvik::apptest::writeNotALeague(folder_);
    }

    void sampleLeagueFillsTeamListStatusAndReport() {
        RecordedWindow w;
        QCOMPARE(w.window.openLeaguePath(QString::fromStdString(sample_)), OpenOutcome::Loaded);
        const tarvik::League& league = *w.window.session().league;
        const auto* teamList = w.child<QComboBox>(kTeamList);
        QCOMPARE(teamList->count(), 30);
        QStringList expected;
        // Team numbers start at 1, so combo index 0 shows team 1 and the last of the 30 shows team
        // 30.
        for (int team = 1; team <= 30; ++team) expected << QString::fromStdString(league.teamListEntry(team));
        QCOMPARE(comboItems(teamList), expected);
        QCOMPARE(teamList->currentIndex(), 0);
        QCOMPARE(w.window.session().selectedTeam, 1);
        const QString name = QString::fromStdString(league.leagueName);
        QCOMPARE(name.size(), 25);
        // A successful load leaves "Loaded" plus the league name as the last status list line, and
        // puts the name in the status bar.
        QCOMPARE(w.listLines().last(), "Loaded " + name);
        QCOMPARE(w.status(), "Current League: " + name);
        QVERIFY(w.dialogs.messages.empty());
    }

    void commandsEnabledAfterLoading_data() {
        QTest::addColumn<QString>("league");
        QTest::addColumn<QStringList>("disabled");
        QTest::newRow("sample") << "sample" << QStringList{};
        // Masked potentials keep every command enabled except the three camp runs.
        QTest::newRow("masked potentials") << "masked" << QStringList{kItcRunItem, kPtcRunItem, kFaRunItem};
    }

    void commandsEnabledAfterLoading() {
        QFETCH(QString, league);
        QFETCH(QStringList, disabled);
        RecordedWindow w;
        // Before any league only the always-enabled commands are on.
        QCOMPARE(enabledCommands(w), kAlwaysEnabled);
        // Any row name other than "sample" opens the masked league.
        const std::string& path = league == "sample" ? sample_ : masked_;
        QCOMPARE(w.window.openLeaguePath(QString::fromStdString(path)), OpenOutcome::Loaded);
        QCOMPARE(enabledCommands(w), without(kLeagueCommands + kAlwaysEnabled, disabled));
    }

    void maskedPotentialsWarnOnceTheLeagueIsShown() {
        RecordedWindow w;
        SnapshotReport dialogs(w);
        // The snapshot report replaces the recorder for this test, so the warning is seen at the
        // moment it is raised.
        w.window.setDialogSink(&dialogs);
        QCOMPARE(w.window.openLeaguePath(QString::fromStdString(masked_)), OpenOutcome::Loaded);
        QCOMPARE(dialogs.messages.size(), std::size_t{1});
        QCOMPARE(dialogs.messages[0].title, std::string("Warning"));
        QCOMPARE(dialogs.messages[0].text,
                 std::string("Tests indicate that potential ratings are masked in this player data file. "
                             "All commissioner training camp run functions are being disabled."));
        // When the warning came up, the masked league's eight teams were already listed and the
        // ITC run already disabled. The warning follows the display of the league, not the other
        // way round.
        QCOMPARE(dialogs.teamsShown, std::vector<int>{8});
        QCOMPARE(dialogs.runsEnabled, std::vector<bool>{false});
        QVERIFY(w.listLines().last().startsWith("Loaded Masked League"));
        // The window's own recorder is put back before the local report, declared after the
        // window, is destroyed.
        w.window.setDialogSink(&w.dialogs);
    }

    void aLeagueWithoutMaskEnablesTheRunsAgain() {
        RecordedWindow w;
        QCOMPARE(w.window.openLeaguePath(QString::fromStdString(masked_)), OpenOutcome::Loaded);
        QVERIFY(!w.item(kPtcRunItem)->isEnabled());
        // A league without masked potentials brings the three runs back, and the list equals the
        // full set.
        QCOMPARE(w.window.openLeaguePath(QString::fromStdString(sample_)), OpenOutcome::Loaded);
        QCOMPARE(enabledCommands(w), kLeagueCommands + kAlwaysEnabled);
    }

    void notALeagueKeepsThePreviousLeague() {
        RecordedWindow w;
        QCOMPARE(w.window.openLeaguePath(QString::fromStdString(sample_)), OpenOutcome::Loaded);
        auto* teamList = w.child<QComboBox>(kTeamList);
        // Index 6 is team 7, checked against the session below after the failed open.
        teamList->setCurrentIndex(6);
        const QStringList teams = comboItems(teamList);
        const QStringList lines = w.listLines();
        const QString status = w.status();

        // A file that is not a league raises one error message. Team list, selection, league path,
        // status lines, status bar and enabled commands all stay as the sample left them.
        QCOMPARE(w.window.openLeaguePath(QString::fromStdString(broken_)), OpenOutcome::Failed);
        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
        QCOMPARE(w.dialogs.messages[0].title, std::string("Error"));
        QCOMPARE(w.dialogs.messages[0].text, std::string("This does not appear to be a valid league file."));
        QCOMPARE(comboItems(teamList), teams);
        QCOMPARE(teamList->currentIndex(), 6);
        QCOMPARE(w.window.session().selectedTeam, 7);
        QCOMPARE(w.window.session().league->leaguePath,
                 tarvik::app::toCorePath(QString::fromStdString(sample_)));
        QCOMPARE(w.listLines(), lines);
        QCOMPARE(w.status(), status);
        QCOMPARE(enabledCommands(w), kLeagueCommands + kAlwaysEnabled);
    }

    void notALeagueAsFirstLeagueLeavesCommandsDisabled() {
        RecordedWindow w;
        // With no earlier league, a failed open leaves the start state. There are no teams, the
        // status still reads "Status", only the always-enabled commands are on, and the one
        // message is the error.
        QCOMPARE(w.window.openLeaguePath(QString::fromStdString(broken_)), OpenOutcome::Failed);
        QCOMPARE(w.child<QComboBox>(kTeamList)->count(), 0);
        QCOMPARE(enabledCommands(w), kAlwaysEnabled);
        QCOMPARE(w.status(), QString("Status"));
        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
    }

    void theLoadedLeagueAgainRereadsNothing() {
        RecordedWindow w;
        QCOMPARE(w.window.openLeaguePath(QString::fromStdString(sample_)), OpenOutcome::Loaded);
        w.child<QComboBox>(kTeamList)->setCurrentIndex(4);
        const QStringList lines = w.listLines();
        // Opening the path already loaded reports AlreadyLoaded. It adds no status line and keeps
        // the chosen team: index 4, team 5.
        QCOMPARE(w.window.openLeaguePath(QString::fromStdString(sample_)), OpenOutcome::AlreadyLoaded);
        QCOMPARE(w.listLines(), lines);
        QCOMPARE(w.window.session().selectedTeam, 5);
        QCOMPARE(w.child<QComboBox>(kTeamList)->currentIndex(), 4);
        QVERIFY(w.dialogs.messages.empty());
    }

    void anotherLeagueSelectsItsFirstTeam() {
        RecordedWindow w;
        QCOMPARE(w.window.openLeaguePath(QString::fromStdString(sample_)), OpenOutcome::Loaded);
        w.child<QComboBox>(kTeamList)->setCurrentIndex(20);
        QCOMPARE(w.window.session().selectedTeam, 21);
        // A different league resets the choice. The sample's index 20 (team 21) gives way to the
        // masked league's first of eight teams.
        QCOMPARE(w.window.openLeaguePath(QString::fromStdString(masked_)), OpenOutcome::Loaded);
        QCOMPARE(w.child<QComboBox>(kTeamList)->count(), 8);
        QCOMPARE(w.child<QComboBox>(kTeamList)->currentIndex(), 0);
        QCOMPARE(w.window.session().selectedTeam, 1);
    }

    void teamChoiceSetsTheSelectedTeam_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("first") << 0;
        QTest::newRow("fifth") << 4;
        QTest::newRow("last") << 29;
    }

    void teamChoiceSetsTheSelectedTeam() {
        QFETCH(int, index);
        RecordedWindow w;
        QCOMPARE(w.window.openLeaguePath(QString::fromStdString(sample_)), OpenOutcome::Loaded);
        auto* teamList = w.child<QComboBox>(kTeamList);
        teamList->setCurrentIndex(index == 0 ? 1 : 0);  // away first, so that the choice is a change
        // Example: the "last" row moves to 0, then to 29, and the session's team becomes 30.
        teamList->setCurrentIndex(index);
        QCOMPARE(w.window.session().selectedTeam, index + 1);
    }

    void openCommandAsksInTheProgramFolder() {
        RecordedWindow w;
        QStringList startFolders;
        QString answer = QString::fromStdString(sample_);
        tarvik::app::MainWindowChoosers choosers;
        // The file chooser records each folder it is asked to start in and returns whatever answer
        // holds at that moment. An empty answer stands for a cancel.
        choosers.leagueFile = [&](QWidget*, const QString& start) {
            startFolders << start;
            return answer;
        };
        // The folder chooser always picks the test folder, so Browse moves the data folder away
        // from the program folder.
        choosers.dataFolder = [&](QWidget*, const QString&) { return folder_.path(); };
        w.window.setChoosers(choosers);
        const QString programFolder =
            QDir::toNativeSeparators(tarvik::apptest::programFolderForTests() + "/");

        w.item(kOpenItem)->trigger();
        QVERIFY(w.window.session().hasLeague());
        QCOMPARE(w.child<QComboBox>(kTeamList)->count(), 30);

        // Another data folder does not move the Open dialog; a cancel changes nothing.
        w.child<QPushButton>(kBrowseButton)->click();
        // The data folder is stored with native separators and a trailing separator.
        QCOMPARE(QString::fromStdString(w.window.session().dataFolder),
                 QDir::toNativeSeparators(folder_.path() + "/"));
        answer.clear();
        const QStringList lines = w.listLines();
        w.item(kOpenItem)->trigger();
        // Both Open dialogs started in the program folder, even though the second came after
        // Browse changed the data folder.
        QCOMPARE(startFolders, QStringList({programFolder, programFolder}));
        // The cancelled Open kept the sample loaded, added no status line and raised no message.
        QCOMPARE(w.window.session().league->leaguePath,
                 tarvik::app::toCorePath(QString::fromStdString(sample_)));
        QCOMPARE(w.listLines(), lines);
        QVERIFY(w.dialogs.messages.empty());
    }

    void relativePathOpensAsTheAbsoluteFile() {
        RecordedWindow w;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder_.path()));
        const OpenOutcome outcome = w.window.openLeaguePath("Metro.lge");
        // The working folder is restored before any check, since a failing QCOMPARE returns at
        // once and would leave it changed for later tests.
        QDir::setCurrent(before);
        QCOMPARE(outcome, OpenOutcome::Loaded);
        // The relative name is stored as the absolute path of the sample file, in native
        // separators.
        QCOMPARE(QString::fromStdString(w.window.session().league->leaguePath),
                 QDir::toNativeSeparators(QFileInfo(QString::fromStdString(sample_)).absoluteFilePath()));
        // Because the stored path is absolute, opening the same file by its absolute path counts
        // as already loaded.
        QCOMPARE(w.window.openLeaguePath(QString::fromStdString(sample_)), OpenOutcome::AlreadyLoaded);
    }
};

TARVIK_APP_TEST(LeagueOpenTest);

#include "league_open_test.moc"
