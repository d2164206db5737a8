#pragma once
// The one way the core touches the file system: whole-file reads, byte-range
// writes, copies, renames and folder listings, each with an explicit error text.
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

// What a save does to an existing file that is longer than the new bytes.
enum class LongerFile { Cut, Keep };

// Writes a file the user keeps in the data folder (camp files, TCUpdate
// files, printed sheets, reports): the bytes go to a new file beside it that
// is then renamed over it, so the file is complete or as it was, never in
// part. A target that is a symbolic link or not a regular file is refused, so
// no name in the folder can redirect the write. When only a name differing in
// case exists, that file is replaced rather than a second one made. With
// LongerFile::Keep the old file's bytes beyond the new ones stay (a writer
// writes from the start and never shortens a file). `written` receives the
// path the bytes went to (the name as it is on disk).
IoResult writeDataFile(const std::string& path, const Bytes& bytes, LongerFile longer,
                       std::string* written = nullptr);

// For a writer that opens files by name itself (a PDF printer): makes an
// empty new file beside `path` (path + kNewFileSuffix, created as
// writeNewFile makes it) for it to write to; `temp` receives its name.
IoResult makeDataFileTemp(const std::string& path, std::string& temp);

// Renames a file written beside `path` (see makeDataFileTemp) over it, with
// writeDataFile's refusal of a link or a target that is not a regular file
// and its choice of a name differing in case. On failure `temp` is removed
// and `path` is as it was.
IoResult putDataFile(const std::string& temp, const std::string& path, std::string* written = nullptr);

// Writes bytes at the start of a data-folder file, creating it when missing
// and never shortening a longer existing file (writeDataFile with Keep).
IoResult writeFromStart(const std::string& path, const Bytes& bytes);

// What a file being replaced is called while its new bytes are written.
inline constexpr const char* kNewFileSuffix = ".tarvik-new";

// Writes bytes to a file made for them alone: created exclusively and never
// through a link. A leftover file of that name is removed first; when the
// name still cannot be had (a folder holds it) a fresh name is taken
// (path + "." + a number). `used` receives the name written. On failure
// nothing of the new file is left.
IoResult writeNewFile(const std::string& path, const Bytes& bytes, std::string& used);

// Replaces a file by exactly these bytes: written to a new file beside it
// (path + kNewFileSuffix, made as writeNewFile makes it) first, then renamed
// over it, so the old file survives any failure.
IoResult replaceFile(const std::string& path, const Bytes& bytes);
// The same for a text file, written as it is held.
IoResult replaceFile(const std::string& path, std::string_view text);

// Replaces several files together: every new file is written beside its
// target before the first is renamed over. `beforeRenames`, when given, is
// told the new files' names once all are written (to lock them before they
// take the targets' places); its failure changes no target. On failure the
// index of the file that failed is set and no target has changed unless a
// rename failed.
IoResult replaceFiles(
    const std::vector<std::pair<std::string, Bytes>>& files, std::size_t* failedIndex = nullptr,
    const std::function<IoResult(const std::vector<std::string>&)>& beforeRenames = nullptr);

// Copies a file (through a new file and a rename).
IoResult copyFile(const std::string& from, const std::string& to);

// Every write above is durable when it returns: the new bytes are flushed
// to the disk before they are renamed into place, and the folder after.

// Renames a file or folder and flushes the folders whose entries changed.
IoResult renameFile(const std::string& from, const std::string& to);
IoResult removeFile(const std::string& path);
// Removes a file and flushes its folder, so the name stays gone after a power cut.
IoResult removeFolderEntry(const std::string& path);
// Makes a folder and any missing folders above it, each one durable.
IoResult makeFolders(const std::string& folder);

// The camp files of one league in a folder, as one listing of the folder
// found them: every regular file named `prefix` + "." + a letter + any two
// characters, compared case-insensitively (the files come from Windows
// machines). Anything else of a matching name (a folder, a FIFO) is passed
// over; a link to a regular file counts as one.
class CampFolderListing {
public:
    // The names (not paths) of one kind, by its letter in any case, in
    // ascending byte order.
    const std::vector<std::string>& files(char letter) const;
    // The listed file called `name`: that exact name when it is listed,
    // otherwise the first in byte order whose name equals it ignoring case.
    std::optional<std::string> named(const std::string& name) const;

private:
    friend IoResult scanCampFolder(const std::string&, const std::string&, CampFolderListing&);
    std::vector<std::pair<char, std::vector<std::string>>> byLetter_;  // upper-case letters
};

// Lists `folder` once for the camp files of the league whose file name
// (without extension) is `prefix`. Only names are compared for the other
// entries. A folder that cannot be listed is an error with the system's
// reason, and no names.
IoResult scanCampFolder(const std::string& folder, const std::string& prefix, CampFolderListing& out);

// One kind of scanCampFolder's files.
IoResult listCampFiles(const std::string& folder, const std::string& prefix, char letter,
                       std::vector<std::string>& names);
// Names of the regular files in a folder that `keep` accepts (all when none
// is given), in ascending byte order. A folder that cannot be listed is an
// error with the system's reason.
IoResult listRegularFiles(const std::string& folder, std::vector<std::string>& names,
                          const std::function<bool(const std::string&)>& keep = nullptr);
// When a folder last changed (an entry added, removed or renamed; on POSIX
// systems its permissions too), in nanoseconds of the file system's clock;
// none when the system cannot tell.
std::optional<std::int64_t> folderChangeTime(const std::string& folder);
// Whether that time is more than `age` before now.
bool changedLongerAgoThan(std::int64_t time, std::chrono::seconds age);
// Whether a name is `prefix` + "." + any three characters, ignoring ASCII
// case: the one test behind every search for a league's camp files.
bool isLeagueCampName(std::string_view name, std::string_view prefix);
// The same for one kind: `prefix` + "." + `letter` + any two characters.
bool isCampFileName(const std::string& name, const std::string& prefix, char letter);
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
