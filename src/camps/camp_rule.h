#pragma once
// How a camp moves one actual rating towards its potential.
#include <cstdint>

namespace tarvik {

// A percentage from a camp file as the rule takes it: above 100 counts as 100
// (it can only arrive with the check off), below 0 as 0.
int usablePercentage(int pct);

// Non-zero percentage: an actual above the potential comes down to it,
// otherwise (p / 100) * (q - a) + a rounded to nearest, ties to even.
std::uint8_t trainRating(int pct, std::uint8_t actual, std::uint8_t potential);

// A 0% rating loses 12, to no less than 1 (13 or less becomes 1).
std::uint8_t reduceRating(std::uint8_t actual);

// The camps' rule: trainRating for a non-zero percentage, reduceRating for 0.
std::uint8_t campRating(int pct, std::uint8_t actual, std::uint8_t potential);

// The unrounded value the ITC entry form shows for a non-zero percentage.
double estimatedRating(int pct, std::uint8_t actual, std::uint8_t potential);

}  // namespace tarvik
