#pragma once
// What the camp-run tests share: a league on disk with separate league, data
// and program folders, ITC camp files, reading ratings back from the player
// file, the rating rule written out independently of the core, and a guard
// that makes file permissions bind even when the tests run as root.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "camps/session.h"
#include "league/file_io.h"
#include "league/league.h"
#include "league/league_writer.h"
#include "league/report.h"
#include "support/camp_files.h"
#include "support/temp_dir.h"

namespace tarvik::campstest {

using test::Pct8;

// The camp rating rule, written here without the core's code: non-zero p
// brings an actual above the potential down to it, otherwise p / 100 of the
// gap rounded ties-to-even; 0% loses 12, to no less than 1. Percentages above
// 100 count as 100.
int ruleRating(int pct, int actual, int potential);

// A player's actual ratings (file order AC AG DI EN HA IN SP ST) after one camp
// with percentages in SP..DI order.
Ratings ruleRatings(const PlayerRecord& player, const Pct8& pct);

// Index in the player file's alphabetical order of each rating SP..DI.
int fileIndexOf(int rating);

// Camp files and whole files, built byte for byte.
using test::fileBytes;
using test::itcBytes;
using test::ItcLine;
using test::legacyItcBytes;
using test::putFile;

// A league written into its own folder, opened in a Session whose data folder
// and program folder are two other folders.
class CampLeague {
    // First, so that they exist before the session that uses them.
    test::TempDir leagueDir_;
    test::TempDir data_;
    test::TempDir program_;
    std::string baseName_;

public:
    explicit CampLeague(const LeagueSpec& blueprint, const std::string& baseName = "Camp");

    Session session;
    RecordingReport loadReport;
    std::string leaguePath;
    std::string playerFilePath;

    League& league() { return *session.league; }
    const std::string& dataFolder() const { return data_.path(); }
    const std::string& programFolder() const { return program_.path(); }
    const std::string& leagueFolder() const { return leagueDir_.path(); }
    std::string dataFile(const std::string& name) const { return data_.path() + name; }
    std::string leagueFileName() const { return baseName_; }

    // Camp file NAME (e.g. "Camp.C01") in the data folder.
    void writeCamp(const std::string& name, const Bytes& bytes) const { putFile(dataFile(name), bytes); }
    bool inDataFolder(const std::string& name) const { return fileExists(dataFile(name)); }

    Bytes playerFile() const { return fileBytes(playerFilePath); }
    // The player with this number on a team (nullptr when none).
    PlayerRecord* find(int team, std::int32_t playerId);
    // A player's actual ratings as the player file now holds them.
    Ratings stored(const PlayerRecord& player) const;
};

// A player whose eight ratings differ from one another, so that a mix-up of
// rating order shows. Potentials and actuals are given in SP..DI order.
PlayerSpec variedPlayer(std::int32_t id, int position, const Pct8& potentialSpDi, const Pct8& actualSpDi,
                        const std::string& last = "Varied");

// The lines a run added that start with `prefix`.
std::vector<std::string> linesStarting(const RecordingReport& report, const std::string& prefix);

// While it lives, file permissions bind this thread even when it runs as root
// (the permission overrides leave its effective capabilities). `active()` is
// false when that cannot be arranged; such a test should be skipped.
class PermissionsBind {
public:
    PermissionsBind();
    ~PermissionsBind();
    PermissionsBind(const PermissionsBind&) = delete;
    PermissionsBind& operator=(const PermissionsBind&) = delete;
    bool active() const { return active_; }

private:
    bool active_ = false;
    bool dropped_ = false;
    std::array<std::uint32_t, 2> savedEffective_{};
};

}  // namespace tarvik::campstest
