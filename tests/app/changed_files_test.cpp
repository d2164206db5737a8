// A league open in the program whose files another program changes: the
// program's next run changes nothing and says so; opened again, it runs on
// the files as they are, so the league holds both runs' work.
#include <QDir>
#include <QFile>
#include <QtTest>
#include <sstream>

#include "app/main_window_names.h"
#include "app_test_support.h"
#include "camps/run_lock.h"
#include "cli/cli.h"

using tarvik::apptest::fileContents;

using tarvik::apptest::openSample;
using tarvik::apptest::RecordedWindow;
using namespace tarvik::app::main_window_names;

namespace {

// tarvik-cli run-ptc on the league in `folder` (its camp files there too).
int cliPtcRun(const QTemporaryDir& folder, const QString& backups) {
    std::ostringstream out, err;
    const std::string data = folder.path().toStdString();
    return tarvik::cli::run({"run-ptc", folder.filePath("Metro.lge").toStdString(), "--data", data,
                             "--backups", backups.toStdString()},
                            out, err, backups.toStdString());
}

}  // namespace

class ChangedFilesTest : public QObject {
    Q_OBJECT

private slots:
    void aRunRefusesFilesChangedSinceTheLeagueWasOpened() {
        // Two PTC runs one after the other, on a copy of the same league.
        QTemporaryDir twiceFolder, otherBackups;
        tarvik::apptest::writeSample(twiceFolder);
        QCOMPARE(cliPtcRun(twiceFolder, otherBackups.path()), 0);
        QCOMPARE(cliPtcRun(twiceFolder, otherBackups.path()), 0);
        const QByteArray twice = fileContents(twiceFolder.filePath("Metro.pyr"));

        QTemporaryDir folder;
        RecordedWindow w;
        openSample(w, folder);
        const QString players = folder.filePath("Metro.pyr");
        const QString league = folder.filePath("Metro.lge");
        QCOMPARE(cliPtcRun(folder, tarvik::apptest::programFolderForTests()), 0);
        const QByteArray changedPlayers = fileContents(players), changedLeague = fileContents(league);

        const std::size_t boxes = w.dialogs.messages.size();
        w.item(kPtcRunItem)->trigger();
        QCOMPARE(w.dialogs.messages.size(), boxes + 1);
        QCOMPARE(QString::fromStdString(w.dialogs.messages.back().title), QString("Error"));
        QCOMPARE(QString::fromStdString(w.dialogs.messages.back().text), QString(tarvik::kFilesChangedText));
        QCOMPARE(fileContents(players), changedPlayers);
        QCOMPARE(fileContents(league), changedLeague);

        // Opened again, the run works on what the other run left.
        QCOMPARE(w.window.openLeaguePath(league), tarvik::OpenOutcome::Loaded);
        w.item(kPtcRunItem)->trigger();
        QCOMPARE(QString::fromStdString(w.dialogs.messages.back().title), QString("Finished"));
        QCOMPARE(fileContents(players), twice);

        // The program's own run leaves the league open on files it knows.
        w.item(kPtcRunItem)->trigger();
        QCOMPARE(QString::fromStdString(w.dialogs.messages.back().title), QString("Finished"));
    }
};

TARVIK_APP_TEST(ChangedFilesTest);
#include "changed_files_test.moc"
