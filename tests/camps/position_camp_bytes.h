#pragma once
// What the PTC and FA run tests share: 128-byte position camp files put
// together byte by byte, the player file a run should leave behind, and a
// byte comparison that names the first difference instead of printing files.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "camps/camp_fixture.h"
#include "league/league_writer.h"

namespace tarvik::campstest {

// Percentages of all 15 rows, row k for position code k, SP..DI.
using PositionRows = std::array<Pct8, kPositions>;

inline PositionRows rowsOf(int value) {
    PositionRows rows;
    for (Pct8& row : rows) row.fill(value);
    return rows;
}

// A position camp file as the entry forms save it: 15 rows of eight bytes,
// four zero bytes, then the limits at saving (16-bit little-endian).
inline Bytes positionCampBytes(const PositionRows& rows, int minPct = 0, int maxPct = 100) {
    Bytes out(128, 0);
    for (int k = 0; k < kPositions; ++k)
        for (int r = 0; r < kRatings; ++r) out[8 * k + r] = static_cast<std::uint8_t>(rows[k][r]);
    out[124] = static_cast<std::uint8_t>(minPct & 0xFF);
    out[125] = static_cast<std::uint8_t>((minPct >> 8) & 0xFF);
    out[126] = static_cast<std::uint8_t>(maxPct & 0xFF);
    out[127] = static_cast<std::uint8_t>((maxPct >> 8) & 0xFF);
    return out;
}

inline Ratings allAt(int value) {
    Ratings out;
    out.fill(static_cast<std::uint8_t>(value));
    return out;
}

// Ratings given in SP..DI order, rearranged into the player file's order.
inline Ratings fileOrder(const Pct8& spDi) {
    Ratings out{};
    for (int r = 0; r < kRatings; ++r) out[fileIndexOf(r)] = static_cast<std::uint8_t>(spDi[r]);
    return out;
}

// The player file as the blueprint wrote it, with these players' actual ratings
// (file order) replaced by their coded bytes.
inline Bytes withActuals(Bytes playerFile, const LeagueSpec& blueprint,
                         const std::vector<std::pair<std::int32_t, Ratings>>& changes) {
    for (const auto& [id, ratings] : changes) {
        const auto at = static_cast<std::size_t>(ratingsPosOf(blueprint, id));
        for (int i = 0; i < kRatings; ++i) playerFile.at(at + i) = blueprint.encodeTable[ratings[i]];
    }
    return playerFile;
}

inline ::testing::AssertionResult sameBytes(const Bytes& actual, const Bytes& expected) {
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "size " << actual.size() << ", expected " << expected.size();
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i])
            return ::testing::AssertionFailure() << "first difference at offset " << i << ": "
                                                 << int{actual[i]} << ", expected " << int{expected[i]};
    return ::testing::AssertionSuccess();
}

}  // namespace tarvik::campstest
