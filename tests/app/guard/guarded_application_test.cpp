// An exception escaping an event handler ends the program with an "Error"
// message and exit status 1, not an abort. Its own program: the test needs
// the program's application object, and a process has only one.
#include "app/guarded_application.h"

#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Throws from its event handler, as a command that meets an unexpected fault would.
class Thrower : public QObject {
public:
    explicit Thrower(int kind) : kind_(kind) {}
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        if (kind_ == 0) throw std::runtime_error("injected fault");
        if (kind_ == 1) throw std::bad_alloc();
        throw 42;
    }

private:
    int kind_;
};

struct Case {
    const char* what;
    int kind;
    std::string text;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    tarvik::app::GuardedApplication app(argc, argv);
    const Case cases[] = {
        {"exception", 0, "Tarvik stopped because of an unexpected error: injected fault."},
        {"out of memory", 1, "Tarvik stopped because of an unexpected error: not enough memory."},
        {"not an exception class", 2, "Tarvik stopped because of an unexpected error: an unknown error."},
    };
    int failures = 0;
    for (const Case& c : cases) {
        std::vector<std::string> shown;
        app.setErrorSink([&](const std::string& text) { shown.push_back(text); });
        Thrower thrower(c.kind);
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        // Should the error not end the loop, this does, with another status.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        guard.start(10000);
        const int status = app.run();
        if (status != 1 || shown != std::vector<std::string>{c.text}) {
            std::fprintf(stderr, "%s: exit status %d, %zu messages%s%s\n", c.what, status, shown.size(),
                         shown.empty() ? "" : ": ", shown.empty() ? "" : shown.front().c_str());
            ++failures;
        }
    }
    std::printf("%d of %zu cases failed\n", failures, std::size(cases));
    return failures == 0 ? 0 : 1;
}
