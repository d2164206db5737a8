/*
 * Drives the form that edits one team's 15 position rows of the shared position camp table, for
 * either the PTC camp or the FA mini-camp. A PositionFormProfile supplies the row names, the file,
 * the target total and the texts of the save message. load must run first: it names the rows,
 * builds the display lines, may read the saved file and selects row 0. Each chosen percentage goes
 * through choosePercentage into working_. storeRow then writes the whole row back to the table,
 * with a '*' mark when it totals the target, and rebuildLine refreshes the row's line. save writes
 * the table's rows and the session limits as a 128-byte file.
 */
#include "campfiles/position_entry_form.h"

#include <algorithm>
#include <cmath>

#include "campfiles/camp_file_names.h"
#include "campfiles/camp_print.h"
#include "campfiles/position_camp_file.h"
#include "league/file_io.h"
#include "league/paths.h"

namespace tarvik {

// PTC: totals must reach 100 and the file is per team. A null title makes save use the team name,
// and the saved message names the file path.
const PositionFormProfile kPtcFormProfile{
    "setpospercentages",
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

// FA: the target is the session's faCampPct and the file is league-wide. The saved message does
// not name the file, and closingLine returns faClosingLine.
const PositionFormProfile kFaFormProfile{
    "setfapercentages",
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

// Only the team name is trimmed on the right; the league name goes in as stored.
std::string faClosingLine(const Session& session) {
    const League& league = *session.league;
    return "Worked on FA Mini-Camp numbers for " + trimRight(league.teamTable.at(session.selectedTeam).teamName) +
           ",  league " + league.leagueName;
}

PositionEntryForm::PositionEntryForm(Session& session, Report& report, const PositionFormProfile& profile)
    : session_(session), report_(report), profile_(profile) {
    // -1 marks a rating with no list entry chosen.
    selected_.fill(-1);
}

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
    return tarvik::campFilePath(session_.dataFolder, league().leagueFileName, kPtcLetter, session_.selectedTeam);
}

std::string PositionEntryForm::teamName() const { return league().teamTable.at(session_.selectedTeam).teamName; }

// A row is complete when its eight values add up to exactly this, e.g. 20+20+10+10+10+10+10+10 for
// PTC.
int PositionEntryForm::targetTotal() const {
    return profile_.target == PositionFormProfile::Target::FaCampPct ? session_.faCampPct : 100;
}

std::string PositionEntryForm::minText() const { return std::to_string(session_.minCampPct); }
std::string PositionEntryForm::maxText() const { return std::to_string(session_.maxCampPct); }
std::string PositionEntryForm::totalText() const { return std::to_string(total()); }

// Sums the row being edited, not the table's copy; storeRow keeps the two the same.
int PositionEntryForm::total() const {
    int sum = 0;
    for (std::int16_t value : working_) sum += value;
    return sum;
}

std::string PositionEntryForm::closingLine() const {
    return profile_.addsClosingLine ? faClosingLine(session_) : std::string();
}

void PositionEntryForm::load() {
    // Clearing listsFilled_ makes the first selectRow build the percentage lists from the limits
    // in force after any file has been read below.
    listsFilled_ = false;
    entries_.clear();
    selected_.fill(-1);
    working_.fill(0);
    currentRow_ = -1;

    PositionCampTable::TeamRows& rows = teamRows();
    lines_.clear();
    // Names are rewritten from the profile on every load, so the other form's names never linger.
    // lines_ must hold all 15 lines before loadCampFile runs, because its rebuildLine uses at().
    for (int k = 0; k < kPositions; ++k) {
        rows[k].name = fitWidth(profile_.rowNames[k], kPositionRowNameWidth);
        lines_.push_back("  " + rows[k].name);
    }

    // A maximum of 0 is taken as limits never set, and the limits become 0..100.
    if (session_.maxCampPct == 0) {
        session_.maxCampPct = 100;
        session_.minCampPct = 0;
    }

    const std::string path = campFilePath();
    if (fileExists(path) && report_.ask(teamName(), profile_.loadQuestion)) loadCampFile(path);

    selectRow(0);
}

void PositionEntryForm::loadCampFile(const std::string& path) {
    Bytes bytes;
    IoResult result = readFile(path, bytes);
    PositionCampFile file;
    // A read that succeeds but decodes short is turned into a failure, so one message covers both
    // cases and the table stays unchanged.
    if (result && !decodePositionCampFile(bytes, file))
        result = IoResult::failure("it is shorter than " + std::to_string(kPositionCampFileSize) + " bytes");
    if (!result) {
        report_.message(kErrorTitle, campFileErrorText(path, "read", result.error));
        return;
    }
    PositionCampTable::TeamRows& rows = teamRows();
    for (int k = 0; k < kPositions; ++k) {
        rows[k].pct = file.rows[k];
        // Marks are judged against this form's target, so the same bytes can be complete for PTC
        // and incomplete for FA when faCampPct is not 100.
        rows[k].mark = rowTotal(rows[k]) == targetTotal() ? '*' : ' ';
        rebuildLine(k);
    }
    // The file's limits replace the session's, and the other form and the camp check use those
    // too.
    session_.minCampPct = file.minCampPct;
    session_.maxCampPct = file.maxCampPct;
}

void PositionEntryForm::fillLists() {
    entries_ = percentageListEntries(session_.minCampPct, session_.maxCampPct);
    listsFilled_ = true;
}

void PositionEntryForm::selectRow(int row) {
    // A row out of range is ignored, and the current row stays as it was.
    if (row < 0 || row >= kPositions) return;
    currentRow_ = row;
    selected_.fill(-1);
    const PositionCampEntry& entry = teamRows()[row];
    for (int r = 0; r < kRatings; ++r) working_[r] = entry.pct[r];
    if (!listsFilled_) fillLists();
    // Values are raised to the minimum before their entry is looked up, e.g. a stored 3 becomes 10
    // when the minimum is 10.
    for (std::int16_t& value : working_)
        if (value < session_.minCampPct) value = static_cast<std::int16_t>(session_.minCampPct);
    // Selecting an entry stores the row, as a click on it does; so a value
    // below the minimum, above the maximum or off the steps of 5 goes back to
    // the table as the entry shown. With no entries nothing is selected.
    const int count = static_cast<int>(entries_.size());
    for (int r = 0; r < kRatings; ++r) {
        const int index = nearestEntryIndex(working_[r], session_.minCampPct, count);
        if (index >= 0) choosePercentage(r, index);
    }
}

void PositionEntryForm::choosePercentage(int rating, int index) {
    // Nothing is stored until a row is selected.
    if (currentRow_ < 0 || rating < 0 || rating >= kRatings) return;
    if (index < 0 || index >= static_cast<int>(entries_.size())) return;
    selected_[rating] = index;
    // Entry index i stands for min + 5 * i, so with a minimum of 10, index 3 is 25.
    working_[rating] = static_cast<std::int16_t>(session_.minCampPct + 5 * index);
    storeRow();
}

void PositionEntryForm::storeRow() {
    PositionCampEntry& entry = teamRows()[currentRow_];
    // Clamped to 0..255 to fit the single byte each rating takes in the table and the file.
    for (int r = 0; r < kRatings; ++r) entry.pct[r] = static_cast<std::uint8_t>(std::clamp<int>(working_[r], 0, 255));
    entry.mark = total() == targetTotal() ? '*' : ' ';
    rebuildLine(currentRow_);
}

void PositionEntryForm::rebuildLine(int row) {
    const PositionCampEntry& entry = teamRows()[row];
    // Any mark other than '*', including the unset 0, shows as a blank, so every line keeps two
    // characters before the name.
    lines_.at(row) = std::string(1, entry.mark == '*' ? '*' : ' ') + ' ' + entry.name;
}

// Returns false only on a write error, after reporting it; an incomplete table still saves.
bool PositionEntryForm::save() {
    PositionCampFile file;
    bool unfinished = false;
    const PositionCampTable::TeamRows& rows = teamRows();
    for (int k = 0; k < kPositions; ++k) {
        file.rows[k] = rows[k].pct;
        if (rows[k].mark == ' ') unfinished = true;  // a mark never set counts as finished
    }
    // The limits are saved as the session holds them now.
    file.minCampPct = static_cast<std::int16_t>(session_.minCampPct);
    file.maxCampPct = static_cast<std::int16_t>(session_.maxCampPct);

    // Exactly 128 bytes: a longer file left by someone else is cut.
    const std::string path = campFilePath();
    const IoResult result = writeDataFile(path, encodePositionCampFile(file), LongerFile::Cut);
    if (!result) {
        report_.message(kErrorTitle, campFileErrorText(path, "written", result.error));
        return false;
    }

    // For PTC an incomplete save reads "... Please send <path> to your league commissioner when
    // finished entering camp numbers."; a complete one ends with "." instead.
    std::string text = profile_.savedHead;
    if (profile_.savedNamesFile) text += nativePath(path) + " to your league commissioner";
    text += unfinished ? profile_.unfinishedEnding : ".";
    report_.message(profile_.savedTitle ? std::string(profile_.savedTitle) : teamName(), text);
    return true;
}

// Prints every row of the selected team as stored in the shared table.
std::vector<std::string> PositionEntryForm::printLines() const {
    std::vector<PositionPrintRow> rows;
    for (const PositionCampEntry& entry : teamRows()) rows.push_back({entry.name, entry.pct});
    return positionPrintLines(teamName(), rows);
}

}  // namespace tarvik
