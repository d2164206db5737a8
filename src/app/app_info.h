#pragma once
// The program's name and version as the windows show them.
#include "tarvik_version.h"

namespace tarvik::app {

// Version 6.1.1 shows as "6.11".
inline constexpr const char* kVersionText = TARVIK_CAPTION_VERSION;
inline constexpr const char* kMainWindowCaption = "Tarvik " TARVIK_CAPTION_VERSION;

// Where the window position is kept: QSettings(kSettingsOrganization,
// kSettingsApplication), group kSettingsGroup.
inline constexpr const char* kSettingsOrganization = "Tarvik";
inline constexpr const char* kSettingsApplication = "Tarvik";
inline constexpr const char* kSettingsGroup = "Settings";

}  // namespace tarvik::app
