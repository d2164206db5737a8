#pragma once
// Times of the run history as the commissioner reads them: the manifest
// records UTC ("YYYY-MM-DDTHH:MM:SSZ"), people read their own clock.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace tarvik {

// Seconds since 1970 of a manifest time, or none when it is not one.
std::optional<std::int64_t> runTimeSeconds(const std::string& utc);

// The local time of a moment, broken down.
std::tm localTimeOf(std::time_t seconds);

// A manifest time in local time, "13 Dec 2026 09:03"; the text as recorded
// when it is not a manifest time.
std::string localRunTime(const std::string& utc);

}  // namespace tarvik
