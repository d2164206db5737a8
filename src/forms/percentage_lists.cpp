/*
 * Implements the eight percentage lists shared by the entry forms, plus the texts they show for
 * camp files. List entries run from the minimum in steps of 5. For each rating, PercentagePicker
 * keeps a selected entry and a working value, and moves the value onto that entry whenever entries
 * exist. Forms call clear on opening, then take or fill to show values, and choose or place to
 * change them.
 */
#include "forms/percentage_lists.h"

#include <algorithm>
#include <cmath>

#include "camps/camp_check.h"
#include "league/paths.h"

namespace tarvik {

std::vector<std::string> percentageListEntries(int minimum, int maximum) {
    std::vector<std::string> entries;
    // For example, limits 10 and 32 give " 10", " 15", " 20", " 25", " 30"; a minimum above the
    // maximum gives none.
    for (int value = minimum; value <= maximum; value += 5) entries.push_back(' ' + std::to_string(value));
    return entries;
}

int nearestEntryIndex(int value, int minimum, int entryCount) {
    if (entryCount <= 0) return -1;
    const double steps = (value - minimum) / 5.0;
    // With minimum 10, value 22 is 2.4 steps and picks index 2 (" 20"). Value 7 is -0.6 steps,
    // rounds to -1 and is clamped to index 0.
    return std::clamp(static_cast<int>(std::nearbyint(steps)), 0, entryCount - 1);
}

std::string campFileErrorText(const std::string& path, const char* what, const std::string& reason) {
    return "The camp file " + nativePath(path) + " could not be " + what + ": " + reason;
}

std::string storedLimitsProblem(int minCampPct, int maxCampPct) {
    // For example, 0 and 100 pass, while 20 and 10 fail because no value could lie between them.
    if (minCampPct >= 0 && maxCampPct <= 100 && minCampPct <= maxCampPct) return "";
    return "it stores the limits " + limitsText(minCampPct, maxCampPct) +
           " %, which cannot be used (each must lie from 0 to 100, the minimum not above the maximum); "
           "nothing was changed";
}

bool refusedStoredLimits(Report& report, const std::string& path, int minCampPct, int maxCampPct) {
    const std::string problem = storedLimitsProblem(minCampPct, maxCampPct);
    if (problem.empty()) return false;
    report.message(kErrorTitle, campFileErrorText(path, "loaded", problem));
    return true;
}

std::string loadedLimitsText(const std::string& path, int minCampPct, int maxCampPct, bool verify) {
    return "Loaded " + lastComponent(path) + " \xE2\x80\x94 " +
           limitsInForceText(minCampPct, maxCampPct, verify);
}

PercentagePicker::PercentagePicker(const int& minimum, const int& maximum)
    : minimum_(minimum), maximum_(maximum) {
    selected_.fill(-1);
}

void PercentagePicker::clear() {
    filled_ = false;
    entries_.clear();
    selected_.fill(-1);
    working_.fill(0);
}

void PercentagePicker::fill() {
    entries_ = percentageListEntries(minimum_, maximum_);
    filled_ = true;
}

bool PercentagePicker::take(const Ratings& stored) {
    for (int r = 0; r < kRatings; ++r) working_[r] = stored[r];
    // Lists made at the first take after clear keep their entries, even if the limits change later
    // in the same opening.
    if (!filled_) fill();
    for (std::int16_t& value : working_)
        if (value < minimum_) value = static_cast<std::int16_t>(minimum_);
    return selectNearest();
}

bool PercentagePicker::place(const Percentages& values) {
    working_ = values;
    return selectNearest();
}

bool PercentagePicker::selectNearest() {
    const int count = static_cast<int>(entries_.size());
    for (int r = 0; r < kRatings; ++r) {
        const int index = nearestEntryIndex(working_[r], minimum_, count);
        selected_[r] = index;  // -1 when a minimum above the maximum left no entries
        // Each working value becomes its entry's value: with minimum 10, 23 is 2.6 steps, rounds
        // to index 3 and becomes 25.
        if (index >= 0) working_[r] = static_cast<std::int16_t>(minimum_ + 5 * index);
    }
    return count > 0;
}

bool PercentagePicker::choose(int rating, int index) {
    if (rating < 0 || rating >= kRatings) return false;
    if (index < 0 || index >= static_cast<int>(entries_.size())) return false;
    selected_[rating] = index;
    working_[rating] = static_cast<std::int16_t>(minimum_ + 5 * index);
    return true;
}

Ratings PercentagePicker::stored() const {
    Ratings values{};
    for (int r = 0; r < kRatings; ++r)
        values[r] = static_cast<std::uint8_t>(std::clamp<int>(working_[r], 0, 255));
    return values;
}

int PercentagePicker::total() const {
    int sum = 0;
    for (std::int16_t value : working_) sum += value;
    return sum;
}

}  // namespace tarvik
