// tarvik: the desktop program. `tarvik [LEAGUE.lge]` opens the main window
// and, when a league file is named, opens it as the Open dialog would.
#include <QCommandLineParser>
#include <QTimer>

#include "app/app_info.h"
#include "app/guarded_application.h"
#include "app/main_window.h"

int main(int argc, char* argv[]) {
    tarvik::app::GuardedApplication app(argc, argv);
    QApplication::setApplicationName("Tarvik");
    QApplication::setApplicationVersion(tarvik::app::kVersionText);

    QCommandLineParser parser;
    parser.setApplicationDescription("Training camps for FBPro leagues.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("league", "League file (.lge) to open at start.", "[LEAGUE.lge]");
    parser.process(app);

    tarvik::app::MainWindow window;
    window.show();
    const QStringList leagues = parser.positionalArguments();
    if (!leagues.isEmpty()) {
        // Once the window is on screen, so that a message box has it as owner.
        const QString league = leagues.first();
        QTimer::singleShot(0, &window, [&window, league] { window.openLeaguePath(league); });
    }
    return app.run();
}
