#pragma once
// What the camp runs share: their skeleton, backups and the player file,
// writing a trained player, the run's counters and flags, and the lines they
// have in common.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campfiles/camp_folder.h"
#include "camps/camp_file_verdict.h"
#include "camps/outcome.h"
#include "camps/run_lock.h"
#include "camps/session.h"
#include "history/applied_camp_files.h"
#include "history/run_commands.h"
#include "history/run_history.h"
#include "league/file_io.h"
#include "league/ratings_writer.h"
#include "league/report.h"

namespace tarvik {

inline constexpr const char* kSuccessfulRunText = "Successful camp run for ";
inline constexpr const char* kInvalidNumbersText = "Invalid min/max numbers for ";
inline constexpr const char* kRunStoppedText = "Camp run stopped: ";
inline constexpr const char* kPreviewOnlyText = "Preview only: no file was changed.";
// The first line a preview adds, so that no copy of its report passes for a run.
inline constexpr const char* kPreviewStartText = "Preview: nothing will be changed.";

// A command was done, but its record in the run history could not be
// completed: a status line, a "Warning" box, and the session keeps the reason
// (tarvik-cli exits 3 with it).
void keptOnlyInPart(Session& session, Report& report, const std::string& text);

// Percentages in the order SP, AC, AG, ST, HA, EN, IN, DI.
using CampPercentages = std::array<int, kRatings>;

// What a 0% rating does: lose 12 (the ITC and PTC runs, and the FA run with
// its option), or stay as it is (the FA run without it).
enum class ZeroRule { Reduce, Keep };

// A player's actual ratings (file order) after training with these percentages.
Ratings trainedRatings(const PlayerRecord& player, const CampPercentages& pct, ZeroRule zero);

// What a run came to: it went through (files rejected or none found
// included), or it stopped and could not go on (backups, data folder, player
// file, a write) with the reason its "Error" box gave, or it went through but
// applied nothing while camp files it found could not be read, with the
// account of them its closing message gave.
struct RunStatuses {
    enum Status { Finished, Stopped, FilesUnread };
};
using RunResult = Outcome<RunStatuses>;

// The steps a camp run opens with; each run lists them in its own order.
enum class OpeningStep {
    StartLine,           // the run's first status report line
    StartStatus,         // the run's status text
    MakeBackups,         // both backups
    RequireDataFolder,   // a missing data folder stops the run
    Prepare,             // the run's own preparation before the player file is opened
    CreateHandledFlags,  // with computer training allowed: no team handled yet
    OpenPlayerFile,      // for reading and writing
};

// The shape of one camp run: its opening steps in order, then its camp files,
// then computer training for the teams without a file (when the run has it and
// the option allows it), then every file closed.
struct RunSkeleton {
    std::string command;  // the history's name of the run
    std::vector<OpeningStep> opening;
    std::string startLine;
    std::string startStatus;
    bool computerTraining = false;
};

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

    // Opens every writing command: a preview says so first. Then the league's
    // lock (shared for a preview), refusing files changed since the league
    // was loaded, and, for a real run, a generation of the history, durable
    // before the first byte is written. On
    // failure the run stops (false) with nothing changed. `backupsFollow`:
    // the run makes backups next, which say it when the program folder is
    // missing (the history is then not begun; the run stops at them).
    bool beginWriting(const std::string& command, bool backupsFollow = false);
    // The run's closing work, once, whatever way it ended: the files
    // flushed and closed, how it ended recorded in its generation (or the
    // generation of a run that stopped before it changed either file
    // dropped), the history pruned, the lock let go, the change report
    // handed to the session, and after a preview the league put back as it
    // was. Every run calls it before its closing lines.
    void finish();

    // Takes beginWriting, the skeleton's opening steps in order, then
    // `trainFromFiles` (false: the run stopped), computer training and
    // finish(). The run's closing lines are its own, once this gave Finished.
    RunResult perform(const RunSkeleton& skeleton, const std::function<void()>& prepare,
                      const std::function<bool()>& trainFromFiles);

    // The run's closing "Finished" box: `text`, then what the run could not
    // read (unreadText) and each file it could not delete; a preview adds its
    // own last line.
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
    // Flushes the player file's writes to the disk and closes it; a flush
    // that fails stops the run (false), since its writes may not last.
    bool closeFiles();
    bool stopped() const { return stopped_; }
    // Finished; Stopped with the reason the run stopped for; FilesUnread
    // with unreadText() when the run applied nothing while a camp file could
    // not be read.
    RunResult result() const;

    // A run that looks for its files in the data folder cannot go on without
    // it: a data folder that is missing or cannot be listed stops the run
    // (false) before anything is written. The run lists the folder here, once.
    bool requireDataFolder();
    // Camp files of one kind in the data folder, in ascending byte order of
    // their names, from the run's one listing of the folder (made here when
    // the run did not require the folder). A data folder that is missing or
    // cannot be listed is said once, and has no files.
    const std::vector<std::string>& campFiles(char letter);
    // The camp file of this name in the data folder, found as campFiles finds
    // files: the exact name first, else the name in another case.
    std::optional<std::string> campFile(const std::string& name);
    std::string dataPath(const std::string& name) const { return session_.dataFolder + name; }

    // Judges a camp file found in the data folder (judgeCampFile) and says
    // what the run says of it: "Skipped " for a number beyond the league (and,
    // for a TCUpdate file, a team without roster or a file too short), "Could
    // not read " for a file that cannot be read (or is no regular file), which
    // the run also keeps for its closing message. A number of 0 and an ITC or
    // PTC file of the wrong size pass without a line.
    CampFileVerdict judge(CampKind kind, const std::string& name, std::uint64_t leagueFileSize = 0);

    // Keeps a camp file in the history as it is now, before the run changes
    // it (an ITC file in the older layout is converted first); "" or why not.
    std::string keepAsItIs(const std::string& name);
    // The run applied this camp file (its history record says so). A
    // preview says so of a file a run still in effect applied already.
    void applied(const std::string& name);
    // Before the run deletes a processed camp file: its copy kept in the
    // history (read now when the run did not read it) and the history's
    // record saying it is deleted, durable first. False (`why` says why)
    // when that cannot be: the file must then stay.
    bool keepForDeleting(const std::string& name, std::string& why);
    // After a deletion that failed: the record says the file stays, applied or only read.
    void notDeleted(const std::string& name, bool wasApplied);

    // The processed-team count: only whether it is zero matters.
    bool processedAny() const { return processed_ != 0; }
    // An accepted file, or a team trained by the computer.
    void countTeam() {
        ++processed_;
        ++applied_;
    }
    // The run applied nothing (no file, no team trained by the computer)
    // while a camp file it found could not be read: it failed for that file.
    bool failedForUnread() const { return applied_ == 0 && !unread_.empty(); }
    // "1 camp file could not be read: Metro.C01 (Permission denied)"; "" when
    // every file could be read.
    std::string unreadText() const;
    // A file the run took up but could not delete: a line naming it with the
    // reason, which the closing message repeats. `applied`: its players were
    // trained, and would be trained again by the next run.
    void undeleted(const std::string& name, const std::string& reason, bool applied);
    // The rejection flag: it holds the outcome of the last file checked.
    bool rejected() const { return rejected_; }
    void clearRejection() { rejected_ = false; }
    // One offending value: the file is rejected and the count raised.
    void rejectValue() {
        rejected_ = true;
        ++processed_;
    }
    // The handled-team flags, kept only with computer training allowed: a team
    // that sent a camp file is not trained by the computer.
    void createHandledFlags();
    void markHandled(int team);
    bool handled(int team) const;

    // Stops the run: an "Error" box with the reason and the status line
    // "Camp run stopped: " + reason.
    void stop(const std::string& reason);

private:
    // Records how the run ended in its generation and lets the lock go (finish()).
    void endWriting();
    RunResult performSteps(const RunSkeleton& skeleton, const std::function<void()>& prepare,
                           const std::function<bool()>& trainFromFiles);

    // Lists the data folder for the league's camp files, the first time only;
    // false when it is missing or cannot be listed (folderProblem_ says so).
    bool listDataFolder();

    Session& session_;
    Report& report_;
    bool preview_;
    std::unique_ptr<League> untouched_;  // the league as it was, for a preview
    ChangeReport changes_;
    PlayerFileWriter writer_;
    bool stopped_ = false;
    std::string stopText_;  // the "Error" box's text
    // The run's one listing of the data folder, once made, and why the
    // folder could not be listed ("" when it could).
    std::optional<CampFolderListing> listing_;
    std::string folderProblem_;
    bool folderReported_ = false;
    int processed_ = 0;
    int applied_ = 0;  // the accepted files and the teams trained by the computer
    bool rejected_ = false;
    // The files judge() could not read, each "NAME (reason)", and the lines
    // of the files that could not be deleted, in the order met.
    std::vector<std::string> unread_;
    std::vector<std::string> undeleted_;
    std::vector<bool> handled_;
    RunLock lock_;
    std::optional<Generation> generation_;
    // Why a camp file the run read could not be kept in the history ("" when all were).
    std::string campKeepProblem_;
    // Keeps the bytes of a camp file the run read in its generation.
    void keepRead(const std::string& name, const Bytes& bytes);
    // A preview's camp files whose exact bytes a run still in effect applied:
    // the camp files applied (read once, when the first file is judged), and
    // by name the text saying when.
    std::optional<AppliedCampFiles> appliedBefore_;
    std::map<std::string, std::string> appliedBeforeText_;
    bool finished_ = false;
};

}  // namespace tarvik
