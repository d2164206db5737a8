#pragma once
// The program's name and version as the windows show them.
#include "tarvik_version.h"

namespace tarvik::app {

// The same version as the About box, --version, the packages and the Windows
// file properties show.
inline constexpr const char* kMainWindowCaption = "Tarvik " TARVIK_VERSION;

// Where the window position is kept: QSettings(kSettingsOrganization,
// kSettingsApplication), group kSettingsGroup.
inline constexpr const char* kSettingsOrganization = "Tarvik";
inline constexpr const char* kSettingsApplication = "Tarvik";
inline constexpr const char* kSettingsGroup = "Settings";

}  // namespace tarvik::app
