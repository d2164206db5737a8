#pragma once
// The object names of the player history window's controls; the GUI tests
// find the controls by them: only this table spells them out.
namespace tarvik::app::player_history_window_names {

inline constexpr const char* kPlayerHistoryWindow = "playerHistoryWindow";
inline constexpr const char* kPlayerLabel = "playerHistoryPlayerLabel";
inline constexpr const char* kProblemsLabel = "playerHistoryProblemsLabel";
inline constexpr const char* kRunsTable = "playerHistoryRunsTable";
inline constexpr const char* kRatingChart = "playerHistoryRatingChart";
inline constexpr const char* kCloseButton = "playerHistoryCloseButton";

}  // namespace tarvik::app::player_history_window_names
