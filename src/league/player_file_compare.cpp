#include "league/player_file_compare.h"

#include <algorithm>
#include <cstring>

namespace tarvik {

int differingPlayerRecords(const Bytes& before, const Bytes& after, int recordSize) {
    if (recordSize <= 0) return 0;
    const auto size = static_cast<std::size_t>(recordSize);
    const std::size_t longest = std::max(before.size(), after.size());
    int differing = 0;
    for (std::size_t at = size; at < longest; at += size) {
        const std::size_t end = std::min(at + size, longest);
        // A record past the end of either file, or cut short in one, differs.
        if (end > before.size() || end > after.size() ||
            std::memcmp(before.data() + at, after.data() + at, end - at) != 0)
            ++differing;
    }
    return differing;
}

}  // namespace tarvik
