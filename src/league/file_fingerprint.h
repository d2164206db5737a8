#pragma once
// What a file held when it was read: its length and a fast hash of its
// bytes. A program that loaded a league long before it runs a camp compares
// the files with this, so that it never writes ratings computed from files
// that another run or program has changed since. Not a hash for the
// history: that one is SHA-256; this one must cost loading next to nothing.
#include <cstdint>
#include <string>

#include "league/file_io.h"

namespace tarvik {

struct FileFingerprint {
    bool present = false;
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    bool operator==(const FileFingerprint& other) const {
        return present == other.present && size == other.size && hash == other.hash;
    }
    bool operator!=(const FileFingerprint& other) const { return !(*this == other); }
};

FileFingerprint fingerprintOf(const Bytes& bytes);
// The file as it is now; a file that is not there is not present. A file
// that is there but cannot be read is an error.
IoResult fingerprintFile(const std::string& path, FileFingerprint& out);

}  // namespace tarvik
