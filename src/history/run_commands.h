#pragma once
// The names the history records: each writing command as tarvik-cli spells
// it, and each camp run's name in its change report.

namespace tarvik {

inline constexpr const char* kItcCommand = "run-itc";
inline constexpr const char* kPtcCommand = "run-ptc";
inline constexpr const char* kFaCommand = "run-fa";
inline constexpr const char* kTcUpdateCommand = "tcupdate-apply";
inline constexpr const char* kRestoreCommand = "restore";

inline constexpr const char* kItcRunName = "Individual Training Camp";
inline constexpr const char* kPtcRunName = "Positional Training Camp";
inline constexpr const char* kFaRunName = "FA Mini-Camp";

}  // namespace tarvik
