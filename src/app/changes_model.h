#pragma once
// The changes window's player table as a model over the run's report: a run
// of the whole FA pool trains tens of thousands of players, so nothing is
// kept per cell. Texts, colours and tooltips are made when the view asks for
// the rows it draws; a sort reorders one list of row numbers.
#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <memory>
#include <vector>

#include "history/change_report.h"

namespace tarvik::app {

// Columns of the changes table: Team, Team Name, Pos, Player, then one per rating.
enum ChangesColumn { kTeamColumn, kTeamNameColumn, kPosColumn, kPlayerColumn, kFirstRatingColumn };
inline constexpr int kChangesColumns = kFirstRatingColumn + kRatings;

// Item data of the changes table beside the shown text.
enum ChangesRole {
    // What the column sorts by (qlonglong). A rating sorts by its change
    // first (largest gain at the top when sorted descending), then by the
    // value after the run.
    kSortKeyRole = Qt::UserRole + 1,
    // Rating cells: after - before (int).
    kDifferenceRole,
    // Every cell: the row's place in the order trained (int, from 0).
    kTrainedOrderRole,
};

// A rating cell's text: "60 → 63", or "70" when it did not change.
QString ratingCellText(int before, int after);
// A change as shown beside the rating: "+3", "−5".
QString differenceText(int difference);

class ChangesModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ChangesModel(QObject* parent = nullptr);

    // Shows `report`, shared rather than copied: changed players first, then
    // the unchanged ones, each in the order trained; no column sorted.
    void setReport(std::shared_ptr<const ChangeReport> report);
    // The text colour of the unchanged players' team and name cells.
    void setDimmedColour(const QColor& colour) { dimmed_ = colour; }
    // The report's row (its place in the order trained) shown at `row`; -1 for none.
    int trainedOrder(int row) const;
    // Up to `count` rows whose text in `column` is longest, and in a column
    // of few texts a row of each: a column sized to them fits its widest
    // text without every row being measured.
    std::vector<int> longestRows(int column, int count) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Stable, as the table's sort always was: rows that tie keep the order
    // shown. Text columns ignore case; Team puts free agents last.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    const PlayerChange& change(int trained) const { return report_->rows[static_cast<std::size_t>(trained)]; }

    std::shared_ptr<const ChangeReport> report_;
    std::vector<int> order_;  // the report's rows as shown, top to bottom
    QColor dimmed_;
};

}  // namespace tarvik::app
