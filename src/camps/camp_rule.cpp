/*
 * Carries out the per-rating camp rule: the percentage is clamped to 0..100, 0% takes 12 off the
 * actual rating (never below 1), and any other percentage moves the actual rating that share of
 * the way to the potential and rounds the result; an actual rating above its potential drops to
 * the potential.
 */
#include "camps/camp_rule.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

int usablePercentage(int pct) { return std::clamp(pct, 0, 100); }

double estimatedRating(int pct, std::uint8_t actual, std::uint8_t potential) {
    if (potential < actual) return potential;
    // Exactly this order of operations: p / 100 first, then times the difference, plus a.
    const double share = usablePercentage(pct) / 100.0;
    const double gain = share * (static_cast<double>(potential) - static_cast<double>(actual));
    // Example: 50% with actual 40 and potential 60 gives 0.5 * 20 + 40 = 50.0; 25% of 40..50 gives
    // 42.5, which trainRating rounds to 42.
    return gain + static_cast<double>(actual);
}

std::uint8_t trainRating(int pct, std::uint8_t actual, std::uint8_t potential) {
    if (actual > potential) return potential;
    const double value = std::nearbyint(estimatedRating(pct, actual, potential));
    return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
}

std::uint8_t reduceRating(std::uint8_t actual) {
    return actual <= 13 ? 1 : static_cast<std::uint8_t>(actual - 12);
}

std::uint8_t campRating(int pct, std::uint8_t actual, std::uint8_t potential) {
    return usablePercentage(pct) == 0 ? reduceRating(actual) : trainRating(pct, actual, potential);
}

}  // namespace tarvik
