#pragma once
// The pieces the camp entry forms build their widgets from, so that the ITC
// form and the per-position forms look and size alike.
#include <QFont>
#include <QSize>
#include <QString>
#include <Qt>
#include <string>

#include "league/league.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace tarvik::app {

QString toQt(const std::string& text);

// The buttons both entry forms have, with their access keys. The keys of the
// percentage lists' captions, the frames and the ITC form's other buttons
// (C&opy, P&aste, H&istory) are all different from these and each other.
inline constexpr const char* kSaveCaption = "&Save";
inline constexpr const char* kPrintCaption = "P&rint ";
inline constexpr const char* kCancelCaption = "Cance&l";

// The caption over the percentage list of rating `rating` (SP..DI), with the
// list's access key: "S&P", "A&C", ...
QString percentageListCaption(int rating);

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

// A box that shows a value the user cannot change: it has the window's
// background, and Tab passes it by (Qt::ClickFocus keeps its text selectable
// to copy; Qt::NoFocus for numbers nobody copies).
void showAsReadOnly(QLineEdit* box, Qt::FocusPolicy focus = Qt::NoFocus);

// A label; `name` nullptr leaves it without an object name.
QLabel* caption(const QString& text, QWidget* parent, const char* name = nullptr,
                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

}  // namespace tarvik::app
