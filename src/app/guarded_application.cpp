/*
 * Keeps an exception from ending the program uncontrolled: notify() catches anything thrown while
 * an event is handled, and run() catches anything escaping the event loop itself. Both hand over
 * to stopOnError(), which reports the error once, to the error sink or to an "Error" box, and then
 * ends the loop with status 1.
 */
#include "app/guarded_application.h"

#include <QMessageBox>
#include <exception>

#include "camps/session.h"

namespace tarvik::app {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        stopOnError();
        return false;
    }
}

int GuardedApplication::run() {
    // Cleared at the start of each run, so an error reported in an earlier event loop does not
    // silence the report for this one.
    stopping_ = false;
    try {
        return exec();
    } catch (...) {
        stopOnError();
        return 1;
    }
}

void GuardedApplication::stopOnError() {
    // A second error while the first is being shown only ends the program.
    if (!stopping_) {
        stopping_ = true;
        // Anything thrown while building or showing the text is swallowed here; the event loop
        // still ends below.
        try {
            const std::string text = unexpectedErrorText(std::current_exception());
            if (errorSink_)
                errorSink_(text);
            else
                QMessageBox::critical(nullptr, QString::fromStdString(kErrorTitle),
                                      QString::fromStdString(text));
        } catch (...) {
        }
    }
    exit(1);
}

}  // namespace tarvik::app
