// League loading from a league file, a player file and a free-agent file.
#include "fuzz_input.h"
#include "league/league_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parts = tarvik::fuzz::splitInput(data, size, 3);
    tarvik::LeagueFiles files;
    files.leagueFile = std::move(parts[0]);
    files.playerFile = std::move(parts[1]);
    if (!parts[2].empty()) files.faFile = std::move(parts[2]);
    tarvik::RecordingReport report;
    tarvik::LoadResult result = tarvik::parseLeague("/fuzz/League.lge", files, report);
    if (result.league) {
        // Every recorded position lies inside the files read.
        for (int t = 1; t <= tarvik::kMaxTeams; ++t)
            for (int s = 1; s <= tarvik::kSlots; ++s) {
                const auto& p = result.league->player(t, s);
                if (p.occupied() && static_cast<std::size_t>(p.ratingsPos()) + 8 > files.playerFile.size())
                    __builtin_trap();
            }
    }
    return 0;
}
