/*
 * Writes the benchmark league on disk in three steps: a generated league written by writeLeague,
 * then encoded camp files for each team and the free agents, then TCUpdate files made by opening
 * that league in a Session. Ratings come from a generator with a fixed seed, so each call with the
 * same pool writes the same players. Any failed write or open ends the process with status 2.
 */
#include "bench_league.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "campfiles/camp_file_names.h"
#include "campfiles/itc_camp_file.h"
#include "campfiles/position_camp_file.h"
#include "camps/session.h"
#include "camps/tcupdate.h"
#include "league/file_io.h"
#include "league/league_writer.h"

namespace tarvik::bench {

namespace {

// Drops every line and answers no to every question, so opening and TCUpdate creation run with no
// output or prompts.
class SilentReport : public Report {
public:
    void addLine(const std::string&) override {}
    void setStatus(const std::string&) override {}
    void message(const std::string&, const std::string&) override {}
    bool ask(const std::string&, const std::string&) override { return false; }
};

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "cannot write the benchmark league: %s\n", what.c_str());
    std::exit(2);
}

void write(const std::string& path, const Bytes& bytes) {
    if (!writeFromStart(path, bytes)) fail(path);
}

}  // namespace

// For example, folder "/tmp/b/" and name "Big" give the data folder "/tmp/b/Big-data/".
BenchLeague writeBenchLeague(const std::string& folder, const std::string& name, int pool) {
    BenchLeague place;
    place.dataFolder = folder + name + "-data/";
    std::filesystem::create_directories(place.dataFolder);

    LeagueSpec blueprint;
    blueprint.version = 3;
    blueprint.sizeCode = 5;
    blueprint.name = "Benchmark League";
    std::mt19937 dice(7);
    std::int32_t id = 100;
    auto player = [&](int position) {
        PlayerSpec p;
        p.id = id++;
        p.firstName = "First";
        p.lastName = "Last";
        p.positionCode = position;
        for (int i = 0; i < kRatings; ++i) {
            // Potentials fall in 60 to 94 and actuals in 30 to 59, so an actual never exceeds its
            // potential except at the step below.
            p.potential[i] = static_cast<std::uint8_t>(60 + dice() % 35);
            p.actual[i] = static_cast<std::uint8_t>(30 + dice() % 30);
        }
        // Ids 120, 160, and so on get one actual set three above its potential.
        if (p.id % 40 == 0)
            p.actual[p.id % kRatings] = static_cast<std::uint8_t>(p.potential[p.id % kRatings] + 3);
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
    for (int i = 0; i < pool; ++i)
        blueprint.freeAgents.push_back(static_cast<std::int16_t>(player(i % kPositions)));
    if (!writeLeague(blueprint, folder + name)) fail(folder + name);
    place.leaguePath = folder + name + ".lge";

    PositionCampFile rows;
    // Each row's eight percentages sum to 100, as do the ITC entries below.
    for (auto& row : rows.rows) row = {15, 10, 10, 20, 15, 10, 10, 10};
    for (int t = 1; t <= kMaxTeams; ++t) {
        if (t <= 15) {
            ItcCampFile itc;
            for (int s = 0; s < kSlots; ++s) {
                itc.entries[s].playerId = blueprint.teams[static_cast<std::size_t>(t - 1)].roster[s];
                itc.entries[s].pct = {20, 10, 10, 20, 10, 10, 10, 10};
            }
            write(campFilePath(place.dataFolder, name, kItcLetter, t), encodeItcCampFile(itc));
        } else {
            write(campFilePath(place.dataFolder, name, kPtcLetter, t), encodePositionCampFile(rows));
        }
    }
    write(faCampFilePath(place.dataFolder, name), encodePositionCampFile(rows));

    const std::string scratch = folder + name + "-scratch-program";
    std::filesystem::create_directories(scratch);
    // A scratch program folder keeps the session's own files out of the data folder.
    Session session(scratch);
    session.setDataFolder(place.dataFolder);
    SilentReport quiet;
    if (session.openLeague(place.leaguePath, quiet) != OpenOutcome::Loaded) fail(place.leaguePath);
    for (int t = 1; t <= kMaxTeams; ++t) {
        // createTcUpdateFile works on the selected team, so each team is selected before its call.
        session.selectedTeam = t;
        createTcUpdateFile(session, quiet);
    }
    return place;
}

}  // namespace tarvik::bench
