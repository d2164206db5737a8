#pragma once
// Saving a file the user asked for: a table as CSV, a run's web page.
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
// The same for a web page (".html").
QString chooseHtmlPath(QWidget* parent, const QString& title, const QString& suggestedPath);

// Writes `text` to `path` as every file for the user is written (complete or
// not at all, never through a link); a failure is an "Error" box that says
// which `what` could not be written where, and why. A path that names a file
// of `session`'s league, its backups, the run history or a camp file of the
// data folder is refused with an "Error" box before anything is written. An
// empty path (the user cancelled) writes nothing.
void saveRequestedFile(Report& boxes, const Session& session, const QString& path, const std::string& text,
                       const std::string& what);

}  // namespace tarvik::app
