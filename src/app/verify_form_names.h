#pragma once
// The object names of the ratings verification form's controls. They are the
// names the form has always had, and the GUI tests find the controls by them:
// only this table spells them out.
namespace tarvik::app::verify_form_names {

inline constexpr const char* kVerifyForm = "tarvikverify";
inline constexpr const char* kPurposeLabel = "Label1";
inline constexpr const char* kProgressBar = "ProgressBar1";
inline constexpr const char* kProgressLabel = "Label2";
inline constexpr const char* kNoteLabel = "Label3";
inline constexpr const char* kFindingsList = "List1";
inline constexpr const char* kOkButton = "Command1";

}  // namespace tarvik::app::verify_form_names
