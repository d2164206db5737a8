/*
 * Builds ITC camp files byte by byte in the current and the older layout, using little-endian
 * writers bounds-checked through at(), and writes or reads whole files in binary mode. Entries are
 * placed at a fixed stride from offset 0, and the minimum and maximum percentages sit at fixed
 * offsets near the end.
 */
#include "support/camp_files.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tarvik::test {

namespace {

// Lowest byte first, e.g. 0x01020304 becomes 04 03 02 01. Writing past the buffer throws
// std::out_of_range.
void put32(Bytes& b, std::size_t at, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF);
}

// The value is cut to 16 bits, so -1 becomes FF FF.
void put16(Bytes& b, std::size_t at, int v) {
    const auto u = static_cast<std::uint16_t>(v);
    b.at(at) = static_cast<std::uint8_t>(u & 0xFF);
    b.at(at + 1) = static_cast<std::uint8_t>(u >> 8);
}

}  // namespace

// Entry k starts at 12 * k, with the 4-byte player number followed by one byte per rating. A
// percentage above 255 wraps when cast to a byte.
Bytes itcBytes(const std::vector<ItcLine>& lines, int minPct, int maxPct) {
    Bytes out(764, 0);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        put32(out, 12 * k, lines[k].playerId);
        for (int r = 0; r < kRatings; ++r)
            out.at(12 * k + 4 + r) = static_cast<std::uint8_t>(lines[k].pct[r]);
    }
    put16(out, 760, minPct);
    put16(out, 762, maxPct);
    return out;
}

// Entries are 20 bytes apart, with each percentage taking 16 bits after the player number.
Bytes legacyItcBytes(const std::vector<ItcLine>& lines, int minPct, int maxPct) {
    Bytes out(1268, 0);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        put32(out, 20 * k, lines[k].playerId);
        for (int r = 0; r < kRatings; ++r) put16(out, 20 * k + 4 + 2 * r, lines[k].pct[r]);
    }
    put16(out, 1260, minPct);
    put16(out, 1262, maxPct);
    for (int i = 1264; i < 1268; ++i) out[i] = 0x77;  // dropped by the conversion
    return out;
}

// trunc replaces any earlier contents. The stream state is checked after the write, so both a
// failed open and a failed write throw.
void putFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

// Binary mode keeps CR and LF bytes unchanged.
Bytes fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tarvik::test
