#pragma once
// The program's application object: an exception that escapes the handling
// of an event (a menu command, a button) does not abort the program. It is
// shown in an "Error" message box and the program ends with exit status 1.
#include <QApplication>
#include <functional>
#include <string>

namespace tarvik::app {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Where the "Error" text goes: a message box unless set (tests record it).
    void setErrorSink(std::function<void(const std::string&)> sink) { errorSink_ = std::move(sink); }

    // Runs the event loop; an exception escaping it is handled as one
    // escaping an event. Gives the program's exit status.
    int run();

private:
    // Shows the text of the exception being handled and ends the event loop with status 1.
    void stopOnError();

    std::function<void(const std::string&)> errorSink_;
    bool stopping_ = false;
};

}  // namespace tarvik::app
