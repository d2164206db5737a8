#pragma once
// The PTC and FA camp data files: 15 rows of eight percentages by position
// code, four zero bytes, then the limits at saving (128 bytes).
#include <array>
#include <cstdint>

#include "league/file_io.h"
#include "league/league.h"

namespace tarvik {

inline constexpr std::size_t kPositionCampFileSize = 128;

struct PositionCampFile {
    std::array<Ratings, kPositions> rows{};  // row k: position code k, SP..DI
    std::int16_t minCampPct = 0;
    std::int16_t maxCampPct = 100;
};

Bytes encodePositionCampFile(const PositionCampFile& file);
// Reads rows and limits; false when fewer than 128 bytes are given.
bool decodePositionCampFile(const Bytes& bytes, PositionCampFile& out);

}  // namespace tarvik
