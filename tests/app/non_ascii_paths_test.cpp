// Folders named in any language: a league in "Städte Liga", camp files in
// "Köln", the program kept under "Jörg". The desktop program opens, checks,
// runs and restores there, and what it keeps names the folders in UTF-8.
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

#include "app/app_paths.h"
#include "app/camp_check_window.h"
#include "app/main_window_names.h"
#include "app/restore_window.h"
#include "app_test_support.h"
#include "camps/camp_check.h"
#include "camps/sample_league.h"
#include "history/run_history.h"
#include "league/program_folder.h"

using tarvik::OpenOutcome;
using tarvik::apptest::fileContents;
using tarvik::apptest::RecordedWindow;
using namespace tarvik::app::main_window_names;

namespace {

// The program folder named for one test, the one before put back after.
class ProgramFolderNamed {
public:
    // The variable's current value is saved before it is overwritten, so the destructor can put
    // back whatever the environment held. QFile::encodeName turns the folder name into the bytes
    // the file system expects.
    explicit ProgramFolderNamed(const QString& folder) : before_(qgetenv(tarvik::kProgramFolderVariable)) {
        qputenv(tarvik::kProgramFolderVariable, QFile::encodeName(folder));
    }
    // The saved bytes go back when the object leaves scope, and that also happens when a failing
    // QVERIFY returns early from the test.
    ~ProgramFolderNamed() { qputenv(tarvik::kProgramFolderVariable, before_); }
    // Copying is deleted, so exactly one destructor restores the saved value.
    ProgramFolderNamed(const ProgramFolderNamed&) = delete;
    ProgramFolderNamed& operator=(const ProgramFolderNamed&) = delete;

private:
    QByteArray before_;
};

// The bytes are decoded into a throwaway string only to read the decoder's error flag. Any
// sequence that is not valid UTF-8 sets hasError. An empty array decodes without error and counts
// as UTF-8.
bool isUtf8(const QByteArray& bytes) {
    QStringDecoder decode(QStringDecoder::Utf8);
    (void)QString(decode(bytes));
    return !decode.hasError();
}

}  // namespace

class NonAsciiPathsTest : public QObject {
    Q_OBJECT

private slots:
    void opensChecksRunsAndRestoresInFoldersOfAnyName() {
        QTemporaryDir root;
        const QDir top(root.path());
        // Each of the three folders carries an umlaut, a space or parentheses. The program folder,
        // the league folder and the data folder are each handed to a different part of the
        // program.
        const QString program = top.filePath(QString::fromUtf8("Jörg/Tarvik"));
        const QString leagueFolder = top.filePath(QString::fromUtf8("Ligen/Städte Liga"));
        const QString dataFolder = top.filePath(QString::fromUtf8("Trainingslager Daten (Köln)"));
        // mkpath also creates the intermediate "Jörg" and "Ligen" folders, and it fails only if a
        // folder cannot be made.
        for (const QString& folder : {program, leagueFolder, dataFolder}) QVERIFY(QDir().mkpath(folder));

        std::string written;
        // The league folder goes in through toCorePath, and the written league path comes back
        // through fromCorePath, so both directions of the conversion meet the non-ASCII names.
        QVERIFY(bool(tarvik::writeSampleLeague(tarvik::app::toCorePath(leagueFolder), written)));
        const QString league = tarvik::app::fromCorePath(written);
        QVERIFY2(QFile::exists(league), qPrintable(league));
        // The owners' files wait in the data folder.
        const QRegularExpression campFile("^Metro\\.([CPT][0-9][0-9]|FAC)$");
        for (const QString& name : QDir(leagueFolder).entryList(QDir::Files))
            if (campFile.match(name).hasMatch())
                QVERIFY(QFile::rename(QDir(leagueFolder).filePath(name), QDir(dataFolder).filePath(name)));
        const QString players = QDir(leagueFolder).filePath("Metro.pyr");
        // The players file is read before anything runs, so the run can be shown to change it and
        // the restore to bring back exactly these bytes.
        const QByteArray playersBefore = fileContents(players);

        ProgramFolderNamed named(program);
        RecordedWindow w;
        // Both sides are converted to '/' so that native separators do not matter. The trailing
        // '/' shows the session keeps the program folder ending in a separator.
        QCOMPARE(QDir::fromNativeSeparators(QString::fromStdString(w.window.session().programFolder)),
                 QDir::fromNativeSeparators(program) + '/');

        // Opened as File › Open names it, the data folder chosen with Browse.
        const OpenOutcome opened = w.window.openLeaguePath(league);
        QVERIFY2(opened == OpenOutcome::Loaded, opened.reason.c_str());
        // Only the data-folder chooser is replaced, so Browse receives the folder without showing
        // a dialog. The chooser returns it with native separators, as a dialog would.
        tarvik::app::MainWindowChoosers choosers = tarvik::app::MainWindow::standardChoosers();
        choosers.dataFolder = [&](QWidget*, const QString&) { return QDir::toNativeSeparators(dataFolder); };
        w.window.setChoosers(choosers);
        w.child<QPushButton>(kBrowseButton)->click();
        // The box shows the chosen folder with native separators and a trailing separator added.
        QCOMPARE(w.child<QLineEdit>(kDataFolderBox)->text(), QDir::toNativeSeparators(dataFolder + '/'));

        // The check finds the owners' files there.
        w.item(kCheckFilesItem)->trigger();
        tarvik::app::CampCheckWindow* check = w.window.campCheckWindow();
        QVERIFY(check);
        const tarvik::CampCheck& found = check->check();
        QVERIFY2(found.ran(), found.error.c_str());
        // Ready cells are counted across every team. At least two must be found through the
        // non-ASCII data folder for the check to pass.
        int ready = 0;
        for (const tarvik::TeamCheck& team : found.teams)
            for (const tarvik::CheckCell& cell : team.cells) ready += cell.state == tarvik::CheckState::Ready;
        QVERIFY(ready >= 2);
        check->close();

        // A PTC run trains from them and keeps its undo point under "Jörg".
        w.item(kPtcRunItem)->trigger();
        // The last recorded message must be titled Finished, and the players file must differ from
        // its earlier bytes. Together these show the run completed and wrote its results.
        QCOMPARE(QString::fromStdString(w.dialogs.messages.back().title), QString("Finished"));
        QVERIFY(fileContents(players) != playersBefore);
        // Every file under the history folder inside the program folder is walked, at any depth.
        QDirIterator manifests(QDir(program).filePath(tarvik::kHistoryFolderName), QDir::Files,
                               QDirIterator::Subdirectories);
        int read = 0;
        while (manifests.hasNext()) {
            const QString path = manifests.next();
            // Only .ini and .csv files are read. Each one must be valid UTF-8, and at least one
            // must contain the league folder's name as UTF-8 bytes.
            if (!path.endsWith(".ini") && !path.endsWith(".csv")) continue;
            const QByteArray bytes = fileContents(path);
            QVERIFY2(isUtf8(bytes), qPrintable(path));
            if (bytes.contains(QString::fromUtf8("Städte Liga").toUtf8())) ++read;
        }
        QVERIFY2(read >= 1, "the run's record names the league's folder in UTF-8");

        // And the run list puts the players back.
        w.dialogs.answer = true;
        w.item(kRestoreItem)->trigger();
        tarvik::app::RestoreWindow* runs = w.window.restoreWindow();
        QVERIFY(runs);
        // The restore slot is called directly. Afterwards the players file must equal the bytes
        // read before the run, and a Finished message must be the last one recorded.
        runs->onRestoreClicked();
        runs->close();
        QCOMPARE(fileContents(players), playersBefore);
        QCOMPARE(QString::fromStdString(w.dialogs.messages.back().title), QString("Finished"));
    }
};

TARVIK_APP_TEST(NonAsciiPathsTest);
#include "non_ascii_paths_test.moc"
