#pragma once
// Where a league's files are, from its league file's path alone (the league
// need not load): its base name, the player and free-agent files beside it
// in any case (the files come from DOS and Windows machines), and the names
// of its backups in the program folder.
#include <string>

#include "league/file_io.h"

namespace tarvik {

inline constexpr const char* kPlayerFileExtension = ".pyr";
inline constexpr const char* kFreeAgentFileExtension = ".pyf";
inline constexpr const char* kLeagueBackupSuffix = ".tbf1";
inline constexpr const char* kPlayerBackupSuffix = ".tbf2";

// The league file's path less its four-character extension.
std::string leagueBaseOf(const std::string& leagueFilePath);
// Its last component less the extension: what camp files and backups are named by.
std::string leagueFileNameOf(const std::string& leagueFilePath);

// The side files beside a league file, found with one listing of its folder:
// BASE.pyr (BASE.pyf) when that exact name exists, else the one file whose
// name equals it ignoring case; an error when two or more do and none exactly.
struct SideFiles {
    FoundFile player;
    FoundFile freeAgents;
};
SideFiles findSideFiles(const std::string& leagueFilePath);
// A side file's path: where it was found, else where it would be (BASE + extension).
std::string sideFilePath(const FoundFile& found, const std::string& leagueFilePath, const char* extension);

// Whether a name is one of the league's side files, in any case.
bool isLeagueSideFileName(const std::string& name, const std::string& leagueFileName);

// The backups of a league of this file name in the program folder.
std::string leagueBackupPath(const std::string& programFolder, const std::string& leagueFileName);
std::string playerBackupPath(const std::string& programFolder, const std::string& leagueFileName);

}  // namespace tarvik
