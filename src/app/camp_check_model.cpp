/*
 * Shows a list of TeamCheck rows as a five-column table: the team, three check cells (ITC, PTC,
 * TCUpdate) coloured by their tone, and the next runs. setTeams keeps the rows in teams_, and data
 * and headerData read from them on every call. When each position still holds the same team
 * number, setTeams replaces only the rows that differ and emits one dataChanged per block of
 * adjacent changed rows. Otherwise it resets the whole model.
 */
#include "app/camp_check_model.h"

#include <QBrush>
#include <QStringList>

#include "league/paths.h"

namespace tarvik::app {

namespace {

// Indexed by column number, so it must follow the order of CampCheckColumn.
constexpr const char* kHeaders[kCampCheckColumns] = {"Team", "ITC", "PTC", "TCUpdate", "Next run"};

QString text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// One line per run kind, so that the column stays narrow.
QString nextRunText(const TeamCheck& team) {
    QStringList parts;
    // One part per entry of team.next, named by kTeamCampKindNames at the same index.
    for (std::size_t k = 0; k < team.next.size(); ++k)
        parts << QString(kTeamCampKindNames[k]) + ": " + nextActionText(team.next[k]);
    return parts.join('\n');
}

// Whether a row shows the same in both checks.
bool sameRow(const TeamCheck& a, const TeamCheck& b) {
    if (a.team != b.team || a.teamName != b.teamName || a.next != b.next) return false;
    // Only the text and tone of each cell are compared, so a change in any other field of a cell
    // does not count as a changed row.
    for (std::size_t k = 0; k < a.cells.size(); ++k)
        if (a.cells[k].text != b.cells[k].text || a.cells[k].tone != b.cells[k].tone) return false;
    return true;
}

}  // namespace

QColor checkToneColour(CheckTone tone) {
    switch (tone) {
        case CheckTone::Good:
            return QColor(0xc8, 0xeb, 0xc8);
        case CheckTone::Warning:
            return QColor(0xfa, 0xe6, 0xa0);
        case CheckTone::Bad:
            return QColor(0xf5, 0xc0, 0xc0);
        case CheckTone::Neutral:
            break;
    }
    // Neutral gives an invalid QColor, which callers read as "leave the default colour".
    return QColor();
}

CampCheckModel::CampCheckModel(QObject* parent) : QAbstractTableModel(parent) {}

void CampCheckModel::setTeams(std::vector<TeamCheck> teams) {
    // The teams count as the same when the count matches and each position holds the same team
    // number; a changed name, cell or next run is then a row update.
    bool sameTeams = teams.size() == teams_.size();
    for (std::size_t row = 0; sameTeams && row < teams.size(); ++row)
        sameTeams = teams[row].team == teams_[row].team;
    if (!sameTeams) {
        // A team added, removed or moved makes the view start anew.
        beginResetModel();
        teams_ = std::move(teams);
        endResetModel();
        return;
    }
    // Each run of changed rows is told once.
    std::size_t row = 0;
    while (row < teams.size()) {
        if (sameRow(teams[row], teams_[row])) {
            ++row;
            continue;
        }
        // Example: if rows 2, 3 and 5 differ, rows 2 and 3 are moved in and announced together as
        // rows 2..3, then row 5 alone, each across all columns.
        const std::size_t first = row;
        for (; row < teams.size() && !sameRow(teams[row], teams_[row]); ++row)
            teams_[row] = std::move(teams[row]);
        emit dataChanged(index(static_cast<int>(first), 0),
                         index(static_cast<int>(row - 1), kCampCheckColumns - 1));
    }
}

int CampCheckModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(teams_.size());
}

int CampCheckModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kCampCheckColumns;
}

QVariant CampCheckModel::data(const QModelIndex& index, int role) const {
    // An invalid or out-of-range index gives an empty value for every role.
    if (!index.isValid() || index.row() >= static_cast<int>(teams_.size())) return {};
    const TeamCheck& team = teams_[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    // The team and next-run columns carry display text only: no tooltip, colour or alignment.
    if (column == kCheckTeamColumn || column == kCheckNextColumn) {
        if (role != Qt::DisplayRole) return {};
        if (column == kCheckNextColumn) return nextRunText(team);
        return text(twoDigits(team.team)) + " " + text(team.teamName);
    }
    // Columns 1 to 3 map to cells 0 to 2.
    const CheckCell& cell = team.cells[static_cast<std::size_t>(column - kCheckItcColumn)];
    const QColor colour = checkToneColour(cell.tone);
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return text(cell.text);
        case Qt::BackgroundRole:
            if (colour.isValid()) return QBrush(colour);
            return {};
        case Qt::ForegroundRole:
            // Black text only on a coloured background, so neutral cells keep the palette's text
            // colour.
            if (colour.isValid()) return QBrush(Qt::black);
            return {};
        default:
            return {};
    }
}

QVariant CampCheckModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display headers have text; any other request gives an empty value.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kCampCheckColumns)
        return {};
    return QString(kHeaders[section]);
}

}  // namespace tarvik::app
