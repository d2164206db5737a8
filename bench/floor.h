#pragma once
// The floor: the least real work each command needs, done the plainest fast
// way with POSIX calls and nothing of the project's code. The benchmarks set
// the project's time beside it, in process and as a whole program.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace floorwork {

using Bytes = std::vector<std::uint8_t>;

// One open, one fstat, one pread. Empty when the file cannot be read.
Bytes readWhole(const std::string& path);

struct Player {
    std::int32_t id = 0;
    std::int64_t ratingsPos = 0;
    std::uint8_t position = 0;
    std::array<std::uint8_t, 8> potential{};
    std::array<std::uint8_t, 8> actual{};
};

struct League {
    std::string base;      // path without ".lge"
    std::string fileName;  // last component of base
    std::string name;
    int teamCount = 0;
    int recordSize = 0;
    std::array<std::uint8_t, 256> decode{};
    std::array<std::int16_t, 256> encode{};
    std::array<std::string, 31> teamNames;
    std::array<std::int64_t, 31> rosterListPos{};
    std::array<std::vector<Player>, 31> rosters;  // occupied slots in slot order
    std::vector<Player> freeAgents;
};

// Reads the three files whole and walks them once. False for a file that is
// not a league.
bool loadLeague(const std::string& leaguePath, League& out);
bool parseLeague(const std::string& leaguePath, const Bytes& lge, const Bytes& pyr, const Bytes& pyf,
                 League& out);

// Every actual rating above its potential, one line each.
std::vector<std::string> verifyLines(const League& league);

struct RunPlaces {
    std::string data;     // ends with '/'
    std::string backups;  // ends with '/'
};

// The camp runs: both backups (read whole, written to new files, renamed
// over the old), one scan of the data folder, each camp file read, and one
// 8-byte positioned write per trained player. Return the players written.
int runItc(League& league, const RunPlaces& places, bool computer);
int runPtc(League& league, const RunPlaces& places, bool computer);
int runFa(League& league, const RunPlaces& places);
// One scan, each TCUpdate file read, one 74-byte positioned write each.
int applyTcUpdate(League& league, const RunPlaces& places);
// The camp-file check: one scan of the data folder for the league's files
// (any three-letter extension) and each read whole; with a history, its
// record read and the league's files and each camp file hashed, to tell the
// files a run still in effect applied. Returns the files read.
int checkFiles(const League& league, const RunPlaces& places);

}  // namespace floorwork
