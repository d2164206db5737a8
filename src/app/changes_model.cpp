/*
 * Shows a shared ChangeReport of PlayerChange rows as a table: four text columns, then one column
 * per rating. order_ maps view rows to report row numbers (the "trained order"). setReport fills
 * it with changed players first. data, longestRows and sort all go through order_. sort reorders
 * it with stable sorts on keys computed once per row. Then sort moves the persistent indexes so
 * that the selection follows the players. Extra roles give the sort key, the signed difference and
 * the report row.
 */
#include "app/changes_model.h"

#include <QBrush>
#include <algorithm>
#include <set>
#include <string_view>

#include "history/team_summary.h"

namespace tarvik::app {

namespace {

// Headers of the columns before kFirstRatingColumn; rating columns take their names from
// kRatingNames.
constexpr const char* kTextHeaders[] = {"Team", "Team Name", "Pos", "Player"};

bool isBlank(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Latin-1 blanks: space, tab through carriage return, 0x85 and the no-break space 0xA0. The
    // cast makes bytes above 0x7F compare as unsigned values.
    return byte == ' ' || (byte >= '\t' && byte <= '\r') || byte == 0x85 || byte == 0xA0;
}

// Game text (Latin-1) without trailing blanks; `leading` trims those too.
std::string_view trimmed(std::string_view text, bool leading = false) {
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    while (leading && !text.empty() && isBlank(text.front())) text.remove_prefix(1);
    return text;
}

QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Counts digits up to three; any value of 100 or more gives 3.
int digits(int value) { return value >= 100 ? 3 : value >= 10 ? 2 : 1; }

// "before → after": two numbers and three characters between them.
int ratingTextLength(int before, int after) {
    // Example: 45 to 52 gives 2 + 3 + 2 = 7 characters; an unchanged 7 gives 1.
    return before == after ? digits(after) : digits(before) + 3 + digits(after);
}

// Team 0 or below sorts after every real team.
qlonglong teamSortKey(int team) { return team > 0 ? team : kMaxTeams + 1; }  // free agents last

// What a rating column sorts by: the change first, then the value after.
qlonglong ratingSortKey(int before, int after) { return (after - before + 256) * 256 + after; }

QString ratingTip(int rating, int before, int after) {
    const QString name = kRatingNames[static_cast<std::size_t>(rating)];
    if (before == after) return name + " " + QString::number(after) + " (unchanged)";
    // An unchanged rating reads "<name> 45 (unchanged)"; a changed one shows the cell text and the
    // signed difference.
    return name + " " + ratingCellText(before, after) + " (" + differenceText(after - before) + ")";
}

std::string_view textOf(const PlayerChange& change, int column) {
    switch (column) {
        case kTeamNameColumn:
            // The Player column falls to the default, which is the display name.
            return trimmed(change.teamName.view());
        case kPosColumn:
            return trimmed(change.depthLabel.view(), true);
        default:
            return trimmed(change.displayName.view());
    }
}

QString cellText(const PlayerChange& change, int column) {
    // Free agents have an empty team cell.
    if (column == kTeamColumn) return change.team > 0 ? QString::number(change.team) : QString();
    if (column < kFirstRatingColumn) return latin1(textOf(change, column));
    const auto r = static_cast<std::size_t>(column - kFirstRatingColumn);
    return ratingCellText(change.before[r], change.after[r]);
}

int textLength(const PlayerChange& change, int column) {
    // Counts the same characters as cellText without building a QString; Latin-1 text has one
    // character per byte.
    if (column == kTeamColumn) return change.team > 0 ? digits(change.team) : 0;
    if (column < kFirstRatingColumn) return static_cast<int>(textOf(change, column).size());
    const auto r = static_cast<std::size_t>(column - kFirstRatingColumn);
    return ratingTextLength(change.before[r], change.after[r]);
}

template <class KeyOf>
auto keysOf(const std::vector<PlayerChange>& rows, KeyOf keyOf) {
    // decltype does not evaluate rows.front(), so an empty report is fine.
    std::vector<decltype(keyOf(rows.front()))> keys;
    keys.reserve(rows.size());
    for (const PlayerChange& row : rows) keys.push_back(keyOf(row));
    return keys;
}

// Sorts rows (the report's row numbers) by their keys; rows that tie keep their order.
template <class Key>
void stableSortRows(std::vector<int>& rows, const std::vector<Key>& keys, Qt::SortOrder order) {
    // rows holds report row numbers, which index keys directly.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const Key& x = keys[static_cast<std::size_t>(a)];
        const Key& y = keys[static_cast<std::size_t>(b)];
        return order == Qt::AscendingOrder ? x < y : y < x;
    });
}

}  // namespace

QString ratingCellText(int before, int after) {
    return QString::fromStdString(ratingChangeText(before, after));
}

QString differenceText(int difference) { return QString::fromStdString(signedChangeText(difference)); }

ChangesModel::ChangesModel(QObject* parent) : QAbstractTableModel(parent) {}

void ChangesModel::setReport(std::shared_ptr<const ChangeReport> report) {
    beginResetModel();
    report_ = std::move(report);
    order_.clear();
    if (report_) {
        order_.reserve(report_->rows.size());
        // Changed rows come first, then unchanged ones, each in report order. Example: changed
        // flags F, T, F, T give order_ 1, 3, 0, 2.
        for (bool changed : {true, false})
            for (std::size_t i = 0; i < report_->rows.size(); ++i)
                if (report_->rows[i].changed() == changed) order_.push_back(static_cast<int>(i));
    }
    endResetModel();
}

int ChangesModel::trainedOrder(int row) const {
    // -1 for a view row out of range.
    return row >= 0 && row < static_cast<int>(order_.size()) ? order_[static_cast<std::size_t>(row)] : -1;
}

std::vector<int> ChangesModel::longestRows(int column, int count) const {
    std::vector<std::pair<int, int>> lengths;  // (length, row)
    lengths.reserve(order_.size());
    for (int row = 0; row < static_cast<int>(order_.size()); ++row)
        lengths.emplace_back(textLength(change(order_[static_cast<std::size_t>(row)]), column), row);
    const auto shown = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), lengths.size());
    // The `count` longest first; equal lengths come in no set order, and a count of 0 or less
    // picks none here.
    std::partial_sort(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(shown), lengths.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> rows;
    for (std::size_t i = 0; i < shown; ++i) rows.push_back(lengths[i].second);
    // Letters differ in width, so the longest text need not be the widest:
    // where a column holds few texts (a team's name, a position), one row of
    // each is measured too.
    if (column == kTeamNameColumn || column == kPosColumn) {
        constexpr std::size_t kFewTexts = 64;
        std::set<std::string> seen;
        for (int row = 0; row < static_cast<int>(order_.size()) && seen.size() < kFewTexts; ++row)
            if (seen.insert(std::string(textOf(change(order_[static_cast<std::size_t>(row)]), column)))
                    .second)
                rows.push_back(row);
    }
    return rows;
}

int ChangesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int ChangesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kChangesColumns;
}

QVariant ChangesModel::data(const QModelIndex& index, int role) const {
    const int trained = index.isValid() ? trainedOrder(index.row()) : -1;
    // An invalid or out-of-range index gives an empty value for every role.
    if (trained < 0) return {};
    const PlayerChange& row = change(trained);
    const int column = index.column();
    const bool rating = column >= kFirstRatingColumn;
    const auto r = static_cast<std::size_t>(rating ? column - kFirstRatingColumn : 0);
    switch (role) {
        case Qt::DisplayRole:
            return cellText(row, column);
        case Qt::TextAlignmentRole:
            if (rating || column == kTeamColumn) return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        case Qt::ForegroundRole:
            // Unchanged players' text columns are drawn in dimmed_ when it is a valid colour.
            if (!rating && !row.changed() && dimmed_.isValid()) return QBrush(dimmed_);
            return {};
        case Qt::ToolTipRole:
            if (rating) return ratingTip(static_cast<int>(r), row.before[r], row.after[r]);
            return {};
        case kSortKeyRole:
            if (rating) return ratingSortKey(row.before[r], row.after[r]);
            if (column == kTeamColumn) return teamSortKey(row.team);
            return {};
        case kDifferenceRole:
            if (rating) return row.after[r] - row.before[r];
            return {};
        case kTrainedOrderRole:
            // The report row behind this view row.
            return trained;
        default:
            return {};
    }
}

QVariant ChangesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kChangesColumns) return {};
    const bool rating = section >= kFirstRatingColumn;
    const QString name = rating
                             ? QString(kRatingNames[static_cast<std::size_t>(section - kFirstRatingColumn)])
                             : QString(kTextHeaders[section]);
    switch (role) {
        case Qt::DisplayRole:
            return name;
        case Qt::ToolTipRole:
            if (rating) return name + ": sorts by the change, then by the rating after the run";
            return {};
        case Qt::InitialSortOrderRole:
            // The first click on a rating puts the largest gains at the top.
            if (rating) return static_cast<int>(Qt::DescendingOrder);
            return {};
        default:
            return {};
    }
}

void ChangesModel::sort(int column, Qt::SortOrder order) {
    // Without a report or with an unknown column, the order stays as it is.
    if (!report_ || column < 0 || column >= kChangesColumns) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The old order maps each persistent index's row back to its report row.
    const std::vector<int> before = order_;
    // Each key once per row of the report, rather than once per comparison.
    const std::vector<PlayerChange>& rows = report_->rows;
    if (column == kTeamColumn) {
        stableSortRows(order_, keysOf(rows, [](const PlayerChange& row) { return teamSortKey(row.team); }),
                       order);
    } else if (column >= kFirstRatingColumn) {
        const auto r = static_cast<std::size_t>(column - kFirstRatingColumn);
        stableSortRows(
            order_,
            keysOf(rows, [r](const PlayerChange& row) { return ratingSortKey(row.before[r], row.after[r]); }),
            order);
    } else {
        stableSortRows(
            order_,
            keysOf(rows, [column](const PlayerChange& row) { return cellText(row, column).toCaseFolded(); }),
            order);
    }
    // The selection and the current cell stay with their players.
    std::vector<int> rowOf(rows.size());
    for (std::size_t row = 0; row < order_.size(); ++row)
        rowOf[static_cast<std::size_t>(order_[row])] = static_cast<int>(row);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from) {
        // A persistent row is an old view row. It goes through `before` to its report row, then
        // through rowOf to the new view row.
        const int trained = before[static_cast<std::size_t>(index.row())];
        to.push_back(this->index(rowOf[static_cast<std::size_t>(trained)], index.column()));
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace tarvik::app
