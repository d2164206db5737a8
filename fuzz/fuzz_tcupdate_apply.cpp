// Applying TCUpdate files: whatever their bytes, only the 74-byte blocks at
// the teams' roster positions of the league file may change.
#include <unistd.h>

#include <filesystem>

#include "camps/session.h"
#include "camps/tcupdate.h"
#include "league/file_io.h"
#include "league/league_writer.h"

namespace {

// Built once per fuzzing process: an eight-team league written to a temporary folder named by the
// process id, its bytes kept as the baseline, and a session that has it open.
struct Fixture {
    std::string folder;
    tarvik::Bytes original;
    // Constructed with an empty folder, then reassigned in the constructor once the league has
    // been written.
    tarvik::Session session{""};

    Fixture() {
        folder = (std::filesystem::temp_directory_path() / ("tarvik-fuzz-tcu-" + std::to_string(::getpid())))
                     .string() +
                 "/";
        std::filesystem::create_directories(folder);
        tarvik::LeagueSpec blueprint;
        blueprint.name = "Fuzz League";
        for (int t = 1; t <= 8; ++t) {
            tarvik::TeamSpec team;
            team.number = t;
            team.name = "Team " + std::to_string(t);
            // Team 4 is written without a roster record, so the runs also cover a team with no
            // block to update.
            team.writeRosterRecord = t != 4;  // one team without a roster
            blueprint.teams.push_back(team);
        }
        tarvik::writeLeague(blueprint, folder + "Fuzz");
        tarvik::readFile(folder + "Fuzz.lge", original);
        session = tarvik::Session(folder);
        tarvik::RecordingReport report;
        session.openLeague(folder + "Fuzz.lge", report);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so the fixture is built on the first input and reused for every later one.
    static Fixture fixture;
    // The first two bytes are control bytes, and the update's contents follow them.
    if (!fixture.session.league || size < 2) return 0;
    // Restores the league file, so each input starts from the same bytes whatever earlier inputs
    // changed.
    tarvik::replaceFile(fixture.folder + "Fuzz.lge", fixture.original);
    // The first byte picks one of ten names, Fuzz.T00 to Fuzz.T09; e.g. data[0] = 23 gives
    // "Fuzz.T03".
    const std::string name = std::string("Fuzz.T0") + static_cast<char>('0' + data[0] % 10);
    tarvik::replaceFile(fixture.folder + name, tarvik::Bytes(data + 2, data + size));
    // Bit 0 of the second byte sets verification, and the remaining bits modulo 11 give the
    // minimum camp percentage 0 to 10; e.g. 21 gives verification on and 10 % 11 = 10.
    fixture.session.options.verify = data[1] & 1;
    fixture.session.minCampPct = (data[1] >> 1) % 11;
    tarvik::RecordingReport report;
    tarvik::applyTcUpdateFiles(fixture.session, report);
    tarvik::removeFile(fixture.folder + name);

    tarvik::Bytes after;
    tarvik::readFile(fixture.folder + "Fuzz.lge", after);
    // The file must keep its size, and each changed byte must lie in some team's 74-byte block
    // starting at its rosterListPos; a negative position means the team has no block.
    if (after.size() != fixture.original.size()) __builtin_trap();
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i] == fixture.original[i]) continue;
        bool inBlock = false;
        for (int t = 1; t <= 8; ++t) {
            const auto at = fixture.session.league->teamTable[t].rosterListPos;
            if (at >= 0 && i >= static_cast<std::size_t>(at) && i < static_cast<std::size_t>(at) + 74)
                inBlock = true;
        }
        if (!inBlock) __builtin_trap();
    }
    return 0;
}
