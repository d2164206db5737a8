#pragma once
// The object names of the changes window's controls; the GUI tests find the
// controls by them: only this table spells them out.
namespace tarvik::app::changes_window_names {

inline constexpr const char* kChangesWindow = "frmChanges";
inline constexpr const char* kRunList = "runList";
inline constexpr const char* kRunLabel = "lblRun";
inline constexpr const char* kTeamSummaryTable = "teamSummaryTable";
inline constexpr const char* kChangesTable = "tblChanges";
inline constexpr const char* kExportButton = "cmdExport";
inline constexpr const char* kWebPageButton = "saveWebPageButton";
inline constexpr const char* kThisTeamOnlyBox = "thisTeamOnlyBox";
inline constexpr const char* kPlayerHistoryButton = "playerHistoryButton";
inline constexpr const char* kCloseButton = "cmdClose";

}  // namespace tarvik::app::changes_window_names
