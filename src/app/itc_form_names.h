#pragma once
// The object names of the Individual Training Camp entry form's controls. They
// are the names the form has always had, and the GUI tests find the controls
// by them: only this table spells them out.
#include <array>

#include "league/league.h"

namespace tarvik::app::itc_form_names {

inline constexpr const char* kItcForm = "setpercentages";

// "Selected Player"
inline constexpr const char* kPlayerFrame = "FrameSelectedPlayer";
inline constexpr const char* kHeaderLabel = "Label12";
inline constexpr const char* kPlayerList = "List10";
inline constexpr const char* kLegendLabel = "Label13";
// Opens the selected player's history (app/player_history_window.h).
inline constexpr const char* kPlayerHistoryButton = "playerHistoryButton";

// "Current Camp Values"
inline constexpr const char* kLimitsFrame = "FrameCurrentCampValues";
inline constexpr const char* kMinimumBox = "Text2";
inline constexpr const char* kMaximumBox = "Text3";

// "Set Camp Percentages": one list per rating SP..DI, each under a caption
// named the prefix and the rating ("LabelPctSP").
inline constexpr const char* kPercentagesFrame = "FrameSetCampPercentages";
inline constexpr std::array<const char*, kRatings> kPercentageLists = {"List2", "List3", "List4", "List5",
                                                                       "List6", "List7", "List8", "List9"};
inline constexpr const char* kPercentageCaptionPrefix = "LabelPct";
inline constexpr const char* kTotalBox = "Text4";

// "Estimated after camp Stats": one box per rating SP..DI, each under a
// caption named the prefix and the rating ("LabelEstSP").
inline constexpr const char* kEstimatesFrame = "FrameEstimatedStats";
inline constexpr std::array<const char*, kRatings> kEstimateBoxes = {"Text1", "Text5", "Text6",  "Text7",
                                                                     "Text8", "Text9", "Text10", "Text11"};
inline constexpr const char* kEstimateCaptionPrefix = "LabelEst";

inline constexpr const char* kSaveButton = "Command3";
inline constexpr const char* kPrintButton = "Command2";
inline constexpr const char* kCopyButton = "Command4";
inline constexpr const char* kPasteButton = "Command5";
inline constexpr const char* kCancelButton = "Command1";

}  // namespace tarvik::app::itc_form_names
