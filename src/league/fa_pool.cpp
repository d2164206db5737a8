#include "league/fa_pool.h"

#include <array>

#include "league/le_bytes.h"
#include "league/league_format.h"
#include "league/league_loader.h"

namespace tarvik {

namespace {
constexpr const char* kFreeAgentOwner = "the free-agent list";
constexpr std::size_t kReadAhead = 8;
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
    // A stable counting sort by position group of the list's indexes, then
    // each free agent read once into the next record of the pool: no record
    // is moved or written twice. The list is read from the file twice rather
    // than kept, and player numbers are 16 bits: less held while the pool is built.
    auto idAt = [&](std::size_t i) {
        const std::int32_t id = le16At(bytes, kFaListAt + 2 * i);
        return id != 0 && playerInFile(file, id) ? id : 0;  // one not in the file is an empty entry
    };
    std::vector<std::uint8_t> groups(count);
    std::array<std::size_t, kPositionGroups + 1> next{};
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t number = le16At(bytes, kFaListAt + 2 * i);
        const std::int32_t id = idAt(i);
        if (number != 0 && id == 0) lines.push_back(playerNotInFileLine(number, kFreeAgentOwner));
        groups[i] =
            static_cast<std::uint8_t>(id != 0 ? positionGroup(positionCodeInFile(file, id)) : kPositions);
        ++next[groups[i] + 1];
    }
    for (int g = 1; g <= kPositionGroups; ++g) next[g] += next[g - 1];
    std::vector<std::uint16_t> sorted(count);
    for (std::size_t i = 0; i < count; ++i) sorted[next[groups[i]]++] = static_cast<std::uint16_t>(idAt(i));
    std::vector<std::uint8_t>().swap(groups);

    league.faPool.reserve(count);
    const PlayerRecord blank{};
    for (std::size_t k = 0; k < count; ++k) {
        // The records lie all over the player file: asking for one a few
        // players ahead keeps the reads from waiting on memory one by one.
        if (k + kReadAhead < count) prefetchPlayer(file, sorted[k + kReadAhead]);
        const std::int32_t id = sorted[k];
        PlayerRecord& r = league.faPool.emplace_back(blank);
        if (id == 0) continue;
        r.playerId = id;
        readPlayerData(file, r);
        if (r.positionCode < kPositions) {
            setDepthLabel(r.depthLabel, r.positionCode, 0);
            r.sortKey = static_cast<std::int16_t>(kPositionBases[r.positionCode]);
        }
    }
    report.setStatus(kSortingFaStatus);
}

}  // namespace tarvik
