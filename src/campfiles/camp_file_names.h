#pragma once
// Names of the camp data files: data folder, league file name, a point, the
// kind's letter and the two-digit team number; the FA file is name + ".FAC".
#include <cstdint>
#include <string>

namespace tarvik {

inline constexpr char kItcLetter = 'C';
inline constexpr char kPtcLetter = 'P';
inline constexpr char kTcUpdateLetter = 'T';
inline constexpr const char* kFaSuffix = ".FAC";

// The largest file read under a camp file's name. No camp layout is longer
// than the older ITC layout (1268 bytes), and a writer that never shortens a
// file grows none beyond it; anything longer is not a camp file.
inline constexpr std::uint64_t kMaxCampFileSize = 1268;

std::string campFileName(const std::string& leagueFileName, char letter, int team);
std::string campFilePath(const std::string& dataFolder, const std::string& leagueFileName, char letter,
                         int team);
std::string faCampFileName(const std::string& leagueFileName);
std::string faCampFilePath(const std::string& dataFolder, const std::string& leagueFileName);

}  // namespace tarvik
