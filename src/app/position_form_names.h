#pragma once
// The object names of the per-position entry forms' controls (the Positional
// Training Camp form and the Free Agent mini-camp form have the same
// controls). They are the names the forms have always had, and the GUI tests
// find the controls by them: only this table spells them out.
#include <array>

#include "league/league.h"

namespace tarvik::app::position_form_names {

inline constexpr const char* kPtcForm = "setpospercentages";
inline constexpr const char* kFaForm = "setfapercentages";

// "Selected Position"
inline constexpr const char* kPositionFrame = "Frame1";
inline constexpr const char* kPositionList = "List10";
inline constexpr const char* kLegendLabel = "Label13";

// "Current Values"
inline constexpr const char* kLimitsFrame = "Frame2";
inline constexpr const char* kMinimumCaption = "Label1";
inline constexpr const char* kMinimumBox = "Text2";
inline constexpr const char* kMaximumCaption = "Label2";
inline constexpr const char* kMaximumBox = "Text3";

// "Set Camp Percentages": one list per rating SP..DI, each under a caption
// named the prefix and the rating ("LabelSP").
inline constexpr const char* kPercentagesFrame = "Frame3";
inline constexpr std::array<const char*, kRatings> kPercentageLists = {"List2", "List3", "List4", "List5",
                                                                       "List6", "List7", "List8", "List9"};
inline constexpr const char* kRatingCaptionPrefix = "Label";
inline constexpr const char* kTotalCaption = "Label3";
inline constexpr const char* kTotalBox = "Text4";

inline constexpr const char* kSaveButton = "Command3";
inline constexpr const char* kPrintButton = "Command2";
inline constexpr const char* kCancelButton = "Command1";

}  // namespace tarvik::app::position_form_names
