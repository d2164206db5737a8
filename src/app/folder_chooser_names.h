#pragma once
// The object names of the folder chooser's controls. They are the names the
// chooser has always had, and the GUI tests find the controls by them: only
// this table spells them out.
namespace tarvik::app::folder_chooser_names {

inline constexpr const char* kFolderChooser = "newdirfrm";
inline constexpr const char* kPromptLabel = "Label1";
inline constexpr const char* kDriveList = "Drive1";
inline constexpr const char* kFolderTree = "Dir1";
inline constexpr const char* kFolderModel = "Dir1Folders";
inline constexpr const char* kOkButton = "Command1";
inline constexpr const char* kCancelButton = "Command2";

}  // namespace tarvik::app::folder_chooser_names
