#pragma once
// What the entry forms share: their eight percentage lists, one per rating,
// with the values being edited, and the error text for a camp file they cannot
// read or write.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "league/league.h"
#include "league/report.h"

namespace tarvik {

// The entries of every percentage list: " " and the number, from the minimum in steps
// of 5 while not above the maximum (none when the minimum is above it).
std::vector<std::string> percentageListEntries(int minimum, int maximum);

// Index of the list entry for a value: (value - minimum) / 5 rounded to the
// nearest whole number (halves to even), clamped to the entries there are;
// -1 when there are none.
int nearestEntryIndex(int value, int minimum, int entryCount);

// "The camp file PATH could not be WHAT: REASON".
std::string campFileErrorText(const std::string& path, const char* what, const std::string& reason);

// Why a camp file's stored limits cannot be taken up by an entry form: a
// minimum or maximum outside 0 to 100, or a minimum above the maximum (no
// file could then pass the check). "" when they can.
std::string storedLimitsProblem(int minCampPct, int maxCampPct);
// Says so in an "Error" naming the file and the values, and gives true,
// where a form must refuse a camp file's stored limits.
bool refusedStoredLimits(Report& report, const std::string& path, int minCampPct, int maxCampPct);
// The status line once a form took up a camp file's values and limits.
std::string loadedLimitsText(const std::string& path, int minCampPct, int maxCampPct, bool verify);

// The eight percentage lists of an entry form and the percentages of the
// player or position being edited. The lists are filled once per opening,
// from the limits in force then; the minimum is read again at every use, so
// values taken later are raised to the minimum in force then.
class PercentagePicker {
public:
    using Percentages = std::array<std::int16_t, kRatings>;

    // `minimum` and `maximum` are the camp limits (the session's), which
    // outlive the picker.
    PercentagePicker(const int& minimum, const int& maximum);

    // Opening a form: no entries, nothing selected, working values 0.
    void clear();
    // Fills the lists from the limits in force.
    void fill();
    // Shows stored percentages: fills the lists unless filled, raises values
    // below the minimum to it and moves each onto its nearest entry. False,
    // with nothing selected, when the lists have no entries.
    bool take(const Ratings& stored);
    // Puts these values in (a paste) and moves each onto its nearest entry,
    // without raising first; false, with nothing selected, when the lists
    // have no entries.
    bool place(const Percentages& values);
    // A click on entry `index` of the list of `rating`: the working value
    // becomes minimum + 5 * index. False, changing nothing, when either is
    // out of range.
    bool choose(int rating, int index);

    // Every percentage list holds these entries; empty until filled.
    const std::vector<std::string>& entries() const { return entries_; }
    bool filled() const { return filled_; }
    // Selected entry of each rating's list (-1: none).
    int selectedEntry(int rating) const { return selected_.at(rating); }

    const Percentages& working() const { return working_; }
    // The working values as stored in a record, each held to 0..255.
    Ratings stored() const;
    int total() const;

    // The minimum, maximum and total as the form's boxes show them: decimal, no blanks.
    std::string minText() const { return std::to_string(minimum_); }
    std::string maxText() const { return std::to_string(maximum_); }
    std::string totalText() const { return std::to_string(total()); }

private:
    bool selectNearest();

    const int& minimum_;
    const int& maximum_;
    std::vector<std::string> entries_;
    bool filled_ = false;
    std::array<int, kRatings> selected_{};
    Percentages working_{};
};

}  // namespace tarvik
