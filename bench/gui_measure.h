#pragma once
// Timing a window's work as the user sees it, in this process: from the
// moment an action starts in the event loop until a frame shows its result
// (or another end the caller signals), and the longest the event loop was
// kept from running meanwhile, seen by a 10 ms timer.
#include <QString>
#include <functional>

class QWidget;

namespace tarvik::bench {

struct Measured {
    double seconds = 0;       // from the action's start to its end
    double longestStall = 0;  // the longest wait between two ticks of the 10 ms timer
};

// Calls `start` from the event loop, which must call `finish` when the
// action is over (at once or later, from a signal or an event); the event
// loop runs on for a short while after, so that work the action left queued
// counts among the stalls. Ends the program when `finish` is not called
// within a minute.
using Finish = std::function<void()>;
Measured measureAction(const std::function<void(const Finish& finish)>& start);

// Calls `action` from the event loop and waits for the end of the first frame
// drawn after it in a top-level window `wanted` accepts (the paint pass over,
// as the program's first frame is timed in first_frame.h).
Measured timeToFrame(const std::function<void()>& action, const std::function<bool(QWidget*)>& wanted);

// Accepts the top-level window of this object name.
std::function<bool(QWidget*)> windowNamed(const QString& objectName);

// Lets the event loop run for `ms` milliseconds (drawing, deferred deletes).
void settle(int ms = 50);

}  // namespace tarvik::bench
