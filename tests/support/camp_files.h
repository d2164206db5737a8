#pragma once
// Camp data files built byte for byte, and whole files written and read back.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "league/file_io.h"
#include "league/league.h"

namespace tarvik::test {

// Percentages in the order SP AC AG ST HA EN IN DI, as camp files hold them.
using Pct8 = std::array<int, kRatings>;

// One ITC entry and a whole ITC camp file in the current 764-byte layout.
struct ItcLine {
    std::int32_t playerId;
    Pct8 pct;
};
Bytes itcBytes(const std::vector<ItcLine>& lines, int minPct = 0, int maxPct = 100);
// The same in the older 1268-byte layout (16-bit percentages).
Bytes legacyItcBytes(const std::vector<ItcLine>& lines, int minPct = 0, int maxPct = 100);

// Writes bytes as a whole new file.
void putFile(const std::string& path, const Bytes& bytes);
Bytes fileBytes(const std::string& path);

}  // namespace tarvik::test
