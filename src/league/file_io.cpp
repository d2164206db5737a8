#include "league/file_io.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace tarvik {

namespace {

fs::path toPath(const std::string& text) { return fs::u8path(text); }

std::string describe(const std::error_code& ec) { return ec.message(); }

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

std::vector<std::string> regularFileNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(toPath(folder), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        names.push_back(it->path().filename().u8string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

int openFile(const std::string& path, int flags, int mode = 0644) {
#ifdef _WIN32
    return ::_wopen(toPath(path).wstring().c_str(), flags | _O_BINARY, mode);
#else
    return ::open(path.c_str(), flags | O_CLOEXEC, mode);
#endif
}

long long positionedWrite(int fd, const std::uint8_t* data, std::size_t size, std::uint64_t offset) {
#ifdef _WIN32
    if (::_lseeki64(fd, static_cast<long long>(offset), SEEK_SET) < 0) return -1;
    return ::_write(fd, data, static_cast<unsigned>(size));
#else
    return ::pwrite(fd, data, size, static_cast<off_t>(offset));
#endif
}

long long positionedRead(int fd, std::uint8_t* data, std::size_t size, std::uint64_t offset) {
#ifdef _WIN32
    if (::_lseeki64(fd, static_cast<long long>(offset), SEEK_SET) < 0) return -1;
    return ::_read(fd, data, static_cast<unsigned>(size));
#else
    return ::pread(fd, data, size, static_cast<off_t>(offset));
#endif
}

void closeFd(int fd) {
#ifdef _WIN32
    ::_close(fd);
#else
    ::close(fd);
#endif
}

IoResult writeAll(int fd, const Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        long long n = positionedWrite(fd, bytes.data() + done, bytes.size() - done, done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return IoResult::failure(lastErrorText());
        }
        if (n == 0) return IoResult::failure("nothing could be written");
        done += static_cast<std::size_t>(n);
    }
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

IoResult readFile(const std::string& path, Bytes& out) {
    out.clear();
    std::error_code ec;
    if (fs::is_directory(toPath(path), ec)) return IoResult::failure("it is a folder, not a file");
    int fd = openFile(path, O_RDONLY);
    if (fd < 0) return IoResult::failure(lastErrorText());
    // Read straight into the buffer, growing it should the file be longer than it said.
    auto expected = fs::file_size(toPath(path), ec);
    out.resize(ec ? 65536 : static_cast<std::size_t>(expected) + 1);
    std::size_t done = 0;
    for (;;) {
        if (done == out.size()) out.resize(out.size() * 2);
        long long n = positionedRead(fd, out.data() + done, out.size() - done, done);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string why = lastErrorText();
            closeFd(fd);
            out.clear();
            return IoResult::failure(why);
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    closeFd(fd);
    out.resize(done);
    return IoResult::success();
}

IoResult writeFromStart(const std::string& path, const Bytes& bytes) {
    int fd = openFile(path, O_WRONLY | O_CREAT);
    if (fd < 0) return IoResult::failure(lastErrorText());
    IoResult result = writeAll(fd, bytes);
    closeFd(fd);
    return result;
}

IoResult replaceFile(const std::string& path, const Bytes& bytes) {
    const std::string temp = path + kNewFileSuffix;
    int fd = openFile(temp, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0) return IoResult::failure(lastErrorText());
    IoResult result = writeAll(fd, bytes);
    closeFd(fd);
    if (result) result = renameFile(temp, path);
    if (!result) {
        std::error_code ec;
        fs::remove(toPath(temp), ec);
    }
    return result;
}

IoResult replaceFiles(const std::vector<std::pair<std::string, Bytes>>& files, std::size_t* failedIndex) {
    std::size_t written = 0;
    IoResult result;
    for (; written < files.size() && result; ++written) {
        const std::string temp = files[written].first + kNewFileSuffix;
        int fd = openFile(temp, O_WRONLY | O_CREAT | O_TRUNC);
        if (fd < 0) {
            result = IoResult::failure(lastErrorText());
            break;
        }
        result = writeAll(fd, files[written].second);
        closeFd(fd);
        if (!result) break;
    }
    for (std::size_t i = 0; i < files.size() && result; ++i) {
        result = renameFile(files[i].first + kNewFileSuffix, files[i].first);
        if (!result) written = i;
    }
    if (!result) {
        if (failedIndex) *failedIndex = written;
        std::error_code ec;
        for (const auto& file : files) fs::remove(toPath(file.first + kNewFileSuffix), ec);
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
    std::error_code ec;
    fs::rename(toPath(from), toPath(to), ec);
    if (ec) return IoResult::failure(describe(ec));
    return IoResult::success();
}

IoResult removeFile(const std::string& path) {
    std::error_code ec;
    if (!fs::remove(toPath(path), ec)) {
        if (ec) return IoResult::failure(describe(ec));
        return IoResult::failure("the file does not exist");
    }
    return IoResult::success();
}

std::vector<std::string> listCampFiles(const std::string& folder, const std::string& prefix, char letter) {
    std::vector<std::string> matches;
    const std::string head = prefix + "." + letter;
    for (const std::string& name : regularFileNames(folder)) {
        if (name.size() != head.size() + 2) continue;
        if (equalNoCase(name.substr(0, head.size()), head)) matches.push_back(name);
    }
    return matches;
}

std::optional<std::string> findFileNoCase(const std::string& folder, const std::string& name) {
    for (const std::string& candidate : regularFileNames(folder))
        if (equalNoCase(candidate, name)) return candidate;
    return std::nullopt;
}

RandomAccessFile::~RandomAccessFile() { close(); }

IoResult RandomAccessFile::openReadWrite(const std::string& path) {
    close();
    std::error_code ec;
    if (!fs::is_regular_file(toPath(path), ec)) return IoResult::failure("the file does not exist");
    fd_ = openFile(path, O_RDWR);  // never O_TRUNC: the file keeps every byte
    if (fd_ < 0) return IoResult::failure(lastErrorText());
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
    }
    return IoResult::success();
}

void RandomAccessFile::close() {
    if (fd_ >= 0) closeFd(fd_);
    fd_ = -1;
}

}  // namespace tarvik
