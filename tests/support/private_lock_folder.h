#pragma once
// A lock folder of the test's own for as long as the object lives (the
// runtime folder, or on Windows the temporary folder, pointed into `folder`),
// so that other tests' locks do not count when the lock files are counted.
#include <cstddef>
#include <string>

namespace tarvik::test {

class PrivateLockFolder {
public:
    explicit PrivateLockFolder(const std::string& folder);
    ~PrivateLockFolder();
    PrivateLockFolder(const PrivateLockFolder&) = delete;
    PrivateLockFolder& operator=(const PrivateLockFolder&) = delete;
    // The lock files in it now.
    std::size_t lockFiles() const;
    const std::string& path() const { return lockFolder_; }

private:
    std::string lockFolder_;
    bool hadValue_ = false;
    std::string oldValue_;
};

}  // namespace tarvik::test
