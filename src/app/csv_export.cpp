#include "app/csv_export.h"

#include <QDir>
#include <QFileDialog>

#include "app/app_paths.h"
#include "camps/session.h"
#include "camps/write_guard.h"
#include "league/file_io.h"

namespace tarvik::app {

QString chooseCsvPath(QWidget* parent, const QString& title, const QString& suggestedPath) {
    QFileDialog dialog(parent, title, suggestedPath, "CSV Files (*.csv);;All Files (*)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix("csv");
    dialog.selectFile(suggestedPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

void saveCsv(Report& boxes, const Session& session, const QString& path, const std::string& csv,
             const std::string& what) {
    if (path.isEmpty()) return;
    const std::string target = toCorePath(path);
    if (const std::string refused = requestedWriteProblem(session, "", target, "The " + what);
        !refused.empty()) {
        boxes.message(kErrorTitle, refused);
        return;
    }
    const IoResult written = writeDataFile(target, Bytes(csv.begin(), csv.end()), LongerFile::Cut);
    if (!written)
        boxes.message(kErrorTitle, "The " + what + " could not be written to " +
                                       QDir::toNativeSeparators(path).toStdString() + ": " + written.error);
}

}  // namespace tarvik::app
