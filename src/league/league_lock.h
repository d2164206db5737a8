#pragma once
// One writing run at a time per league: an exclusive lock of the operating
// system, held by an open file in the system's temporary folder whose name
// comes from the league's resolved path. The system drops the lock when the
// process ends however it ends, so a killed run leaves no stale lock, and
// nothing is ever written beside the league, into the data folder or into
// the program folder.
#include <optional>
#include <string>

#include "league/file_io.h"

namespace tarvik {

inline constexpr const char* kLeagueBusyText =
    "Another run is working on this league; try again when it has finished.";

class LeagueLock {
public:
    // A writing run makes the lock file when there is none; a preview, which
    // must create no file anywhere, locks only a lock file that is already
    // there (no lock file: no run has ever locked this league, none holds it).
    enum class Mode { MakeLockFile, ExistingFileOnly };

    // Takes the lock for the league file at `leaguePath` (which need not
    // exist) without waiting. When another process, or another LeagueLock in
    // this one, holds it: nothing, and `why` says kLeagueBusyText. When the
    // lock file cannot be made: nothing, and `why` names the reason. With
    // Mode::ExistingFileOnly and no lock file: nothing, and `why` is success.
    static std::optional<LeagueLock> tryAcquire(const std::string& leaguePath, IoResult& why,
                                                Mode mode = Mode::MakeLockFile);

    LeagueLock(LeagueLock&& other) noexcept;
    LeagueLock& operator=(LeagueLock&& other) noexcept;
    LeagueLock(const LeagueLock&) = delete;
    LeagueLock& operator=(const LeagueLock&) = delete;
    ~LeagueLock();

    // The file that carries the lock (in the system's temporary folder).
    const std::string& lockFilePath() const { return lockPath_; }

private:
    LeagueLock() = default;
    void release();

#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
    std::string lockPath_;
};

// Where the lock of this league lives (for messages and tests); "" when the
// hash that names it cannot be made.
std::string leagueLockFilePath(const std::string& leaguePath);

}  // namespace tarvik
