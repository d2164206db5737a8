#pragma once
// Splits one fuzzer input into several byte strings: each part is preceded by
// its 16-bit little-endian length (shortened to what is left).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "league/file_io.h"

namespace tarvik::fuzz {

inline std::vector<Bytes> splitInput(const std::uint8_t* data, std::size_t size, int parts) {
    std::vector<Bytes> out;
    std::size_t at = 0;
    for (int i = 0; i < parts; ++i) {
        std::size_t length = size - at;
        if (i + 1 < parts) {
            if (at + 2 > size) {
                out.emplace_back();
                continue;
            }
            length = static_cast<std::size_t>(data[at] | (data[at + 1] << 8));
            at += 2;
            if (length > size - at) length = size - at;
        }
        out.emplace_back(data + at, data + at + length);
        at += length;
    }
    return out;
}

}  // namespace tarvik::fuzz
