/*
 * Builds the on-disk fixture shared by the run tests. It writes the sample league, moves its camp
 * files to the camp folder when that folder differs, and adds two more camp files. One of these is
 * cut from the written league file at an offset read from the loaded league, so the league must
 * load first. It also leaves two small backup files.
 */
#include "support/sample_for_runs.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "camps/sample_league.h"
#include "league/league_loader.h"
#include "league/report.h"
#include "support/camp_files.h"

namespace fs = std::filesystem;

namespace tarvik::test {

std::string writeSampleForRuns(const std::string& leagueFolder, const std::string& campFolder,
                               const std::string& backupFolder) {
    std::string leaguePath;
    if (!writeSampleLeague(leagueFolder, leaguePath)) throw std::runtime_error("no sample league");
    // When both names denote the same folder, every file stays where the league writer put it.
    if (fs::u8path(campFolder) != fs::u8path(leagueFolder)) {
        for (const auto& entry : fs::directory_iterator(fs::u8path(leagueFolder))) {
            const std::string ext = entry.path().extension().u8string();
            // Only .lge, .pyr and .pyf files stay in the league folder. The target is formed by
            // plain string joining, so `campFolder` must end with a separator.
            if (ext != ".lge" && ext != ".pyr" && ext != ".pyf")
                fs::rename(entry.path(), fs::u8path(campFolder + entry.path().filename().u8string()));
        }
    }

    const LeagueSpec layout = sampleLeagueSpec();
    std::vector<ItcLine> lines;
    // Zero ids are skipped, and at most six ids from team index 5 of the spec are taken.
    for (std::int32_t id : layout.teams[5].roster)
        if (id != 0 && lines.size() < 6) lines.push_back({id, {20, 10, 10, 20, 10, 10, 10, 10}});
    putFile(campFolder + "Metro.C06", legacyItcBytes(lines));

    RecordingReport quiet;
    // The league is loaded only to learn where team index 8's roster block starts; load messages
    // are captured and ignored.
    const LoadResult loaded = loadLeague(leaguePath, quiet);
    if (!loaded.league) throw std::runtime_error("the sample league does not load");
    const Bytes leagueBytes = fileBytes(leaguePath);
    const auto at = static_cast<std::size_t>(loaded.league->teamTable[8].rosterListPos);
    putFile(campFolder + "Metro.T07", Bytes(leagueBytes.begin() + at, leagueBytes.begin() + at + 74));

    // Different fill bytes keep the two backups distinguishable.
    putFile(backupFolder + "Metro.tbf1", Bytes(40, 1));
    putFile(backupFolder + "Metro.tbf2", Bytes(40, 2));
    return leaguePath;
}

}  // namespace tarvik::test
