#pragma once
// Prints a camp sheet's lines on the default printer in a fixed-width font,
// one line per printed line; with no usable printer the same lines go to a
// PDF beside the camp data file, and a message says where.
#include <QString>
#include <string>
#include <vector>

#include "league/file_io.h"
#include "league/report.h"

class QWidget;

namespace tarvik::app {

enum class PrintOutcome { Printed, SavedAsPdf, Failed };

// `campFilePath` names the camp data file the sheet belongs to; the PDF is
// that name plus ".pdf".
PrintOutcome printSheet(const std::vector<std::string>& lines, const QString& campFilePath, Report& report);

// Writes the lines to a PDF file as every data-folder file is written: to a
// new file beside it, renamed over it, never through a link. Gives the
// reason when it cannot be written; `written` receives the name on disk.
IoResult writeSheetPdf(const std::vector<std::string>& lines, const QString& pdfPath,
                       std::string* written = nullptr);

}  // namespace tarvik::app
