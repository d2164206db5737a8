#pragma once
// Putting changed actual ratings back into the player file: the two backups
// made before a run changes anything, and one player's eight coded bytes
// written in one write at his ratings position.
#include <optional>
#include <string>

#include "league/file_io.h"
#include "league/league.h"
#include "league/league_paths.h"

namespace tarvik {

std::string leagueBackupPath(const League& league, const std::string& programFolder);
std::string playerBackupPath(const League& league, const std::string& programFolder);

// Copies the league file to the first backup and the player file to the
// second, both in the program folder. On failure the reason names the file.
IoResult makeBackups(const League& league, const std::string& programFolder);

// The eight coded bytes of a player's actual ratings in file order, or
// nothing when the substitution table holds no byte for one of the values.
std::optional<std::array<std::uint8_t, kRatings>> codeRatings(const League& league, const Ratings& actual);

// The player file opened for reading and writing for the length of a run.
class PlayerFileWriter {
public:
    // Opens the league's player file without truncating it.
    IoResult open(const League& league);
    // Writes coded bytes at the player's ratings position in one write.
    IoResult writeRatings(const PlayerRecord& player, const std::array<std::uint8_t, kRatings>& coded);
    // Flushes the writes to the disk and closes the file; the reason names it.
    IoResult close();

private:
    RandomAccessFile file_;
    std::string path_;
    std::uint64_t size_ = 0;
};

}  // namespace tarvik
