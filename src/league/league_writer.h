#pragma once
// Writes a league's three files from a description: the inverse of the loader.
// Used by the sample league and by the tests' fixtures.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "league/file_io.h"
#include "league/league.h"

namespace tarvik {

struct PlayerSpec {
    std::int32_t id = 0;    // 100 and up
    std::string firstName;  // up to 13 bytes; shorter names get a zero byte
    std::string lastName;
    int positionCode = 0;
    Ratings potential{};  // file order AC AG DI EN HA IN SP ST
    Ratings actual{};
    int years = 0;
};

struct TeamSpec {
    int number = 1;
    std::string name;  // up to 18 characters
    bool writeTeamRecord = true;
    bool writeRosterRecord = true;
    std::uint8_t keyByte = 0;
    std::array<std::int32_t, kSlots> roster{};  // player number per roster slot, 0 empty
    std::array<std::uint8_t, kSlots> rosterNumbers{};
};

struct LeagueSpec {
    int version = 3;   // 1, 2 or 3
    int sizeCode = 0;  // 0..5
    std::string name;  // up to 25 characters
    std::int32_t headerCount16 = 0;
    int headerBodyLength = 40;  // H: the chain starts at 8 + H (at least 40)
    bool extraRecords = true;   // records of other tags in the chain
    std::vector<TeamSpec> teams;
    std::vector<PlayerSpec> players;
    bool writeFreeAgentFile = true;
    std::vector<std::int16_t> freeAgents;
    // Coded byte of each plain value; a permutation (default: a fixed shuffle).
    std::array<std::uint8_t, 256> encodeTable = defaultEncodeTable();

    static std::array<std::uint8_t, 256> defaultEncodeTable();
};

struct WrittenLeague {
    Bytes leagueFile;
    Bytes playerFile;
    Bytes faFile;  // empty when the blueprint writes none
};

WrittenLeague buildLeague(const LeagueSpec& blueprint);

// Writes base + ".lge", ".pyr" and (when wanted) ".pyf".
IoResult writeLeague(const LeagueSpec& blueprint, const std::string& base);

// Player-file offset of the first of a player's coded actual ratings.
std::int64_t ratingsPosOf(const LeagueSpec& blueprint, std::int32_t playerId);

}  // namespace tarvik
