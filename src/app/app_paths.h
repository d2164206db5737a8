#pragma once
// Folders and paths between the windows (QString) and the core (std::string,
// UTF-8 on every system: the core opens files by their UTF-8 names).
#include <QString>
#include <string>

#include "league/program_folder.h"

namespace tarvik::app {

// Where backups, the run history and the scratch file go, and where the data
// folder starts, as tarvik-cli decides it too (the executable's folder, the
// folder TARVIK_PROGRAM_FOLDER names, or the user's own when the program is
// installed for the system).
ProgramFolder programFolderChoice();
QString programFolder();
QString startingDataFolder();

// A path as the core takes it: native separators, UTF-8.
std::string toCorePath(const QString& path);
// A league file the user named (relative to the current folder, or whole) as
// the core opens it: the whole path, so that it names the same league later.
std::string leagueCorePath(const QString& path);
// A path from the core as the windows show it, in native form.
QString fromCorePath(const std::string& path);

}  // namespace tarvik::app
