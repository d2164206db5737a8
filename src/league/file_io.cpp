#include "league/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <system_error>
#ifdef _WIN32
#include <io.h>
#else
#include <dirent.h>
#include <unistd.h>
#endif

#include "league/paths.h"
#include "league/windows_api.h"

namespace fs = std::filesystem;

namespace tarvik {

namespace {

#ifdef _WIN32
using FileStat = struct _stat64;
int statOf(int fd, FileStat& st) { return ::_fstat64(fd, &st); }
#else
using FileStat = struct stat;
int statOf(int fd, FileStat& st) { return ::fstat(fd, &st); }
#endif

fs::path toPath(const std::string& text) { return fs::u8path(text); }

std::string describe(const std::error_code& ec) { return ec.message(); }

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

std::string listingFolder(const std::string& folder) { return folder.empty() ? std::string(".") : folder; }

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

// Names in a folder, in byte order: all of them, or only those of regular
// files (a link to a regular file counts as one). A folder that cannot be
// listed, or fails part way, is an error.
IoResult entryNames(const std::string& folder, bool regularOnly, std::vector<std::string>& names,
                    const std::function<bool(const std::string&)>& keep = nullptr) {
    names.clear();
    std::string name;
    const std::error_code ec = forEachEntry(folder, [&](std::string_view entry, auto isRegular) {
        name.assign(entry);
        // The name first: an entry it passes over costs no look at the file itself.
        if (keep && !keep(name)) return;
        if (regularOnly && !isRegular()) return;
        names.push_back(name);
    });
    if (ec) {
        names.clear();
        return IoResult::failure(describe(ec));
    }
    std::sort(names.begin(), names.end());
    return IoResult::success();
}

int openFile(const std::string& path, int flags, int mode = 0644) {
#ifdef _WIN32
    return ::_wopen(toPath(path).wstring().c_str(), flags | _O_BINARY, mode);
#else
    return ::open(path.c_str(), flags | O_CLOEXEC, mode);
#endif
}

// Opening a FIFO for reading waits for a writer; O_NONBLOCK makes the open
// return at once so that the file's kind can be checked. (Windows opens
// files without that wait.)
int openForReading(const std::string& path, bool followLinks = true) {
#ifdef _WIN32
    (void)followLinks;
    return openFile(path, _O_RDONLY);
#else
    return openFile(path, O_RDONLY | O_NONBLOCK | (followLinks ? 0 : O_NOFOLLOW));
#endif
}

// Made for this write alone: fails when the name exists, and never follows a
// link (O_EXCL does not, and O_NOFOLLOW says so; the Windows runtime maps
// O_CREAT | O_EXCL to CREATE_NEW).
int createExclusive(const std::string& path) {
#ifdef _WIN32
    return openFile(path, _O_WRONLY | _O_CREAT | _O_EXCL, _S_IREAD | _S_IWRITE);
#else
    return openFile(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
#endif
}

long long positionedWrite(int fd, const std::uint8_t* data, std::size_t size, std::uint64_t offset) {
#ifdef _WIN32
    if (::_lseeki64(fd, static_cast<long long>(offset), SEEK_SET) < 0) return -1;
    return ::_write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
#else
    return ::pwrite(fd, data, size, static_cast<off_t>(offset));
#endif
}

long long positionedRead(int fd, std::uint8_t* data, std::size_t size, std::uint64_t offset) {
#ifdef _WIN32
    if (::_lseeki64(fd, static_cast<long long>(offset), SEEK_SET) < 0) return -1;
    return ::_read(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
#else
    return ::pread(fd, data, size, static_cast<off_t>(offset));
#endif
}

int closeFd(int fd) {
#ifdef _WIN32
    return ::_close(fd);
#else
    return ::close(fd);
#endif
}

// The one place that makes written bytes durable: everything a command
// reports done must survive a power cut that follows it.
IoResult flushFd(int fd) {
#ifdef _WIN32
    if (::_commit(fd) != 0) return IoResult::failure(lastErrorText());  // FlushFileBuffers
#else
    int flushed;
    do {
        flushed = ::fsync(fd);
    } while (flushed != 0 && errno == EINTR);
    // A file system that cannot flush this kind of file (EINVAL) has nothing to flush.
    if (flushed != 0 && errno != EINVAL) return IoResult::failure(lastErrorText());
#endif
    return IoResult::success();
}

// A folder's entries (a rename, a new or removed name) are durable only once
// the folder itself is flushed (POSIX; Windows writes them through).
IoResult flushFolder(const std::string& folder) {
#ifdef _WIN32
    (void)folder;
    return IoResult::success();
#else
    const int fd = ::open(listingFolder(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return IoResult::failure(lastErrorText());
    IoResult result = flushFd(fd);
    ::close(fd);
    return result;
#endif
}

// Flushes a file that another writer (a PDF printer) filled by its name.
IoResult flushPath(const std::string& path) {
#ifdef _WIN32
    const int fd = ::_wopen(toPath(path).wstring().c_str(), _O_RDWR | _O_BINARY);
#else
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
#endif
    if (fd < 0) return IoResult::failure(lastErrorText());
    IoResult result = flushFd(fd);
    closeFd(fd);
    return result;
}

constexpr const char* kFolderNotFileText = "it is a folder, not a file";
constexpr const char* kDeviceText = "it is a device, not a regular file";

// Why an opened file is not one to read or write whole, or "" for a regular file.
std::string kindProblem(const FileStat& st) {
    const auto mode = st.st_mode;
    if ((mode & S_IFMT) == S_IFREG) return "";
    if ((mode & S_IFMT) == S_IFDIR) return kFolderNotFileText;
#ifdef S_IFIFO
    if ((mode & S_IFMT) == S_IFIFO) return "it is a named pipe (FIFO), not a regular file";
#endif
    if ((mode & S_IFMT) == S_IFCHR) return kDeviceText;
#ifdef S_IFBLK
    if ((mode & S_IFMT) == S_IFBLK) return kDeviceText;
#endif
#ifdef S_IFSOCK
    if ((mode & S_IFMT) == S_IFSOCK) return "it is a socket, not a regular file";
#endif
    return "it is not a regular file";
}

IoResult writeAll(int fd, const std::uint8_t* data, std::size_t size, std::uint64_t offset) {
    std::size_t done = 0;
    while (done < size) {
        long long n = positionedWrite(fd, data + done, size - done, offset + done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return IoResult::failure(lastErrorText());
        }
        if (n == 0) return IoResult::failure("nothing could be written");
        done += static_cast<std::size_t>(n);
    }
    return IoResult::success();
}

// Copies the bytes of `from` beyond offset `start` into `fd` at the same
// offsets, a block at a time (the file may be of any length).
IoResult copyTail(const std::string& from, std::uint64_t start, int fd) {
    const int in = openForReading(from, false);
    if (in < 0) return IoResult::failure(lastErrorText());
    FileStat st{};
    IoResult result;
    if (statOf(in, st) != 0)
        result = IoResult::failure(lastErrorText());
    else if (std::string why = kindProblem(st); !why.empty())
        result = IoResult::failure(why);
    std::vector<std::uint8_t> block(65536);
    for (std::uint64_t at = start; result;) {
        const long long n = positionedRead(in, block.data(), block.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) result = IoResult::failure(lastErrorText());
        if (n <= 0) break;
        result = writeAll(fd, block.data(), static_cast<std::size_t>(n), at);
        at += static_cast<std::uint64_t>(n);
    }
    closeFd(in);
    return result;
}

// A replacement keeps the permissions of the file it replaces.
void keepMode(int fd, const std::string& target) {
#ifdef _WIN32
    (void)fd;
    (void)target;
#else
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, st.st_mode & 07777);
#endif
}

// Creates `wanted` (or a fresh name) exclusively; see writeNewFile.
int createNewFile(const std::string& wanted, std::string& used) {
    int fd = createExclusive(wanted);
    if (fd < 0 && errno == EEXIST) {
        // A leftover of an interrupted write, or a link someone put there:
        // removing a name never touches what it points to.
        std::error_code ec;
        if (!fs::is_directory(fs::symlink_status(toPath(wanted), ec)) && fs::remove(toPath(wanted), ec))
            fd = createExclusive(wanted);
    }
    if (fd >= 0) {
        used = wanted;
        return fd;
    }
    for (int n = 1; n < 100 && errno == EEXIST; ++n) {
        const std::string fresh = wanted + "." + std::to_string(n);
        fd = createExclusive(fresh);
        if (fd >= 0) {
            used = fresh;
            return fd;
        }
    }
    return -1;
}

void removeQuietly(const std::string& path) {
    std::error_code ec;
    fs::remove(toPath(path), ec);
}

// Writes a new file beside `target` holding `bytes` (and, when `tailFrom` is
// given, that file's bytes beyond them), with the target's permissions.
// `used` receives its name; on failure nothing of it is left.
IoResult writeBeside(const std::string& target, const std::uint8_t* data, std::size_t size,
                     const std::string* tailFrom, std::string& used) {
    used.clear();
    const int fd = createNewFile(target + kNewFileSuffix, used);
    if (fd < 0) return IoResult::failure(lastErrorText());
    keepMode(fd, target);
    IoResult result = writeAll(fd, data, size, 0);
    if (result && tailFrom) result = copyTail(*tailFrom, size, fd);
    // Flushed before it is renamed over anything: a power cut must find the
    // old file or the whole new one, never an empty name.
    if (result) result = flushFd(fd);
    // A full disk or a network file system may report the failure only here.
    if (closeFd(fd) != 0 && result) result = IoResult::failure(lastErrorText());
    if (!result) {
        removeQuietly(used);
        used.clear();
    }
    return result;
}

IoResult writeBeside(const std::string& target, const Bytes& bytes, const std::string* tailFrom,
                     std::string& used) {
    return writeBeside(target, bytes.data(), bytes.size(), tailFrom, used);
}

// Writes beside `path`, then renames over it; nothing of the new file is left on failure.
IoResult replaceWith(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::string temp;
    IoResult result = writeBeside(path, data, size, nullptr, temp);
    if (result) result = renameFile(temp, path);
    if (!result && !temp.empty()) removeQuietly(temp);
    return result;
}

}  // namespace

std::string lastErrorText() { return std::strerror(errno); }

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(toPath(path), ec);
}

bool folderExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(toPath(path), ec);
}

std::optional<std::uint64_t> fileSize(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(toPath(path), ec)) return std::nullopt;
    auto size = fs::file_size(toPath(path), ec);
    if (ec) return std::nullopt;
    return size;
}

namespace {

IoResult readRegular(const std::string& path, std::uint64_t ceiling, bool headOnly, Bytes& out) {
    out.clear();
#ifdef _WIN32
    // Windows cannot open a folder as a file; elsewhere the open succeeds and
    // the kind of what was opened says so, without a lookup first.
    std::error_code ec;
    if (fs::is_directory(toPath(path), ec)) return IoResult::failure(kFolderNotFileText);
#endif
    const int fd = openForReading(path);
    if (fd < 0) return IoResult::failure(lastErrorText());
    auto fail = [&](std::string why) {
        closeFd(fd);
        out.clear();
        return IoResult::failure(std::move(why));
    };
    FileStat st{};
    if (statOf(fd, st) != 0) return fail(lastErrorText());
    if (std::string why = kindProblem(st); !why.empty()) return fail(why);
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (size > ceiling && !headOnly)
        return fail("it is " + std::to_string(size) + " bytes long, more than the " +
                    std::to_string(ceiling) + " bytes such a file can have");
    // One byte more than the size says, so that a file growing meanwhile is noticed.
    const std::uint64_t limit = ceiling == kNoCeiling ? ceiling : ceiling + 1;
    out.resize(static_cast<std::size_t>(std::min(size + 1, limit)));
    std::size_t done = 0;
    for (;;) {
        if (done == out.size()) {
            if (done >= limit) break;
            out.resize(
                static_cast<std::size_t>(std::min<std::uint64_t>(limit, std::uint64_t{out.size()} * 2)));
        }
        // At most 1 GiB a call: no system reads more in one, and a read cut
        // there must not pass for the file's end.
        const std::size_t asked = std::min<std::size_t>(out.size() - done, std::size_t{1} << 30);
        const long long n = positionedRead(fd, out.data() + done, asked, done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(lastErrorText());
        }
        done += static_cast<std::size_t>(n);
        // A regular file reads short only at its end: no second call to learn that.
        if (static_cast<std::size_t>(n) < asked) break;
    }
    if (done > ceiling && !headOnly)
        return fail("it grew beyond the " + std::to_string(ceiling) +
                    " bytes such a file can have while it was read");
    closeFd(fd);
    out.resize(done);
    return IoResult::success();
}

}  // namespace

IoResult readRegularFile(const std::string& path, std::uint64_t ceiling, Bytes& out) {
    return readRegular(path, ceiling, false, out);
}

IoResult readRegularFileHead(const std::string& path, std::uint64_t ceiling, Bytes& out) {
    return readRegular(path, ceiling, true, out);
}

IoResult readFile(const std::string& path, Bytes& out) { return readRegularFile(path, kNoCeiling, out); }

namespace {

// The file a data-folder write replaces: `path`, or the one existing file
// whose name differs from it only in case. `exists` says whether it exists.
// A target that is a link or not a regular file is refused.
IoResult dataFileTarget(const std::string& path, std::string& target, bool& exists) {
    target = path;
    std::error_code ec;
    fs::file_status status = fs::symlink_status(toPath(target), ec);
    if (!fs::exists(status)) {
        const FoundFile other = findAnyCase(path);
        if (!other.error.empty()) return IoResult::failure(other.error);
        if (other.found()) {
            target = other.path;
            status = fs::symlink_status(toPath(target), ec);
        }
    }
    exists = fs::exists(status);
    const std::string which = target == path ? "it" : nativePath(target);
    if (fs::is_symlink(status))
        return IoResult::failure(
            which + " is a symbolic link; Tarvik writes only regular files, never through a link");
    if (fs::is_directory(status)) return IoResult::failure(which + " is a folder, not a file");
    if (exists && !fs::is_regular_file(status)) return IoResult::failure(which + " is not a regular file");
    return IoResult::success();
}

}  // namespace

IoResult writeDataFile(const std::string& path, const Bytes& bytes, LongerFile longer, std::string* written) {
    std::string target;
    bool exists = false;
    IoResult result = dataFileTarget(path, target, exists);
    if (!result) return result;
    const bool keepTail = longer == LongerFile::Keep && exists;
    std::string temp;
    result = writeBeside(target, bytes, keepTail ? &target : nullptr, temp);
    if (result) result = renameFile(temp, target);
    if (!result) {
        if (!temp.empty()) removeQuietly(temp);
        return result;
    }
    if (written) *written = target;
    return result;
}

IoResult makeDataFileTemp(const std::string& path, std::string& temp) {
    return writeBeside(path, Bytes(), nullptr, temp);
}

IoResult putDataFile(const std::string& temp, const std::string& path, std::string* written) {
    std::string target;
    bool exists = false;
    IoResult result = dataFileTarget(path, target, exists);
    if (result) {
        // The replacement keeps the permissions of the file it replaces.
        std::error_code ec;
        if (exists) fs::permissions(toPath(temp), fs::status(toPath(target), ec).permissions(), ec);
        result = flushPath(temp);
        if (result) result = renameFile(temp, target);
    }
    if (!result) {
        removeQuietly(temp);
        return result;
    }
    if (written) *written = target;
    return result;
}

IoResult writeFromStart(const std::string& path, const Bytes& bytes) {
    return writeDataFile(path, bytes, LongerFile::Keep);
}

IoResult writeNewFile(const std::string& path, const Bytes& bytes, std::string& used) {
    used.clear();
    const int fd = createNewFile(path, used);
    if (fd < 0) return IoResult::failure(lastErrorText());
    IoResult result = writeAll(fd, bytes.data(), bytes.size(), 0);
    if (result) result = flushFd(fd);
    if (closeFd(fd) != 0 && result) result = IoResult::failure(lastErrorText());
    if (!result) {
        removeQuietly(used);
        used.clear();
        return result;
    }
    return flushFolder(folderOf(used));
}

IoResult replaceFile(const std::string& path, const Bytes& bytes) {
    return replaceWith(path, bytes.data(), bytes.size());
}

IoResult replaceFile(const std::string& path, std::string_view text) {
    return replaceWith(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

IoResult replaceFiles(const std::vector<std::pair<std::string, Bytes>>& files, std::size_t* failedIndex,
                      const std::function<IoResult(const std::vector<std::string>&)>& beforeRenames) {
    std::vector<std::string> temps(files.size());
    std::size_t failed = 0;
    IoResult result;
    for (; failed < files.size() && result; ++failed) {
        result = writeBeside(files[failed].first, files[failed].second, nullptr, temps[failed]);
        if (!result) break;
    }
    if (result && beforeRenames) {
        result = beforeRenames(temps);
        failed = 0;
    }
    for (std::size_t i = 0; i < files.size() && result; ++i) {
        result = renameFile(temps[i], files[i].first);
        if (result)
            temps[i].clear();
        else
            failed = i;
    }
    if (!result) {
        if (failedIndex) *failedIndex = failed;
        for (const std::string& temp : temps)
            if (!temp.empty()) removeQuietly(temp);
    }
    return result;
}

IoResult copyFile(const std::string& from, const std::string& to) {
    Bytes bytes;
    IoResult result = readFile(from, bytes);
    if (!result) return result;
    return replaceFile(to, bytes);
}

IoResult renameFile(const std::string& from, const std::string& to) {
#ifdef _WIN32
    // Written through: the rename is on the disk when the call returns.
    if (!MoveFileExW(toPath(from).wstring().c_str(), toPath(to).wstring().c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        std::error_code ec(static_cast<int>(GetLastError()), std::system_category());
        return IoResult::failure(describe(ec));
    }
    return IoResult::success();
#else
    std::error_code ec;
    fs::rename(toPath(from), toPath(to), ec);
    if (ec) return IoResult::failure(describe(ec));
    // Both folders: the new name must be there, and the old one gone, after a power cut.
    IoResult result = flushFolder(folderOf(to));
    if (result && folderOf(from) != folderOf(to)) result = flushFolder(folderOf(from));
    return result;
#endif
}

IoResult makeFolders(const std::string& folder) {
    std::error_code ec;
    fs::path path = toPath(folder);
    if (!path.has_filename() && path.has_parent_path()) path = path.parent_path();  // a trailing separator
    std::vector<fs::path> made;  // the folders that are new, deepest first
    for (fs::path at = path; !at.empty() && !fs::exists(at, ec); at = at.parent_path()) {
        made.push_back(at);
        if (at.parent_path() == at) break;
    }
    fs::create_directories(path, ec);
    if (ec) return IoResult::failure(describe(ec));
    // A new folder's name lives in the folder above it.
    for (const fs::path& at : made) {
        IoResult flushed = flushFolder(at.has_parent_path() ? at.parent_path().u8string() : std::string("."));
        if (!flushed) return flushed;
    }
    return IoResult::success();
}

IoResult removeFolderEntry(const std::string& path) {
    IoResult result = removeFile(path);
    if (result) result = flushFolder(folderOf(path));
    return result;
}

IoResult removeFile(const std::string& path) {
    std::error_code ec;
    if (!fs::remove(toPath(path), ec)) {
        if (ec) return IoResult::failure(describe(ec));
        return IoResult::failure("the file does not exist");
    }
    return IoResult::success();
}

IoResult listRegularFiles(const std::string& folder, std::vector<std::string>& names,
                          const std::function<bool(const std::string&)>& keep) {
    return entryNames(folder, true, names, keep);
}

#ifdef _WIN32
namespace {
// FILETIME counts 100 ns steps; the folder's time and the clock's are both UTC.
std::int64_t nanoseconds(const FILETIME& time) {
    return static_cast<std::int64_t>((std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime) * 100;
}
}  // namespace
#endif

std::optional<std::int64_t> folderChangeTime(const std::string& folder) {
#ifdef _WIN32
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(toPath(listingFolder(folder)).wstring().c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    return nanoseconds(data.ftLastWriteTime);
#else
    // The status change time too: it moves when the folder's permissions do.
    struct stat st;
    if (::stat(listingFolder(folder).c_str(), &st) != 0) return std::nullopt;
    auto ns = [](const timespec& t) { return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec; };
    return std::max(ns(st.st_mtim), ns(st.st_ctim));
#endif
}

bool changedLongerAgoThan(std::int64_t time, std::chrono::seconds age) {
#ifdef _WIN32
    FILETIME clock;
    GetSystemTimeAsFileTime(&clock);
    const std::int64_t now = nanoseconds(clock);
#else
    timespec clock;
    ::clock_gettime(CLOCK_REALTIME, &clock);
    const std::int64_t now = std::int64_t{clock.tv_sec} * 1000000000 + clock.tv_nsec;
#endif
    return now - time > std::chrono::duration_cast<std::chrono::nanoseconds>(age).count();
}

// Compared in place: a data folder can hold thousands of other files.
bool isLeagueCampName(std::string_view name, std::string_view prefix) {
    const std::size_t n = prefix.size();
    if (name.size() != n + 4 || name[n] != '.') return false;
    for (std::size_t i = 0; i < n; ++i)
        if (lowerAscii(name[i]) != lowerAscii(prefix[i])) return false;
    return true;
}

bool isCampFileName(const std::string& name, const std::string& prefix, char letter) {
    return isLeagueCampName(name, prefix) && lowerAscii(name[prefix.size() + 1]) == lowerAscii(letter);
}

bool sameNameNoCase(const std::string& a, const std::string& b) { return equalNoCase(a, b); }

std::optional<std::string> findNameNoCase(const std::vector<std::string>& names, const std::string& name) {
    if (std::binary_search(names.begin(), names.end(), name)) return name;
    for (const std::string& candidate : names)
        if (equalNoCase(candidate, name)) return candidate;
    return std::nullopt;
}

namespace {

char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

const std::vector<std::string>& CampFolderListing::files(char letter) const {
    static const std::vector<std::string> none;
    for (const auto& [key, names] : byLetter_)
        if (key == upperAscii(letter)) return names;
    return none;
}

std::optional<std::string> CampFolderListing::named(const std::string& name) const {
    if (name.size() < 4) return std::nullopt;  // no camp file name: point, letter, two characters
    return findNameNoCase(files(name[name.size() - 3]), name);
}

IoResult scanCampFolder(const std::string& folder, const std::string& prefix, CampFolderListing& out) {
    out.byLetter_.clear();
    const std::error_code ec = forEachEntry(folder, [&](std::string_view name, auto isRegular) {
        // The name first: an unrelated entry costs no look at the file itself.
        if (!isLeagueCampName(name, prefix) || !isRegular()) return;
        const char letter = upperAscii(name[prefix.size() + 1]);
        auto group = std::find_if(out.byLetter_.begin(), out.byLetter_.end(),
                                  [letter](const auto& g) { return g.first == letter; });
        if (group == out.byLetter_.end()) group = out.byLetter_.insert(out.byLetter_.end(), {letter, {}});
        group->second.emplace_back(name);
    });
    if (ec) {
        out.byLetter_.clear();
        return IoResult::failure(describe(ec));
    }
    for (auto& group : out.byLetter_) std::sort(group.second.begin(), group.second.end());
    return IoResult::success();
}

IoResult listCampFiles(const std::string& folder, const std::string& prefix, char letter,
                       std::vector<std::string>& names) {
    CampFolderListing listing;
    const IoResult listed = scanCampFolder(folder, prefix, listing);
    names = listing.files(letter);
    return listed;
}

FoundFile findAnyCase(const std::string& path) {
    return findAnyCase(folderOf(path), {lastComponent(path)}).front();
}

std::vector<FoundFile> findAnyCase(const std::string& folder, const std::vector<std::string>& names) {
    // Listed even when the exact name can be opened: on a file system that
    // ignores case, only the listing tells the name the file really has.
    std::vector<std::string> listed;
    const IoResult read = entryNames(folder, false, listed, [&](const std::string& candidate) {
        return std::any_of(names.begin(), names.end(),
                           [&](const std::string& name) { return equalNoCase(candidate, name); });
    });
    std::vector<FoundFile> found;
    for (const std::string& name : names) {
        const std::string path = folder + name;
        if (!read) {
            // A folder that can be entered but not listed: only the exact name can be tried.
            std::error_code ec;
            found.push_back(fs::exists(fs::symlink_status(toPath(path), ec)) ? FoundFile{path, ""}
                                                                             : FoundFile{});
            continue;
        }
        std::vector<std::string> matches;
        for (const std::string& candidate : listed)
            if (equalNoCase(candidate, name)) matches.push_back(candidate);
        if (std::find(matches.begin(), matches.end(), name) != matches.end())
            found.push_back({path, ""});
        else if (matches.empty())
            found.push_back({});
        else if (matches.size() == 1)
            found.push_back({folder + matches.front(), ""});
        else
            found.push_back(
                {"", "both " + nativePath(folder + matches[0]) + " and " + nativePath(folder + matches[1]) +
                         " match the name " + name +
                         " when case is ignored, and neither is named exactly so; keep only one of them"});
    }
    return found;
}

RandomAccessFile::~RandomAccessFile() { close(); }

IoResult RandomAccessFile::openReadWrite(const std::string& path) {
    close();
#ifdef _WIN32
    const int fd = openFile(path, _O_RDWR);  // never O_TRUNC: the file keeps every byte
#else
    const int fd = openFile(path, O_RDWR | O_NONBLOCK);  // never O_TRUNC: the file keeps every byte
#endif
    if (fd < 0) return IoResult::failure(lastErrorText());
    FileStat st{};
    std::string why = statOf(fd, st) != 0 ? lastErrorText() : kindProblem(st);
    if (!why.empty()) {
        closeFd(fd);
        return IoResult::failure(why);
    }
    fd_ = fd;
    return IoResult::success();
}

IoResult RandomAccessFile::writeAt(std::uint64_t offset, const std::uint8_t* data, std::size_t size) {
    if (fd_ < 0) return IoResult::failure("the file is not open");
    std::size_t done = 0;
    while (done < size) {
        long long n = positionedWrite(fd_, data + done, size - done, offset + done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string why = n < 0 ? lastErrorText() : std::string("nothing could be written");
            if (done > 0) return IoResult::failure(why + " (part of a record was written)");
            return IoResult::failure(why);
        }
        done += static_cast<std::size_t>(n);  // the disk took part: write the rest
        written_ = true;
    }
    return IoResult::success();
}

IoResult RandomAccessFile::close() {
    IoResult result;
    if (fd_ >= 0) {
        // The positioned writes are on the disk before anyone is told they are done.
        if (written_) result = flushFd(fd_);
        if (closeFd(fd_) != 0 && result) result = IoResult::failure(lastErrorText());
    }
    fd_ = -1;
    written_ = false;
    return result;
}

}  // namespace tarvik
