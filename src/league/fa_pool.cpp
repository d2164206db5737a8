#include "league/fa_pool.h"

#include "league/le_bytes.h"
#include "league/league_format.h"
#include "league/league_loader.h"

namespace tarvik {

namespace {
constexpr const char* kFreeAgentOwner = "the free-agent list";
}  // namespace

void loadFreeAgents(League& league, const PlayerFileView& file, const std::optional<Bytes>& faFile,
                    Report& report, std::vector<std::string>& lines) {
    league.faPool.clear();
    if (!faFile || faFile->size() < kFaListAt) return;
    const Bytes& bytes = *faFile;
    const int listed = le16At(bytes, kFaCountAt);
    if (listed <= 0) return;  // a negative count gives an empty pool
    report.setStatus(kGettingFaStatus);
    const std::size_t held = (bytes.size() - kFaListAt) / 2;
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(listed), held);
    league.faPool.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        PlayerRecord& r = league.faPool[i];
        r.playerId = le16At(bytes, kFaListAt + 2 * i);
        r.campMark = 0;
        if (r.playerId == 0) continue;
        if (!playerInFile(file, r.playerId)) {
            lines.push_back(playerNotInFileLine(r.playerId, kFreeAgentOwner));
            r = PlayerRecord{};
            continue;
        }
        readPlayerData(file, r);
        if (r.positionCode < kPositions) {
            r.depthLabel = fitWidth(kPositionLabels[r.positionCode], 4);
            r.sortKey = static_cast<std::int16_t>(kPositionBases[r.positionCode]);
        } else {
            r.sortKey = kEmptySortKey;
        }
    }
    report.setStatus(kSortingFaStatus);
    sortByKey(league.faPool);
}

}  // namespace tarvik
