/*
 * Gives the save dialogs that pick a CSV or web-page path, and writes a requested file. Before
 * writing, saveRequestedFile asks requestedWriteProblem whether the path is refused; a refusal or
 * a failed write becomes an "Error" message through the given Report, and nothing is written after
 * a refusal.
 */
#include "app/csv_export.h"

#include <QDir>
#include <QFileDialog>

#include "app/app_paths.h"
#include "camps/session.h"
#include "camps/write_guard.h"
#include "league/file_io.h"

namespace tarvik::app {

namespace {

// The default suffix is added when the user types a name without one. A cancel, or no selection,
// gives an empty path.
QString chooseSavePath(QWidget* parent, const QString& title, const QString& suggestedPath,
                       const QString& filter, const QString& suffix) {
    QFileDialog dialog(parent, title, suggestedPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(suggestedPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

}  // namespace

QString chooseCsvPath(QWidget* parent, const QString& title, const QString& suggestedPath) {
    return chooseSavePath(parent, title, suggestedPath, "CSV Files (*.csv);;All Files (*)", "csv");
}

QString chooseHtmlPath(QWidget* parent, const QString& title, const QString& suggestedPath) {
    return chooseSavePath(parent, title, suggestedPath, "Web Pages (*.html *.htm);;All Files (*)", "html");
}

void saveRequestedFile(Report& boxes, const Session& session, const QString& path, const std::string& text,
                       const std::string& what) {
    // An empty path means the chooser was cancelled, so this is a silent no-op.
    if (path.isEmpty()) return;
    const std::string target = toCorePath(path);
    if (const std::string refused = requestedWriteProblem(session, "", target, "The " + what);
        !refused.empty()) {
        boxes.message(kErrorTitle, refused);
        return;
    }
    const IoResult written = writeDataFile(target, Bytes(text.begin(), text.end()), LongerFile::Cut);
    // The error names the path in native separators together with the write's own error text.
    if (!written)
        boxes.message(kErrorTitle, "The " + what + " could not be written to " +
                                       QDir::toNativeSeparators(path).toStdString() + ": " + written.error);
}

}  // namespace tarvik::app
