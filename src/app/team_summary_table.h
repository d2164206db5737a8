#pragma once
// The per-team summary above the changes window's player table: players
// trained, rating points gained and lost, the largest changes.
#include <QTableWidget>

#include "history/change_report.h"

namespace tarvik::app {

enum TeamSummaryColumn {
    kSummaryTeamColumn,
    kSummaryNameColumn,
    kSummaryTrainedColumn,
    kSummaryPointsColumn,
    kSummaryLargestColumn,
    kSummaryColumns
};

class TeamSummaryTable : public QTableWidget {
    Q_OBJECT

public:
    explicit TeamSummaryTable(QWidget* parent = nullptr);
    // One row per team the report trained, in team order, the FA pool last.
    void showReport(const ChangeReport& report);
    // The team of a row (0: the FA pool).
    int teamOfRow(int row) const;
    // The width that shows every column whole, without scrolling.
    int wholeWidth() const;
};

}  // namespace tarvik::app
