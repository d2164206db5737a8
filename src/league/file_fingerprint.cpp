#include "league/file_fingerprint.h"

#include <cstring>

namespace tarvik {

namespace {

constexpr std::uint64_t kPrime = 0x9E3779B97F4A7C15ull;

std::uint64_t mix(std::uint64_t h, std::uint64_t word) {
    h = (h ^ word) * kPrime;
    return h ^ (h >> 29);
}

}  // namespace

FileFingerprint fingerprintOf(const Bytes& bytes) {
    // Four independent lanes of eight bytes, so the multiplications overlap:
    // a player file of megabytes hashes in well under a millisecond.
    std::uint64_t lanes[4] = {1, 2, 3, 4};
    const std::uint8_t* data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t at = 0;
    for (; at + 32 <= size; at += 32) {
        for (int lane = 0; lane < 4; ++lane) {
            std::uint64_t word;
            std::memcpy(&word, data + at + 8 * lane, 8);
            lanes[lane] = mix(lanes[lane], word);
        }
    }
    std::uint64_t h = mix(mix(mix(mix(size, lanes[0]), lanes[1]), lanes[2]), lanes[3]);
    for (; at < size; ++at) h = mix(h, data[at]);
    return {true, size, h};
}

IoResult fingerprintFile(const std::string& path, FileFingerprint& out) {
    out = FileFingerprint{};
    Bytes bytes;
    IoResult read = readFile(path, bytes);
    if (!read)
        return fileExists(path) || folderExists(path) ? read : IoResult::success();  // gone: not present
    out = fingerprintOf(bytes);
    return read;
}

}  // namespace tarvik
