/*
 * Takes the league file's lock into the session for one command. release gives it up only if this
 * object took it, so a lock the session already held is left in place.
 */
#include "camps/run_lock.h"

namespace tarvik {

IoResult RunLock::take(const std::string& leaguePath, bool preview, bool fromLoaded) {
    if (session_.lock && session_.lock->holdsExclusively(leaguePath)) return IoResult::success();
    IoResult why;
    std::optional<LeagueLock> lock = LeagueLock::tryAcquire(
        leaguePath, why, preview ? LeagueLock::Access::Shared : LeagueLock::Access::Exclusive);
    if (!lock) return why;
    std::string how;
    // A refusal here returns before the acquired lock is stored, so it is dropped and nothing
    // stays held.
    if (fromLoaded && session_.league && !session_.filesAsLoaded(how))
        return IoResult::failure(kFilesChangedText);
    session_.lock = std::move(lock);
    took_ = true;
    return IoResult::success();
}

void RunLock::release() {
    if (took_) session_.lock.reset();
    took_ = false;
}

}  // namespace tarvik
