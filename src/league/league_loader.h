#pragma once
// Reads a league (.lge, .pyr, .pyf) into a new League, or says why it cannot.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "league/file_io.h"
#include "league/league.h"
#include "league/league_lock.h"
#include "league/report.h"

namespace tarvik {

inline constexpr const char* kNotALeagueText = "This does not appear to be a valid league file.";
inline constexpr const char* kNoTeamsText = "This league file holds no teams.";
inline constexpr const char* kLoadingStatus = "Loading League Info";
inline constexpr const char* kGettingFaStatus = "Getting FA data";
inline constexpr const char* kSortingFaStatus = "Sorting FA data";
inline constexpr const char* kMaskedWarningText =
    "Tests indicate that potential ratings are masked in this player data file. All commissioner "
    "training camp run functions are being disabled.";

// The largest league file read. Beside the header and the 30 team and 30
// roster records, the chain holds the game's own records, whose number and
// lengths the format leaves open (each length is 32 bits); this bound lies
// far above any league the game writes and far below what would strain memory.
inline constexpr std::uint64_t kMaxLeagueFileSize = std::uint64_t{64} << 20;

std::string playerFileMissingText(const std::string& path);

struct LoadResult {
    std::unique_ptr<League> league;  // null when the load failed
    std::string error;               // the "Error" message text when it failed
    std::vector<std::string> lines;  // status report lines the load adds
};

// The bytes of a league's three files; no free-agent file when `faFile` is empty.
struct LeagueFiles {
    Bytes leagueFile;
    Bytes playerFile;
    std::optional<Bytes> faFile;
    // The side files as named on disk; empty: the league path with ".pyr" or ".pyf".
    std::string playerFilePath;
    std::string faFilePath;
    // Why a side file could not be read (the whole "Error" text). The load
    // fails with it once the league file itself has been judged.
    std::string sideFileError;
};

// Loads from bytes already read. `leagueFilePath` names the .lge file (its
// last four characters are dropped to make `leagueBase`).
LoadResult parseLeague(const std::string& leagueFilePath, const LeagueFiles& files, Report& report);

// The league's name as a load reads it (kLeagueNameWidth characters), from
// the header of a league file's bytes alone; none when they do not start as
// a league file's. For a league file kept without its player file.
std::optional<std::string> leagueNameInHeader(const Bytes& leagueFile);

// Reads the three files beside `leagueFilePath` and loads them. With BASE the
// league file's path less its extension, the player file is BASE.pyr when
// that exact name exists, else the one file whose name equals it ignoring
// case (the files come from DOS and Windows machines); the same for BASE.pyf.
// The files are read under the league's shared lock, so never while a run
// is writing them (a run that is writing is waited for a few seconds, then
// the load fails with kLeagueBusyText); a caller that already holds the
// league's exclusive lock passes it as `held`. The league keeps a
// fingerprint of the league file and the player file as they were read.
LoadResult loadLeague(const std::string& leagueFilePath, Report& report, const LeagueLock* held = nullptr);

// How long loading waits for a run that is writing the league's files.
inline constexpr std::chrono::milliseconds kLoadWaitsForWriter{5000};

// Coded byte of a plain value: the lowest index whose decodeTable entry equals
// it, or -1 when none does.
int encodeRating(const std::array<std::uint8_t, 256>& decodeTable, std::uint8_t value);

// encodeRating for every plain value at once (kept in League::encodeTable).
std::array<std::int16_t, 256> buildEncodeTable(const std::array<std::uint8_t, 256>& decodeTable);

}  // namespace tarvik
