#pragma once
// A run's results as one web page for the league's site: self-contained
// (no script, nothing fetched from elsewhere), UTF-8, readable on a phone.
#include <optional>
#include <string>

#include "history/change_report.h"

namespace tarvik {

// What the page says of the run besides its report.
struct RunPageHeading {
    std::string leagueName;  // as the league file holds it (Latin-1)
    std::string runName;     // "Individual Training Camp" (UTF-8)
    std::string command;     // "run-itc" (UTF-8), or "" to leave it out
    std::string timeText;    // when it ran, as shown ("13 Dec 2026 09:03", see localRunTime), or ""
};

// The page: the league's name, the run's name, command and time, what the
// report's note says and whether it was a preview, then a section per team
// in team order (the FA pool last) with its summary (see team_summary.h)
// and a table of its players: position, name and the eight ratings SP..DI,
// each shown before and after with its change, gains green and losses red,
// signed so that it reads without colour too. With `team`, only that team's
// section (0: the FA pool's); a team the report holds no row of is said to
// have none. Every text is escaped; the game's names are converted from
// Latin-1 to UTF-8.
std::string changeReportHtml(const ChangeReport& report, const RunPageHeading& heading,
                             std::optional<int> team = std::nullopt);

// Text escaped for HTML, as element content and as a quoted attribute value.
// Bytes that are not UTF-8 become U+FFFD.
std::string escapedHtml(const std::string& utf8);

}  // namespace tarvik
