/*
 * Runs the Individual Training Camp form on the league's own player records. load may convert and
 * read the team's camp file into those records, then builds the list from the occupied slots and
 * selects the first row. Selecting, choosing and pasting go through the shared PercentagePicker
 * and end in displayTotal. That step writes the picker's values back into the current player's
 * record and refreshes its mark, list line and estimates. rowSlots_ maps list rows to slots and
 * lines_ holds their text, so load rebuilds both together. save writes every slot of the team to
 * the camp file.
 */
#include "forms/itc_entry_form.h"

#include <cstdio>

#include "campfiles/camp_file_names.h"
#include "campfiles/convert_old.h"
#include "campfiles/itc_camp_file.h"
#include "camps/camp_rule.h"
#include "camps/write_guard.h"
#include "forms/camp_print.h"
#include "league/file_io.h"
#include "league/paths.h"

namespace tarvik {

std::string itcPlayerLine(const PlayerRecord& player) {
    // Any mark other than '*' prints as a blank.
    std::string line(1, player.campMark == '*' ? '*' : ' ');
    line += "  ";
    line += fitWidth(player.rosterStatus, 2);
    line += ' ';
    line += fitWidth(player.depthLabel, 4);
    line += rightAligned(player.rosterNumber, 3);
    line += ' ';
    line += fitWidth(player.displayName, 26);
    // Zero years prints " R" in the two columns a number would take.
    line += player.years == 0 ? std::string(" R") : rightAligned(player.years, 2);
    line += "  ";
    // The list shows the ratings in the order SP..DI, and kFileIndex gives each one's index in the
    // record's `actual` array.
    for (int r = 0; r < kRatings; ++r) line += rightAligned(player.actual[kFileIndex[r]], 3);
    return line;
}

std::vector<int> itcListSlots(const League& league, int team) {
    std::vector<int> slots;
    for (int slot = 1; slot <= kSlots; ++slot)
        if (league.player(team, slot).occupied()) slots.push_back(slot);
    return slots;
}

std::vector<std::string> itcPlayerLines(const League& league, int team) {
    std::vector<std::string> lines;
    for (int slot : itcListSlots(league, team)) lines.push_back(itcPlayerLine(league.player(team, slot)));
    return lines;
}

namespace {

// Up to 15 significant digits without trailing zeros; no exponent for the
// values a rating can take.
std::string decimalText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

// The message texts of the form.
std::string savedText(const std::string& path, bool unfinished) {
    // With unfinished entries the text asks to send the file once entering is finished; otherwise
    // the sentence just ends.
    return "  Training camp values have been saved. Please send " + nativePath(path) +
           " to your league commissioner" + (unfinished ? " when finished entering camp numbers." : ".");
}

int sumOf(const Ratings& pct) {
    int sum = 0;
    // Summed in an int: eight bytes of at most 255 reach 2040 at most.
    for (std::uint8_t v : pct) sum += v;
    return sum;
}

}  // namespace

std::string itcEstimateText(int p, std::uint8_t actual, std::uint8_t potential) {
    // A percentage the camps count as 0 shows the reduced actual rating instead of an estimate.
    if (usablePercentage(p) == 0) return std::to_string(reduceRating(actual));
    if (potential < actual) return std::to_string(potential);
    return decimalText(estimatedRating(p, actual, potential));
}

ItcEntryForm::ItcEntryForm(Session& session, Report& report, UnsavedEntries* unsaved)
    : session_(session),
      report_(report),
      unsaved_(unsaved),
      picker_(session.minCampPct, session.maxCampPct) {}

League& ItcEntryForm::league() { return *session_.league; }
const League& ItcEntryForm::league() const { return *session_.league; }

// Needs a selected row: with currentRow_ at -1, at() throws std::out_of_range.
PlayerRecord& ItcEntryForm::currentPlayer() {
    return league().player(session_.selectedTeam, rowSlots_.at(currentRow_));
}

std::string ItcEntryForm::campFilePath() const {
    return tarvik::campFilePath(session_.dataFolder, league().leagueFileName, kItcLetter,
                                session_.selectedTeam);
}

std::string ItcEntryForm::teamName() const { return league().teamTable.at(session_.selectedTeam).teamName; }

void ItcEntryForm::load() {
    picker_.clear();
    copyBuffer_.fill(0);
    estimates_.fill(std::string());
    // Nothing from an earlier opening stays: no selection, no copied values and no estimates until
    // a row is selected.
    currentRow_ = -1;

    // The file as Save would replace it: the name on disk may be in another case.
    const std::string path = findAnyCase(campFilePath()).path;
    if (!path.empty() && fileExists(path)) {
        // The file is converted before the question. A failed conversion is reported and the
        // question is never asked.
        const IoResult converted = convertOldLayout(path, session_.programFolder);
        if (!converted)
            report_.message(kErrorTitle, campFileErrorText(path, "converted", converted.error));
        else if (report_.ask(teamName(), kItcLoadQuestion))
            loadCampFile(path);
    }

    // The list is built after the load, so the rows show the marks the file set.
    rowSlots_ = itcListSlots(league(), session_.selectedTeam);
    lines_.clear();
    for (int slot : rowSlots_) lines_.push_back(itcPlayerLine(league().player(session_.selectedTeam, slot)));

    if (hasPlayers())
        selectPlayer(0);
    else
        picker_.fill();  // shown disabled, with the limits in force
}

void ItcEntryForm::loadCampFile(const std::string& path) {
    Bytes bytes;
    IoResult result = readFile(path, bytes);
    ItcCampFile file;
    // A failed read keeps its own error. Only a file that was read but could not be decoded gets
    // the length message.
    if (result && !decodeItcCampFile(bytes, false, file))
        result = IoResult::failure("it is shorter than " + std::to_string(kItcFileSize) + " bytes");
    if (!result) {
        report_.message(kErrorTitle, campFileErrorText(path, "read", result.error));
        return;
    }
    // Limits no file could pass would refuse every camp file: nothing is taken from it.
    if (refusedStoredLimits(report_, path, file.minCampPct, file.maxCampPct)) return;
    const int team = session_.selectedTeam;
    // Entries are matched to players by id, not by slot. Entries with id 0 are skipped, every slot
    // holding a matching id takes the values, and players without an entry keep theirs.
    for (const ItcEntry& entry : file.entries) {
        if (entry.playerId == 0) continue;
        for (int slot = 1; slot <= kSlots; ++slot) {
            PlayerRecord& player = league().player(team, slot);
            if (player.playerId != entry.playerId) continue;
            for (int r = 0; r < kRatings; ++r) player.campPct[r] = static_cast<std::uint8_t>(entry.pct[r]);
            player.campMark = sumOf(player.campPct) == 100 ? '*' : ' ';
        }
    }
    // The file's limits replace the session's only after they passed refusedStoredLimits.
    session_.minCampPct = file.minCampPct;
    session_.maxCampPct = file.maxCampPct;
    // After a load the records match the file, so the team counts as saved.
    if (unsaved_) unsaved_->saved(EntryFormKind::Itc, team);
    report_.setStatus(
        loadedLimitsText(path, session_.minCampPct, session_.maxCampPct, session_.options.verify));
}

void ItcEntryForm::selectPlayer(int row) {
    // Rows out of range, -1 included, leave the selection as it was.
    if (row < 0 || row >= static_cast<int>(rowSlots_.size())) return;
    currentRow_ = row;
    picker_.take(currentPlayer().campPct);
    displayTotal();
}

void ItcEntryForm::choosePercentage(int rating, int index) {
    if (currentRow_ < 0 || !picker_.choose(rating, index)) return;
    displayTotal();
}

void ItcEntryForm::displayTotal() {
    PlayerRecord& player = currentPlayer();
    const Ratings stored = picker_.stored();
    // A change is reported only when the stored values differ. Selecting a player whose values
    // already sit on list entries is not an edit, but one whose values the picker raised or moved
    // is.
    if (unsaved_ && player.campPct != stored) unsaved_->changed(EntryFormKind::Itc, session_.selectedTeam);
    player.campPct = stored;
    // The mark follows the picker's total: for example 10, 10, 10, 10, 15, 15, 15, 15 total 100
    // and get '*'.
    player.campMark = picker_.total() == 100 ? '*' : ' ';
    lines_.at(currentRow_) = itcPlayerLine(player);
    for (int r = 0; r < kRatings; ++r) {
        const int i = kFileIndex[r];
        // Estimates use the working percentages, which the picker has already raised to the
        // minimum and moved onto entries.
        estimates_[r] = itcEstimateText(picker_.working()[r], player.actual[i], player.potential[i]);
    }
}

void ItcEntryForm::copyPercentages() {
    if (currentRow_ < 0) return;
    copyBuffer_ = picker_.working();
}

void ItcEntryForm::pastePercentages() {
    if (currentRow_ < 0) return;
    // place does not raise values to the minimum, but moving onto the nearest entry clamps to the
    // first one, so a pasted value below the minimum still lands on it.
    picker_.place(copyBuffer_);
    displayTotal();
}

void ItcEntryForm::save() {
    const int team = session_.selectedTeam;
    ItcCampFile file;
    bool unfinished = false;
    // Every slot is written, empty ones included, so the file holds one entry per slot in slot
    // order.
    for (int slot = 1; slot <= kSlots; ++slot) {
        const PlayerRecord& player = league().player(team, slot);
        ItcEntry& entry = file.entries[slot - 1];
        entry.playerId = player.playerId;
        for (int r = 0; r < kRatings; ++r) entry.pct[r] = player.campPct[r];
        // Only occupied players without '*' make the message ask for the file to be sent once
        // finished.
        if (player.occupied() && player.campMark != '*') unfinished = true;
    }
    file.minCampPct = static_cast<std::int16_t>(session_.minCampPct);
    file.maxCampPct = static_cast<std::int16_t>(session_.maxCampPct);

    const std::string path = campFilePath();
    // The write guard is asked before anything is written. A refusal is shown, and nothing is
    // written or marked saved.
    if (const std::string refused = campFileWriteProblem(session_, path); !refused.empty()) {
        report_.message(kErrorTitle, refused);
        return;
    }
    // A writer never shortens a longer file; the name may be on disk in another case.
    std::string written;
    // `written` receives the path actually written, and the saved message names that path.
    const IoResult result = writeDataFile(path, encodeItcCampFile(file), LongerFile::Keep, &written);
    if (!result) {
        report_.message(kErrorTitle, campFileErrorText(path, "written", result.error));
        return;
    }
    // The team is marked saved only after a successful write.
    if (unsaved_) unsaved_->saved(EntryFormKind::Itc, team);
    report_.message(teamName(), savedText(written, unfinished));
}

std::vector<std::string> ItcEntryForm::printLines() const {
    return itcPrintLines(league(), session_.selectedTeam);
}

}  // namespace tarvik
