#include "league/fa_pool.h"

#include <array>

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
    // Each free agent is read straight into his place in position order: a
    // stable counting sort by position group, no record moved afterwards.
    std::vector<std::uint8_t> groups(count);
    std::array<std::size_t, kPositionGroups + 1> next{};
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t id = le16At(bytes, kFaListAt + 2 * i);
        groups[i] = static_cast<std::uint8_t>(
            id != 0 && playerInFile(file, id) ? positionGroup(positionCodeInFile(file, id)) : kPositions);
        ++next[groups[i] + 1];
    }
    for (int g = 1; g <= kPositionGroups; ++g) next[g] += next[g - 1];

    league.faPool.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        PlayerRecord& r = league.faPool[next[groups[i]]++];
        const std::int32_t id = le16At(bytes, kFaListAt + 2 * i);
        if (id == 0) continue;
        if (!playerInFile(file, id)) {
            lines.push_back(playerNotInFileLine(id, kFreeAgentOwner));
            continue;
        }
        r.playerId = id;
        readPlayerData(file, r);
        if (r.positionCode < kPositions) {
            const char* position = kPositionLabels[r.positionCode];
            const char label[4] = {position[0], position[1], ' ', ' '};
            r.depthLabel.assign(label, 4);
            r.sortKey = static_cast<std::int16_t>(kPositionBases[r.positionCode]);
        }
    }
    report.setStatus(kSortingFaStatus);
}

}  // namespace tarvik
