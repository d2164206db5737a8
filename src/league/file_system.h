#pragma once
// File access, part one: whole-file reads, folder listings, renames and
// removals, and positioned writes, each with an explicit error text; every
// change to a folder is durable when the call returns. (The all-or-nothing
// writes are in league/file_writes.h; league/file_io.h holds both.)
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvik {

using Bytes = std::vector<std::uint8_t>;

// Result of a file operation: ok, or a reason a commissioner can read.
struct IoResult {
    bool ok = true;
    std::string error;
    static IoResult success() { return {}; }
    static IoResult failure(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

bool fileExists(const std::string& path);
bool folderExists(const std::string& path);
std::optional<std::uint64_t> fileSize(const std::string& path);

inline constexpr std::uint64_t kNoCeiling = std::numeric_limits<std::uint64_t>::max();

// Reads a whole regular file of at most `ceiling` bytes. The open itself
// cannot block, so a FIFO or a device is refused with a reason instead of
// hanging the program, and a file longer than the ceiling is refused before
// anything is allocated for it.
IoResult readRegularFile(const std::string& path, std::uint64_t ceiling, Bytes& out);

// Reads a regular file like readRegularFile, but a file longer than the
// ceiling is no error: only its first ceiling + 1 bytes are read, enough to
// judge it by its length (a camp file of the wrong size is skipped, not refused).
IoResult readRegularFileHead(const std::string& path, std::uint64_t ceiling, Bytes& out);

// readRegularFile without a ceiling: the file's own size bounds it.
IoResult readFile(const std::string& path, Bytes& out);

// Renames a file or folder and flushes the folders whose entries changed.
IoResult renameFile(const std::string& from, const std::string& to);
IoResult removeFile(const std::string& path);
// Removes a file and flushes its folder, so the name stays gone after a power cut.
IoResult removeFolderEntry(const std::string& path);
// Whether another program holds the file open so that it cannot be replaced
// or removed (Windows: opened without delete sharing, as the game holds its
// files); never on systems where an open file can always be replaced.
bool heldOpenElsewhere(const std::string& path);
// What is said of a file another program holds open.
std::string inUseText(const std::string& path);
// Makes a folder and any missing folders above it, each one durable.
IoResult makeFolders(const std::string& folder);
// Makes one new folder: an error when the name is taken already.
IoResult makeNewFolder(const std::string& folder);
// Removes a folder and everything in it, never following a link: a link at
// `folder` is removed itself, and links inside are removed as entries.
IoResult removeFolderTree(const std::string& folder);
// Whether anything is at the path (a link counts as what it points to).
bool pathExists(const std::string& path);
// Whether the path (trailing separators aside) is a symbolic link.
bool isSymbolicLink(const std::string& path);
// The names of the real folders in a folder (links to folders are not), in
// ascending byte order; none when it cannot be listed. `links`, when given,
// receives the names of the symbolic links in it.
std::vector<std::string> subfolderNames(const std::string& folder, std::vector<std::string>* links = nullptr);
// Why no file can be made in `folder`, which is not a folder, as opening a
// file there would say: "not a directory" when the first part of the path
// that exists is a file, otherwise "no such file or directory".
std::string noFolderReason(const std::string& folder);

// Calls visit(name, isRegular) for every entry of a folder but "." and "..";
// isRegular() says whether the entry is a regular file (a link to one counts)
// and may look at the file, so it is asked only of names that matter. A
// folder that cannot be listed, or fails part way, is an error.
IoResult forEachFolderEntry(const std::string& folder,
                            const std::function<void(std::string_view, const std::function<bool()>&)>& visit);

// Names of the regular files in a folder that `keep` accepts (all when none
// is given), in ascending byte order. A folder that cannot be listed is an
// error with the system's reason.
IoResult listRegularFiles(const std::string& folder, std::vector<std::string>& names,
                          const std::function<bool(const std::string&)>& keep = nullptr);
// When a folder last changed (an entry added, removed or renamed; on POSIX
// systems its permissions too), in nanoseconds of the file system's clock;
// none when the system cannot tell.
std::optional<std::int64_t> folderChangeTime(const std::string& folder);
// When a file was last written, in seconds since 1970 (UTC); none when the
// system cannot tell.
std::optional<std::int64_t> lastWriteTime(const std::string& path);
// Whether that time is more than `age` before now.
bool changedLongerAgoThan(std::int64_t time, std::chrono::seconds age);

// Whether two names are equal ignoring ASCII case.
bool sameNameNoCase(const std::string& a, const std::string& b);

// The name among names already listed (in byte order) that equals `name`:
// that exact name when listed, otherwise the first that equals it ignoring
// ASCII case.
std::optional<std::string> findNameNoCase(const std::vector<std::string>& names, const std::string& name);

// A file found by its name in any case.
struct FoundFile {
    std::string path;   // as it is on disk; empty when there is none
    std::string error;  // set when the name is ambiguous
    bool found() const { return !path.empty(); }
};

// `path` itself when its folder holds that exact name; otherwise the one
// entry whose name equals it ignoring ASCII case. Two or more such entries
// and no exact one is an error naming them.
FoundFile findAnyCase(const std::string& path);
// findAnyCase for names of one folder (`folder` ends with a separator), with
// one listing of it for all of them.
std::vector<FoundFile> findAnyCase(const std::string& folder, const std::vector<std::string>& names);

// A file opened for positioned writes without truncation, closed when the
// object goes away.
class RandomAccessFile {
public:
    RandomAccessFile() = default;
    ~RandomAccessFile();
    RandomAccessFile(const RandomAccessFile&) = delete;
    RandomAccessFile& operator=(const RandomAccessFile&) = delete;

    // Opens an existing regular file; anything else is refused without waiting on it.
    IoResult openReadWrite(const std::string& path);
    // Writes all bytes at the offset; where the disk takes only part, the rest follows.
    IoResult writeAt(std::uint64_t offset, const std::uint8_t* data, std::size_t size);
    // Flushes what was written to the disk, then closes; a failure means
    // the writes may not survive a power cut.
    IoResult close();

private:
    int fd_ = -1;
    bool written_ = false;
};

// The system's text for the last error number.
std::string lastErrorText();

}  // namespace tarvik
