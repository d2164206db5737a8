#pragma once
// The camp file-name grammar, in one place: the camp kinds and their
// letters, and names made of the league file name, a point, the kind's letter
// and the two-digit team number; the FA file is name + ".FAC". Names are
// matched ignoring ASCII case (the files come from Windows machines).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

inline constexpr char kItcLetter = 'C';
inline constexpr char kPtcLetter = 'P';
inline constexpr char kTcUpdateLetter = 'T';
inline constexpr const char* kFaSuffix = ".FAC";

// The four kinds of camp data file.
enum class CampKind { Itc, Ptc, TcUpdate, Fa };

// The letter of a kind's file names ('C', 'P', 'T'); the FA file has none ('\0').
char campLetter(CampKind kind);

// The largest file read under a camp file's name. No camp layout is longer
// than the older ITC layout (1268 bytes), and a writer that never shortens a
// file grows none beyond it; anything longer is not a camp file.
inline constexpr std::uint64_t kMaxCampFileSize = 1268;

std::string campFileName(const std::string& leagueFileName, char letter, int team);
std::string campFilePath(const std::string& dataFolder, const std::string& leagueFileName, char letter,
                         int team);
std::string faCampFileName(const std::string& leagueFileName);
std::string faCampFilePath(const std::string& dataFolder, const std::string& leagueFileName);

// Whether a name is `prefix` + "." + any three characters, ignoring ASCII
// case: the one test behind every search for a league's camp files.
bool isLeagueCampName(std::string_view name, std::string_view prefix);
// The same for one kind: `prefix` + "." + `letter` + any two characters.
bool isCampFileName(const std::string& name, const std::string& prefix, char letter);
// A name shaped like a camp file of some league: ".FAC", or ".C", ".P" or
// ".T" and a two-digit number (so "notes.txt" is not one).
bool isAnyLeaguesCampName(const std::string& name);
// The kind a camp file's name says (by its extension, any case), if any.
std::optional<CampKind> campKindOfName(const std::string& name);

}  // namespace tarvik
