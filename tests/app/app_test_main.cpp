// Runs the main window's test classes on the offscreen platform, with the
// settings and the program folder in temporary folders.
//   tarvik_app_tests [--class NAME] [QtTest options]
#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <map>

#include "app_test_support.h"

namespace tarvik::apptest {
// Defined in app_test_support.cpp, where TARVIK_APP_TEST registrations fill it before main runs.
std::map<std::string, TestFactory>& testRegistry();
}

int main(int argc, char* argv[]) {
    // Before the application and the first QSettings exist.
    QTemporaryDir config;
    QTemporaryDir program;
    QTemporaryDir runtime;
    // The QTemporaryDir objects remove their folders when main returns, which is after every class
    // has run.
    if (!config.isValid() || !program.isValid() || !runtime.isValid()) {
        std::fprintf(stderr, "cannot make temporary folders\n");
        return 1;
    }
    // On Unix, QSettings stores under XDG_CONFIG_HOME, so a test run never touches the user's real
    // settings.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    qputenv("TARVIK_PROGRAM_FOLDER", QFile::encodeName(program.path()));
    // A runtime folder already given by the environment is kept.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);

    QStringList qtTestArguments;
    QString only;
    const QStringList arguments = QApplication::arguments();
    for (int i = 0; i < arguments.size(); ++i) {
        // "--class NAME" is taken out; everything else goes to QtTest. A trailing "--class" with
        // no name after it is passed on unchanged.
        if (arguments[i] == "--class" && i + 1 < arguments.size())
            only = arguments[++i];
        else
            qtTestArguments << arguments[i];
    }

    const auto& registry = tarvik::apptest::testRegistry();
    if (!only.isEmpty() && registry.count(only.toStdString()) == 0) {
        std::fprintf(stderr, "no test class %s\n", qPrintable(only));
        // Exit code 2 tells an unknown class name apart from failed tests, which give 1.
        return 2;
    }
    int failures = 0;
    // The map is ordered, so the classes run alphabetically by name.
    for (const auto& [name, factory] : registry) {
        if (!only.isEmpty() && only.toStdString() != name) continue;
        const std::unique_ptr<QObject> test = factory();
        // qExec returns the number of failed test functions; the sum decides the exit code.
        failures += QTest::qExec(test.get(), qtTestArguments);
    }
    return failures == 0 ? 0 : 1;
}
