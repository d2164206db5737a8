/*
 * Checks whether the header sections and cells of a table or tree view are wide enough to show
 * their texts without the style eliding them. cutTableTexts finds a window's table and tree views
 * and passes each to cutTexts, which checks the header and then hands the rows to checkRows.
 * checkRows recurses into the expanded branches of a tree. headerNeeds and cellNeeds compute each
 * needed width from the style, and cutLine formats each shortfall. Widths come from sectionSize
 * and visualRect, so the view must already be shown and laid out.
 */
#include "table_columns.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTreeView>
#include <algorithm>

namespace tarvik::apptest {

namespace {

// Text with line breaks is as wide as its longest line: "ab\nabcdef" measures as "abcdef".
int widestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split('\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The width the style draws a header section's text in, with the text bold.
int headerNeeds(const QHeaderView* header, int section, const QString& text) {
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = section;
    option.text = text;
    option.orientation = Qt::Horizontal;
    QFont bold = header->font();
    bold.setBold(true);
    // A highlighted header draws its text bold, so measuring in the plain font would pass a header
    // that gets cut once it is highlighted.
    option.fontMetrics = QFontMetrics(bold);
    option.textAlignment = header->defaultAlignment();
    // The indicator's arrow adds to the section's width, so it is counted only for the section
    // that shows it.
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section)
        option.sortIndicator = QStyleOptionHeader::SortDown;
    // Empty contents size: the style derives the width from the option's text, font metrics and
    // indicator.
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
}

// The width a cell needs to show its text whole: the style's text margin on
// both sides (QCommonStyle's item text rectangle), its icon and its check box.
int cellNeeds(const QAbstractItemView* view, const QModelIndex& index) {
    const QVariant fontData = index.data(Qt::FontRole);
    const QFont font = fontData.isValid() ? fontData.value<QFont>() : view->font();
    const QStyle* style = view->style();
    // Focus frame margin plus one, on each side. A metric of 2 gives a margin of 3, which adds 6
    // px to the text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    int needs = widestLine(QFontMetrics(font), index.data(Qt::DisplayRole).toString()) + 2 * margin;
    // An icon and a check box each take their own width plus both margins again.
    if (!index.data(Qt::DecorationRole).isNull()) needs += view->iconSize().width() + 2 * margin;
    if (index.data(Qt::CheckStateRole).isValid())
        needs += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view) + 2 * margin;
    return needs;
}

QString cutLine(const QString& column, const QString& where, const QString& text, int needs, int has) {
    // Builds lines such as: Time, row 2: "13/12/2026 09:03" needs 118 px, has 96.
    return QString("%1, %2: \"%3\" needs %4 px, has %5").arg(column, where, text).arg(needs).arg(has);
}

bool rowHidden(const QAbstractItemView* view, int row, const QModelIndex& parent) {
    if (const auto* table = qobject_cast<const QTableView*>(view)) return table->isRowHidden(row);
    if (const auto* tree = qobject_cast<const QTreeView*>(view)) return tree->isRowHidden(row, parent);
    // Other view kinds have no hidden rows to ask about.
    return false;
}

// The rows under `parent` that show (a tree's expanded branches too).
void checkRows(const QAbstractItemView* view, const QHeaderView* header, const QModelIndex& parent,
               QStringList& cut) {
    const QAbstractItemModel* model = view->model();
    const auto* tree = qobject_cast<const QTreeView*>(view);
    for (int row = 0; row < model->rowCount(parent); ++row) {
        if (rowHidden(view, row, parent)) continue;
        for (int column = 0; column < model->columnCount(parent); ++column) {
            if (header->isSectionHidden(column)) continue;
            const QModelIndex index = model->index(row, column, parent);
            // The width the view gives the cell now, so the view must be laid out. Before layout
            // every cell reads as cut.
            const int has = view->visualRect(index).width();
            const int needs = cellNeeds(view, index);
            if (needs > has)
                cut << cutLine(model->headerData(column, Qt::Horizontal).toString(),
                               "row " + QString::number(row + 1), index.data().toString(), needs, has);
        }
        const QModelIndex first = model->index(row, 0, parent);
        // Children hang under column 0. Collapsed branches are skipped because they do not show.
        if (tree && tree->isExpanded(first)) checkRows(view, header, first, cut);
    }
}

}  // namespace

QStringList cutTexts(const QAbstractItemView* view) {
    const QHeaderView* header = nullptr;
    if (const auto* table = qobject_cast<const QTableView*>(view)) header = table->horizontalHeader();
    if (const auto* tree = qobject_cast<const QTreeView*>(view)) header = tree->header();
    const QAbstractItemModel* model = view->model();
    // Neither a table nor a tree, or no model: there is nothing to check.
    if (!header || !model) return {};
    QStringList cut;
    // A hidden header shows no texts, so only the cells are checked.
    if (!header->isHidden()) {
        for (int column = 0; column < model->columnCount(); ++column) {
            if (header->isSectionHidden(column)) continue;
            const QString text = model->headerData(column, Qt::Horizontal).toString();
            const int needs = headerNeeds(header, column, text);
            const int has = header->sectionSize(column);
            if (needs > has) cut << cutLine(text, "header", text, needs, has);
        }
    }
    // Starts at the root index, so a view that shows a subtree is checked from there.
    checkRows(view, header, view->rootIndex(), cut);
    return cut;
}

QStringList cutTableTexts(const QWidget* window) {
    QStringList cut;
    for (const QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        // Table and tree widgets pass this test as subclasses. List views and other item views are
        // skipped.
        if (!qobject_cast<const QTableView*>(view) && !qobject_cast<const QTreeView*>(view)) continue;
        // A view with no object name gives lines that start with ": ".
        for (const QString& line : cutTexts(view)) cut << view->objectName() + ": " + line;
    }
    return cut;
}

}  // namespace tarvik::apptest
