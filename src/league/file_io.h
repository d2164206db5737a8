#pragma once
// The one way the core touches the file system: whole-file reads, byte-range
// writes, copies, renames and folder listings, each with an explicit error text.
#include <cstdint>
#include <optional>
#include <string>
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

// Reads a whole file.
IoResult readFile(const std::string& path, Bytes& out);

// Writes bytes at the start of a file, creating it when missing and never
// shortening a longer existing file.
IoResult writeFromStart(const std::string& path, const Bytes& bytes);

// What a file being replaced is called while its new bytes are written.
inline constexpr const char* kNewFileSuffix = ".tarvik-new";

// Replaces a file by exactly these bytes: written to a temporary file beside
// it (path + kNewFileSuffix) first, then renamed over it, so the old file
// survives any failure.
IoResult replaceFile(const std::string& path, const Bytes& bytes);

// Replaces several files together: every new file is written beside its
// target before the first is renamed over. On failure the index of the file
// that failed is set and no target has changed unless a rename failed.
IoResult replaceFiles(const std::vector<std::pair<std::string, Bytes>>& files,
                      std::size_t* failedIndex = nullptr);

// Copies a file (through a temporary file and a rename).
IoResult copyFile(const std::string& from, const std::string& to);

IoResult renameFile(const std::string& from, const std::string& to);
IoResult removeFile(const std::string& path);

// Names (not paths) of the regular files in a folder whose name is
// `prefix` + "." + `letter` + any two characters, compared case-insensitively
// (the files come from Windows machines), in ascending byte order of the names.
std::vector<std::string> listCampFiles(const std::string& folder, const std::string& prefix, char letter);

// The name of the regular file in a folder whose name equals `name` ignoring
// ASCII case (the first in byte order when several do), or nothing.
std::optional<std::string> findFileNoCase(const std::string& folder, const std::string& name);

// A file opened for positioned writes without truncation, closed
// when the object goes away.
class RandomAccessFile {
public:
    RandomAccessFile() = default;
    ~RandomAccessFile();
    RandomAccessFile(const RandomAccessFile&) = delete;
    RandomAccessFile& operator=(const RandomAccessFile&) = delete;

    IoResult openReadWrite(const std::string& path);
    // Writes all bytes at the offset; where the disk takes only part, the rest follows.
    IoResult writeAt(std::uint64_t offset, const std::uint8_t* data, std::size_t size);
    void close();

private:
    int fd_ = -1;
};

// The system's text for the last error number.
std::string lastErrorText();

}  // namespace tarvik
