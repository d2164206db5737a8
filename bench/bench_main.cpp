// Loading the largest league and each run over 30 camp files, each beside its
// floor measured in the same run: for loading, reading the same files' bytes;
// for a run, copying the two files plus as many 8-byte positioned writes as
// the run makes. Prints each ratio; exits 1 when one is out of bounds (2x for
// loading, 3x for a run). Each time is the median of five repetitions.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>

#include <fcntl.h>
#include <unistd.h>

#include "campfiles/camp_file_names.h"
#include "campfiles/itc_camp_file.h"
#include "campfiles/position_camp_file.h"
#include "camps/itc_run.h"
#include "camps/position_runs.h"
#include "camps/session.h"
#include "camps/tcupdate.h"
#include "league/file_io.h"
#include "league/league_loader.h"
#include "league/league_writer.h"
#include "league/paths.h"

namespace fs = std::filesystem;
using namespace tarvik;

namespace {

// Counts player writes without printing anything.
class QuietReport : public Report {
public:
    void addLine(const std::string&) override {}
    void setStatus(const std::string&) override {}
    void message(const std::string&, const std::string&) override {}
    bool ask(const std::string&, const std::string&) override { return false; }
};

struct Workspace {
    std::string folder;
    std::string league;
    std::string data;
    std::string program;
    LeagueSpec blueprint;

    Workspace() {
        folder = (fs::temp_directory_path() / ("tarvik-bench-" + std::to_string(::getpid()))).string();
        fs::create_directories(folder);
        folder = withTrailingSeparator(folder);
        data = folder + "data/";
        program = folder + "program/";
        fs::create_directories(data);
        fs::create_directories(program);
        std::mt19937 dice(7);
        blueprint.version = 3;
        blueprint.sizeCode = 5;
        blueprint.name = "Benchmark League";
        std::int32_t id = 100;
        auto player = [&](int position) {
            PlayerSpec p;
            p.id = id++;
            p.firstName = "First";
            p.lastName = "Last";
            p.positionCode = position;
            for (int i = 0; i < kRatings; ++i) {
                p.potential[i] = static_cast<std::uint8_t>(60 + dice() % 35);
                p.actual[i] = static_cast<std::uint8_t>(30 + dice() % 30);
            }
            blueprint.players.push_back(p);
            return p.id;
        };
        for (int t = 1; t <= kMaxTeams; ++t) {
            TeamSpec team;
            team.number = t;
            team.name = "Team " + std::to_string(t);
            for (int s = 0; s < kSlots; ++s) team.roster[s] = player(s % kPositions);
            blueprint.teams.push_back(team);
        }
        for (int i = 0; i < 2000; ++i) blueprint.freeAgents.push_back(static_cast<std::int16_t>(player(i % kPositions)));
        writeLeague(blueprint, folder + "Bench");
        league = folder + "Bench.lge";

        PositionCampFile rows;
        for (auto& row : rows.rows) row = {15, 10, 10, 20, 15, 10, 10, 10};
        for (int t = 1; t <= kMaxTeams; ++t) {
            ItcCampFile itc;
            for (int s = 0; s < kSlots; ++s) {
                itc.entries[s].playerId = blueprint.teams[t - 1].roster[s];
                itc.entries[s].pct = {20, 10, 10, 20, 10, 10, 10, 10};
            }
            writeFromStart(campFilePath(data, "Bench", kItcLetter, t), encodeItcCampFile(itc));
            writeFromStart(campFilePath(data, "Bench", kPtcLetter, t), encodePositionCampFile(rows));
        }
        writeFromStart(faCampFilePath(data, "Bench"), encodePositionCampFile(rows));
    }
    ~Workspace() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

Workspace& workspace() {
    static Workspace w;
    return w;
}

Session loadedSession() {
    Workspace& w = workspace();
    Session session(w.program);
    session.setDataFolder(w.data);
    session.options.deleteFiles = false;  // every iteration finds the same files
    QuietReport quiet;
    session.openLeague(w.league, quiet);
    return session;
}

void readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    benchmark::DoNotOptimize(bytes.data());
}

void BM_Load(benchmark::State& state) {
    Workspace& w = workspace();
    for (auto _ : state) {
        QuietReport quiet;
        LoadResult result = loadLeague(w.league, quiet);
        benchmark::DoNotOptimize(result.league.get());
    }
}

void BM_LoadFloor(benchmark::State& state) {
    Workspace& w = workspace();
    const std::string base = w.folder + "Bench";
    for (auto _ : state) {
        readWhole(base + ".lge");
        readWhole(base + ".pyr");
        readWhole(base + ".pyf");
    }
}

// The floor of a run that writes `writes` players: the two copies plus as
// many 8-byte positioned writes into a copy of the player file.
void runFloor(benchmark::State& state, int writes) {
    Workspace& w = workspace();
    const std::string base = w.folder + "Bench";
    const std::string scratch = w.folder + "floor.pyr";
    fs::copy_file(base + ".pyr", scratch, fs::copy_options::overwrite_existing);
    std::vector<std::int64_t> positions;
    for (int i = 0; i < writes; ++i) positions.push_back(ratingsPosOf(w.blueprint, w.blueprint.players[i % w.blueprint.players.size()].id));
    const std::uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (auto _ : state) {
        fs::copy_file(base + ".lge", w.program + "floor.tbf1", fs::copy_options::overwrite_existing);
        fs::copy_file(base + ".pyr", w.program + "floor.tbf2", fs::copy_options::overwrite_existing);
        int fd = ::open(scratch.c_str(), O_RDWR);
        for (std::int64_t at : positions) benchmark::DoNotOptimize(::pwrite(fd, bytes, 8, at));
        ::close(fd);
    }
}

template <RunResult (*Run)(Session&, Report&)>
void runBenchmark(benchmark::State& state) {
    Session session = loadedSession();
    for (auto _ : state) {
        QuietReport quiet;
        benchmark::DoNotOptimize(Run(session, quiet));
    }
}

constexpr int kRosterWrites = kMaxTeams * kSlots;  // 30 files of 63 players
constexpr int kFaWrites = 2000;

BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadFloor)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(runBenchmark<runItc>)->Name("BM_RunItc")->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(runBenchmark<runPtc>)->Name("BM_RunPtc")->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(runFloor, roster, kRosterWrites)->Name("BM_RunRosterFloor")->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(runBenchmark<runFa>)->Name("BM_RunFa")->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(runFloor, fa, kFaWrites)->Name("BM_RunFaFloor")->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(5)->ReportAggregatesOnly(true);

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        // The median of the repetitions: one noisy repetition must not decide.
        for (const Run& run : runs)
            if (run.aggregate_name == "median") times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    workspace();
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    struct Bound {
        const char* what;
        const char* measured;
        const char* floor;
        double limit;
    };
    const Bound bounds[] = {
        {"load", "BM_Load", "BM_LoadFloor", 2.0},
        {"ITC run", "BM_RunItc", "BM_RunRosterFloor", 3.0},
        {"PTC run", "BM_RunPtc", "BM_RunRosterFloor", 3.0},
        {"FA run", "BM_RunFa", "BM_RunFaFloor", 3.0},
    };
    int status = 0;
    for (const Bound& b : bounds) {
        if (!reporter.times.count(b.measured) || !reporter.times.count(b.floor)) continue;
        const double ratio = reporter.times[b.measured] / reporter.times[b.floor];
        const bool ok = ratio <= b.limit;
        std::printf("%-8s %.2fx its floor (bound %.0fx) %s\n", b.what, ratio, b.limit, ok ? "ok" : "TOO SLOW");
        if (!ok) status = 1;
    }
    benchmark::Shutdown();
    return status;
}
