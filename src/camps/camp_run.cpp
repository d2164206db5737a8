/*
 * CampRun carries one run from start to finish: perform takes the lock and opens a history
 * generation, performSteps walks the skeleton's opening steps, then the caller's file training
 * and, optionally, computer training, and finish closes the player file, records the generation
 * and hands the change report to the session. Every failure goes through stop, which closes files,
 * reports the reason and marks the run stopped; the next step then returns result(). The
 * data-folder listing is made once and reused. A preview follows the same path, but it writes no
 * ratings, opens no generation and restores the untouched league at the end.
 */
#include "camps/camp_run.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "campfiles/camp_file_names.h"
#include "camps/camp_rule.h"
#include "camps/computer_training.h"
#include "camps/run_options.h"
#include "league/file_io.h"
#include "league/paths.h"

namespace tarvik {

// kFileIndex maps rating order r to where that rating is stored in the player's record. Under
// ZeroRule::Keep a 0% leaves the rating as it is; otherwise 0% on an actual of 30 gives 18.
Ratings trainedRatings(const PlayerRecord& player, const CampPercentages& pct, ZeroRule zero) {
    Ratings result = player.actual;
    for (int r = 0; r < kRatings; ++r) {
        const int i = kFileIndex[r];
        const int p = usablePercentage(pct[r]);
        if (p == 0 && zero == ZeroRule::Keep) continue;
        result[i] = campRating(p, player.actual[i], player.potential[i]);
    }
    return result;
}

CampRun::CampRun(Session& session, Report& report, const std::string& runName)
    : session_(session), report_(report), preview_(session.options.preview), lock_(session) {
    // The copy is taken before any step, so finish can put back the league that writePlayer
    // changes in memory.
    if (preview_ && session_.league) untouched_ = std::make_unique<League>(*session_.league);
    changes_.runName = runName;
    changes_.preview = preview_;
    // Room for every player a run can train (each at most once), so that the
    // report of a large pool is not copied as it grows; untouched room costs
    // no memory.
    if (session_.league && !runName.empty())
        changes_.rows.reserve(static_cast<std::size_t>(session_.league->faCount()) +
                              static_cast<std::size_t>(session_.league->teamCount) * kSlots);
}

CampRun::~CampRun() = default;

void CampRun::finish() {
    // finished_ makes a second call do nothing. Files are closed before endWriting, so the history
    // records the run only after the writes; endWriting reads changes_.rows, so the move must come
    // after it.
    if (finished_) return;
    finished_ = true;
    closeFiles();
    endWriting();
    if (!changes_.runName.empty()) session_.lastChanges = std::move(changes_);
    // The same League object keeps its address: callers may hold references to it.
    if (untouched_ && session_.league) *session_.league = std::move(*untouched_);
}

void CampRun::finishMessage(const std::string& text) {
    // The box lists the unread files and each file that could not be deleted; a preview adds its
    // notice.
    std::string box = text;
    if (!unread_.empty()) box += "\n" + unreadText();
    for (const std::string& line : undeleted_) box += "\n" + line;
    report_.message(kFinishedTitle, preview_ ? box + "\n" + kPreviewOnlyText : box);
}

std::string CampRun::unreadText() const {
    if (unread_.empty()) return "";
    // Example: "2 camp files could not be read: " followed by the joined names.
    return std::to_string(unread_.size()) +
           (unread_.size() == 1 ? " camp file could not be read: " : " camp files could not be read: ") +
           joinedNames(unread_);
}

void CampRun::undeleted(const std::string& name, const std::string& reason, bool applied) {
    // An applied file left in the folder would be trained again, so the warning depends on
    // `applied`.
    const std::string line = name + " could not be deleted: " + reason +
                             (applied ? "; it will be trained again by the next run unless removed"
                                      : "; it stays in the data folder");
    report_.addLine(line);
    undeleted_.push_back(line);
}

// The problem goes to the report, to a warning box and to the session; historyProblem stays set
// until the next beginWriting clears it.
void keptOnlyInPart(Session& session, Report& report, const std::string& text) {
    report.addLine(text);
    report.message(kWarningTitle, text);
    session.historyProblem = text;
}

bool CampRun::beginWriting(const std::string& command, bool backupsFollow) {
    // The order is: clear the old history problem, take the lock, check the program folder, then
    // open the generation. A preview returns after the lock and never opens a generation, so every
    // step guarded by generation_ does nothing in it.
    session_.historyProblem.clear();
    if (preview_) report_.addLine(kPreviewStartText);
    IoResult why = lock_.take(league().leaguePath, preview_, true);
    if (!why) {
        stop(why.error);
        return false;
    }
    if (preview_) return true;
    // A missing program folder is never made: a run that makes backups stops
    // at them with their reason, before it writes anything.
    if (!folderExists(session_.programFolder)) {
        if (backupsFollow) return true;
        stop("the run could not be kept in the history: the folder " + nativePath(session_.programFolder) +
             " does not exist");
        return false;
    }
    // On failure beginGeneration leaves its reason in `why`.
    generation_ = beginGeneration(session_.programFolder, league().leaguePath, league().playerFilePath,
                                  command, runOptionsText(session_), why);
    if (!generation_) {
        stop("the run could not be kept in the history: " + why.error);
        return false;
    }
    return true;
}

void CampRun::endWriting() {
    if (generation_) {
        Generation generation = std::move(*generation_);
        generation_.reset();
        int changed = 0;
        // Only rows whose ratings actually changed are counted.
        for (const PlayerChange& row : changes_.rows) changed += row.changed() ? 1 : 0;
        IoResult kept = closeGeneration(generation, stopped_, changed,
                                        changes_.runName.empty() ? std::string() : changeReportCsv(changes_));
        // A camp file the generation could not keep turns a recorded run into a failure, so the
        // user hears of it and pruning is skipped.
        if (kept && !campKeepProblem_.empty()) kept = IoResult::failure(campKeepProblem_);
        if (kept)
            kept = pruneHistory(session_.programFolder, generation.manifest.leaguePath, session_.keepRuns);
        if (!kept)
            keptOnlyInPart(session_, report_, "Could not record the run in the history: " + kept.error);
    }
    // The loaded league now stands for the files as this run left them.
    if (!preview_ && lock_.tookIt()) session_.takeFilesAsLoaded();
    lock_.release();
}

bool CampRun::closeFiles() {
    const IoResult closed = writer_.close();
    // A close error after a stop is not reported again, so the first reason stays the one shown.
    if (!closed && !stopped_) stop(closed.error);
    return closed.ok;
}

RunResult CampRun::perform(const RunSkeleton& skeleton, const std::function<void()>& prepare,
                           const std::function<bool()>& trainFromFiles) {
    const bool backupsFollow = std::find(skeleton.opening.begin(), skeleton.opening.end(),
                                         OpeningStep::MakeBackups) != skeleton.opening.end();
    // When beginWriting fails, no step runs, but finish still runs and releases the lock.
    RunResult outcome = beginWriting(skeleton.command, backupsFollow)
                            ? performSteps(skeleton, prepare, trainFromFiles)
                            : result();
    finish();
    return outcome;
}

RunResult CampRun::performSteps(const RunSkeleton& skeleton, const std::function<void()>& prepare,
                                const std::function<bool()>& trainFromFiles) {
    // Computer training needs both the skeleton's permission and the user's option.
    const bool computer = skeleton.computerTraining && session_.options.computer;
    for (const OpeningStep step : skeleton.opening) {
        switch (step) {
            case OpeningStep::StartLine:
                report_.addLine(skeleton.startLine);
                break;
            case OpeningStep::StartStatus:
                report_.setStatus(skeleton.startStatus);
                break;
            case OpeningStep::MakeBackups:
                if (!makeBackups()) return result();
                break;
            case OpeningStep::RequireDataFolder:
                if (!requireDataFolder()) return result();
                break;
            case OpeningStep::Prepare:
                if (prepare) prepare();
                break;
            case OpeningStep::CreateHandledFlags:
                // Handled flags exist only when computer training will run; without them
                // markHandled does nothing and handled answers false.
                if (computer) createHandledFlags();
                break;
            case OpeningStep::OpenPlayerFile:
                if (!openPlayerFile()) return result();
                break;
        }
    }
    if (!trainFromFiles()) return result();
    if (computer) {
        trainTeamsByComputer(*this);
        if (stopped_) return result();
    }
    closeFiles();  // the writes are on the disk before the history says "finished"
    return result();
}

RunResult CampRun::result() const {
    // A stop outranks unread files, which outrank a plain finish.
    if (stopped_) return RunResult(RunResult::Stopped, stopText_);
    if (failedForUnread()) return RunResult(RunResult::FilesUnread, unreadText());
    return RunResult(RunResult::Finished);
}

void CampRun::stop(const std::string& reason) {
    stopped_ = true;
    closeFiles();
    std::string text = reason;
    // Only the message box gets the capital letter; the report line keeps the reason as it was
    // given. An empty reason is left as it is.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    stopText_ = text;
    report_.message(kErrorTitle, text);
    report_.addLine(kRunStoppedText + reason);
    report_.setStatus(session_.currentLeagueStatus());
}

// A preview copies nothing, but it reads what the backups would be made of and
// needs their folder, so that it stops where a real run would stop.
bool CampRun::makeBackups() {
    IoResult result;
    if (!preview_) {
        result = tarvik::makeBackups(league(), session_.programFolder);
    } else {
        const std::pair<std::string, std::string> copies[] = {
            {league().leaguePath, leagueBackupPath(league(), session_.programFolder)},
            {league().playerFilePath, playerBackupPath(league(), session_.programFolder)},
        };
        for (const auto& [from, to] : copies) {
            Bytes bytes;
            IoResult read = readFile(from, bytes);
            // A preview that can read a source file still fails when the program folder is
            // missing, as a real backup would.
            if (read && !folderExists(session_.programFolder))
                read = IoResult::failure(noFolderReason(session_.programFolder));
            if (!read) {
                result = IoResult::failure("could not back up " + nativePath(from) + " to " + nativePath(to) +
                                           ": " + read.error);
                // The first file that fails stops the backups; the second is not tried.
                break;
            }
        }
    }
    if (!result) stop(result.error);
    return result.ok;
}

// A preview opens the player file as a real run does (opening writes nothing)
// and closes it again; it never writes to it.
bool CampRun::openPlayerFile() {
    IoResult result = writer_.open(league());
    // The open is kept only to prove the file can be opened; its result still decides whether the
    // preview goes on.
    if (preview_) writer_.close();
    if (!result) stop(result.error);
    return result.ok;
}

bool CampRun::writePlayer(PlayerRecord& player, int team, const Ratings& newActual) {
    // Returns true both when a player is written and when a player is skipped; it returns false
    // only when a write failed and the run stopped.
    const auto coded = codeRatings(league(), newActual);
    if (!coded) {
        // A skipped player gets no change row, and the in-memory ratings stay unchanged.
        report_.addLine("Ratings of " + trimRight(player.displayName) +
                        " could not be coded; player skipped");
        return true;
    }
    if (!preview_) {
        IoResult result = writer_.writeRatings(player, *coded);
        if (!result) {
            stop(result.error);
            return false;
        }
    }
    // The row is filled before player.actual is replaced, so `before` holds the old ratings.
    PlayerChange& change = changes_.rows.emplace_back();
    change.team = team;
    if (team > 0)
        change.teamName = teamName(team);
    else
        change.teamName = kFaPoolOwner;
    change.depthLabel = player.depthLabel;
    change.displayName = player.displayName;
    // The id is narrowed to 16 bits for the report.
    change.playerNumber = static_cast<std::uint16_t>(player.playerId);
    change.before = inRatingOrder(player.actual);
    change.after = inRatingOrder(newActual);
    // Masked potentials stay unknown: the report never reveals them.
    if (!league().potentialsMasked) change.potentials = inRatingOrder(player.potential);
    // In a preview this changes only the in-memory league, which finish restores from untouched_.
    player.actual = newActual;
    return true;
}

bool CampRun::listDataFolder() {
    // The listing is made once: it is created before the scan, so after a failed scan later calls
    // return false with the same folderProblem_ without listing again.
    if (listing_) return folderProblem_.empty();
    listing_.emplace();
    const IoResult listed = scanCampFolder(session_.dataFolder, league().leagueFileName, *listing_);
    if (!listed) {
        const std::string folder = nativePath(session_.dataFolder);
        // A missing folder and an unreadable one get different reasons.
        folderProblem_ = folderExists(session_.dataFolder)
                             ? "the data folder " + folder + " could not be read: " + listed.error
                             : "the data folder " + folder + " does not exist";
    }
    return listed.ok;
}

bool CampRun::requireDataFolder() {
    if (listDataFolder()) return true;
    stop(folderProblem_);
    return false;
}

const std::vector<std::string>& CampRun::campFiles(char letter) {
    // A folder problem here becomes one report line for the whole run and does not stop it; the
    // call still returns whatever the listing holds for the letter.
    if (!listDataFolder() && !folderReported_) {
        std::string line = folderProblem_;
        // folderProblem_ is never empty when the listing failed, so its first character exists.
        line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
        report_.addLine(line);
        folderReported_ = true;
    }
    return listing_->files(letter);
}

std::optional<std::string> CampRun::campFile(const std::string& name) {
    // A failed listing is ignored here; the lookup goes to whatever the listing holds.
    listDataFolder();
    return listing_->named(name);
}

void CampRun::keepRead(const std::string& name, const Bytes& bytes) {
    // Read up to a byte past the largest camp file: a longer one is kept (and
    // read whole) only when it is deleted.
    if (!generation_ || bytes.size() > kMaxCampFileSize) return;
    const IoResult kept = keepCampFile(*generation_, name, bytes);
    // Only the first keep error is remembered; endWriting reports it.
    if (!kept && campKeepProblem_.empty()) campKeepProblem_ = kept.error;
}

void CampRun::applied(const std::string& name) {
    // appliedBeforeText_ is filled only in a preview, so only a preview reports a repeat
    // application.
    if (const auto before = appliedBeforeText_.find(name); before != appliedBeforeText_.end())
        report_.addLine(name + ": " + before->second + "; this run would apply it again");
    if (!generation_) return;
    if (CampFileRecord* record = campRecord(*generation_, name)) record->use = CampFileUse::Applied;
}

std::string CampRun::keepAsItIs(const std::string& name) {
    // Returns an empty reason when there is no generation or the file is already kept; otherwise
    // it reads the file again, up to the larger keep limit.
    if (!generation_ || campRecord(*generation_, name)) return "";
    Bytes bytes;
    IoResult read = readRegularFileHead(dataPath(name), kMaxKeptCampFileSize, bytes);
    if (read && bytes.size() > kMaxKeptCampFileSize)
        read = IoResult::failure("it is larger than any camp file, so the history cannot keep it");
    if (read) read = keepCampFile(*generation_, name, bytes);
    return read ? "" : read.error;
}

bool CampRun::keepForDeleting(const std::string& name, std::string& why) {
    if (!generation_) return true;  // a preview deletes nothing
    why = keepAsItIs(name);
    if (!why.empty()) return false;
    // Marks the file as deleted and records that before the caller deletes it; if the record
    // cannot be written, the earlier use is put back so the history does not claim a deletion.
    CampFileRecord& record = *campRecord(*generation_, name);
    const CampFileUse was = record.use;
    record.use = CampFileUse::Deleted;
    const IoResult recorded = recordCampFiles(*generation_);
    if (!recorded) {
        record.use = was;
        why = "the history could not record it: " + recorded.error;
        return false;
    }
    return true;
}

void CampRun::notDeleted(const std::string& name, bool wasApplied) {
    // Undoes the Deleted mark, going back to Applied or Read depending on whether the file was
    // applied.
    if (!generation_) return;
    if (CampFileRecord* record = campRecord(*generation_, name))
        record->use = wasApplied ? CampFileUse::Applied : CampFileUse::Read;
}

CampFileVerdict CampRun::judge(CampKind kind, const std::string& name, std::uint64_t leagueFileSize) {
    CampFileVerdict verdict = judgeCampFile(session_, kind, name, leagueFileSize);
    // Every camp file the run read is kept in its generation, so that the
    // history can say what was applied and restore can put back what went.
    if (verdict.verdict != CampVerdict::Unreadable && !verdict.bytes.empty()) keepRead(name, verdict.bytes);
    if (preview_ && verdict.verdict != CampVerdict::Unreadable) {
        // The record of applied files is loaded once per preview, on the first file that needs it.
        if (!appliedBefore_)
            appliedBefore_ = AppliedCampFiles::of(session_.programFolder, league().leaguePath);
        if (const AppliedCampFile* before = appliedBefore_->find(name, verdict.bytes))
            appliedBeforeText_[name] = appliedText(*before);
    }
    const std::string number = std::to_string(verdict.team);
    switch (verdict.verdict) {
        case CampVerdict::NotInLeague:
            report_.addLine("Skipped " + name + ": no team " + number + " in this league");
            break;
        case CampVerdict::NoRoster:
            report_.addLine("Skipped " + name + ": team " + number + " has no roster in this league");
            break;
        case CampVerdict::Unreadable:
            report_.addLine("Could not read " + name + ": " + verdict.readError);
            unread_.push_back(name + " (" + verdict.readError + ")");
            break;
        case CampVerdict::WrongSize:
            // A wrong size is reported only for TCUpdate; wrong-size files of the other kinds,
            // NumberZero files and Rejected files get no line here.
            if (kind == CampKind::TcUpdate) report_.addLine("Skipped " + name + ": shorter than 74 bytes");
            break;
        case CampVerdict::Ready:
        case CampVerdict::Rejected:
        case CampVerdict::NumberZero:
            break;
    }
    return verdict;
}

void CampRun::createHandledFlags() {
    // The vector holds teamCount + 1 entries, so each team number from 1 to teamCount indexes it
    // directly.
    handled_.assign(static_cast<std::size_t>(league().teamCount) + 1, false);
}

void CampRun::markHandled(int team) {
    // Before createHandledFlags, or without computer training, marking does nothing; at() throws
    // for a team number above teamCount.
    if (!handled_.empty()) handled_.at(static_cast<std::size_t>(team)) = true;
}

bool CampRun::handled(int team) const {
    return !handled_.empty() && handled_.at(static_cast<std::size_t>(team));
}

}  // namespace tarvik
