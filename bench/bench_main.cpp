// Each command's cost beside its floor (floor.h: the least real work, done
// the plainest fast way), first in this process and then as whole programs
// (tarvik-cli against tarvik-floor, and the desktop program's start against a
// bare Qt window, bare_window.cpp). The two sides of a pair use the same
// files and take turns, so a busy machine slows both alike; each side's time
// is the median over the rounds of CPU time and of wall time. Exits 1 when a
// CPU ratio is above its enforced bound (kBounds).
//   tarvik_bench [--rounds N] [--only TEXT] [--table FILE]
// --only: the rows whose name holds TEXT. --table: the table also goes to
// FILE as a Markdown page with the run's date and machine (scripts/bench
// writes docs/benchmarks.md so).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench_league.h"
#include "bench_options.h"
#include "campfiles/camp_file_names.h"
#include "campfiles/itc_camp_file.h"
#include "campfiles/position_camp_file.h"
#include "camps/camp_check.h"
#include "camps/itc_run.h"
#include "camps/position_runs.h"
#include "camps/ratings_verification.h"
#include "camps/session.h"
#include "camps/tcupdate.h"
#include "floor.h"
#include "league/file_io.h"
#include "league/league_loader.h"
#include "league/league_writer.h"
#include "league/paths.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace tarvik;

namespace {

// The bounds on CPU ratios, project over floor. `target` is where every
// command should be; `enforced` is what the code of today meets with margin.
// A latency (the wait until the window shows) meets its target on wall time:
// work done on a second core meanwhile does not make the user wait.
enum class Judged { Cpu, Wall };
struct Bound {
    const char* item;
    double target;
    double enforced;
    Judged targetOn = Judged::Cpu;
};
const Bound kBounds[] = {
    {"load, largest league", 1.5, 2.2},
    {"load, 2,000 free agents", 1.5, 2.5},
    {"verify", 1.5, 2.0},
    // The runs: most of their time is the kernel creating, flushing and
    // removing the history's files, for the project and the floor alike, and
    // that cost moves with the file system's recent deletions (the same code
    // measured from 1.4x to 2.3x, TCUpdate's few writes to 3.1x, on one
    // machine in one day), so the bounds leave room for it.
    {"ITC run", 1.5, 2.6},
    {"ITC run, computer training", 1.5, 2.6},
    {"ITC run, 10,000 unrelated files", 1.5, 2.6},
    {"PTC run", 1.5, 2.6},
    {"PTC run, computer training", 1.5, 2.6},
    {"FA run, largest pool", 1.5, 2.2},
    {"FA run, 2,000 free agents", 1.5, 2.6},
    {"TCUpdate apply", 1.5, 3.5},
    {"TCUpdate apply, 10,000 unrelated files", 1.5, 3.5},
    // A difference of two rows spread over the unrelated files: measured on a
    // folder of 100,000 so that the listing's cost stands well above the
    // run's own noise (a few milliseconds of flushing), which at 10,000 files
    // was as large as the growth itself.
    {"growth per unrelated file, ITC run", 1.5, 3.0},
    // Against loading the same league, not a floor: a re-check should cost no more than the load.
    {"check, 10,000 unrelated files, over load", 1.0, 1.0},
    {"growth per free agent, load", 1.5, 2.0},
    {"growth per free agent, FA run", 1.5, 2.0},
    {"process: start-up", 1.5, 2.0},
    {"process: info", 1.5, 2.0},
    {"process: verify", 1.5, 2.0},
    {"process: run-itc", 1.5, 2.6},
    {"process: run-itc --computer", 1.5, 2.6},
    {"process: run-ptc", 1.5, 2.6},
    {"process: run-fa", 1.5, 2.6},
    {"process: tcupdate-apply", 1.5, 2.6},
    {"process: check, 10,000 unrelated files", 1.5, 2.0},
    {"process: program start to first frame", 1.15, 1.5, Judged::Wall},
};

// The largest league the files can describe: 30 teams of 63 players, and as
// free agents every other player number a roster entry can hold (100 to
// 32767; the game never lists a player twice).
using tarvik::bench::kLargestPool;
constexpr int kSmallPool = 2000;
constexpr int kUnrelatedFiles = 10000;
constexpr int kCrowdedFiles = 100000;  // the growth row's folder only

class QuietReport : public Report {
public:
    int tcUpdates = 0;
    void addLine(const std::string& line) override {
        if (line.rfind("TCUpdate updated", 0) == 0) ++tcUpdates;
    }
    void setStatus(const std::string&) override {}
    void message(const std::string&, const std::string&) override {}
    bool ask(const std::string&, const std::string&) override { return false; }
};

double seconds(clockid_t clock) {
    timespec ts;
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Timing {
    double cpu = 0;  // seconds per operation
    double wall = 0;
    long minflt = 0;  // whole programs only
    long maxrssKb = 0;
};

struct Row {
    std::string item;
    Timing project;
    Timing floor;
    std::string work;  // what both sides did, to show they did the same
};

int gRounds = 15;
const char* gOnly = nullptr;   // when set, only the rows whose name holds it are measured
const char* gTable = nullptr;  // when set, the table is also written to this Markdown file

bool wanted(const std::string& item) { return !gOnly || item.find(gOnly) != std::string::npos; }
constexpr double kSampleSeconds = 0.02;  // each sample repeats the operation this long

// Times two operations taking turns (the order flips every round), each sample
// repeating its operation for about kSampleSeconds.
std::pair<Timing, Timing> compare(const std::function<void()>& project, const std::function<void()>& floor) {
    const std::function<void()>* sides[2] = {&project, &floor};
    int reps[2];
    for (int s = 0; s < 2; ++s) {
        (*sides[s])();  // warm the caches and the files
        const double start = seconds(CLOCK_MONOTONIC);
        (*sides[s])();
        const double once = std::max(seconds(CLOCK_MONOTONIC) - start, 1e-6);
        reps[s] = std::max(1, static_cast<int>(kSampleSeconds / once));
    }
    std::vector<double> cpu[2], wall[2];
    for (int round = 0; round < gRounds; ++round) {
        for (int k = 0; k < 2; ++k) {
            const int s = round % 2 ? 1 - k : k;
            const double c0 = seconds(CLOCK_PROCESS_CPUTIME_ID), w0 = seconds(CLOCK_MONOTONIC);
            for (int i = 0; i < reps[s]; ++i) (*sides[s])();
            cpu[s].push_back((seconds(CLOCK_PROCESS_CPUTIME_ID) - c0) / reps[s]);
            wall[s].push_back((seconds(CLOCK_MONOTONIC) - w0) / reps[s]);
        }
    }
    Timing t[2];
    for (int s = 0; s < 2; ++s) t[s] = {median(cpu[s]), median(wall[s])};
    return {t[0], t[1]};
}

// Programs are started by a small launcher forked before the benchmark grows:
// a child started straight from this process would inherit its peak memory
// as its own maximum resident size.
struct Launcher {
    int request = -1;
    int answer = -1;
};
Launcher gLauncher;

struct Outcome {
    int status;
    Timing timing;
};

bool readAll(int fd, void* data, std::size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// In the launcher: one program run to its end, its output thrown away.
Outcome launch(std::vector<char*>& argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Outcome out{-1, {}};
    const double w0 = seconds(CLOCK_MONOTONIC);
    pid_t pid;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        out.timing.wall = seconds(CLOCK_MONOTONIC) - w0;
        out.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        auto sec = [](const timeval& tv) {
            return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) * 1e-6;
        };
        out.timing.cpu = sec(usage.ru_utime) + sec(usage.ru_stime);
        out.timing.minflt = usage.ru_minflt;
        out.timing.maxrssKb = usage.ru_maxrss;
    }
    posix_spawn_file_actions_destroy(&actions);
    return out;
}

void startLauncher() {
    int toLauncher[2], fromLauncher[2];
    if (::pipe(toLauncher) != 0 || ::pipe(fromLauncher) != 0) std::exit(2);
    const pid_t pid = ::fork();
    if (pid < 0) std::exit(2);
    if (pid == 0) {
        ::close(toLauncher[1]);
        ::close(fromLauncher[0]);
        std::uint32_t size;
        while (readAll(toLauncher[0], &size, sizeof size)) {
            std::string joined(size, '\0');
            if (!readAll(toLauncher[0], joined.data(), size)) break;
            std::vector<char*> argv;
            for (std::size_t at = 0; at < joined.size(); at += std::strlen(&joined[at]) + 1)
                argv.push_back(&joined[at]);
            argv.push_back(nullptr);
            const Outcome out = launch(argv);
            if (::write(fromLauncher[1], &out, sizeof out) != sizeof out) break;
        }
        ::_exit(0);
    }
    ::close(toLauncher[0]);
    ::close(fromLauncher[1]);
    gLauncher = {toLauncher[1], fromLauncher[0]};
}

Timing runProcess(const std::vector<std::string>& args) {
    std::string joined;
    for (const std::string& a : args) joined += a + '\0';
    const auto size = static_cast<std::uint32_t>(joined.size());
    Outcome out;
    if (::write(gLauncher.request, &size, sizeof size) != sizeof size ||
        ::write(gLauncher.request, joined.data(), size) != static_cast<ssize_t>(size) ||
        !readAll(gLauncher.answer, &out, sizeof out)) {
        std::fprintf(stderr, "the launcher stopped\n");
        std::exit(2);
    }
    if (out.status != 0) {
        std::fprintf(stderr, "%s %s exited with status %d\n", args[0].c_str(),
                     args.size() > 1 ? args[1].c_str() : "", out.status);
        std::exit(2);
    }
    return out.timing;
}

std::pair<Timing, Timing> compareProcesses(const std::vector<std::string>& project,
                                           const std::vector<std::string>& floor) {
    runProcess(project);
    runProcess(floor);
    std::vector<Timing> samples[2];
    for (int round = 0; round < gRounds; ++round)
        for (int k = 0; k < 2; ++k) {
            const int s = round % 2 ? 1 - k : k;
            samples[s].push_back(runProcess(s == 0 ? project : floor));
        }
    Timing t[2];
    for (int s = 0; s < 2; ++s) {
        std::vector<double> cpu, wall, flt, rss;
        for (const Timing& x : samples[s]) {
            cpu.push_back(x.cpu);
            wall.push_back(x.wall);
            flt.push_back(static_cast<double>(x.minflt));
            rss.push_back(static_cast<double>(x.maxrssKb));
        }
        t[s] = {median(cpu), median(wall), static_cast<long>(median(flt)), static_cast<long>(median(rss))};
    }
    return {t[0], t[1]};
}

std::string memoryText(const Timing& project, const Timing& floor) {
    char work[160];
    std::snprintf(work, sizeof work, "page faults %ld / %ld, max RSS %ld / %ld KiB", project.minflt,
                  floor.minflt, project.maxrssKb, floor.maxrssKb);
    return work;
}

// A league, its data folder and a backup folder under the bench folder.
struct Place {
    std::string leaguePath;
    std::string data;
    std::string backups;
};

struct Workspace {
    std::string folder;

    Workspace() {
        folder = withTrailingSeparator(
            (fs::temp_directory_path() / ("tarvik-bench-" + std::to_string(::getpid()))).string());
        fs::create_directories(folder);
    }
    ~Workspace() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // The league of writeBenchLeague, with its program folder and `unrelated`
    // files beside the camp files (a downloads folder).
    Place make(const std::string& name, int pool, int unrelated) {
        const tarvik::bench::BenchLeague written = tarvik::bench::writeBenchLeague(folder, name, pool);
        Place place;
        place.leaguePath = written.leaguePath;
        place.data = written.dataFolder;
        place.backups = folder + name + "-program/";
        fs::create_directories(place.backups);
        const std::string& data = place.data;
        for (int i = 0; i < unrelated; ++i) {
            char file[32];
            std::snprintf(file, sizeof file, "photo-%05d.jpg", i);
            // Straight to the file: the project's writer looks the name up in
            // any case, which for 100,000 files would cost minutes.
            std::ofstream(data + file, std::ios::binary).put('\0');
        }
        return place;
    }

    static Session openSession(const Place& place) {
        Session session(place.backups);
        session.setDataFolder(place.data);
        QuietReport quiet;
        if (session.openLeague(place.leaguePath, quiet) != OpenOutcome::Loaded) std::exit(2);
        return session;
    }
};

std::string count(std::size_t n, const char* what) { return std::to_string(n) + " " + what; }

enum class Run { Itc, Ptc, Fa, TcUpdate };

// A run in this process: the project's run on a loaded session beside the
// floor's run on its own reading of the same files.
Row runRow(const std::string& item, const Place& place, Run kind, bool computer) {
    Session session = Workspace::openSession(place);
    floorwork::League floorLeague;
    floorwork::loadLeague(place.leaguePath, floorLeague);
    const floorwork::RunPlaces places{place.data, place.backups};
    std::size_t projectWork = 0, floorWork = 0;
    auto project = [&] {
        // The floor's turn changed the files: the session takes them as they
        // are, as opening the league again would (a run refuses files changed
        // since they were loaded).
        session.takeFilesAsLoaded();
        session.options = CampOptions{};
        session.options.deleteFiles = false;  // every round finds the same files
        session.options.computer = computer;
        // The blocks of a generated league are not camp percentages; the
        // floor checks nothing either.
        session.options.verify = kind != Run::TcUpdate;
        QuietReport quiet;
        switch (kind) {
            case Run::Itc:
                runItc(session, quiet);
                break;
            case Run::Ptc:
                runPtc(session, quiet);
                break;
            case Run::Fa:
                runFa(session, quiet);
                break;
            case Run::TcUpdate:
                applyTcUpdateFiles(session, quiet);
                break;
        }
        projectWork = kind == Run::TcUpdate ? static_cast<std::size_t>(quiet.tcUpdates)
                                            : session.lastChanges.rows.size();
    };
    auto floor = [&] {
        switch (kind) {
            case Run::Itc:
                floorWork = floorwork::runItc(floorLeague, places, computer);
                break;
            case Run::Ptc:
                floorWork = floorwork::runPtc(floorLeague, places, computer);
                break;
            case Run::Fa:
                floorWork = floorwork::runFa(floorLeague, places);
                break;
            case Run::TcUpdate:
                floorWork = floorwork::applyTcUpdate(floorLeague, places);
                break;
        }
    };
    auto [p, f] = compare(project, floor);
    const char* unit = kind == Run::TcUpdate ? "blocks" : "players";
    std::string work = count(projectWork, unit);
    if (projectWork != floorWork) work += " (floor " + count(floorWork, unit) + ")";
    return {item, p, f, work};
}

Row loadRow(const std::string& item, const Place& place) {
    std::size_t players = 0;
    auto [p, f] = compare(
        [&] {
            QuietReport quiet;
            LoadResult result = loadLeague(place.leaguePath, quiet);
            players = result.league->faPool.size();
        },
        [&] {
            floorwork::League league;
            floorwork::loadLeague(place.leaguePath, league);
        });
    return {item, p, f, count(players, "free agents")};
}

Row verifyRow(const std::string& item, const Place& place) {
    Session session = Workspace::openSession(place);
    floorwork::League floorLeague;
    floorwork::loadLeague(place.leaguePath, floorLeague);
    std::size_t lines = 0, floorLines = 0;
    auto [p, f] = compare([&] { lines = verifyRatings(*session.league).size(); },
                          [&] { floorLines = floorwork::verifyLines(floorLeague).size(); });
    std::string work = count(lines, "lines");
    if (floorLines != lines) work += " (floor " + count(floorLines, "findings") + ")";
    return {item, p, f, work};
}

// The camp-file check of a league beside loading it (the "floor" column
// holds the load): a check before each run should be no dearer than opening.
Row checkRow(const std::string& item, const Place& place) {
    Session session = Workspace::openSession(place);
    // As the check window finds it: files gathered a moment ago, checked again
    // on every change of the limits. (A folder changed within the last two
    // seconds is listed afresh every time; "process: check" shows a first check.)
    while (!changedLongerAgoThan(*folderChangeTime(place.data), std::chrono::seconds(2)))
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::size_t files = 0;
    auto [p, f] = compare(
        [&] {
            const CampCheck check = checkCampFiles(session);
            files = check.others.size() + (check.fa.files.empty() ? 0 : 1);
            for (const TeamCheck& team : check.teams)
                for (const CheckCell& cell : team.cells) files += cell.files.size();
        },
        [&] {
            QuietReport quiet;
            LoadResult result = loadLeague(place.leaguePath, quiet);
        });
    return {item, p, f, count(files, "camp files judged")};
}

// Extra cost per unit between two rows, project against floor.
Row growthRow(const std::string& item, const Row& small, const Row& large, double units, const char* unit) {
    auto per = [&](const Timing& a, const Timing& b) {
        return Timing{(b.cpu - a.cpu) / units, (b.wall - a.wall) / units};
    };
    char work[64];
    std::snprintf(work, sizeof work, "per %s, %.0f more", unit, units);
    return {item, per(small.project, large.project), per(small.floor, large.floor), work};
}

const Bound* boundOf(const std::string& item) {
    for (const Bound& b : kBounds)
        if (item == b.item) return &b;
    return nullptr;
}

// A bound with one decimal, or two where it needs them (1.5x, 1.15x).
std::string boundText(double bound) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", bound);
    std::string shown = text;
    if (shown.back() == '0') shown.pop_back();
    return shown + "x";
}

std::string timeText(double s) {
    char text[32];
    const double size = s < 0 ? -s : s;
    if (size >= 1e-3)
        std::snprintf(text, sizeof text, "%.2f ms", s * 1e3);
    else if (size >= 1e-6)
        std::snprintf(text, sizeof text, "%.2f us", s * 1e6);
    else
        std::snprintf(text, sizeof text, "%.1f ns", s * 1e9);
    return text;
}

// printf onto the end of a string.
void appendf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void appendf(std::string& out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (size > 0) {
        const std::size_t at = out.size();
        out.resize(at + static_cast<std::size_t>(size) + 1);
        std::vsnprintf(&out[at], static_cast<std::size_t>(size) + 1, format, again);
        out.resize(at + static_cast<std::size_t>(size));
    }
    va_end(again);
}

// The table as Markdown onto `out`; false when a CPU ratio is out of its bound.
bool tableText(const std::vector<Row>& rows, std::string& out) {
    bool ok = true;
    appendf(out,
            "| work item | project CPU | floor CPU | CPU ratio | project wall | floor wall | wall ratio "
            "| target | enforced | | work |\n");
    appendf(out, "|---|---:|---:|---:|---:|---:|---:|---:|---:|---|---|\n");
    for (const Row& r : rows) {
        const Bound* b = boundOf(r.item);
        // A difference lost in the noise (no growth measured on the floor's side) has no ratio.
        const double cpu = r.floor.cpu > 0 ? r.project.cpu / r.floor.cpu : 0;
        const double wall = r.floor.wall > 0 ? r.project.wall / r.floor.wall : 0;
        auto ratioText = [](double ratio) {
            char text[16];
            if (ratio > 0)
                std::snprintf(text, sizeof text, "%.2fx", ratio);
            else
                std::snprintf(text, sizeof text, "n/a");
            return std::string(text);
        };
        const bool pass = b && cpu <= b->enforced;
        ok = ok && pass;
        appendf(out, "| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", r.item.c_str(),
                timeText(r.project.cpu).c_str(), timeText(r.floor.cpu).c_str(), ratioText(cpu).c_str(),
                timeText(r.project.wall).c_str(), timeText(r.floor.wall).c_str(), ratioText(wall).c_str(),
                boundText(b ? b->target : 0.0).c_str(), boundText(b ? b->enforced : 0.0).c_str(),
                !b     ? "NO BOUND"
                : pass ? ((b->targetOn == Judged::Wall ? wall : cpu) <= b->target ? "ok" : "over target")
                       : "TOO SLOW",
                r.work.c_str());
    }
    return ok;
}

// The peak memory of `info` on the largest league beside its target: the
// program's own start-up peak plus twice the league's files (the bytes read
// and the tables built from them). Shown, not enforced; "" when either row
// was not measured.
std::string memoryLine(const std::vector<Row>& rows, const Place& big) {
    long startup = 0, info = 0;
    for (const Row& r : rows) {
        if (r.item == "process: start-up") startup = r.project.maxrssKb;
        if (r.item == "process: info") info = r.project.maxrssKb;
    }
    if (startup == 0 || info == 0) return "";
    std::uintmax_t files = 0;
    const std::string base = big.leaguePath.substr(0, big.leaguePath.size() - 4);
    for (const char* extension : {".lge", ".pyr", ".pyf"}) files += fs::file_size(base + extension);
    const long target = startup + static_cast<long>(2 * files / 1024);
    std::string line;
    appendf(line,
            "Memory: info's peak on the largest league is %ld KiB; target %ld KiB (start-up's %ld KiB "
            "plus twice the files' %ju KiB): %s\n",
            info, target, startup, files / 1024, info <= target ? "ok" : "over target");
    return line;
}

// When and on what the run was made, for the written page.
struct RunCircumstances {
    std::string date;  // "YYYY-MM-DD HH:MM UTC"
    unsigned cores = 0;
    double load = -1;  // the one-minute load average; negative when unknown
};

RunCircumstances circumstancesNow() {
    RunCircumstances now;
    const std::time_t t = std::time(nullptr);
    std::tm utc{};
    char date[32] = "";
    if (gmtime_r(&t, &utc)) std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", &utc);
    now.date = date;
    now.cores = std::thread::hardware_concurrency();
    double load[1];
    if (getloadavg(load, 1) == 1) now.load = load[0];
    return now;
}

// Writes the page: a new file renamed over the old, so a reader never finds half a page.
bool writeTablePage(const std::string& path, const RunCircumstances& run, const std::string& results) {
    std::string page =
        "# Benchmark results\n"
        "\n"
        "Written by `scripts/bench` (through `tarvik_bench --table FILE`) each time it measures every\n"
        "row; do not edit it by hand. What the rows measure, the floor each command is set beside and\n"
        "the targets: [DEVELOPING.md](DEVELOPING.md#benchmarks).\n"
        "\n";
#ifdef NDEBUG
    const char* build = "optimized build";
#else
    const char* build = "debug build (assertions on: not a fair measure)";
#endif
    appendf(page, "Run of %s: %s, %d rounds, %u cores", run.date.c_str(), build, gRounds, run.cores);
    if (run.load >= 0) appendf(page, ", load average %.2f when it began", run.load);
    appendf(page, ".\n");
    if (gOnly) appendf(page, "Only the rows whose name holds \"%s\" were measured.\n", gOnly);
    page += results;
    return tarvik::bench::replaceWholeFile(path, page);
}

}  // namespace

int main(int argc, char** argv) {
    const RunCircumstances circumstances = circumstancesNow();
    Workspace workspace;
#ifdef TARVIK_APP_PATH
    // Set before the launcher is forked, whose environment the programs get:
    // no display needed, and the desktop program's settings and program folder
    // (backups, run history) in the bench folder, never the user's.
    const std::string startFolder = workspace.folder + "Start-program/";
    fs::create_directories(startFolder);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", (workspace.folder + "config").c_str(), 1);
    setenv("TARVIK_PROGRAM_FOLDER", startFolder.c_str(), 1);
#endif
    startLauncher();
    const tarvik::bench::BenchOptions options = tarvik::bench::readBenchOptions(argc, argv, gRounds);
    gRounds = options.rounds;
    gOnly = options.only;
    gTable = options.table;
    std::fprintf(stderr, "Writing the leagues...\n");
    const Place big = workspace.make("Big", kLargestPool, 0);
    const Place small = workspace.make("Small", kSmallPool, 0);
    const Place busy = workspace.make("Busy", kLargestPool, kUnrelatedFiles);
    const Place proc = workspace.make("Proc", kLargestPool, 0);
    const bool unrelatedGrowth = wanted("growth per unrelated file, ITC run");
    const Place crowded = unrelatedGrowth ? workspace.make("Crowded", kLargestPool, kCrowdedFiles) : Place{};

    std::vector<Row> rows;
    auto add = [&](Row row) {
        std::fprintf(stderr, "  %s\n", row.item.c_str());
        rows.push_back(std::move(row));
        return rows.back();
    };
    // A row is measured when wanted, or when a wanted growth row needs it.
    // Each row's name once: `make` is given it.
    auto measure = [&](const char* item, const std::function<Row(const std::string&)>& make,
                       bool needed = false) {
        return wanted(item) || needed ? add(make(item)) : Row{item, {}, {}, {}};
    };
    const bool poolGrowth = wanted("growth per free agent");
    auto load = [&](const Place& place) {
        return [&place](const std::string& item) { return loadRow(item, place); };
    };
    auto run = [&](const Place& place, Run kind, bool computer) {
        return
            [&place, kind, computer](const std::string& item) { return runRow(item, place, kind, computer); };
    };
    auto growth = [&](const Row& small, const Row& large, double units, const char* unit) {
        return [&small, &large, units, unit](const std::string& item) {
            return growthRow(item, small, large, units, unit);
        };
    };
    std::fprintf(stderr, "In this process, %d rounds:\n", gRounds);
    const Row loadBig = measure("load, largest league", load(big), poolGrowth);
    const Row loadSmall = measure("load, 2,000 free agents", load(small), poolGrowth);
    measure("verify", [&](const std::string& item) { return verifyRow(item, big); });
    const Row itc = measure("ITC run", run(big, Run::Itc, false), unrelatedGrowth);
    measure("ITC run, computer training", run(big, Run::Itc, true));
    measure("ITC run, 10,000 unrelated files", run(busy, Run::Itc, false));
    measure("PTC run", run(big, Run::Ptc, false));
    measure("PTC run, computer training", run(big, Run::Ptc, true));
    const Row faBig = measure("FA run, largest pool", run(big, Run::Fa, false), poolGrowth);
    const Row faSmall = measure("FA run, 2,000 free agents", run(small, Run::Fa, false), poolGrowth);
    measure("TCUpdate apply", run(big, Run::TcUpdate, false));
    measure("TCUpdate apply, 10,000 unrelated files", run(busy, Run::TcUpdate, false));
    // Its larger side is not a row of the table: only the difference is shown.
    const Row itcCrowded = unrelatedGrowth ? runRow("", crowded, Run::Itc, false) : Row{};
    measure("growth per unrelated file, ITC run", growth(itc, itcCrowded, kCrowdedFiles, "unrelated file"));
    measure("check, 10,000 unrelated files, over load",
            [&](const std::string& item) { return checkRow(item, busy); });
    const double morePlayers = kLargestPool - kSmallPool;
    measure("growth per free agent, load", growth(loadSmall, loadBig, morePlayers, "free agent"));
    measure("growth per free agent, FA run", growth(faSmall, faBig, morePlayers, "free agent"));

    std::fprintf(stderr, "Whole programs, %d rounds:\n", gRounds);
    const std::string cli = TARVIK_CLI_PATH, floor = TARVIK_FLOOR_PATH;
    struct Command {
        const char* item;
        std::vector<std::string> args;  // after the program
        const Place* place;
    };
    const Command commands[] = {
        {"process: start-up", {"--help"}, nullptr},
        {"process: info", {"info"}, &big},
        {"process: verify", {"verify"}, &big},
        {"process: run-itc", {"run-itc"}, &proc},
        {"process: run-itc --computer", {"run-itc", "--computer"}, &proc},
        {"process: run-ptc", {"run-ptc"}, &proc},
        {"process: run-fa", {"run-fa"}, &proc},
        {"process: tcupdate-apply", {"tcupdate-apply"}, &proc},
        // A first check: the folder listed and every camp file read.
        {"process: check, 10,000 unrelated files", {"check", "--no-verify"}, &busy},
    };
    std::vector<std::string> memory;
    for (const Command& c : commands) {
        if (!wanted(c.item)) continue;
        auto argsFor = [&](const std::string& program, const char* command) {
            std::vector<std::string> args{program};
            if (c.place) {
                args.push_back(command);
                args.push_back(c.place->leaguePath);
                args.insert(args.end(), c.args.begin() + 1, c.args.end());
                for (const char* a :
                     {"--data", c.place->data.c_str(), "--backups", c.place->backups.c_str(), "--keep-files"})
                    args.push_back(a);
            } else {
                args.insert(args.end(), c.args.begin(), c.args.end());
            }
            return args;
        };
        auto [p, f] = compareProcesses(argsFor(cli, c.args[0].c_str()), argsFor(floor, c.args[0].c_str()));
        add({c.item, p, f, memoryText(p, f)});
    }
#ifdef TARVIK_APP_PATH
    if (wanted("process: program start to first frame")) {
        // The desktop program opening the largest league, beside a bare Qt
        // window of comparable widgets; both end at their first frame.
        auto [p, f] = compareProcesses({TARVIK_APP_PATH, big.leaguePath, "--exit-after-first-frame"},
                                       {TARVIK_BARE_WINDOW_PATH});
        add({"process: program start to first frame", p, f, memoryText(p, f)});
    }
#endif

    // The same text goes to the terminal and, when asked, to the page.
    std::string results;
    appendf(results, "\nCPU and wall time are medians over %d rounds; ratios are project / floor.\n\n",
            gRounds);
    const bool ok = tableText(rows, results);
    const std::string memoryNote = memoryLine(rows, big);
    if (!memoryNote.empty()) results += "\n" + memoryNote;
    results += ok ? "\nAll CPU ratios are within their enforced bounds.\n"
                  : "\nA CPU ratio is above its enforced bound.\n";
    std::fputs(results.c_str(), stdout);
    std::fflush(stdout);
    if (gTable && !writeTablePage(gTable, circumstances, results)) return 2;
    if (gTable) std::fprintf(stderr, "The table is in %s.\n", gTable);
    return ok ? 0 : 1;
}
