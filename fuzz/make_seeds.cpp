// Writes seed corpora for the fuzz targets from the sample league:
// make_seeds OUTDIR creates OUTDIR/<target>/ for each target.
#include <filesystem>
#include <iostream>

#include "camps/sample_league.h"
#include "history/change_report.h"
#include "history/run_commands.h"
#include "history/run_manifest.h"
#include "league/file_io.h"
#include "league/league_writer.h"

namespace fs = std::filesystem;
using tarvik::Bytes;

namespace {

// Creates the target's folder first, so each seed can be written into a new directory.
void put(const fs::path& dir, const std::string& name, const Bytes& bytes) {
    fs::create_directories(dir);
    tarvik::replaceFile((dir / name).string(), bytes);
}

// Is the inverse of splitInput: each part but the last is cut to 65535 bytes and prefixed by its
// length in two little-endian bytes, and the last part runs to the end; e.g. parts of 3, 5 and 7
// bytes give 2+3+2+5+7 = 19 bytes.
Bytes joined(const std::vector<Bytes>& parts) {
    Bytes out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i + 1 < parts.size()) {
            const std::size_t n = std::min<std::size_t>(parts[i].size(), 0xFFFF);
            out.push_back(static_cast<std::uint8_t>(n & 0xFF));
            out.push_back(static_cast<std::uint8_t>(n >> 8));
            out.insert(out.end(), parts[i].begin(), parts[i].begin() + static_cast<long>(n));
        } else {
            out.insert(out.end(), parts[i].begin(), parts[i].end());
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_seeds OUTDIR\n";
        return 2;
    }
    const fs::path out = argv[1];
    const fs::path sample = out / "sample";
    // The sample league goes to a scratch folder inside OUTDIR that is removed at the end.
    fs::create_directories(sample);
    std::string leaguePath;
    if (!tarvik::writeSampleLeague(sample.string(), leaguePath)) return 1;

    // A small league of each version keeps the loader seeds short enough to mutate well.
    for (int version = 1; version <= 3; ++version) {
        // Each version gets two teams; each team rosters one player, with ids 101 and 102.
        tarvik::LeagueSpec blueprint;
        blueprint.version = version;
        blueprint.name = "Seed";
        for (int t = 1; t <= 2; ++t) {
            tarvik::TeamSpec team;
            team.number = t;
            team.name = "Seed Team";
            team.roster[0] = 100 + t;
            blueprint.teams.push_back(team);
            tarvik::PlayerSpec p;
            p.id = 100 + t;
            p.firstName = "Al";
            p.lastName = "Bo";
            p.potential.fill(60);
            p.actual.fill(50);
            blueprint.players.push_back(p);
        }
        // Lists player 103 as a free agent; the copy of the last player, renumbered 103, gives
        // that free agent a player record.
        blueprint.freeAgents = {103, 0};
        blueprint.players.push_back(blueprint.players.back());
        blueprint.players.back().id = 103;
        const tarvik::WrittenLeague files = tarvik::buildLeague(blueprint);
        // Seeds v1 to v3 join the league, player and free-agent files in the order
        // fuzz_league_load splits them.
        put(out / "fuzz_league_load", "v" + std::to_string(version),
            joined({files.leagueFile, files.playerFile, files.faFile}));
    }
    for (const auto& entry : fs::directory_iterator(sample)) {
        Bytes bytes;
        tarvik::readFile(entry.path().string(), bytes);
        const std::string ext = entry.path().extension().string();
        // Files are sorted by extension. A four-character extension with 'C' after the dot goes to
        // both ITC targets, e.g. ".C01" becomes seed "C01". ".FAC" and 'P' extensions go to the
        // position reader, and 'T' extensions go to the TCUpdate target.
        if (ext.size() == 4 && ext[1] == 'C') {
            put(out / "fuzz_itc_file", ext.substr(1), bytes);
            put(out / "fuzz_convert_old", ext.substr(1), bytes);
        } else if (ext == ".FAC" || (ext.size() == 4 && ext[1] == 'P')) {
            put(out / "fuzz_position_file", ext.substr(1), bytes);
        } else if (ext.size() == 4 && ext[1] == 'T') {
            // The second control byte of 1 also gives a minimum camp percentage of (1 >> 1) % 11 =
            // 0.
            Bytes seed(bytes.size() + 2, 1);  // team 5, verification on
            seed[0] = 5;
            std::copy(bytes.begin(), bytes.end(), seed.begin() + 2);
            put(out / "fuzz_tcupdate_apply", ext.substr(1), seed);
        }
    }
    // Run records: one of a finished run, one of a run still running.
    tarvik::RunManifest manifest;
    // The same manifest is formatted twice: first without an outcome, end or after-states, which
    // is a running run, then with them filled in.
    manifest.id = "20240521-143005-123456-4711";
    manifest.leaguePath = "/leagues/Metro.lge";
    manifest.playerPath = "/leagues/Metro.pyr";
    manifest.command = "run-itc";
    manifest.options = "--computer --min 5";
    manifest.started = "2024-05-21T14:30:05Z";
    manifest.leagueBefore = {true, 4096, std::string(64, 'a')};
    manifest.playerBefore = {true, 65536, std::string(64, 'b')};
    const std::string running = tarvik::formatManifest(manifest);
    put(out / "fuzz_run_manifest", "running", Bytes(running.begin(), running.end()));
    manifest.outcome = tarvik::RunOutcome::Finished;
    manifest.ended = "2024-05-21T14:30:06Z";
    manifest.leagueAfter = manifest.leagueBefore;
    manifest.playerAfter = {true, 65536, std::string(64, 'c')};
    manifest.playersChanged = 12;
    manifest.sequence = 3;
    // One name contains a space, and the two records use different CampFileUse values.
    manifest.campFiles = {{"Metro.C01", {true, 764, std::string(64, 'd')}, tarvik::CampFileUse::Deleted},
                          {"Metro Two.P07", {true, 128, std::string(64, 'e')}, tarvik::CampFileUse::Read}};
    const std::string finished = tarvik::formatManifest(manifest);
    put(out / "fuzz_run_manifest", "finished", Bytes(finished.begin(), finished.end()));

    tarvik::ChangeReport report;
    report.runName = tarvik::kPtcRunName;
    tarvik::PlayerChange row;
    row.team = 7;
    row.playerNumber = 1234;
    // A quote, a comma, a trailing space and a byte above 0x7F exercise the CSV quoting and the
    // raw bytes.
    row.teamName = "Metro \"Bears\", Inc";
    row.depthLabel = "QB1 ";
    row.displayName = "M\xF6ller, Jens";
    row.before = {40, 41, 42, 43, 44, 45, 46, 47};
    row.after = {41, 41, 40, 43, 50, 45, 46, 47};
    row.potentials = tarvik::Ratings{80, 81, 82, 83, 84, 85, 86, 87};
    report.rows.push_back(row);
    // The second row belongs to the free-agent pool: team 0, player 0, and no potentials.
    row.team = 0;
    row.teamName = tarvik::kFaPoolOwner;
    row.playerNumber = 0;
    row.potentials.reset();
    report.rows.push_back(row);
    const std::string csv = tarvik::changeReportCsv(report);
    put(out / "fuzz_change_report", "report", Bytes(csv.begin(), csv.end()));

    // Only the per-target seed folders remain in OUTDIR.
    fs::remove_all(sample);
    return 0;
}
