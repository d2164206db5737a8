#pragma once
// Training by the computer for teams that sent no camp data file.
#include "camps/camp_run.h"

namespace tarvik {

// The percentages the computer gives a player of this position within the
// limits: every rating starts at the minimum (5 where that is 0), then the
// position's priority ratings and after them its remaining ratings get steps
// of 5 in turn until the total is 100 or nothing more can be raised.
CampPercentages computerPercentages(int positionCode, int minCampPct, int maxCampPct);

// Trains every team of the league whose handled-team flag is clear, writing
// each player before the next. Adds one line and one count per team.
void trainTeamsByComputer(CampRun& run);

}  // namespace tarvik
