#include "league/league_lock.h"

#include <cerrno>
#include <filesystem>

#include "league/resolved_path.h"
#include "league/sha256.h"
#include "league/windows_api.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvik {

namespace {

std::string lockFolder() {
#ifdef _WIN32
    wchar_t buffer[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    if (length == 0 || length > MAX_PATH) return std::filesystem::temp_directory_path().u8string();
    return std::filesystem::path(std::wstring(buffer, length)).u8string();
#else
    // One fixed folder, not $TMPDIR: every process of every shell must find
    // the same lock for a league, whatever its environment says.
    return "/tmp/";
#endif
}

std::string lockKey(const std::string& leaguePath) {
    std::string key = resolvedPath(leaguePath);
#ifdef _WIN32
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == '/') c = '\\';
    }
#endif
    return key;
}

#ifdef _WIN32
std::string windowsErrorText(DWORD code) {
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string out = length ? std::string(text, length) : "error " + std::to_string(code);
    if (text) LocalFree(text);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == '.')) out.pop_back();
    return out;
}
#endif

}  // namespace

std::string leagueLockFilePath(const std::string& leaguePath) {
    const std::string key = lockKey(leaguePath);
    const std::string hex = sha256Hex(Bytes(key.begin(), key.end()));
    if (hex.empty()) return "";  // without the hash, every league would share one lock
    std::string folder = lockFolder();
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder + "tarvik-league-" + hex.substr(0, 32) + ".lock";
}

std::optional<LeagueLock> LeagueLock::tryAcquire(const std::string& leaguePath, IoResult& why, Mode mode) {
    why = IoResult::success();
    LeagueLock lock;
    lock.lockPath_ = leagueLockFilePath(leaguePath);
    if (lock.lockPath_.empty()) {
        why = IoResult::failure("The league could not be locked: " + sha256FailureText());
        return std::nullopt;
    }
    const std::string couldNot = "The league could not be locked (" + lock.lockPath_ + "): ";
#ifdef _WIN32
    const std::wstring wide = std::filesystem::u8path(lock.lockPath_).wstring();
    HANDLE handle = CreateFileW(
        wide.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, mode == Mode::MakeLockFile ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (mode == Mode::ExistingFileOnly && (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND))
            return std::nullopt;
        why = IoResult::failure(couldNot + windowsErrorText(code));
        return std::nullopt;
    }
    OVERLAPPED at{};
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD code = GetLastError();
        CloseHandle(handle);
        why = IoResult::failure(code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING
                                    ? std::string(kLeagueBusyText)
                                    : couldNot + windowsErrorText(code));
        return std::nullopt;
    }
    lock.handle_ = handle;
#else
    // Open an existing lock file without O_CREAT first: a sticky /tmp refuses
    // O_CREAT on another user's file. Never follow a planted link, and never
    // wait on a FIFO planted at the lock's name.
    int fd = -1;
    for (int attempt = 0; attempt < 5 && fd < 0; ++attempt) {
        fd = ::open(lock.lockPath_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT && mode == Mode::ExistingFileOnly) return std::nullopt;
        if (fd < 0 && errno == ENOENT)
            fd = ::open(lock.lockPath_.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != ENOENT && errno != EEXIST) break;
    }
    if (fd < 0) {
        why = IoResult::failure(couldNot + lastErrorText());
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = IoResult::failure(couldNot + "it is not a regular file");
        return std::nullopt;
    }
    // flock, not fcntl: its locks belong to the open file, so two locks
    // taken in one process exclude each other too.
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const bool busy = errno == EWOULDBLOCK;
        const std::string reason = lastErrorText();
        ::close(fd);
        why = IoResult::failure(busy ? std::string(kLeagueBusyText) : couldNot + reason);
        return std::nullopt;
    }
    lock.fd_ = fd;
#endif
    return lock;
}

LeagueLock::LeagueLock(LeagueLock&& other) noexcept { *this = std::move(other); }

LeagueLock& LeagueLock::operator=(LeagueLock&& other) noexcept {
    if (this != &other) {
        release();
#ifdef _WIN32
        handle_ = other.handle_;
        other.handle_ = nullptr;
#else
        fd_ = other.fd_;
        other.fd_ = -1;
#endif
        lockPath_ = std::move(other.lockPath_);
    }
    return *this;
}

LeagueLock::~LeagueLock() { release(); }

void LeagueLock::release() {
    // The lock file stays: removing it would let a third process lock a new
    // file of the same name while a second still waits on the old one.
#ifdef _WIN32
    if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
    handle_ = nullptr;
#else
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
#endif
}

}  // namespace tarvik
