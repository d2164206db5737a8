// Writes a PNG picture of each window at its default size, on the sample
// league: the entry forms and the check before the camp runs (their camp
// files still there), the main window, the run list and the changes window
// after them. Needs no display (QT_QPA_PLATFORM=offscreen).
//   tarvik_screenshots FOLDER
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "app/camp_check_window.h"
#include "app/changes_window.h"
#include "app/itc_form.h"
#include "app/main_window.h"
#include "app/main_window_names.h"
#include "app/position_form.h"
#include "app/restore_window.h"
#include "app/verify_form.h"
#include "camps/sample_league.h"

using namespace tarvik::app::main_window_names;

namespace {

// The sample league's teams with a camp file of each kind.
constexpr int kTeamWithItcFile = 1;
constexpr int kTeamWithPtcFile = 3;

class Pictures {
public:
    explicit Pictures(const QString& folder) : folder_(folder) {}

    // Shows the window as it comes up by default, laid out, and saves its picture.
    void take(QWidget* window, const char* name) {
        if (!window) {
            std::fprintf(stderr, "no window for %s\n", name);
            ok_ = false;
            return;
        }
        window->show();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        const QString path = QDir(folder_).filePath(QString(name) + ".png");
        if (window->grab().save(path)) {
            std::printf("%s\n", qPrintable(QDir::toNativeSeparators(path)));
        } else {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ok_ = false;
        }
    }
    bool ok() const { return ok_; }

private:
    QString folder_;
    bool ok_ = true;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarvik_screenshots FOLDER\n");
        return 2;
    }
    // The settings and the run history in folders of their own, before the
    // application and the first QSettings exist.
    QTemporaryDir config;
    QTemporaryDir program;
    QTemporaryDir league;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    qputenv("TARVIK_PROGRAM_FOLDER", QFile::encodeName(program.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!config.isValid() || !program.isValid() || !league.isValid() || !QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make the folders\n");
        return 1;
    }
    std::string leaguePath;
    if (const tarvik::IoResult written = tarvik::writeSampleLeague(league.path().toStdString(), leaguePath);
        !written) {
        std::fprintf(stderr, "cannot write the sample league: %s\n", written.error.c_str());
        return 1;
    }

    tarvik::app::MainWindow window;
    tarvik::RecordingReport boxes;  // message boxes and questions (answered Yes) go here
    window.setDialogSink(&boxes);
    if (window.openLeaguePath(QString::fromStdString(leaguePath)) != tarvik::OpenOutcome::Loaded) {
        std::fprintf(stderr, "cannot open the sample league\n");
        return 1;
    }
    tarvik::Session& session = window.session();
    session.setDataFolder(league.path().toStdString());
    window.showDataFolder();
    window.show();

    Pictures pictures(folder);
    session.selectedTeam = kTeamWithItcFile;
    pictures.take(std::make_unique<tarvik::app::ItcForm>(session, boxes, &window).get(), "itc-form");
    session.selectedTeam = kTeamWithPtcFile;
    pictures.take(
        std::make_unique<tarvik::app::PositionForm>(session, boxes, tarvik::kPtcFormProfile, &window).get(),
        "ptc-form");
    pictures.take(
        std::make_unique<tarvik::app::PositionForm>(session, boxes, tarvik::kFaFormProfile, &window).get(),
        "fa-form");
    pictures.take(std::make_unique<tarvik::app::VerifyForm>(*session.league, &window).get(), "verify-form");
    window.menuItem(kCheckFilesItem)->trigger();
    pictures.take(window.campCheckWindow(), "check-window");
    if (window.campCheckWindow()) window.campCheckWindow()->close();

    for (const char* run : {kFaRunItem, kItcRunItem, kPtcRunItem}) window.menuItem(run)->trigger();
    pictures.take(&window, "main-window");
    window.menuItem(kRestoreItem)->trigger();
    pictures.take(window.restoreWindow(), "run-list");
    if (window.restoreWindow()) window.restoreWindow()->close();
    window.menuItem(kChangesItem)->trigger();
    pictures.take(window.changesWindow(), "changes-window");

    window.close();
    window.setDialogSink(nullptr);
    return pictures.ok() ? 0 : 1;
}
