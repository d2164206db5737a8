/*
 * Wraps POSIX and Windows runtime file calls, chosen at compile time by _WIN32. Descriptors are
 * opened with O_CLOEXEC on POSIX and _O_BINARY on Windows. Callers read and write by offset, flush
 * with flushFd and close with closeFd. writeAll repeats positioned writes until every byte is on
 * the file. flushFolder and flushPath open a descriptor only to flush it and close it again, and
 * kindProblem turns a stat mode into the reason text for a file that is not regular.
 */
#include "league/file_calls.h"

#include <cerrno>
#include <cstring>

#include "league/paths.h"
#include "league/windows_api.h"

namespace tarvik::filecalls {

int openFile(const std::string& path, int flags, int mode) {
#ifdef _WIN32
    // The UTF-8 path becomes a wide path through toPath, so names outside ASCII open on Windows.
    return ::_wopen(toPath(path).wstring().c_str(), flags | _O_BINARY, mode);
#else
    return ::open(path.c_str(), flags | O_CLOEXEC, mode);
#endif
}

int openForReading(const std::string& path, bool followLinks) {
#ifdef _WIN32
    (void)followLinks;
    return openFile(path, _O_RDONLY);
#else
    // With followLinks false, O_NOFOLLOW makes the open fail when the last part of the path is a
    // symbolic link.
    return openFile(path, O_RDONLY | O_NONBLOCK | (followLinks ? 0 : O_NOFOLLOW));
#endif
}

int createExclusive(const std::string& path) {
#ifdef _WIN32
    return openFile(path, _O_WRONLY | _O_CREAT | _O_EXCL, _S_IREAD | _S_IWRITE);
#else
    return openFile(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
#endif
}

long long positionedWrite(int fd, const std::uint8_t* data, std::size_t size, std::uint64_t offset) {
#ifdef _WIN32
    // The runtime has no positioned write here, so this seeks and then writes, moving the
    // descriptor's position. The count is capped at 1 GiB because _write takes an unsigned count,
    // and writeAll writes the rest.
    if (::_lseeki64(fd, static_cast<long long>(offset), SEEK_SET) < 0) return -1;
    return ::_write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
#else
    // pwrite leaves the descriptor's own offset where it was.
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

IoResult flushFd(int fd) {
#ifdef _WIN32
    if (::_commit(fd) != 0) return IoResult::failure(lastErrorText());  // FlushFileBuffers
#else
    int flushed;
    // fsync is retried while a signal interrupts it.
    do {
        flushed = ::fsync(fd);
    } while (flushed != 0 && errno == EINTR);
    // A file system that cannot flush this kind of file (EINVAL) has nothing to flush.
    if (flushed != 0 && errno != EINVAL) return IoResult::failure(lastErrorText());
#endif
    return IoResult::success();
}

IoResult flushFolder(const std::string& folder) {
#ifdef _WIN32
    (void)folder;
    return IoResult::success();
#else
    // O_DIRECTORY makes the open fail for anything but a folder, and an empty name means the
    // current folder.
    const int fd = ::open(listingFolder(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return IoResult::failure(lastErrorText());
    IoResult result = flushFd(fd);
    ::close(fd);
    return result;
#endif
}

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

std::string kindProblem(const FileStat& st) {
    const auto mode = st.st_mode;
    // The mode is masked with S_IFMT before each comparison, and the kinds a platform may lack are
    // tested only where their macro exists.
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
        // An interrupted write is tried again at the same offset.
        if (n < 0) {
            if (errno == EINTR) continue;
            return IoResult::failure(lastErrorText());
        }
        // A write that takes no bytes is a failure, since the loop would otherwise never end.
        if (n == 0) return IoResult::failure("nothing could be written");
        // A partial write moves on: with 10 bytes asked and 6 taken, the next call writes 4 bytes
        // at offset + 6.
        done += static_cast<std::size_t>(n);
    }
    return IoResult::success();
}

void removeQuietly(const std::string& path) {
    std::error_code ec;
    // The error_code form never throws, so a name that is already gone or cannot be removed is
    // ignored.
    fs::remove(toPath(path), ec);
}

}  // namespace tarvik::filecalls
