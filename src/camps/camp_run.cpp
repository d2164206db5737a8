#include "camps/camp_run.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "campfiles/camp_file_names.h"
#include "camps/camp_rule.h"
#include "camps/computer_training.h"
#include "league/file_io.h"
#include "league/paths.h"

namespace tarvik {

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

bool withinLimits(int pct, const Session& session) {
    return pct >= session.minCampPct && pct <= session.maxCampPct;
}

CampRun::CampRun(Session& session, Report& report, const std::string& runName)
    : session_(session), report_(report), preview_(session.options.preview) {
    if (preview_ && session_.league) untouched_ = std::make_unique<League>(*session_.league);
    changes_.runName = runName;
    changes_.preview = preview_;
}

CampRun::~CampRun() {
    closeFiles();
    if (!changes_.runName.empty()) session_.lastChanges = std::move(changes_);
    // The same League object keeps its address: callers may hold references to it.
    if (untouched_ && session_.league) *session_.league = std::move(*untouched_);
}

void CampRun::finishMessage(const std::string& text) {
    report_.message(kFinishedTitle, preview_ ? text + "\n" + kPreviewOnlyText : text);
}

RunResult CampRun::perform(const RunSkeleton& skeleton, const std::function<void()>& prepare,
                           const std::function<bool()>& trainFromFiles) {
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
                if (computer) createHandledFlags();
                break;
            case OpeningStep::OpenPlayerFile:
                if (!openPlayerFile()) return result();
                break;
        }
    }
    if (!trainFromFiles()) return result();
    if (computer) {
        docomptrain(*this);
        if (stopped_) return result();
    }
    closeFiles();
    return result();
}

RunResult CampRun::result() const {
    return stopped_ ? RunResult(RunResult::Stopped, stopText_) : RunResult(RunResult::Finished);
}

void CampRun::stop(const std::string& reason) {
    stopped_ = true;
    closeFiles();
    std::string text = reason;
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    stopText_ = text;
    report_.message(kErrorTitle, text);
    report_.addLine(kRunStoppedText + reason);
    report_.setStatus(session_.currentLeagueStatus());
}

namespace {

// Why no file can be created in `folder` when it is not a folder: as opening a
// file there fails, "not a directory" when the first part of the path that
// exists is a file, otherwise "no such file or directory".
std::string noFolderReason(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path path = fs::u8path(folder);
    while (!path.empty() && !fs::exists(path, ec)) {
        const fs::path parent = path.parent_path();
        if (parent == path) break;
        path = parent;
    }
    const bool blockedByFile = !path.empty() && fs::exists(path, ec) && !fs::is_directory(path, ec);
    return std::strerror(blockedByFile ? ENOTDIR : ENOENT);
}

}  // namespace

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
            if (read && !folderExists(session_.programFolder))
                read = IoResult::failure(noFolderReason(session_.programFolder));
            if (!read) {
                result = IoResult::failure("could not back up " + nativePath(from) + " to " + nativePath(to) +
                                           ": " + read.error);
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
    if (preview_) writer_.close();
    if (!result) stop(result.error);
    return result.ok;
}

bool CampRun::writePlayer(PlayerRecord& player, int team, const Ratings& newActual) {
    const auto coded = codeRatings(league(), newActual);
    if (!coded) {
        report_.addLine("Ratings of " + trimRight(player.displayName) +
                        " could not be coded; player skipped");
        return true;
    }
    if (!preview_) {
        IoResult result = writer_.putnewnumbers(player, *coded);
        if (!result) {
            stop(result.error);
            return false;
        }
    }
    PlayerChange& change = changes_.rows.emplace_back();
    change.team = team;
    if (team > 0)
        change.teamName = teamName(team);
    else
        change.teamName = kFaPoolOwner;
    change.depthLabel = player.depthLabel;
    change.displayName = player.displayName;
    change.before = inRatingOrder(player.actual);
    change.after = inRatingOrder(newActual);
    player.actual = newActual;
    return true;
}

bool CampRun::requireDataFolder() {
    if (folderExists(session_.dataFolder)) return true;
    stop("the data folder " + nativePath(session_.dataFolder) + " does not exist");
    return false;
}

std::vector<std::string> CampRun::campFiles(char letter) {
    if (!folderExists(session_.dataFolder)) {
        if (!folderReported_)
            report_.addLine("The data folder " + nativePath(session_.dataFolder) + " does not exist");
        folderReported_ = true;
        return {};
    }
    return listCampFiles(session_.dataFolder, session_.league->leagueFileName, letter);
}

std::optional<Bytes> CampRun::readCampFile(const std::string& name) {
    Bytes bytes;
    const IoResult read = readRegularFileHead(dataPath(name), kMaxCampFileSize, bytes);
    if (!read) {
        report_.addLine("Could not read " + name + ": " + read.error);
        return std::nullopt;
    }
    return bytes;
}

int CampRun::teamOfFile(const std::string& name) {
    const int team = teamNumberFromName(name);
    if (team == 0) return 0;
    if (team > league().teamCount) {
        report_.addLine("Skipped " + name + ": no team " + std::to_string(team) + " in this league");
        return 0;
    }
    return team;
}

void CampRun::createHandledFlags() {
    handled_.assign(static_cast<std::size_t>(league().teamCount) + 1, false);
}

void CampRun::markHandled(int team) {
    if (!handled_.empty()) handled_.at(static_cast<std::size_t>(team)) = true;
}

bool CampRun::handled(int team) const {
    return !handled_.empty() && handled_.at(static_cast<std::size_t>(team));
}

}  // namespace tarvik
