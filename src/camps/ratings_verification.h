#pragma once
// Ratings verification: every actual rating above its potential, team by
// team and then the free-agent pool.
#include <functional>
#include <string>
#include <vector>

#include "league/league.h"

namespace tarvik {

inline constexpr const char* kAllRatingsFineText = "All Actual stats are lower than potential stats";

// The progress display: the bar's maximum, and the bar value and text for a
// count of slots and pool entries looked at.
struct VerificationProgress {
    int maximum;
    int value;
    std::string text;
};
int verificationMaximum(const League& league);
VerificationProgress verificationProgress(const League& league, int counter);

// The findings in order; `progress` is told after every slot and pool entry.
std::vector<std::string> verifyRatings(const League& league,
                                       const std::function<void(const VerificationProgress&)>& progress = {});

}  // namespace tarvik
