/*
 * Helpers shared by the window tests. registerTestClass fills a registry of test-class factories
 * from static initializers, and main reads it. RecordedWindow routes the window's message boxes
 * and questions into its RecordingReport for the window's whole lifetime. whileDialogOpen drives a
 * modal dialog opened by a menu item. The league writers create sample, masked and broken league
 * files in temporary folders, and stop the program with qFatal when a file cannot be written.
 */
#include "app_test_support.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QtTest>
#include <map>

#include "app/main_window_names.h"
#include "camps/sample_league.h"
#include "support/fixtures.h"

namespace tarvik::apptest {

using namespace app::main_window_names;

std::map<std::string, TestFactory>& testRegistry() {
    // A function-local static exists on first call, so registrations from other files' static
    // initializers work whatever order those files initialize in.
    static std::map<std::string, TestFactory> registry;
    return registry;
}

bool registerTestClass(const char* name, TestFactory factory) {
    // Registering the same name twice keeps the second factory.
    testRegistry()[name] = std::move(factory);
    return true;
}

QString programFolderForTests() { return qEnvironmentVariable("TARVIK_PROGRAM_FOLDER"); }

RecordedWindow::RecordedWindow() { window.setDialogSink(&dialogs); }

// dialogs is declared after window, so it is destroyed first. Clearing the sink here keeps the
// window from holding a pointer to it.
RecordedWindow::~RecordedWindow() { window.setDialogSink(nullptr); }

QStringList RecordedWindow::listLines() {
    QStringList lines;
    const auto* list = child<QListWidget>(kStatusList);
    // A missing list yields an empty result rather than a crash.
    for (int i = 0; list && i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

QString RecordedWindow::status() {
    const auto* panel = child<QLabel>(kStatusPanel);
    return panel ? panel->text() : QString();
}

std::string writeSample(const QTemporaryDir& folder) {
    std::string path;
    const IoResult written = writeSampleLeague(folder.path().toStdString(), path);
    if (!written) qFatal("cannot write the sample league: %s", written.error.c_str());
    return path;
}

bool whileDialogOpen(QAction* item, const std::function<void(QDialog&)>& body) {
    bool shown = false;
    QTimer timer;
    timer.setSingleShot(true);
    // The zero-time timer fires inside the modal loop that trigger() starts, so activeModalWidget
    // is the dialog just opened.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        shown = true;
        body(*dialog);
        // Rejecting ends the dialog's loop, so trigger() below can return even when body left the
        // dialog open.
        if (dialog->isVisible()) dialog->reject();
    });
    timer.start(0);
    item->trigger();
    // If no modal dialog ran, trigger() returns before the timer fires; stopping it keeps the
    // lambda from running later against locals that are gone.
    timer.stop();
    return shown;
}

QByteArray fileContents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void openSample(RecordedWindow& w, const QTemporaryDir& folder) {
    const std::string league = writeSample(folder);
    QCOMPARE(w.window.openLeaguePath(QString::fromStdString(league)), OpenOutcome::Loaded);
    // The data folder is where the session looks for camp files, so camp files written into
    // `folder` are found.
    w.window.session().setDataFolder(folder.path().toStdString());
}

std::string writeMaskedLeague(const QTemporaryDir& folder, const std::string& base) {
    LeagueSpec blueprint = test::smallLeague();
    blueprint.name = "Masked League";
    test::addRostered(blueprint, 1, 1, test::makePlayer(100, 0, 60, 50, "Ready"));
    test::addRostered(blueprint, 2, 1, test::makePlayer(101, 4, 0, 50, "Masked"));
    const std::string leagueBase = folder.filePath(QString::fromStdString(base)).toStdString();
    const IoResult written = writeLeague(blueprint, leagueBase);
    if (!written) qFatal("cannot write the masked league: %s", written.error.c_str());
    // writeLeague takes the path without extension; the returned path adds ".lge" to it.
    return leagueBase + ".lge";
}

std::string writeNotALeague(const QTemporaryDir& folder) {
    const QString path = folder.filePath("Broken.lge");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("L09:not a league at all") < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path.toStdString();
}

}  // namespace tarvik::apptest
