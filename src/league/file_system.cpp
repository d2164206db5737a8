#include "league/file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <functional>

#include "league/file_calls.h"
#include "league/paths.h"
#include "league/windows_api.h"

namespace tarvik {

using namespace filecalls;

namespace {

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

IoResult readRegularFile(const std::string& path, std::uint64_t ceiling, Bytes& out) {
    return readRegular(path, ceiling, false, out);
}

IoResult readRegularFileHead(const std::string& path, std::uint64_t ceiling, Bytes& out) {
    return readRegular(path, ceiling, true, out);
}

IoResult readFile(const std::string& path, Bytes& out) { return readRegularFile(path, kNoCeiling, out); }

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

IoResult makeNewFolder(const std::string& folder) {
    std::error_code ec;
    if (fs::create_directory(toPath(folder), ec)) return IoResult::success();
    return IoResult::failure(ec ? describe(ec) : "the name is taken");
}

namespace {

// A path without trailing separators: "x/" names what a link at x points to.
fs::path withoutTrailingSeparator(const std::string& path) {
    std::string text = path;
    while (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) text.pop_back();
    return toPath(text);
}

}  // namespace

IoResult removeFolderTree(const std::string& folder) {
    std::error_code ec;
    const fs::path path = withoutTrailingSeparator(folder);
    // remove_all removes a link as an entry and never descends through one.
    fs::remove_all(path, ec);
    if (ec) return IoResult::failure(describe(ec));
    return IoResult::success();
}

bool pathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(toPath(path), ec);
}

bool isSymbolicLink(const std::string& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(withoutTrailingSeparator(path), ec));
}

std::vector<std::string> subfolderNames(const std::string& folder, std::vector<std::string>* links) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(toPath(folder), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        const fs::file_status status = it->symlink_status(typeEc);
        if (fs::is_symlink(status)) {
            if (links) links->push_back(it->path().filename().u8string());
        } else if (fs::is_directory(status)) {
            names.push_back(it->path().filename().u8string());
        }
    }
    std::sort(names.begin(), names.end());
    if (links) std::sort(links->begin(), links->end());
    return names;
}

std::string noFolderReason(const std::string& folder) {
    std::error_code ec;
    fs::path path = toPath(folder);
    while (!path.empty() && !fs::exists(path, ec)) {
        const fs::path parent = path.parent_path();
        if (parent == path) break;
        path = parent;
    }
    const bool blockedByFile = !path.empty() && fs::exists(path, ec) && !fs::is_directory(path, ec);
    return std::strerror(blockedByFile ? ENOTDIR : ENOENT);
}

bool heldOpenElsewhere(const std::string& path) {
#ifdef _WIN32
    // Asking for delete access is refused with a sharing violation exactly
    // while someone holds the file open without delete sharing.
    const HANDLE handle = CreateFileW(
        toPath(path).wstring().c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(handle);
    return false;
#else
    (void)path;
    return false;
#endif
}

std::string inUseText(const std::string& path) {
    return nativePath(path) + " is in use by another program (the game?); close it and try again";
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

IoResult forEachFolderEntry(
    const std::string& folder,
    const std::function<void(std::string_view, const std::function<bool()>&)>& visit) {
    const std::error_code ec = forEachEntry(folder, [&](std::string_view name, auto isRegular) {
        visit(name, std::function<bool()>(isRegular));
    });
    if (ec) return IoResult::failure(describe(ec));
    return IoResult::success();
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

std::optional<std::int64_t> lastWriteTime(const std::string& path) {
#ifdef _WIN32
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(toPath(path).wstring().c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    // FILETIME counts from 1601; 11644473600 seconds lie between 1601 and 1970.
    return nanoseconds(data.ftLastWriteTime) / 1000000000 - 11644473600LL;
#else
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return static_cast<std::int64_t>(st.st_mtim.tv_sec);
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

bool sameNameNoCase(const std::string& a, const std::string& b) { return equalNoCase(a, b); }

std::optional<std::string> findNameNoCase(const std::vector<std::string>& names, const std::string& name) {
    if (std::binary_search(names.begin(), names.end(), name)) return name;
    for (const std::string& candidate : names)
        if (equalNoCase(candidate, name)) return candidate;
    return std::nullopt;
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
