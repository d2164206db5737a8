/*
 * Writes changed ratings back into a league's files. makeBackups copies the league file and the
 * player file into the program folder before anything changes. codeRatings turns plain ratings
 * into coded bytes through the league's encode table. PlayerFileWriter keeps the player file open
 * across a run: open records the file's size, each writeRatings call writes one player's coded
 * bytes in place, and close flushes the writes. The calls must come in that order.
 */
#include "league/ratings_writer.h"

#include "league/league_loader.h"
#include "league/paths.h"

namespace tarvik {

std::string leagueBackupPath(const League& league, const std::string& programFolder) {
    return leagueBackupPath(programFolder, league.leagueFileName);
}

std::string playerBackupPath(const League& league, const std::string& programFolder) {
    return playerBackupPath(programFolder, league.leagueFileName);
}

IoResult makeBackups(const League& league, const std::string& programFolder) {
    // Each pair is a source path followed by its backup path. The league file comes first, which
    // the index of a failed copy depends on.
    const std::pair<std::string, std::string> copies[] = {
        {league.leaguePath, leagueBackupPath(league, programFolder)},
        {league.playerFilePath, playerBackupPath(league, programFolder)},
    };
    auto failure = [](const std::pair<std::string, std::string>& copy, const std::string& why) {
        return IoResult::failure("could not back up " + nativePath(copy.first) + " to " +
                                 nativePath(copy.second) + ": " + why);
    };
    // Both copies are written before either replaces its older backup, so the
    // two backups always belong to the same run.
    std::vector<std::pair<std::string, Bytes>> files;
    for (const auto& copy : copies) {
        Bytes bytes;
        IoResult read = readFile(copy.first, bytes);
        if (!read) return failure(copy, read.error);
        files.emplace_back(copy.second, std::move(bytes));
    }
    std::size_t failed = 0;
    IoResult written = replaceFiles(files, &failed);
    // The failed index picks the pair the message names; an index of 2 or more is read as the
    // player file's pair.
    if (!written) return failure(copies[failed < 2 ? failed : 1], written.error);
    return written;
}

std::optional<std::array<std::uint8_t, kRatings>> codeRatings(const League& league, const Ratings& actual) {
    std::array<std::uint8_t, kRatings> coded{};
    for (int i = 0; i < kRatings; ++i) {
        const int code = league.encodeTable[actual[i]];
        // A negative entry means the table has no coded byte for this value. The whole player is
        // then refused, so no partial set of ratings is ever written.
        if (code < 0) return std::nullopt;
        coded[i] = static_cast<std::uint8_t>(code);
    }
    return coded;
}

IoResult PlayerFileWriter::open(const League& league) {
    IoResult result = file_.openReadWrite(league.playerFilePath);
    if (!result)
        return IoResult::failure("could not open " + nativePath(league.playerFilePath) +
                                 " for writing: " + result.error);
    // When the size cannot be read it is taken as 0, so every later writeRatings fails instead of
    // writing.
    size_ = fileSize(league.playerFilePath).value_or(0);
    path_ = league.playerFilePath;
    return result;
}

IoResult PlayerFileWriter::close() {
    const IoResult closed = file_.close();
    if (!closed)
        return IoResult::failure("could not write " + nativePath(path_) + " to the disk: " + closed.error);
    return closed;
}

IoResult PlayerFileWriter::writeRatings(const PlayerRecord& player,
                                        const std::array<std::uint8_t, kRatings>& coded) {
    // Never write past the end: that would grow the file instead of changing a player.
    if (player.ratingsPos() < 0 || static_cast<std::uint64_t>(player.ratingsPos()) + kRatings > size_)
        return IoResult::failure("the player file is shorter than when the league was loaded");
    // The bounds check above this write uses the size taken at open. For example, a ratings
    // position of 1000 in a 1005-byte file fails, because 1000 + 8 > 1005.
    IoResult result =
        file_.writeAt(static_cast<std::uint64_t>(player.ratingsPos()), coded.data(), coded.size());
    if (!result) return IoResult::failure("could not write the player file: " + result.error);
    return result;
}

}  // namespace tarvik
