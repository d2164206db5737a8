#pragma once
// Ending the program at its first frame, for start-up timing: the program and
// the bare window it is measured against (bench/) stop by this one rule.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace tarvik::app {

// Leaves the event loop once `window` has drawn itself with what it shows now.
// The whole window is marked for drawing; at its own paint event a zero timer
// is set, which runs after the rest of that pass (the child widgets and the
// flush to the screen). exit(), not quit(): quit() would close the window,
// and closing writes the window's placement to the settings.
inline void exitAfterNextFrame(QWidget& window) {
    class PaintWatcher : public QObject {
    public:
        using QObject::QObject;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint && !seen_) {
                seen_ = true;
                QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
            }
            return QObject::eventFilter(watched, event);
        }

    private:
        bool seen_ = false;
    };
    window.installEventFilter(new PaintWatcher(&window));
    window.update();
}

}  // namespace tarvik::app
