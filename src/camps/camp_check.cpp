/*
 * Works out what the camp runs would do with each camp file in the data folder for the loaded
 * league, and renders the result as text lines or as CSV. checkCampFiles lists the candidate names
 * and claims each one for ITC, PTC or TCUpdate by its letter, or as the FA file by its name. It
 * judges every claimed file and groups the verdicts by team: one file becomes a cell through
 * cellOf, several through severalOf, and nextAction names what the next run will do. Names that no
 * kind claims, and files the runs skip, go to the sorted others list. The folder listing and the
 * applied-file history are each kept in one function-local static slot for about a second, so
 * repeated checks reuse them.
 */
#include "camps/camp_check.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "campfiles/camp_file_names.h"
#include "history/applied_camp_files.h"
#include "history/change_report.h"
#include "league/league_paths.h"
#include "league/paths.h"

namespace tarvik {

namespace {

// Describes only the first offence: by player and entry for ITC, by position label for PTC and FA,
// and by byte offset for TCUpdate. It then adds the limits and, when several values broke them,
// their count. The offence list must not be empty, because front() is read.
std::string offenceText(const CampFileVerdict& file, const CampCheck& check) {
    const CampOffence& first = file.offences.front();
    std::string text = "rejected: ";
    switch (file.kind) {
        case CampKind::Itc:
            text += "player " + std::to_string(first.playerId) + " (entry " + std::to_string(first.index) +
                    ") " + kRatingNames[first.rating] + " " + std::to_string(first.value);
            break;
        case CampKind::Ptc:
        case CampKind::Fa:
            text += trimmed(kPositionLabels[first.index]) + " " + kRatingNames[first.rating] + " " +
                    std::to_string(first.value);
            break;
        case CampKind::TcUpdate:
            text += "byte " + std::to_string(first.index) + " is " + std::to_string(first.value);
            break;
    }
    text += ", limits " + limitsText(check.minCampPct, check.maxCampPct);
    if (file.offences.size() > 1) text += " (" + std::to_string(file.offences.size()) + " values)";
    return text;
}

// These are the sizes shown in the wrong-size text; a kind not listed here gives an empty text.
std::string expectedSize(CampKind kind) {
    switch (kind) {
        case CampKind::Itc:
            return "764 or 1268 expected";
        case CampKind::Ptc:
        case CampKind::Fa:
            return "128 expected";
        case CampKind::TcUpdate:
            return "at least 74 expected";
    }
    return "";
}

// The state of one file as the run would take it.
CheckCell cellOf(const CampFileVerdict& file, const CampCheck& check) {
    // A ready file returns early with tone Good, or with Warning when a run still in effect
    // applied the same bytes. Every other verdict falls through to tone Bad, with any earlier
    // application added in parentheses.
    CheckCell cell;
    cell.files = {file};
    switch (file.verdict) {
        case CampVerdict::Ready:
            if (file.converted) {
                cell.state = CheckState::ReadyConverted;
                // A converted file is described by its cause: either the old layout, or a file of
                // 1268 bytes in the current layout.
                cell.text = file.oldLayout ? "ready (old layout, will be converted)"
                                           : "ready (1268 bytes, will be cut to 764)";
            } else {
                cell.state = CheckState::Ready;
                cell.text = "ready";
            }
            cell.tone = CheckTone::Good;
            if (!file.appliedBefore.empty()) {
                cell.text += ", " + file.appliedBefore;
                cell.tone = CheckTone::Warning;
            }
            return cell;
        case CampVerdict::Rejected:
            cell.state = CheckState::Rejected;
            cell.text = offenceText(file, check);
            break;
        case CampVerdict::WrongSize:
            cell.state = CheckState::WrongSize;
            // A size past kMaxCampFileSize is shown as "more than" that limit, not as the exact
            // count.
            cell.text = "wrong size: " +
                        (file.size > kMaxCampFileSize ? "more than " + std::to_string(kMaxCampFileSize)
                                                      : std::to_string(file.size)) +
                        " bytes, " + expectedSize(file.kind);
            break;
        case CampVerdict::Unreadable:
            cell.state = CheckState::Unreadable;
            cell.text = "cannot be read: " + file.readError;
            break;
        case CampVerdict::NoRoster:
            cell.state = CheckState::NoRoster;
            cell.text = "no roster for this team in the league file";
            break;
        case CampVerdict::NumberZero:
        // These two verdicts leave the text empty; checkCampFiles puts such files under others and
        // does not build a cell for them.
        case CampVerdict::NotInLeague:
            break;  // listed among the other files
    }
    if (!file.appliedBefore.empty()) cell.text += " (" + file.appliedBefore + ")";
    cell.tone = CheckTone::Bad;
    return cell;
}

// Several files of one kind for one team: the run takes every one of them.
CheckCell severalOf(const std::vector<CampFileVerdict>& files, const CampCheck& check) {
    // The state is DuplicateNames only when every name matches the first one ignoring case, e.g.
    // METRO.P07 and Metro.P07; any other mix is SeveralFiles.
    bool caseOnly = true;
    for (const CampFileVerdict& file : files) caseOnly = caseOnly && sameNameNoCase(file.name, files[0].name);
    CheckCell cell;
    cell.state = caseOnly ? CheckState::DuplicateNames : CheckState::SeveralFiles;
    cell.tone = CheckTone::Warning;
    cell.text = caseOnly ? "duplicate names, all applied in turn:" : "several files, all applied in turn:";
    for (std::size_t i = 0; i < files.size(); ++i) {
        const CheckCell one = cellOf(files[i], check);
        // The tone starts at Warning and becomes Bad if any single file's cell is Bad; each file's
        // own text is appended, with semicolons between them.
        if (one.tone == CheckTone::Bad) cell.tone = CheckTone::Bad;
        cell.text += std::string(i == 0 ? " " : "; ") + files[i].name + " " + one.text;
    }
    cell.files = files;
    return cell;
}

// Only a Ready verdict counts as applied by a run.
bool applied(const CampFileVerdict& file) { return file.verdict == CampVerdict::Ready; }

// What the next run of `kind` does for a team: the handled-team rule of the
// runs, as their verdicts set it.
NextAction nextAction(CampKind kind, const std::vector<CampFileVerdict>& files, const CampOptions& options) {
    // The tests run in priority order: a ready file that was applied before wins over fresh ready
    // files, so one old file and one new file give OwnersFileAgain.
    if (std::any_of(files.begin(), files.end(),
                    [](const CampFileVerdict& f) { return applied(f) && !f.appliedBefore.empty(); }))
        return NextAction::OwnersFileAgain;
    if (std::any_of(files.begin(), files.end(), applied)) return NextAction::OwnersFile;
    // With no ready file, TCUpdate never falls back to computer training.
    if (kind == CampKind::TcUpdate) return NextAction::Nothing;
    const bool handled =
        std::any_of(files.begin(), files.end(), [](const CampFileVerdict& f) { return f.marksHandled; });
    // Computer training needs the option on and no file of this kind marking the team as handled.
    return !handled && options.computer ? NextAction::ComputerTraining : NextAction::Nothing;
}

// The names a run or the check could speak of: the folder may hold thousands
// of others. The check runs again on every change of the limits or options,
// several times a second while a list is scrolled, so the names are kept for
// a moment and listed again once the folder changes or the moment is over.
// A folder changed within the coarsest step of a file system's clock is
// never kept: a file added in the same step would leave its time unchanged.
// A check the user asked for lists the folder again whatever was kept.
IoResult campFileNames(FolderNames reuse, const std::string& folder, const std::string& prefix,
                       std::vector<std::string>& names) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kKeepFor = std::chrono::seconds(1);
    constexpr auto kClockStep = std::chrono::seconds(2);
    struct Kept {
        std::string folder, prefix;
        std::optional<std::int64_t> changed;
        Clock::time_point listedAt;
        std::vector<std::string> names;
    };
    // One slot is shared by every call, so a call for another folder or prefix replaces what was
    // kept.
    static Kept kept;
    const std::optional<std::int64_t> changed = folderChangeTime(folder);
    const Clock::time_point now = Clock::now();
    // Names are never reused for a folder whose change time cannot be read, nor for a check that
    // asks to list again.
    if (reuse == FolderNames::MayReuse && changed && kept.changed == changed && kept.folder == folder &&
        kept.prefix == prefix && now - kept.listedAt < kKeepFor) {
        names = kept.names;
        return IoResult::success();
    }
    // Emptied before listing, so a failed listing or a fresh one never leaves old names behind.
    kept = Kept{};
    // This league's names whatever they are, as the runs list them (a folder
    // or FIFO of such a name cannot be read); other leagues' regular files.
    names.clear();
    const IoResult listed = forEachFolderEntry(folder, [&](std::string_view entry, const auto& isRegular) {
        const std::string name(entry);
        if (isLeagueCampName(name, prefix) || (isAnyLeaguesCampName(name) && isRegular()))
            names.push_back(name);
    });
    // On failure the caller gets the error and no names.
    if (!listed) names.clear();
    // Sorted so that the grouping and the others list come out in the same order every time.
    std::sort(names.begin(), names.end());
    // Names are kept only when the folder's last change lies more than kClockStep back, e.g. a
    // file added one second ago leaves the names unkept.
    if (listed && changed && changedLongerAgoThan(*changed, kClockStep))
        kept = Kept{folder, prefix, changed, now, names};
    return listed;
}

// The camp files runs in effect applied already. Read from the history on a
// check the user asked for, and kept for a moment like the folder's names
// (the history folder changes with every run).
const AppliedCampFiles& appliedFiles(FolderNames reuse, const Session& session) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kKeepFor = std::chrono::seconds(1);
    struct Kept {
        std::string programFolder, leaguePath;
        std::optional<std::int64_t> changed;
        Clock::time_point readAt;
        AppliedCampFiles files;
    };
    // Another single shared slot; the reference returned stays valid only until the next call
    // replaces it.
    static Kept kept;
    const std::string& leaguePath = session.league->leaguePath;
    const std::optional<std::int64_t> changed = folderChangeTime(historyFolder(session.programFolder));
    const Clock::time_point now = Clock::now();
    // Unlike in campFileNames, an unreadable change time matches a kept one that was also
    // unreadable, and there is no clock-step rule.
    if (reuse == FolderNames::MayReuse && kept.programFolder == session.programFolder &&
        kept.leaguePath == leaguePath && kept.changed == changed && now - kept.readAt < kKeepFor)
        return kept.files;
    kept = Kept{session.programFolder, leaguePath, changed, now,
                AppliedCampFiles::of(session.programFolder, leaguePath)};
    return kept.files;
}

// Judges a camp file as the run would, and says whether a run still in
// effect applied these exact bytes.
CampFileVerdict judged(const Session& session, const AppliedCampFiles& appliedBefore, CampKind kind,
                       const std::string& name, std::uint64_t leagueFileSize = 0) {
    CampFileVerdict file = judgeCampFile(session, kind, name, leagueFileSize);
    // The history is matched on both name and bytes, so an unreadable file, whose bytes are
    // unknown, is not looked up.
    if (file.verdict != CampVerdict::Unreadable)
        if (const AppliedCampFile* before = appliedBefore.find(name, file.bytes))
            file.appliedBefore = appliedText(*before);
    return file;
}

bool allFilesApplied(const CheckCell& cell) {
    // A cell with no files counts as applied, since all_of is true over an empty range.
    return std::all_of(cell.files.begin(), cell.files.end(), applied);
}

}  // namespace

std::string limitsText(int minCampPct, int maxCampPct) {
    // E.g. 10 and 90 give 10–90, which is seven bytes but five characters.
    return std::to_string(minCampPct) + "\xE2\x80\x93" + std::to_string(maxCampPct);  // an en dash
}

std::string limitsInForceText(int minCampPct, int maxCampPct, bool verify) {
    if (!verify) return "Limits not checked (Verify Camp Percentages is off)";
    return "Limits in force: " + limitsText(minCampPct, maxCampPct) + " %";
}

const char* nextActionText(NextAction action) {
    // NextAction::Nothing and any value outside the enum give "nothing".
    switch (action) {
        case NextAction::OwnersFile:
            return "owner's file";
        case NextAction::OwnersFileAgain:
            return "owner's file again";
        case NextAction::ComputerTraining:
            return "computer training";
        case NextAction::Nothing:
            break;
    }
    return "nothing";
}

bool CampCheck::allApplied() const {
    // False until a check has run. Otherwise every team cell and the FA cell must hold only ready
    // files, and no other file may be one the runs skip; another league's file does not count
    // here.
    if (!ran()) return false;
    for (const TeamCheck& team : teams)
        for (const CheckCell& cell : team.cells)
            if (!allFilesApplied(cell)) return false;
    if (!allFilesApplied(fa)) return false;
    return std::none_of(others.begin(), others.end(), [](const OtherFile& f) { return f.skippedByRun; });
}

CampCheck checkCampFiles(const Session& session, FolderNames reuse) {
    CampCheck check;
    // Limits and options are copied first, so a check that stops with an error still shows them.
    check.minCampPct = session.minCampPct;
    check.maxCampPct = session.maxCampPct;
    check.options = session.options;
    check.dataFolder = session.dataFolder;
    if (!session.hasLeague()) {
        check.error = "no league is loaded";
        return check;
    }
    const League& league = *session.league;
    check.leagueName = latin1ToUtf8(trimmed(league.leagueName));
    std::vector<std::string> names;
    if (!folderExists(session.dataFolder)) {
        check.error = "the data folder " + nativePath(session.dataFolder) + " does not exist";
        return check;
    }
    // The prefix is the league's file name, so this league's names are listed whatever kind of
    // entry they are.
    const IoResult listed = campFileNames(reuse, session.dataFolder, league.leagueFileName, names);
    if (!listed) {
        check.error =
            "the data folder " + nativePath(session.dataFolder) + " cannot be read: " + listed.error;
        return check;
    }

    // Team numbers run from 1 to teamCount and index teamTable directly.
    check.teams.resize(static_cast<std::size_t>(league.teamCount));
    for (int t = 1; t <= league.teamCount; ++t) {
        check.teams[t - 1].team = t;
        check.teams[t - 1].teamName = latin1ToUtf8(trimmed(league.teamTable[t].teamName));
    }
    const AppliedCampFiles& appliedBefore = appliedFiles(reuse, session);
    // 0 when the size of the league file cannot be read.
    const std::uint64_t leagueFileSize = fileSize(league.leaguePath).value_or(0);
    // Marks the names claimed by a kind or as the FA file; the last loop reports only the names
    // left over.
    std::vector<bool> taken(names.size(), false);
    for (std::size_t k = 0; k < kTeamCampKinds.size(); ++k) {
        const CampKind kind = kTeamCampKinds[k];
        // Has one extra slot so that a team number indexes it directly.
        std::vector<std::vector<CampFileVerdict>> byTeam(static_cast<std::size_t>(league.teamCount) + 1);
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (!isCampFileName(names[i], league.leagueFileName, campLetter(kind))) continue;
            taken[i] = true;
            CampFileVerdict file = judged(session, appliedBefore, kind, names[i], leagueFileSize);
            // The league's own player and free-agent files fit ".P??" too; the
            // run passes them by without a word, and so does the check.
            if (file.verdict == CampVerdict::NumberZero &&
                isLeagueSideFileName(names[i], league.leagueFileName))
                continue;
            // A name ending in 00 gets its own reason; both cases are marked as skipped by the
            // runs.
            if (file.verdict == CampVerdict::NumberZero)
                check.others.push_back({names[i],
                                        names[i].substr(names[i].size() - 2) == "00"
                                            ? "number 00: the runs skip it"
                                            : "no team number: the runs skip it",
                                        true});
            else if (file.verdict == CampVerdict::NotInLeague)
                check.others.push_back(
                    {names[i],
                     "team not in league: this league has " + std::to_string(league.teamCount) + " teams",
                     true});
            else
                byTeam[static_cast<std::size_t>(file.team)].push_back(std::move(file));
        }
        // A team with no file keeps the default cell but still gets a next action from the empty
        // list, which is either computer training or nothing.
        for (TeamCheck& team : check.teams) {
            const std::vector<CampFileVerdict>& files = byTeam[static_cast<std::size_t>(team.team)];
            if (files.size() == 1) team.cells[k] = cellOf(files.front(), check);
            if (files.size() > 1) team.cells[k] = severalOf(files, check);
            team.next[k] = nextAction(kind, files, session.options);
        }
    }

    const std::string faName = faCampFileName(league.leagueFileName);
    // Found ignoring case. Only that name is judged, and any other case variant is listed as a
    // duplicate that the FA run passes over.
    if (const std::optional<std::string> fa = findNameNoCase(names, faName)) {
        check.fa = cellOf(judged(session, appliedBefore, CampKind::Fa, *fa), check);
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (!sameNameNoCase(names[i], faName)) continue;
            taken[i] = true;
            if (names[i] != *fa)
                check.others.push_back({names[i], "duplicate name: the FA run takes " + *fa + " only", true});
        }
    }

    for (std::size_t i = 0; i < names.size(); ++i) {
        if (taken[i] || !isAnyLeaguesCampName(names[i])) continue;
        // The prefix drops the last four characters, e.g. Metro.P07 gives Metro.
        const std::string prefix = names[i].substr(0, names[i].size() - 4);
        check.others.push_back(
            {names[i], "another league's file (" + prefix + ", not " + league.leagueFileName + ")", false});
    }
    // Sorted by name with plain byte comparison, so all reasons for one name sit together.
    std::sort(check.others.begin(), check.others.end(),
              [](const OtherFile& a, const OtherFile& b) { return a.name < b.name; });
    return check;
}

namespace {

std::string padded(const std::string& text, std::size_t width) {
    // Widths count characters, not bytes: the en dash and Latin-1 names are several bytes.
    std::size_t chars = 0;
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so 10–90 counts as five
    // characters; only the spaces still needed are added.
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
    return chars >= width ? text : text + std::string(width - chars, ' ');
}

std::size_t charCount(const std::string& text) {
    std::size_t chars = 0;
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
    return chars;
}

std::string nextRunText(const TeamCheck& team) {
    std::string text;
    // Joins each kind's name and next action with commas, in the order of kTeamCampKindNames.
    for (std::size_t k = 0; k < team.next.size(); ++k)
        text += std::string(k ? ", " : "") + kTeamCampKindNames[k] + ": " + nextActionText(team.next[k]);
    return text;
}

std::string optionsText(const CampOptions& options) {
    auto onOff = [](bool on) { return on ? "on" : "off"; };
    return std::string("verify ") + onOff(options.verify) + ", computer training " + onOff(options.computer) +
           ", delete processed files " + onOff(options.deleteFiles);
}

std::string csvField(const std::string& text) {
    std::string out = "\"";
    // Every field is quoted and each quote inside it doubled, so a"b becomes "a""b"; commas and
    // line breaks stay inside the quotes.
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::vector<std::string> campCheckLines(const CampCheck& check) {
    std::vector<std::string> lines;
    // Two heading lines come first, then the team table, the FA line and the other files.
    lines.push_back("Camp files of " + check.leagueName + " in " + nativePath(check.dataFolder));
    lines.push_back(limitsInForceText(check.minCampPct, check.maxCampPct, check.options.verify) + "; " +
                    optionsText(check.options));
    std::vector<std::array<std::string, 5>> rows;
    rows.push_back({"Team", "ITC", "PTC", "TCUpdate", "Next run"});
    for (const TeamCheck& team : check.teams)
        rows.push_back({twoDigits(team.team) + " " + team.teamName, team.cells[0].text, team.cells[1].text,
                        team.cells[2].text, nextRunText(team)});
    std::array<std::size_t, 5> widths{};
    // The first pass finds each column's widest text in characters; the second pads every column
    // except the last to that width plus two spaces.
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], charCount(row[c]));
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c)
            line += c + 1 < row.size() ? padded(row[c], widths[c] + 2) : row[c];
        lines.push_back(line);
    }
    // The FA file's name is put first only when the cell holds a file.
    lines.push_back("FA file: " + (check.fa.files.empty()
                                       ? check.fa.text
                                       : check.fa.files.front().name + " " + check.fa.text));
    if (check.others.empty()) {
        lines.push_back("Other files: none");
    } else {
        lines.push_back("Other files:");
        for (const OtherFile& file : check.others) lines.push_back("  " + file.name + ": " + file.reason);
    }
    return lines;
}

namespace {

// "Metro.P07 applied in the run of ..." for each file of the cells applied already.
std::string appliedColumn(const std::vector<const CheckCell*>& cells) {
    // Joins, with semicolons, each file in the given cells that a run still in effect applied
    // before.
    std::string text;
    for (const CheckCell* cell : cells)
        for (const CampFileVerdict& file : cell->files)
            if (!file.appliedBefore.empty())
                text += (text.empty() ? "" : "; ") + file.name + " " + file.appliedBefore;
    return text;
}

}  // namespace

std::string campCheckCsv(const CampCheck& check) {
    // Every row has the ten columns of the header and ends with CRLF; the FA row and the
    // other-file rows put their text under the ITC column and leave the rest empty.
    std::string csv = "Kind,Team,Name,ITC,PTC,TCUpdate,Next ITC,Next PTC,Next TCUpdate,Applied\r\n";
    for (const TeamCheck& team : check.teams) {
        csv += "team," + std::to_string(team.team) + "," + csvField(team.teamName);
        for (const CheckCell& cell : team.cells) csv += "," + csvField(cell.text);
        for (NextAction action : team.next) csv += "," + csvField(nextActionText(action));
        // The Applied column gathers the earlier applications of all three kinds for the team.
        csv += "," + csvField(appliedColumn({&team.cells[0], &team.cells[1], &team.cells[2]})) + "\r\n";
    }
    csv += "FA file,," + csvField(check.fa.files.empty() ? "" : check.fa.files.front().name) + "," +
           csvField(check.fa.text) + ",,,,,," + csvField(appliedColumn({&check.fa})) + "\r\n";
    for (const OtherFile& file : check.others)
        csv += "other file,," + csvField(file.name) + "," + csvField(file.reason) + ",,,,,,\r\n";
    return csv;
}

}  // namespace tarvik
