#pragma once
// The object names of the About box's controls. They are the names the box has
// always had, and the GUI tests find the controls by them: only this table
// spells them out.
namespace tarvik::app::about_box_names {

inline constexpr const char* kAboutBox = "tarvikfrmAbout";
inline constexpr const char* kIconLabel = "picIcon";
inline constexpr const char* kTitleLabel = "lblTitle";
inline constexpr const char* kVersionLabel = "lblVersion";
inline constexpr const char* kDescriptionLabel = "lblDescription";
inline constexpr const char* kHomePageLabel = "lblDisclaimer";
inline constexpr const char* kProgramFolderLabel = "lblProgramFolder";
inline constexpr const char* kRule = "aboutLine";
inline constexpr const char* kOkButton = "cmdOK";
inline constexpr const char* kSysInfoButton = "cmdSysInfo";

}  // namespace tarvik::app::about_box_names
