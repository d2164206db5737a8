#pragma once
// How long the event loop is kept from running, as the user feels it: a
// 10 ms timer ticks while the loop is free, and the longest wait between two
// ticks is the longest stall. And when a window first drew itself. Qt only,
// header only, so that a benchmark can include it as well as the tests.
//
//     tarvik::apptest::EventLoopGaps gaps;   // ticking from here
//     ... run the event loop (QTest::qWait, exec, processEvents) ...
//     qInfo() << gaps.largestGapMs();        // e.g. 12 on a free loop
//     gaps.restart();                        // measure the next part alone
//
//     QElapsedTimer clock;
//     clock.start();
//     auto* painted = new tarvik::apptest::FirstPaint(window, clock);  // window owns it
//     window.show();
//     ... run the event loop until painted->seen() ...
//     qInfo() << painted->elapsedMs();      // ms from clock.start() to the first frame
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace tarvik::apptest {

class EventLoopGaps {
public:
    explicit EventLoopGaps(int intervalMs = 10) {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(intervalMs);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            const qint64 now = clock_.elapsed();
            largest_ = std::max(largest_, now - lastTick_);
            lastTick_ = now;
            ++ticks_;
        });
        restart();
    }

    // Forgets what was measured and measures from now.
    void restart() {
        clock_.start();
        lastTick_ = 0;
        largest_ = 0;
        ticks_ = 0;
        timer_.start();
    }
    // Ends the measuring; what was measured stays.
    void stop() {
        if (!timer_.isActive()) return;
        largest_ = std::max(largest_, clock_.elapsed() - lastTick_);
        timer_.stop();
    }

    // The longest time in milliseconds between two ticks (from the start to
    // the first tick, and from the last tick to now while measuring, count
    // too): about the interval when the loop was never kept waiting.
    qint64 largestGapMs() const {
        return timer_.isActive() ? std::max(largest_, clock_.elapsed() - lastTick_) : largest_;
    }
    // How many ticks came: a check that the event loop ran at all.
    int ticks() const { return ticks_; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 lastTick_ = 0;
    qint64 largest_ = 0;
    int ticks_ = 0;
};

// Records when `widget` first drew itself: the end of the paint pass that
// began with its first paint event (its children drawn too), timed as the
// program's first frame is (app/first_frame.h). Counted from `since`'s start
// (by default, from when this object was made).
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget& widget, const QElapsedTimer& since = QElapsedTimer())
        : QObject(&widget), clock_(since) {
        if (!clock_.isValid()) clock_.start();
        widget.installEventFilter(this);
    }
    bool seen() const { return paintedAt_ >= 0; }
    // Milliseconds from the start to the end of the first frame; -1 before it.
    qint64 elapsedMs() const { return paintedAt_; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painting_) {
            painting_ = true;
            QTimer::singleShot(0, this, [this] { paintedAt_ = clock_.elapsed(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer clock_;
    bool painting_ = false;
    qint64 paintedAt_ = -1;
};

}  // namespace tarvik::apptest
