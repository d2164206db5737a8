#include "app/csv_export.h"

#include <QDir>

#include "app/app_paths.h"
#include "camps/session.h"
#include "league/file_io.h"

namespace tarvik::app {

void saveCsv(Report& boxes, const QString& path, const std::string& csv, const std::string& what) {
    if (path.isEmpty()) return;
    const IoResult written = writeDataFile(toCorePath(path), Bytes(csv.begin(), csv.end()), LongerFile::Cut);
    if (!written)
        boxes.message(kErrorTitle, "The " + what + " could not be written to " +
                                       QDir::toNativeSeparators(path).toStdString() + ": " + written.error);
}

}  // namespace tarvik::app
