// The desktop program's windows on the largest league, each figure beside its
// bound: how long the changes window of the largest FA run takes to appear,
// to sort and to close, what it adds to the next run while open, how the
// check window follows a limit list scrolled by the wheel, the program's
// memory with that changes window open, and its start with a full run
// history beside a bare window (bare_window.cpp). The windows run in this
// process on the offscreen platform, as the user would drive them; each
// figure is the median over the rounds. Exits 1 when one is above its
// enforced bound (kRows).
//   tarvik_gui_bench [--rounds N (9)] [--only TEXT] [--table FILE]
// --only: the rows whose name holds TEXT. --table: the table also goes into
// FILE's "Windows" section (scripts/bench gives docs/benchmarks.md, which
// tarvik_bench has just written).
#include <unistd.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/camp_check_window.h"
#include "app/changes_window.h"
#include "app/changes_window_names.h"
#include "app/folder_chooser.h"
#include "app/folder_chooser_names.h"
#include "app/main_window.h"
#include "app/main_window_names.h"
#include "bench_league.h"
#include "bench_options.h"
#include "camps/camp_check.h"
#include "gui_bench_table.h"
#include "gui_measure.h"
#include "gui_processes.h"
#include "league/report.h"

namespace fs = std::filesystem;
using namespace tarvik;
using namespace tarvik::bench;
using namespace tarvik::app::main_window_names;

namespace {

// The run history a league keeps (the program's default), all FA runs of
// the whole pool: the largest reports the history can hold.
constexpr int kRunsInHistory = 20;
// A limit list scrolled from one end to the other.
constexpr int kWheelSteps = 17;
constexpr int kMemoryRounds = 3;
constexpr const char* kMemoryRow = "memory, changes window of the largest FA run open";

int gRounds = 9;
const char* gOnly = nullptr;
const char* gTable = nullptr;

bool wanted(const char* item) { return !gOnly || std::strstr(item, gOnly) != nullptr; }

// The program with the largest league open and its runs in the history.
struct Bench {
    std::string folder;
    BenchLeague league;
    std::string programFolder;  // the in-process window's, and the start row's
    BenchLeague memoryLeague;   // the memory row's own, changed by its runs
    std::unique_ptr<app::MainWindow> window;
    RecordingReport boxes;

    QAction* item(const char* name) const { return window->menuItem(name); }
};

// One round of a row.
struct Sample {
    double value = 0;
    double beside = 0;
    double stall = -1;  // the longest stall, when the row has one
    std::string note;
    double cpuValue = 0;  // whole programs: their processor times
    double cpuBeside = 0;
};

struct RowSpec {
    const char* item;
    GuiBound bound;
    std::function<Sample(Bench&, int round)> measure;
    int rounds = 0;  // 0: the benchmark's
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string msText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", seconds * 1e3);
    return text;
}

Sample timed(const Measured& measured, std::string note = {}) {
    return {measured.seconds, 0, measured.longestStall, std::move(note)};
}

// The main window, as the user leaves it: no message box (each goes to
// `boxes`), the league open, its camp files in the data folder and kept by the runs.
void openWindow(Bench& b, const BenchLeague& league) {
    b.window = std::make_unique<app::MainWindow>();
    b.window->setDialogSink(&b.boxes);
    b.window->show();
    if (b.window->openLeaguePath(QString::fromStdString(league.leaguePath)) != OpenOutcome::Loaded) {
        std::fprintf(stderr, "the window could not open %s\n", league.leaguePath.c_str());
        std::exit(2);
    }
    Session& session = b.window->session();
    session.setDataFolder(league.dataFolder);
    session.options.deleteFiles = false;
    session.options.preview = false;
    session.options.computer = false;
    b.window->refreshOptionChecks();
    settle();
}

void runFa(Bench& b) { b.item(kFaRunItem)->trigger(); }

app::ChangesWindow* openChanges(Bench& b) {
    if (!b.window->changesWindow()) {
        b.item(kChangesItem)->trigger();
        settle();
    }
    return b.window->changesWindow();
}

void closeChanges(Bench& b) {
    if (app::ChangesWindow* changes = b.window->changesWindow()) {
        // From the event loop, as the user closes it: closed before any loop
        // runs, the window is hidden but never deleted.
        QTimer::singleShot(0, changes, &QWidget::close);
        settle();
    }
}

std::string rowsNote(Bench& b) {
    const app::ChangesWindow* changes = b.window->changesWindow();
    return changes ? std::to_string(changes->report().rows.size()) + " players" : "";
}

Sample changesAppear(Bench& b, int) {
    closeChanges(b);
    const Measured m = timeToFrame([&] { b.item(kChangesItem)->trigger(); },
                                   windowNamed(app::changes_window_names::kChangesWindow));
    return timed(m, rowsNote(b));
}

Sample changesSort(Bench& b, int round) {
    app::ChangesWindow* changes = openChanges(b);
    QHeaderView* header =
        changes->findChild<QTableView*>(app::changes_window_names::kChangesTable)->horizontalHeader();
    // Ascending and descending in turn: each round sorts anew.
    const Qt::SortOrder order = round % 2 ? Qt::DescendingOrder : Qt::AscendingOrder;
    const Measured m = timeToFrame([&] { header->setSortIndicator(app::kPlayerColumn, order); },
                                   windowNamed(app::changes_window_names::kChangesWindow));
    return timed(m, rowsNote(b) + ", by Player");
}

Sample changesClose(Bench& b, int) {
    QPointer<app::ChangesWindow> changes = openChanges(b);
    const std::string note = rowsNote(b);
    // Over once the event loop runs again after the window's deletion.
    QTimer gone;
    gone.setInterval(0);
    const Measured m = measureAction([&](const Finish& finish) {
        QObject::connect(&gone, &QTimer::timeout, [&gone, &changes, finish] {
            if (!changes) {
                gone.stop();
                finish();
            }
        });
        changes->findChild<QPushButton*>(app::changes_window_names::kCloseButton)->click();
        gone.start();
    });
    return timed(m, note + ", until the window is deleted");
}

// The FA run to its "Finished" box with the changes window open, beside the
// same run with it closed, in turns.
Sample faRunWithChangesOpen(Bench& b, int round) {
    Sample sample;
    for (int k = 0; k < 2; ++k) {
        const bool open = (k == 0) == (round % 2 == 0);
        if (open)
            openChanges(b);
        else
            closeChanges(b);
        const Measured m = measureAction([&](const Finish& finish) {
            runFa(b);
            finish();
        });
        if (!open) {
            sample.beside = m.seconds;
            continue;
        }
        sample.value = m.seconds;
        sample.stall = m.longestStall;
        sample.note = rowsNote(b) + " shown after the run";
    }
    return sample;
}

// The maximum limit list scrolled by the wheel from one end to the other,
// the steps arriving together as a quick turn of the wheel delivers them;
// ends at the frame in which the open check window shows the last limit.
Measured wheelThroughMaximumList(Bench& b) {
    if (!b.window->campCheckWindow()) {
        b.item(kCheckFilesItem)->trigger();
        settle();
    }
    app::CampCheckWindow* check = b.window->campCheckWindow();
    auto* list = b.window->findChild<QComboBox*>(kMaximumLimitList);
    const bool down = list->currentIndex() == 0;
    const int last = down ? list->count() - 1 : 0;
    const int steps = std::min(kWheelSteps, list->count() - 1);
    const int expected = list->itemText(last).toInt();
    const Measured m = timeToFrame(
        [&] {
            const QPointF at(list->width() / 2.0, list->height() / 2.0);
            for (int i = 0; i < steps; ++i)
                QCoreApplication::postEvent(
                    list, new QWheelEvent(at, list->mapToGlobal(at), QPoint(), QPoint(0, down ? -120 : 120),
                                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
        },
        [check, expected](QWidget* window) {
            return window == check && check->check().maxCampPct == expected;
        });
    if (list->currentIndex() != last) {
        std::fprintf(stderr, "the wheel did not move the maximum limit list\n");
        std::exit(2);
    }
    return m;
}

Sample wheelStall(Bench& b, int) {
    const Measured m = wheelThroughMaximumList(b);
    return {m.longestStall, 0, -1, "until shown " + msText(m.seconds)};
}

Sample wheelUntilShown(Bench& b, int) { return timed(wheelThroughMaximumList(b)); }

// A downloads folder: 10,000 files and a few folders, one file added and
// one removed every 10 ms by another thread while a row runs.
class ChangingFolder {
public:
    explicit ChangingFolder(const std::string& path) : path_(path) {
        fs::create_directories(path_ + "Attachments/2026");
        fs::create_directories(path_ + "Leagues");
        for (int i = 0; i < kFiles; ++i)
            std::ofstream(path_ + "mail-" + std::to_string(i) + ".eml").put('\n');
    }
    ~ChangingFolder() { stop(); }
    ChangingFolder(const ChangingFolder&) = delete;
    ChangingFolder& operator=(const ChangingFolder&) = delete;

    void start() {
        stop();
        stopping_ = false;
        changer_ = std::thread([this] {
            for (int n = 0; !stopping_; ++n) {
                std::ofstream(path_ + "part-" + std::to_string(n) + ".tmp").put('\n');
                std::error_code ec;
                if (n > 0) fs::remove(path_ + "part-" + std::to_string(n - 1) + ".tmp", ec);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    void stop() {
        stopping_ = true;
        if (changer_.joinable()) changer_.join();
    }
    const std::string& path() const { return path_; }

private:
    static constexpr int kFiles = 10000;
    std::string path_;
    std::atomic<bool> stopping_{true};
    std::thread changer_;
};

// The data folder's chooser ("Browse") opened on the changing folder: time to
// its first frame, and the longest stall while it appears and then while the
// folder list is scrolled for a second.
Sample chooserOnChangingFolder(Bench& b, int) {
    static ChangingFolder folder(b.folder + "Downloads/");
    folder.start();
    std::unique_ptr<app::FolderChooser> chooser;
    const Measured appear = timeToFrame(
        [&] {
            chooser = std::make_unique<app::FolderChooser>(app::ChooserMode::DataFolder, b.window.get(),
                                                           QString::fromStdString(folder.path()));
            chooser->show();
        },
        windowNamed(app::folder_chooser_names::kFolderChooser));
    QWidget* list = chooser->findChild<QWidget*>(app::folder_chooser_names::kFolderTree);
    const Measured scrolling = measureAction([&](const Finish& finish) {
        auto* ticks = new QTimer(chooser.get());
        auto steps = std::make_shared<int>(0);
        QObject::connect(ticks, &QTimer::timeout, chooser.get(), [=] {
            if (auto* view = qobject_cast<QAbstractScrollArea*>(list)) {
                QWheelEvent wheel(QPointF(20, 20), view->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(),
                                  QPoint(0, *steps % 10 < 5 ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(view->viewport(), &wheel);
            }
            if (++*steps == 20) {
                ticks->stop();
                finish();
            }
        });
        ticks->start(50);
    });
    chooser.reset();
    folder.stop();
    return {appear.seconds, 0, std::max(appear.longestStall, scrolling.longestStall),
            "10,000 files changing"};
}

// In a program of its own: the memory row's child (--memory-child).
int memoryChild(const std::string& leaguePath, const std::string& dataFolder) {
    Bench b;
    openWindow(b, {leaguePath, dataFolder});
    const long opened = statusKib("VmRSS");
    runFa(b);
    timeToFrame([&] { b.item(kChangesItem)->trigger(); },
                windowNamed(app::changes_window_names::kChangesWindow));
    settle(200);
    std::printf("%ld %ld %ld %s\n", opened, statusKib("VmHWM"), statusKib("VmRSS"), rowsNote(b).c_str());
    return 0;
}

// Peak memory of the program that opens the largest league, runs the FA
// camp of the whole pool and shows its changes; beside: after the opening.
Sample memoryWithChangesOpen(Bench& b, int) {
    const ProgramRun run =
        runProgram({QCoreApplication::applicationFilePath().toStdString(), "--memory-child",
                    b.memoryLeague.leaguePath, b.memoryLeague.dataFolder},
                   {"TARVIK_PROGRAM_FOLDER=" + b.folder + "memory-program"});
    long opened = 0, peak = 0, now = 0;
    char players[64] = "";
    if (std::sscanf(run.output.c_str(), "%ld %ld %ld %63[^\n]", &opened, &peak, &now, players) < 3) {
        std::fprintf(stderr, "the memory row's program said: %s\n", run.output.c_str());
        std::exit(2);
    }
    char note[160];
    std::snprintf(note, sizeof note, "peak; %.1f MiB with the window open; beside: after the opening; %s",
                  static_cast<double>(now) / 1024, players);
    return {static_cast<double>(peak), static_cast<double>(opened), -1, note};
}

#if defined(TARVIK_APP_PATH) && defined(TARVIK_BARE_WINDOW_PATH)
// The program's start to its first frame with the largest league and its
// full history, beside another program, in turns.
Sample startBeside(Bench& b, int round, const std::vector<std::string>& other,
                   const std::vector<std::string>& otherSettings, std::string note) {
    Sample sample;
    sample.note = std::move(note);
    for (int k = 0; k < 2; ++k) {
        const bool program = (k == 0) == (round % 2 == 0);
        const ProgramRun run =
            program ? runProgram({TARVIK_APP_PATH, b.league.leaguePath, "--exit-after-first-frame"},
                                 {"TARVIK_PROGRAM_FOLDER=" + b.programFolder})
                    : runProgram(other, otherSettings);
        (program ? sample.value : sample.beside) = run.seconds;
        (program ? sample.cpuValue : sample.cpuBeside) = run.cpuSeconds;
    }
    return sample;
}

Sample startBesideBareWindow(Bench& b, int round) {
    return startBeside(b, round, {TARVIK_BARE_WINDOW_PATH}, {},
                       "beside: the bare window; the league's " + std::to_string(kRunsInHistory) +
                           " FA runs in the history");
}

// Opening a league reads the history's manifests, never a change report: the
// full history costs the start nothing beside an empty one.
Sample startBesideEmptyHistory(Bench& b, int round) {
    return startBeside(b, round, {TARVIK_APP_PATH, b.league.leaguePath, "--exit-after-first-frame"},
                       {"TARVIK_PROGRAM_FOLDER=" + b.folder + "empty-program"},
                       "beside: the same start with no run in the history");
}
#endif

// The rows, each with its bounds: the target is where the program should be;
// the enforced bound leaves room for a busy shared machine yet fails a
// window that builds an item per cell again. A new row is one line here and
// a function that measures one round.
const RowSpec kRows[] = {
    {"changes window, largest FA run: appear", {Figure::Time, 100, 250}, changesAppear},
    {"changes window, largest FA run: sort by a column", {Figure::Time, 100, 250}, changesSort},
    {"changes window, largest FA run: close", {Figure::Time, 100, 250}, changesClose},
    {"FA run, changes window open, beside closed", {Figure::TimeRatio, 1.5, 2.5}, faRunWithChangesOpen},
    {"check window, 17 wheel steps of a limit list: longest stall", {Figure::Time, 100, 250}, wheelStall},
    {"check window, 17 wheel steps of a limit list: until shown", {Figure::Time, 100, 300}, wheelUntilShown},
    {kMemoryRow, {Figure::Memory, 80, 100}, memoryWithChangesOpen, kMemoryRounds},
    {"folder chooser on a changing folder of 10,000 files: appear",
     {Figure::Time, 200, 500},
     chooserOnChangingFolder},
#if defined(TARVIK_APP_PATH) && defined(TARVIK_BARE_WINDOW_PATH)
    {"program start to first frame, 20 runs in the history",
     {Figure::TimeRatio, 1.15, 1.5},
     startBesideBareWindow},
    {"program start, 20 runs in the history beside none",
     {Figure::TimeRatio, 1.05, 1.3},
     startBesideEmptyHistory},
#endif
};

GuiResult measureRow(Bench& b, const RowSpec& row) {
    std::fprintf(stderr, "  %s\n", row.item);
    std::vector<double> values, besides, stalls, cpuValues, cpuBesides;
    std::string note;
    const int rounds = row.rounds > 0 ? std::min(row.rounds, gRounds) : gRounds;
    for (int round = 0; round < rounds; ++round) {
        const Sample sample = row.measure(b, round);
        values.push_back(sample.value);
        besides.push_back(sample.beside);
        if (sample.stall >= 0) stalls.push_back(sample.stall);
        cpuValues.push_back(sample.cpuValue);
        cpuBesides.push_back(sample.cpuBeside);
        note = sample.note;
    }
    GuiResult result{row.item,           row.bound, median(values), median(besides), median(cpuValues),
                     median(cpuBesides), note};
    if (!stalls.empty()) {
        if (!result.work.empty()) result.work += "; ";
        result.work += "longest stall " + msText(median(stalls));
    }
    return result;
}

std::string runLine() {
    const std::time_t t = std::time(nullptr);
    std::tm utc{};
    char date[32] = "";
    if (gmtime_r(&t, &utc)) std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", &utc);
#ifdef NDEBUG
    const char* build = "optimized build";
#else
    const char* build = "debug build (assertions on: not a fair measure)";
#endif
    char line[200];
    std::snprintf(line, sizeof line, "Run of %s: %s, %d rounds (memory %d), %u cores, offscreen platform.\n",
                  date, build, gRounds, std::min(kMemoryRounds, gRounds),
                  std::thread::hardware_concurrency());
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--memory-child") == 0) {
        QApplication app(argc, argv);
        return memoryChild(argv[2], argv[3]);
    }
    const BenchOptions options = readBenchOptions(argc, argv, gRounds);
    gRounds = options.rounds;
    gOnly = options.only;
    gTable = options.table;
    std::vector<const RowSpec*> rows;
    for (const RowSpec& row : kRows)
        if (wanted(row.item)) rows.push_back(&row);
    if (rows.empty()) return 0;

    Bench b;
    b.folder =
        (fs::temp_directory_path() / ("tarvik-gui-bench-" + std::to_string(::getpid()))).string() + "/";
    b.programFolder = b.folder + "program";
    fs::create_directories(b.programFolder);
    fs::create_directories(b.folder + "empty-program");
    // Before the application starts: no display needed, and the settings and
    // program folder (backups, run history) in the bench folder, never the user's.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", (b.folder + "config").c_str(), 1);
    setenv("TARVIK_PROGRAM_FOLDER", b.programFolder.c_str(), 1);
    QApplication app(argc, argv);

    std::fprintf(stderr, "Writing the leagues and %d FA runs...\n", kRunsInHistory);
    b.league = writeBenchLeague(b.folder, "Big");
    if (wanted(kMemoryRow)) {
        b.memoryLeague = writeBenchLeague(b.folder, "Memory");
        fs::create_directories(b.folder + "memory-program");
    }
    openWindow(b, b.league);
    for (int run = 0; run < kRunsInHistory; ++run) runFa(b);

    std::fprintf(stderr, "The windows, %d rounds:\n", gRounds);
    std::vector<GuiResult> results;
    for (const RowSpec* row : rows) results.push_back(measureRow(b, *row));
    b.window.reset();

    std::string section = "## Windows\n\n";
    section += "Written by `scripts/bench` through `tarvik_gui_bench --table FILE` after the table above.\n";
    section += runLine();
    if (gOnly) section += "Only the rows whose name holds \"" + std::string(gOnly) + "\" were measured.\n";
    section +=
        "\nEach figure is the median over the rounds. The windows run in this process as the user "
        "drives them (a stall: the longest wait of a 10 ms timer); the start rows time whole programs.\n\n";
    const bool ok = guiTableText(results, section);
    section +=
        ok ? "\nEvery figure is within its enforced bound.\n" : "\nA figure is above its enforced bound.\n";
    std::fputs(("\n" + section).c_str(), stdout);
    std::fflush(stdout);
    std::error_code ec;
    fs::remove_all(b.folder, ec);
    if (gTable && !writePageSection(gTable, "## Windows", section)) return 2;
    return ok ? 0 : 1;
}
