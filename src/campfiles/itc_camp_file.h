#pragma once
// The ITC camp data file: 63 entries of player number and eight percentages,
// then the limits at saving (764 bytes); and the older 1268-byte layout.
#include <array>
#include <cstdint>
#include <string>

#include "league/file_io.h"
#include "league/league.h"

namespace tarvik {

inline constexpr std::size_t kItcFileSize = 764;
inline constexpr std::size_t kItcLegacyFileSize = 1268;

struct ItcEntry {
    std::int32_t playerId = 0;
    // Percentages SP AC AG ST HA EN IN DI. 16 bits wide: the older layout
    // stores 16-bit values, the current one single bytes.
    std::array<std::int16_t, kRatings> pct{};
};

struct ItcCampFile {
    std::array<ItcEntry, kSlots> entries{};
    std::int16_t minCampPct = 0;
    std::int16_t maxCampPct = 100;
};

// 764 bytes in the current layout.
Bytes encodeItcCampFile(const ItcCampFile& file);
// Reads the current layout (from the first 764 bytes) or, when `legacy`, the
// older one (from the first 1268 bytes). False when there are too few bytes.
bool decodeItcCampFile(const Bytes& bytes, bool legacy, ItcCampFile& out);

}  // namespace tarvik
