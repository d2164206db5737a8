#include "league/league_lock.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "league/paths.h"
#include "league/windows_api.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvik {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLockFolderName = "tarvik-locks";
// A lock file removed, or a league file renamed over, between naming the lock
// and taking it: each is rare, and each try after one starts afresh.
constexpr int kAttempts = 50;

std::string hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// FNV-1a of the name in lower case: a league file that is not there yet has
// only its folder and its name (which the league triplets match in any case).
std::uint64_t nameHash(const std::string& name) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return h;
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

// Volume serial and file index of what is at `path` (a file or a folder).
bool identityOf(const std::string& path, std::string& key, DWORD& error) {
    HANDLE handle = CreateFileW(fs::u8path(path).wstring().c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = GetFileInformationByHandle(handle, &info);
    error = ok ? 0 : GetLastError();
    CloseHandle(handle);
    if (!ok) return false;
    key = hex(info.dwVolumeSerialNumber) + "-" +
          hex((std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow);
    return true;
}
#endif

// The name of the lock of the league file at `path`: "f-" and the file's
// identity, or, where there is no file, "n-", its folder's identity and a
// hash of its name. "" with `error` set when neither can be told.
std::string lockKey(const std::string& path, std::string& error) {
    error.clear();
    const std::string folder = folderOf(path).empty() ? std::string(".") : folderOf(path);
#ifdef _WIN32
    std::string key;
    DWORD code = 0;
    if (identityOf(path, key, code)) return "f-" + key;
    if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND) {
        error = windowsErrorText(code);
        return "";
    }
    if (identityOf(folder, key, code)) return "n-" + key + "-" + hex(nameHash(lastComponent(path)));
    error = windowsErrorText(code);
    return "";
#else
    // With the birth time where the file system keeps one: an inode number
    // freed by a league file replaced by rename may soon name a new file,
    // which must not find the old file's lock still held.
    struct statx sx {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_INO | STATX_BTIME, &sx) == 0) {
        const std::uint64_t device = (std::uint64_t{sx.stx_dev_major} << 32) | sx.stx_dev_minor;
        const std::uint64_t born =
            (sx.stx_mask & STATX_BTIME)
                ? static_cast<std::uint64_t>(sx.stx_btime.tv_sec) * 1000000000u + sx.stx_btime.tv_nsec
                : 0;
        return "f-" + hex(device) + "-" + hex(sx.stx_ino) + "-" + hex(born);
    }
    struct stat st {};
    if (errno != ENOENT) {
        error = lastErrorText();
        return "";
    }
    if (::stat(folder.c_str(), &st) == 0)
        return "n-" + hex(static_cast<std::uint64_t>(st.st_dev)) + "-" +
               hex(static_cast<std::uint64_t>(st.st_ino)) + "-" + hex(nameHash(lastComponent(path)));
    error = lastErrorText();
    return "";
#endif
}

#ifndef _WIN32
// A folder only this user can change: lock files in a folder others may
// write to could be planted or removed under a run.
bool ownFolder(const std::string& folder) {
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 022) == 0;
}
#endif

// The lock folder, made when missing; "" with `error` set when it cannot be had.
std::string ensureLockFolder(std::string& error, bool checkAgain = false) {
    const std::string folder = leagueLockFolder();
    // Made and checked once per process and folder: loading takes a lock too,
    // and a lock folder that goes away meanwhile fails the open, which is
    // then tried again after making it anew.
#ifdef _WIN32
    const std::string key = folder;
#else
    const std::string key = std::to_string(::getuid()) + ":" + folder;
#endif
    static std::mutex mutex;
    static std::string ready;
    {
        std::lock_guard<std::mutex> hold(mutex);
        if (ready == key && !checkAgain) return folder;
    }
#ifdef _WIN32
    std::error_code ec;
    fs::create_directories(fs::u8path(folder), ec);
    if (!fs::is_directory(fs::u8path(folder), ec)) {
        error = "the lock folder " + nativePath(folder) + " could not be made";
        return "";
    }
#else
    const std::string bare = folder.substr(0, folder.size() - 1);
    const std::string parent = folderOf(bare);
    if (parent.rfind("/tmp/", 0) == 0 && ::mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "the lock folder " + parent + " could not be made: " + lastErrorText();
        return "";
    }
    if (::mkdir(bare.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "the lock folder " + bare + " could not be made: " + lastErrorText();
        return "";
    }
    if (!ownFolder(bare) || !ownFolder(parent.substr(0, parent.size() - 1))) {
        error = "the lock folder " + bare + " is not this user's own";
        return "";
    }
#endif
    std::lock_guard<std::mutex> hold(mutex);
    ready = key;
    return folder;
}

}  // namespace

std::string leagueLockFolder() {
#ifdef _WIN32
    wchar_t buffer[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    std::string temp = length == 0 || length > MAX_PATH ? fs::temp_directory_path().u8string()
                                                        : fs::path(std::wstring(buffer, length)).u8string();
    return withTrailingSeparator(withTrailingSeparator(temp) + kLockFolderName);
#else
    // Every process of the user must find the same folder: the runtime
    // folder the session names, else the one the system makes for the user.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Decided once per user and runtime folder named: every load asks.
    const std::string named = runtime ? runtime : "";
    const std::string askedFor = std::to_string(::getuid()) + ":" + named;
    static std::mutex mutex;
    static std::string decidedFor, decided;
    std::lock_guard<std::mutex> hold(mutex);
    if (askedFor == decidedFor) return decided;
    std::string base;
    if (!named.empty() && named[0] == '/' && ownFolder(named)) {
        base = named;
    } else {
        const std::string own = "/run/user/" + std::to_string(::getuid());
        base = ownFolder(own) ? own : "/tmp/tarvik-" + std::to_string(::getuid());
    }
    decidedFor = askedFor;
    decided = withTrailingSeparator(withTrailingSeparator(base) + kLockFolderName);
    return decided;
#endif
}

std::string leagueLockFilePath(const std::string& leaguePath) {
    std::string error;
    const std::string key = lockKey(leaguePath, error);
    return key.empty() ? std::string() : leagueLockFolder() + "tarvik-" + key + ".lock";
}

namespace {

enum class Taken { Yes, Busy, Gone, NoFolder, Failed };

// Why the lock could not be had; `where` names the file it concerns ("" for none).
IoResult lockFailure(const std::string& where, const std::string& error) {
    const std::string place = where.empty() ? std::string() : " (" + nativePath(where) + ")";
    return IoResult::failure("The league could not be locked" + place + ": " + error);
}

// Opens the lock file at `path` and locks it without waiting. Gone: the file
// was removed by its last holder between the open and the lock; try again.
Taken takeLockFile(const std::string& path, bool exclusive, void*& handleOut, int& fdOut,
                   std::string& error) {
    handleOut = nullptr;
    fdOut = -1;
#ifdef _WIN32
    HANDLE handle = CreateFileW(fs::u8path(path).wstring().c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (code == ERROR_ACCESS_DENIED) return Taken::Gone;  // being deleted by its last holder
        error = windowsErrorText(code);
        return code == ERROR_PATH_NOT_FOUND ? Taken::NoFolder : Taken::Failed;
    }
    OVERLAPPED at{};
    if (!LockFileEx(handle, (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0) | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                    &at)) {
        const DWORD code = GetLastError();
        CloseHandle(handle);
        if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING) return Taken::Busy;
        error = windowsErrorText(code);
        return Taken::Failed;
    }
    FILE_STANDARD_INFO info{};
    if (GetFileInformationByHandleEx(handle, FileStandardInfo, &info, sizeof info) && info.DeletePending) {
        CloseHandle(handle);
        return Taken::Gone;
    }
    handleOut = handle;
    return Taken::Yes;
#else
    (void)handleOut;
    // The folder is the user's own; still, never follow a link or wait on a FIFO.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        const bool noFolder = errno == ENOENT;
        error = lastErrorText();
        return noFolder ? Taken::NoFolder : Taken::Failed;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        error = "it is not a regular file";
        return Taken::Failed;
    }
    // flock, not fcntl: its locks belong to the open file, so two locks
    // taken in one process exclude each other too.
    int locked;
    do {
        locked = ::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const bool busy = errno == EWOULDBLOCK;
        error = lastErrorText();
        ::close(fd);
        return busy ? Taken::Busy : Taken::Failed;
    }
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0 || named.st_dev != opened.st_dev ||
        named.st_ino != opened.st_ino) {
        ::close(fd);
        return Taken::Gone;
    }
    fdOut = fd;
    return Taken::Yes;
#endif
}

}  // namespace

std::optional<LeagueLock> LeagueLock::tryAcquire(const std::string& leaguePath, IoResult& why,
                                                 Access access) {
    return acquire(leaguePath, why, access, std::chrono::milliseconds(0));
}

std::optional<LeagueLock> LeagueLock::acquire(const std::string& leaguePath, IoResult& why, Access access,
                                              std::chrono::milliseconds patience) {
    why = IoResult::success();
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::string error;
    std::string folder = ensureLockFolder(error);
    if (folder.empty()) {
        why = lockFailure("", error);
        return std::nullopt;
    }
    const bool exclusive = access == Access::Exclusive;
    bool folderMadeAgain = false;
    for (int attempt = 0;; ++attempt) {
        const std::string key = lockKey(leaguePath, error);
        if (key.empty()) {
            why = lockFailure(leaguePath, error);
            return std::nullopt;
        }
        LeagueLock lock;
        lock.access_ = access;
        Held held;
        held.path = folder + "tarvik-" + key + ".lock";
        held.key = key;
        void* handle = nullptr;
        int fd = -1;
        const Taken taken = takeLockFile(held.path, exclusive, handle, fd, error);
#ifdef _WIN32
        held.handle = handle;
        (void)fd;
#else
        held.fd = fd;
        (void)handle;
#endif
        if (taken == Taken::Yes) {
            lock.held_.push_back(std::move(held));
            // The league file may have been renamed over while its lock was
            // taken (a restore): this lock then guards the old file only.
            if (lockKey(leaguePath, error) == key) return lock;
        } else if (taken == Taken::NoFolder && !folderMadeAgain) {
            // The lock folder went away since it was made (a runtime folder cleared).
            folderMadeAgain = true;
            folder = ensureLockFolder(error, true);
            if (folder.empty()) {
                why = lockFailure("", error);
                return std::nullopt;
            }
            continue;
        } else if (taken == Taken::Failed || taken == Taken::NoFolder) {
            why = lockFailure(held.path, error);
            return std::nullopt;
        } else if (taken == Taken::Busy && std::chrono::steady_clock::now() >= deadline) {
            why = IoResult::failure(kLeagueBusyText);
            return std::nullopt;
        }
        if (attempt >= kAttempts && std::chrono::steady_clock::now() >= deadline) {
            why = IoResult::failure(kLeagueBusyText);
            return std::nullopt;
        }
        if (taken == Taken::Busy) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

IoResult LeagueLock::alsoCover(const std::string& newFilePath) {
    std::string error;
    const std::string key = lockKey(newFilePath, error);
    if (key.empty()) return lockFailure("", error);
    const std::string folder = ensureLockFolder(error);
    if (folder.empty()) return lockFailure("", error);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Held held;
        held.path = folder + "tarvik-" + key + ".lock";
        held.key = key;
        void* handle = nullptr;
        int fd = -1;
        const Taken taken = takeLockFile(held.path, true, handle, fd, error);
        if (taken == Taken::Gone) continue;
        if (taken == Taken::Busy) return IoResult::failure(kLeagueBusyText);
        if (taken != Taken::Yes) return lockFailure("", error);
#ifdef _WIN32
        held.handle = handle;
#else
        held.fd = fd;
#endif
        held_.push_back(std::move(held));
        return IoResult::success();
    }
    return IoResult::failure(kLeagueBusyText);
}

bool LeagueLock::holdsExclusively(const std::string& leaguePath) const {
    if (access_ != Access::Exclusive) return false;
    std::string error;
    const std::string key = lockKey(leaguePath, error);
    for (const Held& held : held_)
        if (!key.empty() && held.key == key) return true;
    return false;
}

LeagueLock::LeagueLock(LeagueLock&& other) noexcept { *this = std::move(other); }

LeagueLock& LeagueLock::operator=(LeagueLock&& other) noexcept {
    if (this != &other) {
        release();
        held_ = std::move(other.held_);
        other.held_.clear();
        access_ = other.access_;
    }
    return *this;
}

LeagueLock::~LeagueLock() { release(); }

void LeagueLock::release() {
    for (Held& held : held_) letGo(held, access_ == Access::Exclusive);
    held_.clear();
}

// The last holder removes the lock file: only a holder of the exclusive lock
// may, so a shared holder first tries for it. Whoever opened the file before
// it went sees that once it holds the lock, and starts afresh.
void LeagueLock::letGo(Held& held, bool exclusive) {
#ifdef _WIN32
    HANDLE handle = static_cast<HANDLE>(held.handle);
    if (!handle) return;
    OVERLAPPED at{};
    bool alone = exclusive;
    if (!alone) {
        UnlockFileEx(handle, 0, 1, 0, &at);
        OVERLAPPED again{};
        alone = LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &again);
    }
    if (alone) {
        FILE_DISPOSITION_INFO remove{};
        remove.DeleteFile = TRUE;
        SetFileInformationByHandle(handle, FileDispositionInfo, &remove, sizeof remove);
    }
    CloseHandle(handle);
    held.handle = nullptr;
#else
    if (held.fd < 0) return;
    if (exclusive || ::flock(held.fd, LOCK_EX | LOCK_NB) == 0) ::unlink(held.path.c_str());
    ::close(held.fd);
    held.fd = -1;
#endif
}

}  // namespace tarvik
