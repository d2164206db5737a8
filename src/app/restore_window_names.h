#pragma once
// The object names of the restore window's controls; the GUI tests find the
// controls by them: only this table spells them out.
namespace tarvik::app::restore_window_names {

inline constexpr const char* kRestoreWindow = "frmRestore";
inline constexpr const char* kRunsTable = "tblRuns";
inline constexpr const char* kDamagedLabel = "lblDamaged";
inline constexpr const char* kKeepRunsBox = "spnKeepRuns";
inline constexpr const char* kRestoreButton = "cmdRestore";
inline constexpr const char* kCloseButton = "cmdClose";

}  // namespace tarvik::app::restore_window_names
