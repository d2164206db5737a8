#pragma once
// The names the history records: each writing command as tarvik-cli spells
// it, and each camp run's name in its change report.
#include <string>

namespace tarvik {

struct RunManifest;

inline constexpr const char* kItcCommand = "run-itc";
inline constexpr const char* kPtcCommand = "run-ptc";
inline constexpr const char* kFaCommand = "run-fa";
inline constexpr const char* kTcUpdateCommand = "tcupdate-apply";
inline constexpr const char* kRestoreCommand = "restore";

inline constexpr const char* kItcRunName = "Individual Training Camp";
inline constexpr const char* kPtcRunName = "Positional Training Camp";
inline constexpr const char* kFaRunName = "FA Mini-Camp";

// Whether a command trains players (ITC, PTC or FA): a TCUpdate trains
// nobody, and a restore is no run of its own.
bool isCampRun(const std::string& command);

// A camp run's name for its command ("Positional Training Camp"); another
// command as it is.
std::string runNameOf(const std::string& command);

// The run a restore put the league back before, by the "--run ID" of its
// options; empty for a restore from the backups (which undid the run just
// before it) and for any other command.
std::string restoredRunId(const RunManifest& restore);

}  // namespace tarvik
