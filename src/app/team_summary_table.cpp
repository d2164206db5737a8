/*
 * Shows one row per team summary of a change report in a read-only table whose columns are sized
 * to their texts. showReport rebuilds every row from teamSummaries and tags each cell with its
 * team number. teamOfRow reads that tag back, so callers map a selected row to its team without
 * parsing the displayed text. wholeWidth adds up the same column sizes, letting the window open
 * wide enough to show them all.
 */
#include "app/team_summary_table.h"

#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

#include "history/team_summary.h"

namespace tarvik::app {

// Starts with no rows and the five columns of TeamSummaryColumn. Cells cannot be edited, and a
// click selects one whole row.
TeamSummaryTable::TeamSummaryTable(QWidget* parent) : QTableWidget(0, kSummaryColumns, parent) {
    setHorizontalHeaderLabels({"Team", "Team Name", "Trained", "Points +/\u2212", "Largest Changes"});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is fixed to the font's line height plus room for a descent above and below, plus
    // 2 pixels. Rows therefore do not resize to their contents.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2 * fontMetrics().descent() + 2);
    // Not stretched: a window narrower than the texts (a small screen)
    // scrolls them rather than cutting the largest changes short.
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
}

void TeamSummaryTable::showReport(const ChangeReport& report) {
    const std::vector<TeamSummary> summaries = teamSummaries(report);
    // clearContents removes the old items but keeps the header labels set in the constructor.
    clearContents();
    setRowCount(static_cast<int>(summaries.size()));
    for (int row = 0; row < rowCount(); ++row) {
        const TeamSummary& summary = summaries[static_cast<std::size_t>(row)];
        const QString cells[kSummaryColumns] = {
            summary.team > 0 ? QString::number(summary.team) : QString(),
            QString::fromStdString(summary.teamName), QString::number(summary.playersTrained),
            QString::fromStdString(pointsText(summary)), QString::fromStdString(largestChangesText(summary))};
        for (int column = 0; column < kSummaryColumns; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Every cell of the row carries the team, so teamOfRow finds it even when the team
            // cell is blank.
            item->setData(Qt::UserRole, summary.team);
            // The numeric columns are right-aligned; the name and the largest-changes text stay
            // left-aligned.
            if (column != kSummaryNameColumn && column != kSummaryLargestColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(row, column, item);
        }
    }
    resizeColumnsToContents();
}

int TeamSummaryTable::wholeWidth() const {
    // Room for both frame edges and a vertical scroll bar is always reserved, so a later scroll
    // bar cannot cover the last column.
    int width = frameWidth() * 2 + verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < kSummaryColumns; ++column)
        width += std::max(sizeHintForColumn(column), horizontalHeader()->sectionSizeHint(column));
    return width;
}

int TeamSummaryTable::teamOfRow(int row) const {
    const QTableWidgetItem* cell = item(row, kSummaryTeamColumn);
    // -1 when the row has no team cell, for example a row outside the table.
    return cell ? cell->data(Qt::UserRole).toInt() : -1;
}

}  // namespace tarvik::app
