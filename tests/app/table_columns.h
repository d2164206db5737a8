#pragma once
// Whether the tables of a window show their texts whole: any window's test
// can apply it at the window's default size, shown (offscreen) and laid out.
#include <QStringList>

class QAbstractItemView;
class QWidget;

namespace tarvik::apptest {

// The header and cell texts of a table or tree view that do not fit their
// column (the style would elide them), one line each; empty when all fit.
//   Time, row 2: "13/12/2026 09:03" needs 118 px, has 96
// A cell needs its text's width in its font, the style's text margins and
// room for its icon and check box; a header its section's size for the text
// in bold, as a highlighted header draws it.
QStringList cutTexts(const QAbstractItemView* view);

// The same for every QTableView and QTreeView of `window` (table and tree
// widgets among them), each line headed by the view's object name.
QStringList cutTableTexts(const QWidget* window);

}  // namespace tarvik::apptest
