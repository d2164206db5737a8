#pragma once
// Folders and paths between the windows (QString) and the core (std::string
// in the file system's own encoding).
#include <QString>
#include <string>

namespace tarvik::app {

// The folder that holds the running executable, or the folder named by the
// environment variable TARVIK_PROGRAM_FOLDER when that is set and not empty.
// Backups and the scratch file go there; the data folder starts there.
QString programFolder();

// A path as the core takes it: native separators, file-system encoding.
std::string toCorePath(const QString& path);
// A league file the user named (relative to the current folder, or whole) as
// the core opens it: the whole path, so that it names the same league later.
std::string leagueCorePath(const QString& path);
// A path from the core as the windows show it, in native form.
QString fromCorePath(const std::string& path);

}  // namespace tarvik::app
