#pragma once
// The two per-position entry forms without their widgets: the Positional
// Training Camp form (the team's ".P??" file) and the Free Agent mini-camp
// form (the league's ".FAC" file).
// They behave alike and differ only in the data of a PositionFormProfile:
// row names, the total that earns a row its "*", the file, the load question,
// the save message and the FA form's closing status line. Both edit the
// selected team's rows of the session's position camp table. The desktop form
// forwards its clicks here and shows what this class says.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "campfiles/position_camp_table.h"
#include "camps/session.h"
#include "forms/percentage_lists.h"
#include "forms/unsaved_entries.h"
#include "league/league.h"
#include "league/report.h"

namespace tarvik {

inline constexpr const char* kPositionFormCaption = "Enter Camp Percentages";
// The legend under the position list (the same text in both forms).
inline constexpr const char* kPositionMarkLegend =
    "An  *  indicates that camp percentages total 100% for that position.";
inline constexpr const char* kFaSavedTitle = "FA Pool";

struct PositionFormProfile {
    enum class Target { Hundred, FaCampPct };  // total that earns a row its "*"
    enum class File { TeamPtc, LeagueFa };     // Metro.P03 or Metro.FAC

    std::array<const char*, kPositions> rowNames;  // by position code
    Target target;
    File file;
    const char* loadQuestion;
    // Save message: title (nullptr: the team's 17-character name), then
    // `savedHead`, then when `savedNamesFile` the full path and
    // " to your league commissioner", then `unfinishedEnding` when a row is
    // marked incomplete, else ".".
    const char* savedTitle;
    const char* savedHead;
    bool savedNamesFile;
    const char* unfinishedEnding;
    // The menu command adds `closingLine()` to the status report list when
    // the form has closed.
    bool addsClosingLine;
};

extern const PositionFormProfile kPtcFormProfile;
extern const PositionFormProfile kFaFormProfile;

// "Worked on FA Mini-Camp numbers for " + team name without trailing blanks +
// ",  league " + league name: the line the FA menu command adds after its
// form closed, however it was closed. The session must hold a league.
std::string faClosingLine(const Session& session);

class PositionEntryForm {
public:
    using Percentages = PercentagePicker::Percentages;

    // The session must hold a league, and its selectedTeam must be 1..30.
    // `unsaved` (when given) learns when the team's rows change, are saved or
    // are loaded.
    PositionEntryForm(Session& session, Report& report, const PositionFormProfile& profile,
                      UnsavedEntries* unsaved = nullptr);

    // Opening the form: names the team's rows, offers to load the camp file,
    // shows row 1 (filling the eight lists).
    void load();

    // A click on line `row` (0..14) of the position list; ignored when out of range.
    void selectRow(int row);
    // A click on entry `index` of the percentage list of `rating` (SP..DI).
    void choosePercentage(int rating, int index);
    // "Save": writes the camp file (exactly 128 bytes) and says so in a
    // message box; false, after an "Error" message, when it could not.
    bool save();
    // "Print ": the lines of the printed sheet, from the table.
    std::vector<std::string> printLines() const;
    // The status line to add after the form closed ("" when none).
    std::string closingLine() const;

    // The position list: mark (or blank), a blank, the 40-character name; the selected line.
    const std::vector<std::string>& rowLines() const { return lines_; }
    int currentRow() const { return currentRow_; }

    // The percentage lists, their selections and the minimum, maximum and total texts.
    const PercentagePicker& picker() const { return picker_; }

    // The total a row needs for its "*": 100, or the FA camp % in force.
    int targetTotal() const;

    const PositionFormProfile& profile() const { return profile_; }
    // The form as the unsaved entries name it: PTC or FA.
    EntryFormKind kind() const;
    // Full path of the camp data file this form loads and saves.
    std::string campFilePath() const;
    // The team's 17-character name, the title of the load question.
    std::string teamName() const;

private:
    const League& league() const;
    PositionCampTable::TeamRows& teamRows();
    const PositionCampTable::TeamRows& teamRows() const;
    void loadCampFile(const std::string& path);
    void storeRow();
    void rebuildLine(int row);

    Session& session_;
    Report& report_;
    const PositionFormProfile& profile_;
    UnsavedEntries* unsaved_;
    std::vector<std::string> lines_;
    int currentRow_ = -1;
    PercentagePicker picker_;
};

}  // namespace tarvik
