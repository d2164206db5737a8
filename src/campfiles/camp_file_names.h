#pragma once
// Names of the camp data files: data folder, league file name, a point, the
// kind's letter and the two-digit team number; the FA file is name + ".FAC".
#include <string>

namespace tarvik {

inline constexpr char kItcLetter = 'C';
inline constexpr char kPtcLetter = 'P';
inline constexpr char kTcUpdateLetter = 'T';
inline constexpr const char* kFaSuffix = ".FAC";

std::string campFileName(const std::string& leagueFileName, char letter, int team);
std::string campFilePath(const std::string& dataFolder, const std::string& leagueFileName, char letter,
                         int team);
std::string faCampFileName(const std::string& leagueFileName);
std::string faCampFilePath(const std::string& dataFolder, const std::string& leagueFileName);

}  // namespace tarvik
