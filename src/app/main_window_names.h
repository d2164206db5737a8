#pragma once
// The object names of the main window's menus and controls. They are the names
// the window has always had, and the GUI tests find the controls by them: only
// this table spells them out.
namespace tarvik::app::main_window_names {

inline constexpr const char* kMainWindow = "frmMainTarvik";
inline constexpr const char* kMenuBar = "menuBar";

// "&File"
inline constexpr const char* kFileMenu = "mnufile";
inline constexpr const char* kOpenItem = "mnuFileOpen";
inline constexpr const char* kRestoreFromHistoryItem = "mnuFileRestore";
inline constexpr const char* kFileSeparator = "mnuFileBar0";
inline constexpr const char* kExitItem = "mnuFileExit";

// "&Team Owner"
inline constexpr const char* kTeamOwnerMenu = "mnufilebar4";
inline constexpr const char* kItcEntryItem = "mnu_ITC";
inline constexpr const char* kPtcEntryItem = "mnu_PTC";
inline constexpr const char* kTcUpdateFileItem = "mnu_TCUpdate";

// "&League Commissioner": the options, then the commands.
inline constexpr const char* kCommissionerMenu = "mnufilebar5";
inline constexpr const char* kVerifyOption = "mnuverify";
inline constexpr const char* kComputerOption = "mnuComputer";
inline constexpr const char* kDeleteOption = "mnuDelete";
inline constexpr const char* kPreviewOption = "mnuPreview";
inline constexpr const char* kOptionsSeparator = "mnufilebar1";
inline constexpr const char* kVerifyRatingsItem = "mnuverifyratings";
inline constexpr const char* kVerifySeparator = "mnufilebar2";
inline constexpr const char* kFaEntryItem = "mnuFA";
inline constexpr const char* kFaZeroOption = "mnuFAzero";
inline constexpr const char* kFaRunItem = "mnuFAgo";
inline constexpr const char* kFaSeparator = "mnufilebar3";
inline constexpr const char* kCheckFilesItem = "mnuCheckFiles";
inline constexpr const char* kItcRunItem = "mnuITCgo";
inline constexpr const char* kPtcRunItem = "mnuPTCgo";
inline constexpr const char* kTcUpdateRunItem = "mnuTCUgo";
inline constexpr const char* kRunsSeparator = "mnufilebar6";
inline constexpr const char* kChangesItem = "mnuChanges";
inline constexpr const char* kRestoreItem = "mnuRestore";

// The "Restore..." button of the error box of a league that does not open.
inline constexpr const char* kOpenErrorRestoreButton = "cmdOpenErrorRestore";

// "&Help"
inline constexpr const char* kHelpMenu = "mnuHelp";
inline constexpr const char* kAboutItem = "mnuHelpAbout";

// The camp limits, the team and the limits in force.
inline constexpr const char* kCentralWidget = "centralWidget";
inline constexpr const char* kFaCampFrame = "Frame6";
inline constexpr const char* kFaCampList = "Combo4";
inline constexpr const char* kMaximumFrame = "Frame4";
inline constexpr const char* kMaximumLimitList = "Combo2";
inline constexpr const char* kMinimumFrame = "Frame3";
inline constexpr const char* kMinimumLimitList = "Combo3";
inline constexpr const char* kLimitsInForceLabel = "lblLimitsInForce";
inline constexpr const char* kTeamFrame = "Frame2";
inline constexpr const char* kTeamList = "Combo1";

// "Status Report" and the data folder.
inline constexpr const char* kStatusFrame = "frame1";
inline constexpr const char* kStatusList = "List1";
inline constexpr const char* kDataFolderFrame = "frame5";
inline constexpr const char* kDataFolderBox = "Text1";
inline constexpr const char* kBrowseButton = "Command5";

// The status bar: the status text, the date and the time.
inline constexpr const char* kStatusBar = "StatusBar1";
inline constexpr const char* kStatusPanel = "StatusBar1Panel1";
inline constexpr const char* kDatePanel = "StatusBar1Panel2";
inline constexpr const char* kTimePanel = "StatusBar1Panel3";
inline constexpr const char* kClock = "StatusBar1Clock";

}  // namespace tarvik::app::main_window_names
