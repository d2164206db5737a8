#pragma once
// The pieces the camp entry forms build their widgets from, so that the ITC
// form and the per-position forms look and size alike.
#include <QFont>
#include <QSize>
#include <QString>
#include <Qt>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace tarvik::app {

QString toQt(const std::string& text);

// The fixed-width font of the lists whose lines are built in columns.
QFont fixedWidthFont();

// Left edge of an item's text inside a list, from the list's outer edge.
int itemTextIndent(const QListWidget* list);

// Width and height of a list showing `columnText` and `rows` lines without a
// horizontal scroll bar, room kept for the vertical one.
QSize listSizeFor(const QListWidget* list, const QString& columnText, int rows);

// A box for a number of up to `chars` digits.
QLineEdit* numberBox(const char* name, int chars, QWidget* parent);

// A push button that Enter does not press: Enter in a box must not save or
// close the form.
QPushButton* button(const char* name, const QString& caption, QWidget* parent);

// A label; `name` nullptr leaves it without an object name.
QLabel* caption(const QString& text, QWidget* parent, const char* name = nullptr,
                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

}  // namespace tarvik::app
