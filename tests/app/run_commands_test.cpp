// The commissioner's runs and the TCUpdate commands from the main window's
// menus: what they add to the status report, the closing boxes, the files they touch.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QtTest>

#include "app/main_window_names.h"
#include "app_test_support.h"
#include "league/paths.h"

using tarvik::apptest::fileContents;

using tarvik::apptest::openSample;
using tarvik::apptest::RecordedWindow;
using namespace tarvik::app::main_window_names;

namespace {

// "{L}" stands for the league's name, "{k}" for the name of team k, both as stored.
QString expand(QString text, const tarvik::League& league) {
    // For example, "Successful camp run for {3}" becomes the line with team 3's stored name in
    // place of "{3}".
    text.replace("{L}", QString::fromStdString(league.leagueName));
    // The team table is indexed from 1 to teamCount, so every team number a template can name gets
    // replaced.
    for (int team = league.teamCount; team >= 1; --team)
        text.replace("{" + QString::number(team) + "}",
                     QString::fromStdString(league.teamTable[team].teamName));
    return text;
}

// Only the lines added since index `first`; mid gives an empty list when nothing was added.
QStringList linesFrom(RecordedWindow& w, int first) { return w.listLines().mid(first); }

// Backups live in the program folder for tests, for example ".tbf2" gives that folder's
// "Metro.tbf2".
QString backup(const char* suffix) {
    return QDir(tarvik::apptest::programFolderForTests()).filePath(QString("Metro") + suffix);
}

// Notes the "&Delete Processed Data Files" check mark whenever a box comes up.
class CheckMarkAtMessage : public tarvik::RecordingReport {
public:
    // Holds a reference to the window under test, which must outlive this recorder.
    explicit CheckMarkAtMessage(RecordedWindow& w) : w_(w) {}
    // Records the message as the base class does, then notes whether the delete option is checked
    // at that moment.
    void message(const std::string& title, const std::string& text) override {
        RecordingReport::message(title, text);
        deleteChecked.push_back(w_.item(kDeleteOption)->isChecked());
    }
    std::vector<bool> deleteChecked;

private:
    RecordedWindow& w_;
};

}  // namespace

class RunCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // ITC trains teams 1 and 2, PTC teams 3 and 4, and FA works on the league as a whole; each
    // closing text begins with two spaces.
    void eachRunReportsItsTeamsAndFinishes_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("closing");
        QTest::newRow("ITC") << kItcRunItem
                             << QStringList{"Starting Individual Training Camp",
                                            "Successful camp run for {1}", "Successful camp run for {2}",
                                            "Individual Training Camp finished"}
                             << "  Individual Training Camp has been run on {L}";
        QTest::newRow("PTC") << kPtcRunItem
                             << QStringList{"Starting Positional Training Camp",
                                            "Successful camp run for {3}", "Successful camp run for {4}",
                                            "Finished running Positional Training Camp"}
                             << "  Positional Training Camp has been run on {L}";
        QTest::newRow("FA") << kFaRunItem
                            << QStringList{"Running FA Mini-Camp on {L}",
                                           "Successful FA mini-camp run for {L}",
                                           "Finished running FA mini-camp on {L}"}
                            << "  FA mini-camp has been run on {L}";
    }
    void eachRunReportsItsTeamsAndFinishes() {
        QFETCH(QString, item);
        QFETCH(QStringList, lines);
        QFETCH(QString, closing);
        QTemporaryDir folder;
        RecordedWindow w;
        openSample(w, folder);
        const tarvik::League& league = *w.window.session().league;
        // Removing earlier backups means the existence and content checks below can only pass
        // through this run.
        QFile::remove(backup(".tbf1"));
        QFile::remove(backup(".tbf2"));
        const int before = w.listLines().size();
        const std::size_t messagesBefore = w.dialogs.messages.size();
        const QByteArray players = fileContents(folder.filePath("Metro.pyr"));

        QVERIFY(w.item(item)->isEnabled());
        w.item(item)->trigger();

        QStringList expected;
        for (const QString& line : lines) expected << expand(line, league);
        // Exactly these lines, in this order, with nothing else added to the status report.
        QCOMPARE(linesFrom(w, before), expected);
        QCOMPARE(w.dialogs.messages.size(), messagesBefore + 1);
        QCOMPARE(QString::fromStdString(w.dialogs.messages.back().title), QString("Finished"));
        QCOMPARE(QString::fromStdString(w.dialogs.messages.back().text), expand(closing, league));
        // When the run ends, the status panel shows the current league again.
        QCOMPARE(w.status(), expand("Current League: {L}", league));
        // Backed up into the program folder, then trained in the player file.
        QCOMPARE(fileContents(backup(".tbf2")), players);
        QVERIFY(QFile::exists(backup(".tbf1")));
        QVERIFY(fileContents(folder.filePath("Metro.pyr")) != players);
    }

    // The delete option starts checked, so ITC removes its own C01 and C02 inputs but leaves P03,
    // which PTC reads.
    void itcRunDeletesTheFilesItProcessed() {
        QTemporaryDir folder;
        RecordedWindow w;
        openSample(w, folder);
        QVERIFY(w.item(kDeleteOption)->isChecked());
        w.item(kItcRunItem)->trigger();
        QVERIFY(!QFile::exists(folder.filePath("Metro.C01")));
        QVERIFY(!QFile::exists(folder.filePath("Metro.C02")));
        QVERIFY(QFile::exists(folder.filePath("Metro.P03")));
    }

    void ptcRunChecksDeleteProcessedDataFilesWhenItProcessedATeam_data() {
        QTest::addColumn<bool>("withFiles");
        QTest::newRow("files for teams 3 and 4") << true;
        QTest::newRow("no file") << false;
    }
    void ptcRunChecksDeleteProcessedDataFilesWhenItProcessedATeam() {
        QFETCH(bool, withFiles);
        QTemporaryDir folder;
        RecordedWindow w;
        openSample(w, folder);
        if (!withFiles) {
            QVERIFY(QFile::remove(folder.filePath("Metro.P03")));
            QVERIFY(QFile::remove(folder.filePath("Metro.P04")));
        }
        // Triggering the checked item turns the option off for both the menu and the session
        // before the run.
        w.item(kDeleteOption)->trigger();
        QVERIFY(!w.window.session().options.deleteFiles);
        CheckMarkAtMessage boxes(w);
        w.window.setDialogSink(&boxes);

        w.item(kPtcRunItem)->trigger();

        // PTC checks the option again only when it processed a team; with both P files removed it
        // stays off.
        QCOMPARE(w.item(kDeleteOption)->isChecked(), withFiles);
        QCOMPARE(w.window.session().options.deleteFiles, withFiles);
        // The check mark is shown by the time the closing box comes up.
        QCOMPARE(boxes.deleteChecked, std::vector<bool>{withFiles});
        // The run itself deletes nothing.
        QCOMPARE(QFile::exists(folder.filePath("Metro.P03")), withFiles);
        // The window is pointed back at w.dialogs because `boxes` is destroyed before `w`, and the
        // window must not keep a pointer to it.
        w.window.setDialogSink(&w.dialogs);
    }

    void tcUpdateFileCreatedForTheSelectedTeamAndAppliedBack() {
        QTemporaryDir folder;
        RecordedWindow w;
        openSample(w, folder);
        const tarvik::League& league = *w.window.session().league;
        // Index 6 is team 7, which names both the T07 file and "{7}" below.
        w.child<QComboBox>(kTeamList)->setCurrentIndex(6);
        int before = w.listLines().size();

        w.item(kTcUpdateFileItem)->trigger();

        const QString path = folder.filePath("Metro.T07");
        // The created TCUpdate file is exactly 74 bytes.
        QCOMPARE(fileContents(path).size(), 74);
        QCOMPARE(linesFrom(w, before), QStringList{expand("TCUpdate file created for {7}", league)});
        QCOMPARE(QString::fromStdString(w.dialogs.messages.back().title), QString("Finished"));
        // In capitals only where that still names the file.
        const QString shown = tarvik::kCaseInsensitiveFileSystem ? QDir::toNativeSeparators(path).toUpper()
                                                                 : QDir::toNativeSeparators(path);
        QCOMPARE(QString::fromStdString(w.dialogs.messages.back().text),
                 "  TCUpdate file created. Please send " + shown + " to your league commissioner.");

        // Applying the owner's blocks to the same league writes the same bytes
        // back. The blocks hold more than percentages, so the check is off.
        w.item(kVerifyOption)->trigger();
        QVERIFY(!w.window.session().options.verify);
        const QByteArray leagueFile = fileContents(folder.filePath("Metro.lge"));
        before = w.listLines().size();
        w.item(kTcUpdateRunItem)->trigger();
        // Both team 5's file and the new T07 are found, processed in team order, followed by a
        // summary line.
        QCOMPARE(linesFrom(w, before),
                 (QStringList{expand("TCUpdate updated camp numbers for {5}", league),
                              expand("TCUpdate updated camp numbers for {7}", league),
                              "TCUpdate has updated correct camp percentages for all teams found."}));
        // Writing back the blocks just created leaves the league file byte for byte unchanged, and
        // the processed T07 file is not removed.
        QCOMPARE(fileContents(folder.filePath("Metro.lge")), leagueFile);
        QVERIFY(QFile::exists(path));
    }

    void runsAreUnavailableWhilePotentialsAreMasked() {
        QTemporaryDir folder;
        RecordedWindow w;
        const std::string league = tarvik::apptest::writeMaskedLeague(folder);
        // The masked league still loads; the data folder is then set so the runs would find the
        // camp files.
        QCOMPARE(w.window.openLeaguePath(QString::fromStdString(league)), tarvik::OpenOutcome::Loaded);
        w.window.session().setDataFolder(folder.path().toStdString());
        const QStringList lines = w.listLines();
        const std::size_t messages = w.dialogs.messages.size();

        // Each run item is disabled, and triggering it anyway must add no line and no box.
        for (const char* run : {kItcRunItem, kPtcRunItem, kFaRunItem}) {
            QVERIFY2(!w.item(run)->isEnabled(), run);
            w.item(run)->trigger();
        }
        // Even when reached another way, the runs do nothing.
        w.window.onItcRunChosen();
        w.window.onPtcRunChosen();
        w.window.onFaRunChosen();
        QCOMPARE(w.listLines(), lines);
        QCOMPARE(w.dialogs.messages.size(), messages);

        // TCUpdate does not depend on the potentials.
        QVERIFY(w.item(kTcUpdateRunItem)->isEnabled());
        w.item(kTcUpdateRunItem)->trigger();
        // TCUpdate still runs; it finds no T files in this folder and reports exactly that one
        // line.
        QCOMPARE(w.listLines().mid(lines.size()), QStringList{"No TCUpdate files were found to process."});
    }
};

TARVIK_APP_TEST(RunCommandsTest);

#include "run_commands_test.moc"
