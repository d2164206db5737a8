#pragma once
// Saving a table the user asked for as a CSV file.
#include <QString>
#include <QWidget>
#include <string>

#include "league/report.h"

namespace tarvik {
class Session;
}

namespace tarvik::app {

// Asks where to save a CSV file: the save dialog with this title, starting at
// `suggestedPath`; an empty text when the user cancels.
QString chooseCsvPath(QWidget* parent, const QString& title, const QString& suggestedPath);

// Writes `csv` to `path` as every file for the user is written (complete or
// not at all, never through a link); a failure is an "Error" box that says
// which `what` could not be written where, and why. A path that names a file
// of `session`'s league, its backups, the run history or a camp file of the
// data folder is refused with an "Error" box before anything is written. An
// empty path (the user cancelled) writes nothing.
void saveCsv(Report& boxes, const Session& session, const QString& path, const std::string& csv,
             const std::string& what);

}  // namespace tarvik::app
