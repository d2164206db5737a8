#pragma once
// How a run judges one camp file it found: the team its name gives, the bytes
// read from it, their size and layout, what they decode to, and the min/max
// check. The runs act on the verdict; the camp-file check shows it. Both go
// through judgeCampFile, so the check can never say other than a run would do.
#include <cstdint>
#include <string>
#include <vector>

#include "campfiles/camp_file_names.h"
#include "campfiles/itc_camp_file.h"
#include "campfiles/position_camp_file.h"
#include "camps/session.h"
#include "league/file_io.h"

namespace tarvik {

inline constexpr std::size_t kTcUpdateBlockSize = 74;

// Whether a percentage lies within the league limits in force.
bool withinLimits(int pct, const Session& session);

// Where the team's TCUpdate block lies in a league file of `size` bytes, or
// -1 when the league recorded no roster for it or the block runs past the end.
std::int64_t tcUpdateBlockPosition(const League& league, int team, std::uint64_t size);

enum class CampVerdict {
    Ready,        // the run applies it
    Rejected,     // a value fails the min/max check: nothing of it is applied
    WrongSize,    // not a size the run takes: skipped
    NumberZero,   // the name's number is 0: skipped without a line
    NotInLeague,  // the name's number is above the team count: skipped with a line
    NoRoster,     // a TCUpdate file of a team with no roster in the league file
    Unreadable,   // the file could not be read
};

// One value that fails the min/max check. `index` is the entry's slot
// (1..63) for an ITC file, the row's position code (0..14) for a PTC or FA
// file, the byte's offset (0..73) for a TCUpdate file.
struct CampOffence {
    int index = 0;
    int rating = -1;  // 0..7 in the order SP..DI; -1 for a TCUpdate byte
    int value = 0;
    std::int32_t playerId = 0;  // ITC only
};

struct CampFileVerdict {
    CampKind kind = CampKind::Itc;
    std::string name;  // as it is in the data folder
    int team = 0;      // the number the name gives (0 for the FA file)
    CampVerdict verdict = CampVerdict::Ready;
    // The run counts the team as sending a file: computer training passes it by.
    bool marksHandled = false;
    std::uint64_t size = 0;  // bytes read (at most one past the largest camp file)
    // A 1268-byte ITC file: the run converts it before training. `oldLayout`
    // tells the older layout from a current file followed by stale bytes.
    bool converted = false;
    bool oldLayout = false;
    std::string readError;
    Bytes bytes;  // the file's bytes as read (none when it was not read)
    // "applied in the run of 13 Dec 2026 09:03 (run-ptc)": a run still in
    // effect applied these exact bytes (set by the check; empty otherwise).
    std::string appliedBefore;
    // Every offending value in the order the check meets them; empty when the
    // check is off.
    std::vector<CampOffence> offences;

    // What the run applies, by kind.
    ItcCampFile itc;
    PositionCampFile rows;
    Bytes block;  // the TCUpdate block: the file's first 74 bytes
};

// Judges one file of `kind` named `name` in the session's data folder, under
// the session's limits and options and the loaded league, reading it once
// and changing nothing. An ITC file of 1268 bytes is read as its conversion
// would leave it. `leagueFileSize` is the league file's size (TCUpdate only).
CampFileVerdict judgeCampFile(const Session& session, CampKind kind, const std::string& name,
                              std::uint64_t leagueFileSize = 0);

}  // namespace tarvik
