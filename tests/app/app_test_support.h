#pragma once
// What the main window's tests share: a registry of test classes, the window
// with its message boxes recorded, controls by object name, and leagues
// written into temporary folders.
#include <QAction>
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "league/report.h"

class QDialog;

namespace tarvik::apptest {

using TestFactory = std::function<std::unique_ptr<QObject>()>;
bool registerTestClass(const char* name, TestFactory factory);

// Registers a QObject test class for the test program's --class option. Written
// at the start of a line, it also gives the class its CTest entry (tests/app/CMakeLists.txt
// reads these lines).
#define TARVIK_APP_TEST(Class)            \
    static const bool registered##Class = \
        ::tarvik::apptest::registerTestClass(#Class, [] { return std::make_unique<Class>(); })

// The environment the test program set up before the application started.
QString programFolderForTests();  // TARVIK_PROGRAM_FOLDER, without a trailing separator

// A main window whose message boxes and questions are recorded instead of shown.
struct RecordedWindow {
    RecordedWindow();
    ~RecordedWindow();
    app::MainWindow window;
    RecordingReport dialogs;

    template <typename T>
    T* child(const QString& name) {
        return window.findChild<T*>(name);
    }
    QAction* item(const QString& name) { return window.menuItem(name); }
    // The status report list's lines, in order.
    QStringList listLines();
    // The status text in the status bar.
    QString status();
};

// Triggers `item` and runs `body` on the modal dialog it opens, while that is
// shown; the dialog is rejected afterwards if `body` left it open. False when
// no dialog came up.
bool whileDialogOpen(QAction* item, const std::function<void(QDialog&)>& body);

// A file's bytes; empty when it cannot be read.
QByteArray fileContents(const QString& path);

// Written leagues: each returns the .lge path inside `folder`.
// The sample league (30 teams, version 3).
std::string writeSample(const QTemporaryDir& folder);
// The sample league written into `folder` and opened in the window, with
// `folder` as the data folder too (so its camp files are there).
void openSample(RecordedWindow& w, const QTemporaryDir& folder);
// A small league with one rostered player whose potentials are all 0.
std::string writeMaskedLeague(const QTemporaryDir& folder, const std::string& base = "Masked");
// A file named like a league that is no league file.
std::string writeNotALeague(const QTemporaryDir& folder);

}  // namespace tarvik::apptest
