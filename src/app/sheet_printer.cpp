/*
 * Prints a sheet of text lines or, failing that, saves it as a PDF beside the camp file. paint
 * draws the lines in a 10-point fixed-width font and starts a new page when the next line would
 * pass the page's bottom. writeSheetPdf paints into a temporary file and moves it to its target
 * only when painting succeeded and the file is not empty. printSheet tries the default printer
 * first and reports through the Report when it falls back to the PDF or fails.
 */
#include "app/sheet_printer.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "app/app_paths.h"
#include "app/form_widgets.h"
#include "camps/session.h"
#include "league/paths.h"

namespace tarvik::app {

namespace {

bool paint(const std::vector<std::string>& lines, QPrinter& printer) {
    QPainter painter;
    // A printer that cannot start painting counts as a failure, and nothing is drawn.
    if (!painter.begin(&printer)) return false;
    QFont font = fixedWidthFont();
    font.setPointSize(10);
    painter.setFont(font);
    // The metrics are taken for the printer's device, so the line spacing and ascent are in
    // printer pixels, like the page rectangle.
    const QFontMetrics metrics(font, &printer);
    const int lineHeight = metrics.lineSpacing();
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    int y = metrics.ascent();
    for (const std::string& line : lines) {
        // The next line's descent would pass the page's bottom, so the line goes at the top of a
        // new page.
        if (y + metrics.descent() > page.height()) {
            printer.newPage();
            y = metrics.ascent();
        }
        // The line's bytes are read as Latin-1.
        painter.drawText(0, y, QString::fromLatin1(line.c_str()));
        y += lineHeight;
    }
    // end() reports whether the painter could finish the output.
    return painter.end();
}

}  // namespace

// A PDF the painter could not finish, or one the disk did not take.
constexpr const char* kPdfNotWrittenText = "the PDF could not be written";

IoResult writeSheetPdf(const std::vector<std::string>& lines, const QString& pdfPath, std::string* written) {
    const std::string target = toCorePath(pdfPath);
    std::string temp;
    // The PDF is painted into a temporary file, so the target is only replaced by a finished one.
    IoResult result = makeDataFileTemp(target, temp);
    if (!result) return result;
    {
        // The printer is destroyed at the end of this block, before the file's size is read or the
        // file is moved.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fromCorePath(temp));
        if (!paint(lines, printer)) result = IoResult::failure(kPdfNotWrittenText);
    }
    // A full disk shows as a file shorter than the painter thought: an empty one.
    if (result && QFileInfo(fromCorePath(temp)).size() == 0) result = IoResult::failure(kPdfNotWrittenText);
    if (!result) {
        // A failed PDF is removed, so no partial file is left behind.
        removeFile(temp);
        return result;
    }
    // putDataFile moves the temporary file onto the target and passes on `written`.
    return putDataFile(temp, target, written);
}

PrintOutcome printSheet(const std::vector<std::string>& lines, const QString& campFilePath, Report& report) {
    // A QPrinter is "valid" even with no printer installed: ask for real printers.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        QPrinter printer(QPrinterInfo::defaultPrinter());
        // When painting to the printer fails, the sheet falls through to the PDF.
        if (paint(lines, printer)) return PrintOutcome::Printed;
    }
    // The PDF goes next to the camp file, under the camp file's full name with ".pdf" added.
    const QString pdf = campFilePath + ".pdf";
    std::string written;
    const IoResult result = writeSheetPdf(lines, pdf, &written);
    if (!result) {
        // The error names the PDF path in the platform's native form, followed by the reason it
        // could not be written.
        report.message(kErrorTitle, "No printer is available, and the sheet could not be saved as " +
                                        nativePath(toCorePath(pdf)) + ": " + result.error + ".");
        return PrintOutcome::Failed;
    }
    report.message("Print",
                   "No printer is available. The sheet has been saved as " + nativePath(written) + ".");
    return PrintOutcome::SavedAsPdf;
}

}  // namespace tarvik::app
