#pragma once
// What the camp runs share: backups and the player file, writing a trained
// player, the run's counters and flags, and the lines they have in common.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "camps/session.h"
#include "league/ratings_writer.h"
#include "league/report.h"

namespace tarvik {

inline constexpr const char* kSuccessfulRunText = "Successful camp run for ";
inline constexpr const char* kInvalidNumbersText = "Invalid min/max numbers for ";
inline constexpr const char* kRunStoppedText = "Camp run stopped: ";
inline constexpr const char* kPreviewOnlyText = "Preview only: no file was changed.";

// Percentages in the order SP, AC, AG, ST, HA, EN, IN, DI.
using CampPercentages = std::array<int, kRatings>;

// What a 0% rating does: lose 12 (the ITC and PTC runs, and the FA run with
// its option), or stay as it is (the FA run without it).
enum class ZeroRule { Reduce, Keep };

// A player's actual ratings (file order) after training with these percentages.
Ratings trainedRatings(const PlayerRecord& player, const CampPercentages& pct, ZeroRule zero);

// Whether a percentage lies within the league limits.
bool withinLimits(int pct, const Session& session);

// One run of a camp. With the preview option it does every step in memory
// and reports every line, but makes no backup and changes no file, and the
// loaded league is given back as it was when the run ends. It still reads the
// league's files, needs the backup folder and opens the player file (without
// writing), so that it stops where a real run would stop.
class CampRun {
public:
    // `runName` names the run in the change report; a run without one (TCUpdate
    // trains nobody) leaves the last run's report as it is.
    CampRun(Session& session, Report& report, const std::string& runName);
    ~CampRun();

    bool preview() const { return preview_; }
    // The run's closing "Finished" box; a preview adds its own last line.
    void finishMessage(const std::string& text);

    Session& session() { return session_; }
    Report& report() { return report_; }
    League& league() { return *session_.league; }
    const std::string& teamName(int team) const { return session_.league->teamTable.at(team).teamName; }

    // Both backups; on failure the run stops with an "Error" and a status line.
    bool makeBackups();
    // The player file for reading and writing; on failure the run stops likewise.
    bool openPlayerFile();
    // Gives the player of `team` (0: a free agent) his new ratings: coded,
    // written in one write, then kept in memory and in the change report. A
    // value that cannot be coded skips the player with a line; a failed write
    // stops the run (false).
    bool writePlayer(PlayerRecord& player, int team, const Ratings& newActual);
    void closeFiles() { writer_.close(); }
    bool stopped() const { return stopped_; }

    // A run that looks for its files in the data folder cannot go on without
    // it: a missing data folder stops the run (false) before anything is written.
    bool requireDataFolder();
    // Camp files of one kind in the data folder, in name order. A data folder
    // that does not exist is said once.
    std::vector<std::string> campFiles(char letter);
    // Reads a camp file and hands its bytes to `decode`; a file that cannot be
    // read (or decoded) gets the line "Could not read " and false.
    bool readCampFile(const std::string& name, const std::function<bool(const Bytes&)>& decode);
    std::string dataPath(const std::string& name) const { return session_.dataFolder + name; }

    // Team number of a camp file name; 0 (skip silently) or a number beyond the
    // league (skip with a line) give 0.
    int teamOfFile(const std::string& name);

    // Run state: the processed-team count, the rejection flag, and the
    // handled-team flags (kept only with computer training allowed).
    int processed = 0;
    bool rejected = false;
    std::vector<bool> handled;
    void createHandledFlags();
    void markHandled(int team);

    // Stops the run: an "Error" box with the reason and the status line
    // "Camp run stopped: " + reason.
    void stop(const std::string& reason);

private:

    Session& session_;
    Report& report_;
    bool preview_;
    std::unique_ptr<League> untouched_;  // the league as it was, for a preview
    ChangeReport changes_;
    PlayerFileWriter writer_;
    bool stopped_ = false;
    bool folderReported_ = false;
};

}  // namespace tarvik
