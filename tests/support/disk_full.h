#pragma once
// A full disk on demand (POSIX): while a DiskFullAfter lives, every file this
// process writes fails past `limit` bytes, as a write to a full disk does.
#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>

namespace tarvik::test {

class DiskFullAfter {
public:
    explicit DiskFullAfter(rlim_t limit) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit small = previous_;
        small.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~DiskFullAfter() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    DiskFullAfter(const DiskFullAfter&) = delete;
    DiskFullAfter& operator=(const DiskFullAfter&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace tarvik::test
#endif
