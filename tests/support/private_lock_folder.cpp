/*
 * Points the variable that decides the lock folder into the given folder for the object's
 * lifetime, and caches the folder that leagueLockFolder then returns. The destructor restores the
 * earlier value, or removes the variable if there was none.
 */
#include "support/private_lock_folder.h"

#include <cstdlib>
#include <filesystem>

#include "league/league_lock.h"

namespace tarvik::test {

namespace {
#ifdef _WIN32
constexpr const char* kVariable = "TMP";
#else
constexpr const char* kVariable = "XDG_RUNTIME_DIR";
#endif
}  // namespace

PrivateLockFolder::PrivateLockFolder(const std::string& folder) {
    // The old value is saved before it is overwritten, so the destructor can tell an unset
    // variable from an empty one.
    if (const char* old = std::getenv(kVariable)) {
        hadValue_ = true;
        oldValue_ = old;
    }
#ifdef _WIN32
    _putenv_s(kVariable, folder.c_str());
#else
    ::setenv(kVariable, folder.c_str(), 1);
#endif
    // The lock folder is read after the variable changes, so it reflects the test's folder.
    lockFolder_ = leagueLockFolder();
}

PrivateLockFolder::~PrivateLockFolder() {
#ifdef _WIN32
    // _putenv_s with an empty value removes the variable.
    _putenv_s(kVariable, hadValue_ ? oldValue_.c_str() : "");
#else
    if (hadValue_)
        ::setenv(kVariable, oldValue_.c_str(), 1);
    else
        ::unsetenv(kVariable);
#endif
}

// Counts entries whose names start with "tarvik-" (rfind at position 0 is a prefix test). An
// error, such as a missing folder, stops the count at what has been counted so far.
std::size_t PrivateLockFolder::lockFiles() const {
    std::size_t count = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(std::filesystem::u8path(lockFolder_), ec), end;
         !ec && it != end; it.increment(ec))
        count += it->path().filename().u8string().rfind("tarvik-", 0) == 0 ? 1 : 0;
    return count;
}

}  // namespace tarvik::test
