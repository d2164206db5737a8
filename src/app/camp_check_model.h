#pragma once
// The camp-file check window's table as a model over the check's team rows:
// an update for a changed limit or option tells the view which rows changed
// rather than building the table anew.
#include <QAbstractTableModel>
#include <QColor>
#include <vector>

#include "camps/camp_check.h"

namespace tarvik::app {

// Columns of the check table.
enum CampCheckColumn {
    kCheckTeamColumn,
    kCheckItcColumn,
    kCheckPtcColumn,
    kCheckTcUpdateColumn,
    kCheckNextColumn
};
inline constexpr int kCampCheckColumns = kCheckNextColumn + 1;

// Light backgrounds that keep dark text readable: fine, look at it, not
// applied; none for nothing to do.
QColor checkToneColour(CheckTone tone);

class CampCheckModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit CampCheckModel(QObject* parent = nullptr);

    // Shows `teams`: the rows that changed are updated in place when the
    // teams are the same as before, otherwise the table starts anew.
    void setTeams(std::vector<TeamCheck> teams);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<TeamCheck> teams_;
};

}  // namespace tarvik::app
