#pragma once
// The ITC camp data file: 63 entries of player number and eight percentages,
// then the limits at saving (764 bytes); and the older 1268-byte layout.
#include <array>
#include <cstdint>
#include <string>

#include "league/file_io.h"
#include "league/league.h"

namespace tarvik {

// Current layout: entry k (0..62) at k * 12, the limits at 760 and 762.
inline constexpr std::size_t kItcFileSize = 764;
inline constexpr std::size_t kItcEntrySize = 12;
inline constexpr std::size_t kItcLimitsAt = 760;
// Older layout: entry k at k * 20, the limits at 1260 and 1262.
inline constexpr std::size_t kItcLegacyFileSize = 1268;
inline constexpr std::size_t kItcLegacyEntrySize = 20;
inline constexpr std::size_t kItcLegacyLimitsAt = 1260;
// In both: an entry is the player number (32 bits), then from its byte 4 the
// percentages (one byte each now, 16 bits each in the older layout); the
// limits are the minimum and then the maximum, 16 bits each.
inline constexpr std::size_t kItcPctAt = 4;
inline constexpr std::size_t kItcMaxLimitAt = 2;  // from the limits' start
inline constexpr std::size_t kItcLimitsSize = 4;

static_assert(kSlots * kItcEntrySize <= kItcLimitsAt && kItcLimitsAt + kItcLimitsSize <= kItcFileSize);
static_assert(kSlots * kItcLegacyEntrySize <= kItcLegacyLimitsAt &&
              kItcLegacyLimitsAt + kItcLimitsSize <= kItcLegacyFileSize);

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
