#pragma once
// The operating system's file calls behind file access, for the file access
// module's own sources alone: descriptors opened without following links or
// waiting on a FIFO, positioned reads and writes, flushes, and the kind of
// what was opened. Everything else reaches the file system through
// league/file_io.h.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#ifdef _WIN32
#include <io.h>
#else
#include <dirent.h>
#include <unistd.h>
#endif

#include "league/file_system.h"

namespace tarvik::filecalls {

namespace fs = std::filesystem;

#ifdef _WIN32
using FileStat = struct _stat64;
inline int statOf(int fd, FileStat& st) { return ::_fstat64(fd, &st); }
#else
using FileStat = struct stat;
inline int statOf(int fd, FileStat& st) { return ::fstat(fd, &st); }
#endif

inline fs::path toPath(const std::string& text) { return fs::u8path(text); }

inline std::string describe(const std::error_code& ec) { return ec.message(); }

inline char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

inline bool equalNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

inline std::string listingFolder(const std::string& folder) {
    return folder.empty() ? std::string(".") : folder;
}

// Calls visit(name, isRegular) for every entry of a folder but "." and "..";
// isRegular() says whether the entry is a regular file (a link to one counts)
// and may look at the file, so it is asked only of names that matter. On
// POSIX systems the names are compared where the system left them, with no
// path built: a data folder can hold tens of thousands of other files.
template <class Visit>
std::error_code forEachEntry(const std::string& folder, Visit visit) {
#ifdef _WIN32
    std::error_code ec;
    fs::directory_iterator it(toPath(listingFolder(folder)), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().u8string();
        visit(std::string_view(name), [&] {
            std::error_code typeEc;
            return it->is_regular_file(typeEc);
        });
    }
    return ec;
#else
    DIR* dir = ::opendir(listingFolder(folder).c_str());
    if (!dir) return {errno, std::generic_category()};
    std::error_code ec;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) {
            if (errno != 0) ec = {errno, std::generic_category()};
            break;
        }
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        visit(std::string_view(name), [&] {
            if (entry->d_type == DT_REG) return true;
            if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK) return false;
            struct stat st;
            return ::fstatat(::dirfd(dir), name, &st, 0) == 0 && S_ISREG(st.st_mode);
        });
    }
    ::closedir(dir);
    return ec;
#endif
}

int openFile(const std::string& path, int flags, int mode = 0644);
// Opening a FIFO for reading waits for a writer; the open returns at once
// here, so that the file's kind can be checked. (Windows opens files without
// that wait.)
int openForReading(const std::string& path, bool followLinks = true);
// Made for this write alone: fails when the name exists, and never follows a link.
int createExclusive(const std::string& path);
long long positionedWrite(int fd, const std::uint8_t* data, std::size_t size, std::uint64_t offset);
long long positionedRead(int fd, std::uint8_t* data, std::size_t size, std::uint64_t offset);
int closeFd(int fd);
// The one place that makes written bytes durable: everything a command
// reports done must survive a power cut that follows it.
IoResult flushFd(int fd);
// A folder's entries (a rename, a new or removed name) are durable only once
// the folder itself is flushed (POSIX; Windows writes them through).
IoResult flushFolder(const std::string& folder);
// Flushes a file that another writer (a PDF printer) filled by its name.
IoResult flushPath(const std::string& path);

constexpr const char* kFolderNotFileText = "it is a folder, not a file";
constexpr const char* kDeviceText = "it is a device, not a regular file";

// Why an opened file is not one to read or write whole, or "" for a regular file.
std::string kindProblem(const FileStat& st);
// Writes all bytes at the offset; where the disk takes only part, the rest follows.
IoResult writeAll(int fd, const std::uint8_t* data, std::size_t size, std::uint64_t offset);
void removeQuietly(const std::string& path);

}  // namespace tarvik::filecalls
