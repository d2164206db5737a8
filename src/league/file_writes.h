#pragma once
// File access, part two: writes that leave a file whole or as it was, never
// in part. The new bytes go to a new file that is flushed to the disk and
// then renamed into place, and the folder is flushed after the rename.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "league/file_system.h"

namespace tarvik {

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

// writeDataFile with the bytes of the file `from` (the whole of `path`
// replaced), copied a block at a time: a file of any length takes little
// memory.
IoResult copyToDataFile(const std::string& from, const std::string& path, std::string* written = nullptr);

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

// What a file being replaced is called while its new bytes are written: the
// file's name and this, made exclusively; when that name is taken (another
// process's new file, a leftover, a link, in any case) it is left alone and
// the name with "." and a number is taken, so two writers never share one.
inline constexpr const char* kNewFileSuffix = ".tarvik-new";

// Writes bytes to a file made for them alone (a scratch file of a fixed
// name): created exclusively and never through a link. A leftover file of
// that name is removed first; when the name still cannot be had (a folder
// holds it) a fresh name is taken (path + "." + a number). `used` receives
// the name written. On failure nothing of the new file is left.
// `flushItsFolder` false leaves the folder to the caller (flushFolderEntries),
// who writes several files there before one flush.
IoResult writeNewFile(const std::string& path, const Bytes& bytes, std::string& used,
                      bool flushItsFolder = true);
// Flushes a folder's entries (new names, removed names) to the disk.
IoResult flushFolderEntries(const std::string& folder);

// Replaces a file by exactly these bytes: written to a new file beside it
// (path + kNewFileSuffix, made as writeNewFile makes it) first, then renamed
// over it, so the old file survives any failure.
IoResult replaceFile(const std::string& path, const Bytes& bytes);
// The same for a text file, written as it is held.
IoResult replaceFile(const std::string& path, std::string_view text);

// Replaces several files together, all or none: every new file is written
// beside its target before the first is renamed over, and a copy of every
// target but the last is kept until all are renamed, so that a rename that
// fails puts back the targets already replaced. A target another program
// holds open (heldOpenElsewhere) is refused before anything is written.
// `beforeRenames`, when given, is told the new files' names once all are
// written (to lock them before they take the targets' places); its failure
// changes no target. On failure the index of the file that failed is set.
// The files must be replaced under the league's lock: on success the new
// files killed writes left beside them are removed.
IoResult replaceFiles(
    const std::vector<std::pair<std::string, Bytes>>& files, std::size_t* failedIndex = nullptr,
    const std::function<IoResult(const std::vector<std::string>&)>& beforeRenames = nullptr);

// The new files left beside `target` by writes that were killed before
// their rename (see writeNewFile's names), in any case.
std::vector<std::string> leftoverNewFiles(const std::string& target);
// Removes them (never a folder of such a name).
void removeLeftoverNewFiles(const std::string& target);

// Copies a file (through a new file and a rename).
IoResult copyFile(const std::string& from, const std::string& to);

}  // namespace tarvik
