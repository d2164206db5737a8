// tarvik: the desktop program. `tarvik [--data DIR] [LEAGUE.lge]` opens the main window
// and, when a league file is named, opens it as the Open dialog would.
//
// `--write-state FILE` is for start-up tests of an installed or cross-built
// program: once the league is open it writes what the window shows to FILE,
// a picture of the screen to FILE.png, and closes the window as Exit does.
//
// `--exit-after-first-frame` (not listed in --help) is for start-up timing:
// the program ends once the window has drawn its first frame with the named
// league open (or empty, when none is named), without closing the window.
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPrinterInfo>
#include <QScreen>
#include <QStyle>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <future>
#include <string>

#include "app/app_info.h"
#include "app/app_paths.h"
#include "app/first_frame.h"
#include "app/folder_chooser.h"
#include "app/form_widgets.h"
#include "app/guarded_application.h"
#include "app/lazy_icon.h"
#include "app/main_window.h"
#include "app/main_window_names.h"
#include "app/sheet_printer.h"
#include "league/league_loader.h"
#include "league/report.h"
#include "tarvik_version.h"

namespace {

using namespace tarvik::app::main_window_names;

// Time for the window to be drawn before its picture is taken.
constexpr int kSettleMs = 1500;

QIcon programIcon() {
    QList<tarvik::app::IconFile> files;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        files.push_back({size, QString(":/icons/tarvik-%1.png").arg(size)});
    return tarvik::app::lazyIcon(files);
}

QString childText(const QWidget& window, const char* name) {
    if (const auto* label = window.findChild<QLabel*>(name)) return label->text();
    if (const auto* edit = window.findChild<QLineEdit*>(name)) return edit->text();
    return "(no " + QString(name) + ")";
}

// What the window shows, and what the system gave the program: the platform,
// the folder chooser's drives, the printers and where a camp sheet went.
bool writeState(QWidget& window, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QTextStream out(&file);
    out << "version: " << TARVIK_VERSION << "\n";
    out << "caption: " << window.windowTitle() << "\n";
    out << "platform: " << QGuiApplication::platformName() << "\n";
    out << "style: " << window.style()->name() << "\n";
    out << "icon: " << (QApplication::windowIcon().isNull() ? "none" : "set") << "\n";
    const QFontInfo fixedFont(tarvik::app::fixedWidthFont());
    out << "fixed font: " << fixedFont.family() << (fixedFont.fixedPitch() ? " (fixed pitch)" : "") << "\n";
    out << "status: " << childText(window, kStatusPanel) << "\n";
    out << "data folder: " << childText(window, kDataFolderBox) << "\n";
    if (const auto* teams = window.findChild<QComboBox*>(kTeamList)) {
        out << "teams: " << teams->count() << "\n";
        for (int i = 0; i < teams->count(); ++i)
            out << "team " << i + 1 << ": " << teams->itemText(i) << "\n";
    }
    if (const auto* list = window.findChild<QListWidget*>(kStatusList)) {
        for (int i = 0; i < list->count(); ++i) out << "report: " << list->item(i)->text() << "\n";
    }
    tarvik::app::FolderChooser chooser(tarvik::app::ChooserMode::DataFolder, &window);
    out << "drives: " << chooser.drives().join(" ") << "\n";
    out << "printers: " << QPrinterInfo::availablePrinterNames().join(", ") << "\n";
    out << "default printer: " << QPrinterInfo::defaultPrinterName() << "\n";
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        // The PDF fallback only: a test never sends a page to a real printer.
        tarvik::RecordingReport report;
        const QString sheet = QFileInfo(path).absolutePath() + "/sheet.C01";
        const auto outcome = tarvik::app::printSheet({"Camp sheet of the start-up test"}, sheet, report);
        out << "sheet: " << (outcome == tarvik::app::PrintOutcome::SavedAsPdf ? "saved as PDF" : "not saved")
            << "\n";
        for (const auto& box : report.messages)
            out << "message: [" << QString::fromStdString(box.title) << "] "
                << QString::fromStdString(box.text) << "\n";
    }
    out.flush();
    return file.error() == QFileDevice::NoError;
}

// The whole screen as the display shows it; the window alone where the
// platform cannot read the screen.
QPixmap picture(QWidget& window) {
    if (QScreen* screen = window.screen()) {
        const QPixmap shot = screen->grabWindow(0);
        if (!shot.isNull()) return shot;
    }
    return window.grab();
}

// The command line, without the window system: --help, --version and a
// usage error are answered before a display is asked for.
struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption version{"version", "Shows the version and stops."};
    QCommandLineOption data{"data",
                            "Folder of the camp data files to start with (the program folder or, "
                            "where it is installed for the system, the home folder otherwise).",
                            "DIR"};
    QCommandLineOption state{
        "write-state", "Start-up test: write the window's state to FILE, a picture to FILE.png, then close.",
        "FILE"};
    QCommandLineOption firstFrame{"exit-after-first-frame", "Start-up timing: end at the first frame."};

    CommandLine() {
        parser.setApplicationDescription("Training camps for FBPro leagues.");
        parser.addHelpOption();
        parser.addOption(version);
        parser.addOption(data);
        parser.addPositionalArgument("league", "League file (.lge) to open at start.", "[LEAGUE.lge]");
        parser.addOption(state);
        firstFrame.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(firstFrame);
    }
};

// A usage error on one line, then where the help is (exit status 2).
int usageError(const QString& problem) {
    std::fprintf(stderr, "tarvik: %s\nTry 'tarvik --help'.\n", qPrintable(problem));
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    CommandLine line;
    {
        // --help and --version need no display: read with a core application
        // only. (Qt's own options, such as -platform, are not known yet.)
        const QCoreApplication reading(argc, argv);
        line.parser.parse(QCoreApplication::arguments());
        if (line.parser.isSet(line.version)) {
            std::printf("tarvik %s\n", TARVIK_VERSION);
            return 0;
        }
        if (line.parser.isSet("help") || line.parser.isSet("help-all")) {
            std::printf("%s", qPrintable(line.parser.helpText()));
            return 0;
        }
    }
    tarvik::app::GuardedApplication app(argc, argv);
    QApplication::setApplicationName("Tarvik");
    QApplication::setApplicationVersion(TARVIK_VERSION);
    QApplication::setWindowIcon(programIcon());
    // Now without the options the application took for itself.
    if (!line.parser.parse(QCoreApplication::arguments())) return usageError(line.parser.errorText());
    if (line.parser.positionalArguments().size() > 1) return usageError("only one league file can be opened");
    if (line.parser.isSet(line.data) && !QFileInfo(line.parser.value(line.data)).isDir())
        return usageError("--data: no folder " + line.parser.value(line.data));
    const QCommandLineParser& parser = line.parser;
    const bool exitAtFirstFrame = parser.isSet(line.firstFrame);

    // The league named at start is read on a second thread while the window
    // is built (the two take about as long); the core's load touches nothing
    // of Qt, and says nothing the window would show but passing statuses.
    const QStringList leagues = parser.positionalArguments();
    std::string leaguePath;
    std::future<tarvik::LoadResult> reading;
    if (!leagues.isEmpty()) {
        leaguePath = tarvik::app::leagueCorePath(leagues.first());
        reading = std::async(std::launch::async, [leaguePath] {
            tarvik::RecordingReport passing;
            return tarvik::loadLeague(leaguePath, passing);
        });
    }

    tarvik::app::MainWindow window;
    if (parser.isSet(line.data)) {
        window.session().setDataFolder(
            tarvik::app::toCorePath(QFileInfo(parser.value(line.data)).absoluteFilePath()));
        window.showDataFolder();
    }
    window.show();
    if (reading.valid()) {
        // Once the window is on screen, so that a message box has it as owner.
        QTimer::singleShot(0, &window, [&window, &reading, &leaguePath, exitAtFirstFrame] {
            window.openReadLeague(leaguePath, reading.get());
            if (exitAtFirstFrame) tarvik::app::exitAfterNextFrame(window);
        });
    } else if (exitAtFirstFrame) {
        tarvik::app::exitAfterNextFrame(window);
    }
    if (parser.isSet(line.state)) {
        const QString statePath = QFileInfo(parser.value(line.state)).absoluteFilePath();
        QTimer::singleShot(kSettleMs, &window, [&window, statePath] {
            const bool written = writeState(window, statePath) && picture(window).save(statePath + ".png");
            window.close();
            if (!written) QCoreApplication::exit(1);
        });
    }
    return app.run();
}
