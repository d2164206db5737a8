#pragma once
// Little-endian numbers in byte buffers, as every file the program reads and
// writes stores them; callers check the size first.
#include <cstdint>

#include "league/file_io.h"

namespace tarvik {

inline std::int32_t le32At(const Bytes& b, std::size_t at) {
    return static_cast<std::int32_t>(std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) |
                                     (std::uint32_t{b[at + 2]} << 16) | (std::uint32_t{b[at + 3]} << 24));
}
inline std::uint16_t leU16At(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
inline std::int16_t le16At(const Bytes& b, std::size_t at) {
    return static_cast<std::int16_t>(leU16At(b, at));
}
inline void putLe32(Bytes& b, std::size_t at, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF);
}
// Signed and unsigned values alike: the low 16 bits are stored.
inline void putLe16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace tarvik
