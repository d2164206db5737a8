#include "league/file_writes.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "league/file_calls.h"
#include "league/paths.h"
#include "league/windows_api.h"

namespace tarvik {

using namespace filecalls;

namespace {

// How many names a new file may try before the write gives up.
constexpr int kFreshNames = 1000;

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

// What a new file does with a name that is taken.
enum class TakenName {
    Remove,  // a file or link of that name is a leftover of this program's: removed
    Skip     // it may be another process's new file, or planted: left alone
};

// Creates `wanted` (or a fresh name) exclusively; see writeNewFile. A taken
// name is never opened; with Skip it is not removed either (another
// process's new file, a leftover of a killed write, a link or a folder
// someone put there, in this or another case), and the next fresh name is
// taken instead.
int createNewFile(const std::string& wanted, std::string& used, TakenName taken) {
    int fd = createExclusive(wanted);
    if (fd < 0 && errno == EEXIST && taken == TakenName::Remove) {
        // Removing a name never touches what it points to.
        std::error_code ec;
        if (!fs::is_directory(fs::symlink_status(toPath(wanted), ec)) && fs::remove(toPath(wanted), ec))
            fd = createExclusive(wanted);
    }
    if (fd >= 0) {
        used = wanted;
        return fd;
    }
    for (int n = 1; n < kFreshNames && errno == EEXIST; ++n) {
        const std::string fresh = wanted + "." + std::to_string(n);
        fd = createExclusive(fresh);
        if (fd >= 0) {
            used = fresh;
            return fd;
        }
    }
    return -1;
}

// Whether `name` is one of the new files written beside the file `base`:
// base + kNewFileSuffix, alone or with "." and a number, in any case.
bool isNewFileOf(std::string_view name, const std::string& base) {
    const std::string stem = base + kNewFileSuffix;
    if (name.size() < stem.size() || !equalNoCase(std::string(name.substr(0, stem.size())), stem))
        return false;
    const std::string_view rest = name.substr(stem.size());
    if (rest.empty()) return true;
    if (rest.size() < 2 || rest[0] != '.') return false;
    return std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Ends the writing of a new file made by createNewFile: flushed before it is
// renamed over anything (a power cut must find the old file or the whole new
// one, never an empty name) and closed; on failure nothing of it is left.
IoResult closeNewFile(int fd, IoResult result, std::string& used) {
    if (result) result = flushFd(fd);
    // A full disk or a network file system may report the failure only here.
    if (closeFd(fd) != 0 && result) result = IoResult::failure(lastErrorText());
    if (!result) {
        removeQuietly(used);
        used.clear();
    }
    return result;
}

// Writes a new file beside `target` holding `bytes` (and, when `tailFrom` is
// given, that file's bytes beyond them), with the target's permissions.
// `used` receives its name; on failure nothing of it is left.
IoResult writeBeside(const std::string& target, const std::uint8_t* data, std::size_t size,
                     const std::string* tailFrom, std::string& used) {
    used.clear();
    const int fd = createNewFile(target + kNewFileSuffix, used, TakenName::Skip);
    if (fd < 0) return IoResult::failure(lastErrorText());
    keepMode(fd, target);
    IoResult result = writeAll(fd, data, size, 0);
    if (result && tailFrom) result = copyTail(*tailFrom, size, fd);
    return closeNewFile(fd, result, used);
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

// writeDataFile's steps: the file `path` names is replaced by `size` bytes
// of `data` followed by the bytes beyond them of `copyFrom` when given, else
// (with LongerFile::Keep) of the file replaced.
IoResult replaceDataFile(const std::string& path, const std::uint8_t* data, std::size_t size,
                         LongerFile longer, const std::string* copyFrom, std::string* written) {
    std::string target;
    bool exists = false;
    IoResult result = dataFileTarget(path, target, exists);
    if (!result) return result;
    const std::string* tail =
        copyFrom ? copyFrom : (longer == LongerFile::Keep && exists ? &target : nullptr);
    std::string temp;
    result = writeBeside(target, data, size, tail, temp);
    if (result) result = renameFile(temp, target);
    if (!result) {
        if (!temp.empty()) removeQuietly(temp);
        return result;
    }
    if (written) *written = target;
    return result;
}

}  // namespace

IoResult writeDataFile(const std::string& path, const Bytes& bytes, LongerFile longer, std::string* written) {
    return replaceDataFile(path, bytes.data(), bytes.size(), longer, nullptr, written);
}

IoResult copyToDataFile(const std::string& from, const std::string& path, std::string* written) {
    return replaceDataFile(path, nullptr, 0, LongerFile::Cut, &from, written);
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

IoResult flushFolderEntries(const std::string& folder) { return flushFolder(folder); }

IoResult writeNewFile(const std::string& path, const Bytes& bytes, std::string& used, bool flushItsFolder) {
    used.clear();
    const int fd = createNewFile(path, used, TakenName::Remove);
    if (fd < 0) return IoResult::failure(lastErrorText());
    IoResult result = closeNewFile(fd, writeAll(fd, bytes.data(), bytes.size(), 0), used);
    if (!result || !flushItsFolder) return result;
    return flushFolder(folderOf(used));
}

IoResult replaceFile(const std::string& path, const Bytes& bytes) {
    return replaceWith(path, bytes.data(), bytes.size());
}

IoResult replaceFile(const std::string& path, std::string_view text) {
    return replaceWith(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::vector<std::string> leftoverNewFiles(const std::string& target) {
    std::vector<std::string> found;
    const std::string folder = folderOf(target);
    const std::string base = toPath(target).filename().u8string();
    forEachFolderEntry(folder, [&](std::string_view name, const std::function<bool()>&) {
        if (isNewFileOf(name, base)) found.push_back(folder + std::string(name));
    });
    std::sort(found.begin(), found.end());
    return found;
}

void removeLeftoverNewFiles(const std::string& target) {
    for (const std::string& leftover : leftoverNewFiles(target)) {
        std::error_code ec;
        // Files and links only: a folder of that name is someone else's.
        if (!fs::is_directory(fs::symlink_status(toPath(leftover), ec))) removeQuietly(leftover);
    }
}

namespace {

// Puts the targets renamed before a failed rename back as they were: from
// the copy kept of each, or removed where there was none before.
std::string putBack(const std::vector<std::pair<std::string, Bytes>>& files, std::vector<std::string>& keeps,
                    const std::vector<bool>& existed, std::size_t renamed) {
    std::string problems;
    for (std::size_t j = 0; j < renamed; ++j) {
        const std::string& target = files[j].first;
        const IoResult back = existed[j] ? renameFile(keeps[j], target) : removeFolderEntry(target);
        if (back) {
            keeps[j].clear();
            continue;
        }
        problems += "; " + nativePath(target) + " could not be put back as it was: " + back.error;
        if (existed[j]) problems += " (its former bytes are in " + nativePath(keeps[j]) + ")";
        keeps[j].clear();  // left for the user, never removed
    }
    return problems;
}

}  // namespace

IoResult replaceFiles(const std::vector<std::pair<std::string, Bytes>>& files, std::size_t* failedIndex,
                      const std::function<IoResult(const std::vector<std::string>&)>& beforeRenames) {
    std::size_t failed = 0;
    auto fail = [&](std::size_t index, IoResult why) {
        if (failedIndex) *failedIndex = index;
        return why;
    };
    // A file another program holds open cannot be replaced: better said before
    // anything is written than found at the second rename.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (heldOpenElsewhere(files[i].first)) return fail(i, IoResult::failure(inUseText(files[i].first)));

    std::vector<std::string> temps(files.size());
    std::vector<std::string> keeps(files.size());
    std::vector<bool> existed(files.size(), false);
    auto removeLeft = [&] {
        for (const std::vector<std::string>* names : {&temps, &keeps})
            for (const std::string& name : *names)
                if (!name.empty()) removeQuietly(name);
    };
    IoResult result;
    for (; failed < files.size() && result; ++failed) {
        result = writeBeside(files[failed].first, files[failed].second, nullptr, temps[failed]);
        if (!result) break;
    }
    if (result && beforeRenames) {
        result = beforeRenames(temps);
        failed = 0;
    }
    // A copy of every target but the last, so that a rename that fails part
    // way puts back those already replaced: all the files change, or none.
    for (std::size_t i = 0; result && i + 1 < files.size(); ++i) {
        existed[i] = fileExists(files[i].first);
        if (existed[i]) result = writeBeside(files[i].first, nullptr, 0, &files[i].first, keeps[i]);
        failed = i;
    }
    if (!result) {
        removeLeft();
        return fail(failed, result);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        result = renameFile(temps[i], files[i].first);
        if (result) {
            temps[i].clear();
            continue;
        }
        if (heldOpenElsewhere(files[i].first)) result = IoResult::failure(inUseText(files[i].first));
        result.error += putBack(files, keeps, existed, i);
        removeLeft();
        return fail(i, result);
    }
    removeLeft();
    // These files are replaced under the league's lock: what killed writes
    // left beside them is no one's now.
    for (const auto& file : files) removeLeftoverNewFiles(file.first);
    return result;
}

IoResult copyFile(const std::string& from, const std::string& to) {
    Bytes bytes;
    IoResult result = readFile(from, bytes);
    if (!result) return result;
    return replaceFile(to, bytes);
}

}  // namespace tarvik
