/*
 * Runs the PTC and FA entry forms, which differ only in the profile given: row names, the total
 * that earns a mark, the camp file, and the load and saved texts. The percentages live in the
 * session's position camp table, one row per position of the selected team. The form itself keeps
 * only the list lines and the current row. Every selection or click passes through the picker, and
 * storeRow writes its values back to the table row with its mark and line. load names the rows,
 * may load the file and selects row 0; save writes every position.
 */
#include "forms/position_entry_form.h"

#include "campfiles/camp_file_names.h"
#include "campfiles/position_camp_file.h"
#include "camps/write_guard.h"
#include "forms/camp_print.h"
#include "league/file_io.h"
#include "league/paths.h"

namespace tarvik {

// PTC: a mark needs a total of 100, the file is the team's own, and the message box takes the team
// name as its title. The saved text names the file, and no closing line is added.
const PositionFormProfile kPtcFormProfile{
    kPtcRowNames,
    PositionFormProfile::Target::Hundred,
    PositionFormProfile::File::TeamPtc,
    " A previously edited training camp file for this team exists. Do you wish to load the camp values "
    "contained in this file?",
    nullptr,
    "  Positional Training camp values have been saved. Please send ",
    true,
    " when finished entering camp numbers.",
    false,
};

// FA: the mark needs the session's faCampPct as total, and one file serves the whole league. The
// message box has its own title, the saved text names no file, and a closing line is added.
const PositionFormProfile kFaFormProfile{
    kFaRowNames,
    PositionFormProfile::Target::FaCampPct,
    PositionFormProfile::File::LeagueFa,
    " A previously edited training camp file for this league exists. Do you wish to load the camp values "
    "contained in this file?",
    kFaSavedTitle,
    "  Training camp values have been saved",
    false,
    ", but are not complete.",
    true,
};

std::string faClosingLine(const Session& session) {
    const League& league = *session.league;
    // The team name has its trailing blanks trimmed and is followed by the league's name.
    return "Worked on FA Mini-Camp numbers for " +
           trimRight(league.teamTable.at(session.selectedTeam).teamName) + ",  league " + league.leagueName;
}

PositionEntryForm::PositionEntryForm(Session& session, Report& report, const PositionFormProfile& profile,
                                     UnsavedEntries* unsaved)
    : session_(session),
      report_(report),
      profile_(profile),
      unsaved_(unsaved),
      picker_(session.minCampPct, session.maxCampPct) {}

const League& PositionEntryForm::league() const { return *session_.league; }

PositionCampTable::TeamRows& PositionEntryForm::teamRows() {
    return session_.positionCampTable.rows(session_.selectedTeam);
}

const PositionCampTable::TeamRows& PositionEntryForm::teamRows() const {
    return session_.positionCampTable.rows(session_.selectedTeam);
}

std::string PositionEntryForm::campFilePath() const {
    if (profile_.file == PositionFormProfile::File::LeagueFa)
        return faCampFilePath(session_.dataFolder, league().leagueFileName);
    return tarvik::campFilePath(session_.dataFolder, league().leagueFileName, kPtcLetter,
                                session_.selectedTeam);
}

std::string PositionEntryForm::teamName() const {
    return league().teamTable.at(session_.selectedTeam).teamName;
}

EntryFormKind PositionEntryForm::kind() const {
    return profile_.file == PositionFormProfile::File::LeagueFa ? EntryFormKind::Fa : EntryFormKind::Ptc;
}

int PositionEntryForm::targetTotal() const {
    // Read at each use, so a changed faCampPct applies to the next mark that is set.
    return profile_.target == PositionFormProfile::Target::FaCampPct ? session_.faCampPct : 100;
}

std::string PositionEntryForm::closingLine() const {
    return profile_.addsClosingLine ? faClosingLine(session_) : std::string();
}

void PositionEntryForm::load() {
    picker_.clear();
    currentRow_ = -1;

    PositionCampTable::TeamRows& rows = teamRows();
    lines_.clear();
    for (int k = 0; k < kPositions; ++k) {
        // Row names are cut or padded to the row-name width and stored in the table, where the
        // print sheet reads them.
        rows[k].name = fitWidth(profile_.rowNames[k], kPositionRowNameWidth);
        // Until a row is stored, its line starts with two blanks and shows no mark.
        lines_.push_back("  " + rows[k].name);
    }

    // A maximum of 0 becomes the limits 0 to 100 before any file is loaded or any list is filled.
    if (session_.maxCampPct == 0) {
        session_.maxCampPct = 100;
        session_.minCampPct = 0;
    }

    // The file as Save would replace it: the name on disk may be in another case.
    const std::string path = findAnyCase(campFilePath()).path;
    // No old-layout conversion is done here, and the question is asked only when the file exists.
    if (!path.empty() && fileExists(path) && report_.ask(teamName(), profile_.loadQuestion))
        loadCampFile(path);

    // Row 0 always exists, so a row is always selected, and the lists are filled here from the
    // limits in force, including loaded ones.
    selectRow(0);
}

void PositionEntryForm::loadCampFile(const std::string& path) {
    Bytes bytes;
    IoResult result = readFile(path, bytes);
    PositionCampFile file;
    if (result && !decodePositionCampFile(bytes, file))
        result = IoResult::failure("it is shorter than " + std::to_string(kPositionCampFileSize) + " bytes");
    if (!result) {
        report_.message(kErrorTitle, campFileErrorText(path, "read", result.error));
        return;
    }
    // Limits no file could pass would refuse every camp file: nothing is taken from it.
    if (refusedStoredLimits(report_, path, file.minCampPct, file.maxCampPct)) return;
    PositionCampTable::TeamRows& rows = teamRows();
    for (int k = 0; k < kPositions; ++k) {
        // The file's percentages replace every position's row, and each mark is set against the
        // target total.
        rows[k].pct = file.rows[k];
        rows[k].mark = rowTotal(rows[k]) == targetTotal() ? '*' : ' ';
        rebuildLine(k);
    }
    session_.minCampPct = file.minCampPct;
    session_.maxCampPct = file.maxCampPct;
    // After a load the table matches the file, so the team counts as saved.
    if (unsaved_) unsaved_->saved(kind(), session_.selectedTeam);
    report_.setStatus(
        loadedLimitsText(path, session_.minCampPct, session_.maxCampPct, session_.options.verify));
}

void PositionEntryForm::selectRow(int row) {
    if (row < 0 || row >= kPositions) return;
    currentRow_ = row;
    // Selecting the entries stores the row, as a click on one does; so a value
    // below the minimum, above the maximum or off the steps of 5 goes back to
    // the table as the entry shown. With no entries nothing is selected or stored.
    if (picker_.take(teamRows()[row].pct)) storeRow();
}

void PositionEntryForm::choosePercentage(int rating, int index) {
    if (currentRow_ < 0 || !picker_.choose(rating, index)) return;
    storeRow();
}

void PositionEntryForm::storeRow() {
    PositionCampEntry& entry = teamRows()[currentRow_];
    const Ratings stored = picker_.stored();
    // A change is reported only when the stored values differ from the row's.
    if (unsaved_ && entry.pct != stored) unsaved_->changed(kind(), session_.selectedTeam);
    entry.pct = stored;
    // For example, on the FA form with faCampPct 60, working values must sum to 60 for '*'.
    entry.mark = picker_.total() == targetTotal() ? '*' : ' ';
    rebuildLine(currentRow_);
}

void PositionEntryForm::rebuildLine(int row) {
    const PositionCampEntry& entry = teamRows()[row];
    lines_.at(row) = std::string(1, entry.mark == '*' ? '*' : ' ') + ' ' + entry.name;
}

bool PositionEntryForm::save() {
    PositionCampFile file;
    bool unfinished = false;
    const PositionCampTable::TeamRows& rows = teamRows();
    for (int k = 0; k < kPositions; ++k) {
        file.rows[k] = rows[k].pct;
        if (rows[k].mark == ' ') unfinished = true;  // a mark never set counts as finished
    }
    file.minCampPct = static_cast<std::int16_t>(session_.minCampPct);
    file.maxCampPct = static_cast<std::int16_t>(session_.maxCampPct);

    // Exactly 128 bytes: a longer file left by someone else is cut.
    const std::string path = campFilePath();
    // The write guard is asked before anything is written. A refusal returns false, with nothing
    // written or marked saved.
    if (const std::string refused = campFileWriteProblem(session_, path); !refused.empty()) {
        report_.message(kErrorTitle, refused);
        return false;
    }
    std::string written;
    // LongerFile::Cut, where the ITC form keeps a longer file.
    const IoResult result = writeDataFile(path, encodePositionCampFile(file), LongerFile::Cut, &written);
    if (!result) {
        report_.message(kErrorTitle, campFileErrorText(path, "written", result.error));
        return false;
    }
    if (unsaved_) unsaved_->saved(kind(), session_.selectedTeam);

    std::string text = profile_.savedHead;
    if (profile_.savedNamesFile) text += nativePath(written) + " to your league commissioner";
    // A PTC save that is not finished gives "  Positional Training camp values have been saved.
    // Please send PATH to your league commissioner when finished entering camp numbers."; a
    // finished FA save gives "  Training camp values have been saved.".
    text += unfinished ? profile_.unfinishedEnding : ".";
    report_.message(profile_.savedTitle ? std::string(profile_.savedTitle) : teamName(), text);
    return true;
}

std::vector<std::string> PositionEntryForm::printLines() const {
    std::vector<PositionPrintRow> rows;
    // Rows print in position order with the table's names and stored percentages.
    for (const PositionCampEntry& entry : teamRows()) rows.push_back({entry.name, entry.pct});
    return positionPrintLines(teamName(), rows);
}

}  // namespace tarvik
