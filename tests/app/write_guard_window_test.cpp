// The windows' writes on request go through the core's one guard: the check
// window's "Save CSV..." and the changes window's "Export..." aimed at a file
// of the league, its backups, the run history or a camp file say "Error" and
// write nothing.
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "app/camp_check_window.h"
#include "app/camp_check_window_names.h"
#include "app/changes_window.h"
#include "app/changes_window_names.h"
#include "app_test_support.h"
#include "camps/folder_snapshot.h"
#include "camps/session.h"
#include "league/paths.h"
#include "support/protected_files.h"

using tarvik::RecordingReport;
using tarvik::Session;
using tarvik::test::ProtectedFiles;
using tarvik::test::ProtectedTarget;

namespace {

// A window action that writes the file its chooser answers.
struct WindowWriter {
    // Names the writer in the failure message of each row.
    const char* name;
    // Gets the opened session, the path its file chooser is made to answer, and the sink that
    // records any message box.
    std::function<void(const Session&, const QString& chosen, RecordingReport& boxes)> write;
};

// Each writer builds its window on the session, sends its boxes to the recording sink, replaces
// the file chooser with one that returns the chosen path, and clicks the button that writes.
const WindowWriter kWindowWriters[] = {
    {"the check window's Save CSV",
     [](const Session& session, const QString& chosen, RecordingReport& boxes) {
         tarvik::app::CampCheckWindow window(session);
         window.setDialogSink(&boxes);
         // The chooser captures chosen by reference, which holds because the window lives only for
         // this call.
         window.setSaveChooser([&](QWidget*, const QString&) { return chosen; });
         window.findChild<QPushButton*>(tarvik::app::camp_check_window_names::kSaveCsvButton)->click();
     }},
    {"the changes window's Export",
     [](const Session& session, const QString& chosen, RecordingReport& boxes) {
         tarvik::app::ChangesWindow window(session);
         window.setDialogSink(&boxes);
         window.setExportChooser([&](QWidget*, const QString&) { return chosen; });
         // The export button works on a report already shown, so a report with only a run name is
         // shown first.
         tarvik::ChangeReport report;
         report.runName = "Positional Training Camp";
         window.showReport(report);
         window.findChild<QPushButton*>(tarvik::app::changes_window_names::kExportButton)->click();
     }},
};

}  // namespace

class WriteGuardWindowTest : public QObject {
    Q_OBJECT

private slots:
    void everyWindowWriteRefusesEveryFileTheLeagueKeeps() {
        const ProtectedFiles files;
        Session session(files.program);
        session.setDataFolder(files.data);
        RecordingReport quiet;
        // The league must load so that its files, backups, run history and camp files exist for
        // the guard to protect.
        QCOMPARE(session.openLeague(files.leaguePath, quiet), tarvik::OpenOutcome::Loaded);
        for (const WindowWriter& writer : kWindowWriters) {
            // Every window writer is aimed at every protected target, each as its own row.
            for (const ProtectedTarget& target : tarvik::test::protectedTargets()) {
                const std::string path = target.path(files);
                const QString row = QString("%1 to %2").arg(writer.name, target.name);
                // The whole root folder is snapshotted before the write and compared after it, so
                // any created, changed or removed file fails the row.
                const auto before = tarvik::campstest::snapshotFolder(files.root.path());
                RecordingReport boxes;
                writer.write(session, QString::fromStdString(path), boxes);
                // Exactly one box is expected, titled as an error, whose text contains " cannot be
                // written to ", the path in native form and the target's reason.
                QVERIFY2(boxes.messages.size() == 1, qPrintable(row));
                QVERIFY2(boxes.messages[0].title == tarvik::kErrorTitle, qPrintable(row));
                // nativePath puts the path in the form the message shows it, so the separators
                // match.
                const std::string reason =
                    " cannot be written to " + tarvik::nativePath(path) + ": " + target.reason;
                QVERIFY2(boxes.messages[0].text.find(reason) != std::string::npos,
                         qPrintable(row + ": " + QString::fromStdString(boxes.messages[0].text)));
                const auto same = tarvik::campstest::sameFolder(
                    tarvik::campstest::snapshotFolder(files.root.path()), before);
                QVERIFY2(same, qPrintable(row + ": " + same.message()));
            }
        }
    }
};

TARVIK_APP_TEST(WriteGuardWindowTest);

#include "write_guard_window_test.moc"
