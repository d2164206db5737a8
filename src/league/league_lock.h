#pragma once
// One writer per league: a lock of the operating system, held by an open
// file in the user's runtime folder whose name comes from the league file's
// identity (device and inode; volume serial and file index on Windows), so
// every path to the same file (links, bind mounts, "..", a second drive
// letter for one share) meets the same lock. The system drops the lock when
// the process ends however it ends, so a killed run leaves no stale lock, and
// the last holder removes the lock file, so the folder holds at most one per
// league in use. Nothing is ever written beside the league, into the data
// folder or into the program folder.
//
// Writers hold it exclusively from before they read the files they write
// from until their last write is on the disk; loading holds it shared, so it
// never reads a file that a run is half-way through writing.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "league/file_io.h"

namespace tarvik {

inline constexpr const char* kLeagueBusyText =
    "Another run is working on this league; try again when it has finished.";

class LeagueLock {
public:
    enum class Access { Exclusive, Shared };

    // Takes the lock for the league file at `leaguePath` without waiting.
    // The file need not exist (a restore may bring it back): then the lock is
    // named by its folder's identity and its name. When another process, or
    // another LeagueLock in this one, holds it in a way that excludes
    // `access`: nothing, and `why` says kLeagueBusyText. When the lock cannot
    // be made: nothing, and `why` names the reason.
    static std::optional<LeagueLock> tryAcquire(const std::string& leaguePath, IoResult& why,
                                                Access access = Access::Exclusive);
    // tryAcquire, but a busy league is tried again until `patience` has
    // passed (a reader waits for a run to finish its writes).
    static std::optional<LeagueLock> acquire(const std::string& leaguePath, IoResult& why, Access access,
                                             std::chrono::milliseconds patience);

    // Locks the file at `newFilePath` too, for as long as this lock is held:
    // a file about to be renamed over the league file, so that whoever finds
    // it there finds it locked.
    IoResult alsoCover(const std::string& newFilePath);
    // Whether this lock is, right now, the exclusive lock of the league file at `leaguePath`.
    bool holdsExclusively(const std::string& leaguePath) const;

    LeagueLock(LeagueLock&& other) noexcept;
    LeagueLock& operator=(LeagueLock&& other) noexcept;
    LeagueLock(const LeagueLock&) = delete;
    LeagueLock& operator=(const LeagueLock&) = delete;
    ~LeagueLock();

private:
    struct Held {
        std::string path;
        std::string key;
#ifdef _WIN32
        void* handle = nullptr;
#else
        int fd = -1;
#endif
    };
    LeagueLock() = default;
    void release();
    static void letGo(Held& held, bool exclusive);

    std::vector<Held> held_;
    Access access_ = Access::Exclusive;
};

// The folder that holds the lock files: the per-user runtime folder
// ($XDG_RUNTIME_DIR, else /run/user/UID when it is the user's, else a
// folder of the user's own in /tmp; on Windows the user's temporary
// folder), with "tarvik-locks" inside it. Ends with a separator.
std::string leagueLockFolder();

// Where the lock of this league lives now (for messages and tests); "" when
// the league's identity cannot be told.
std::string leagueLockFilePath(const std::string& leaguePath);

}  // namespace tarvik
