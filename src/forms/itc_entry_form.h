#pragma once
// The Individual Training Camp entry form without its widgets: the player
// list, the eight percentage lists, totals, marks, after-camp estimates, copy
// and paste, loading and saving the team's ITC camp data file. The desktop
// form forwards its clicks here and shows what this class says; the
// command-line tool prints the same player list lines.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "camps/session.h"
#include "forms/percentage_lists.h"
#include "forms/unsaved_entries.h"
#include "league/league.h"
#include "league/report.h"

namespace tarvik {

inline constexpr const char* kItcFormCaption = "Enter Camp Percentages";
// The player list's column header.
inline constexpr const char* kItcListHeader =
    "     Pos    Name                      Yrs   SP AC AG ST HA EN IN DI";
// The legend under the player list.
inline constexpr const char* kItcMarkLegend =
    "An  *  indicates that camp percentages total 100% for that particular player.";
inline constexpr const char* kItcLoadQuestion =
    " A previously edited training camp file for this team exists. Do you wish to load the camp "
    "values contained in this file?";

// One line of the player list: mark, two blanks, roster status, a blank, depth
// label, roster number in 3, a blank, the 26-character name, years in 2 (" R"
// for a rookie), two blanks, the eight actual ratings SP..DI each in 3.
std::string itcPlayerLine(const PlayerRecord& player);

// The occupied slots of a team in slot order: row r of the player list is
// slot itcListSlots(...)[r].
std::vector<int> itcListSlots(const League& league, int team);

// The player list of a team, one line per occupied slot in slot order.
std::vector<std::string> itcPlayerLines(const League& league, int team);

// Estimated after-camp rating for percentage p, actual a and potential t, as
// the estimate boxes show it. p 0: "1" below 14, else a - 12. Otherwise t when
// t is below a, else (p / 100.0) * (t - a) + a unrounded, written with up to 15
// significant digits and no trailing zeros: "42.45", "55", "44.5". The
// percentage is taken as the camps take it (camps/camp_rule.h).
std::string itcEstimateText(int p, std::uint8_t actual, std::uint8_t potential);

class ItcEntryForm {
public:
    using Percentages = PercentagePicker::Percentages;

    // The session must hold a league, and its selectedTeam must be 1..30.
    // `unsaved` (when given) learns when the team's entries change, are saved
    // or are loaded.
    ItcEntryForm(Session& session, Report& report, UnsavedEntries* unsaved = nullptr);

    // Opening the form: converts and offers to load the team's camp file,
    // fills the player list and selects its first line.
    void load();

    // A click on line `row` of the player list (ignored when out of range).
    void selectPlayer(int row);
    // A click on entry `index` of the percentage list of `rating` (SP..DI).
    void choosePercentage(int rating, int index);
    // "Save": writes the camp file and says so in a message box.
    void save();
    // "Copy %'s" and "Paste %'s".
    void copyPercentages();
    void pastePercentages();
    // "Print ": the lines of the printed sheet.
    std::vector<std::string> printLines() const;

    // False for a team without players: the percentage lists, Copy, Paste and
    // the estimate boxes are then disabled and the player list is empty.
    bool hasPlayers() const { return !rowSlots_.empty(); }

    // The player list: one line per player; the selected line (-1: none).
    const std::vector<std::string>& playerLines() const { return lines_; }
    int currentRow() const { return currentRow_; }
    // Slot of the selected team shown in row `row` of the player list.
    int slotOfRow(int row) const { return rowSlots_.at(row); }

    // The percentage lists, their selections and the minimum, maximum and total texts.
    const PercentagePicker& picker() const { return picker_; }
    // The after-camp estimate by rating SP..DI; empty when no player is selected.
    std::string estimateText(int rating) const { return estimates_.at(rating); }

    const Percentages& copyBuffer() const { return copyBuffer_; }

    // Full path of the team's ITC camp data file.
    std::string campFilePath() const;
    // Title of the form's message boxes: the team's 17-character name.
    std::string teamName() const;

private:
    League& league();
    const League& league() const;
    PlayerRecord& currentPlayer();
    void loadCampFile(const std::string& path);
    void displayTotal();

    Session& session_;
    Report& report_;
    UnsavedEntries* unsaved_;
    std::vector<int> rowSlots_;
    std::vector<std::string> lines_;
    int currentRow_ = -1;
    PercentagePicker picker_;
    Percentages copyBuffer_{};
    std::array<std::string, kRatings> estimates_{};
};

}  // namespace tarvik
