#pragma once
// The league's lock for one command that writes the league (or previews
// doing so): taken before the files it writes from are read, held until its
// last write is on the disk.
#include <string>

#include "camps/session.h"
#include "league/file_io.h"

namespace tarvik {

inline constexpr const char* kFilesChangedText =
    "The league's files have changed since they were opened, by another run or program. Open the league "
    "again before running.";

class RunLock {
public:
    explicit RunLock(Session& session) : session_(session) {}
    ~RunLock() { release(); }
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    // Holds the lock of the league file at `leaguePath` in the session:
    // exclusive, or shared for a preview (which only reads). Nothing is taken
    // when the session holds it already (tarvik-cli locks before it loads).
    // With `fromLoaded` (the command writes what it computed from the loaded
    // league), files changed since the league was loaded are refused with
    // kFilesChangedText; a preview is refused likewise, since it must show
    // what the run would do. On failure nothing is held.
    IoResult take(const std::string& leaguePath, bool preview, bool fromLoaded);
    // Whether take() took the lock itself (rather than finding it held).
    bool tookIt() const { return took_; }
    // Lets go of a lock take() took.
    void release();

private:
    Session& session_;
    bool took_ = false;
};

}  // namespace tarvik
