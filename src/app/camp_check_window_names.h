#pragma once
// The object names of the camp-file check window's controls; the GUI tests
// find the controls by them: only this table spells them out.
namespace tarvik::app::camp_check_window_names {

inline constexpr const char* kCampCheckWindow = "frmCampCheck";
inline constexpr const char* kLimitsInForceLabel = "lblLimitsInForce";
inline constexpr const char* kErrorLabel = "lblCheckError";
inline constexpr const char* kCheckTable = "tblCampCheck";
inline constexpr const char* kFaFileLabel = "lblFaFile";
inline constexpr const char* kOtherFilesList = "lstOtherFiles";
inline constexpr const char* kRefreshButton = "cmdRefresh";
inline constexpr const char* kCopyButton = "cmdCopy";
inline constexpr const char* kSaveCsvButton = "cmdSaveCsv";
inline constexpr const char* kCloseButton = "cmdClose";

}  // namespace tarvik::app::camp_check_window_names
