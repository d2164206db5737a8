/*
 * Measures how long a window action takes and how long the event loop is blocked while it runs.
 * measureAction runs a nested event loop and starts the action from inside it. The action calls
 * finish when it is done, and the loop then runs for kTailMs more before quitting. StallWatch's 10
 * ms timer records the longest gap between ticks over the whole loop. timeToFrame ends the measure
 * at the first paint of a chosen window, windowNamed picks that window by object name, and settle
 * just runs the loop for a while.
 */
#include "gui_measure.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tarvik::bench {

namespace {

using Clock = std::chrono::steady_clock;

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// After the action's end the loop runs this long, so that layouts and
// deletions the action left queued show among the stalls.
constexpr int kTailMs = 100;
constexpr int kTickMs = 10;
// An action that never calls finish within a minute ends the process with status 2.
constexpr int kGiveUpMs = 60000;

// The longest wait between two ticks of a 10 ms timer: how long the event
// loop could not run.
class StallWatch {
public:
    StallWatch() {
        // A precise timer keeps the ticks near 10 ms apart, so a longer gap means the loop was
        // blocked: ticks at 0, 10 and 85 ms give a stall of 75 ms.
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(kTickMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    }
    void start() {
        last_ = Clock::now();
        longest_ = 0;
        timer_.start();
    }
    double stop() {
        // The final tick counts the gap since the last tick, so a stall right before stopping is
        // not missed.
        tick();
        timer_.stop();
        return longest_;
    }

private:
    void tick() {
        const Clock::time_point now = Clock::now();
        longest_ = std::max(longest_, secondsBetween(last_, now));
        last_ = now;
    }
    QTimer timer_;
    Clock::time_point last_;
    double longest_ = 0;
};

// Calls `seen` once, at the end of the paint pass that draws a window `wanted` accepts.
class FrameWatch : public QObject {
public:
    FrameWatch(std::function<bool(QWidget*)> wanted, Finish seen)
        : wanted_(std::move(wanted)), seen_(std::move(seen)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // done_ makes only the first matching paint count. Checking window() lets a paint in any
        // child widget stand for its window.
        if (event->type() == QEvent::Paint && !done_ && watched->isWidgetType() &&
            wanted_(static_cast<QWidget*>(watched)->window())) {
            done_ = true;
            // Deferring through a zero timer calls seen_ after the paint pass has finished, not
            // while the paint event is still being handled.
            QTimer::singleShot(0, this, [this] { seen_(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QWidget*)> wanted_;
    Finish seen_;
    bool done_ = false;
};

}  // namespace

Measured measureAction(const std::function<void(const Finish& finish)>& start) {
    QEventLoop loop;
    StallWatch watch;
    Clock::time_point begun, ended;
    bool finished = false;
    // Only the first call counts: it fixes the end time and schedules the quit after the tail.
    const Finish finish = [&] {
        if (finished) return;
        finished = true;
        ended = Clock::now();
        QTimer::singleShot(kTailMs, &loop, &QEventLoop::quit);
    };
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        std::fprintf(stderr, "an action of the window benchmark did not end within a minute\n");
        std::exit(2);
    });
    giveUp.start(kGiveUpMs);
    // The start time is taken inside the running loop, so the loop's start-up is not timed. The
    // stall watch starts before exec, so stalls during the action are counted.
    QTimer::singleShot(0, &loop, [&] {
        begun = Clock::now();
        start(finish);
    });
    watch.start();
    loop.exec();
    Measured measured;
    measured.longestStall = watch.stop();
    // The time ends at the first finish, so the tail is not included, but stalls during the tail
    // still are.
    measured.seconds = secondsBetween(begun, ended);
    return measured;
}

Measured timeToFrame(const std::function<void()>& action, const std::function<bool(QWidget*)>& wanted) {
    // The watcher lives until timeToFrame returns. Destroying it also removes it as the
    // application's event filter.
    std::unique_ptr<FrameWatch> frames;
    const Measured measured = measureAction([&](const Finish& finish) {
        frames = std::make_unique<FrameWatch>(wanted, finish);
        QCoreApplication::instance()->installEventFilter(frames.get());
        action();
    });
    return measured;
}

std::function<bool(QWidget*)> windowNamed(const QString& objectName) {
    return [objectName](QWidget* window) { return window && window->objectName() == objectName; };
}

void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace tarvik::bench
