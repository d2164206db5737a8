#pragma once
// Keyboard checks any window's test can apply: access keys (every labelled
// control has one, no two controls of a window share one) and where Tab
// takes the focus.
#include <QString>
#include <QStringList>

class QWidget;

namespace tarvik::apptest {

// A caption as it shows: the access key's mark taken out, "&&" shown as "&".
QString shownText(const QString& caption);

// The access key of a caption ("&Save": 'S'), upper case; a null QChar when it has none.
QChar accessKey(const QString& caption);

// The faults of the access keys of `window`, one line each; empty when there
// are none. Its buttons, check boxes, radio buttons, group boxes holding a
// control that takes the focus, labels with a buddy and the menus of its
// menu bar make one set of keys; the items of each menu another.
//   no access key: QPushButton Command3 "Save"
//   Alt+S shared: QLabel LabelPctSP "&SP", QPushButton Command3 "&Save"
// A window opened from this one (a child dialog) is no part of it.
QStringList accessKeyFaults(QWidget* window);

// The object names of the widgets Tab gives the focus to, `presses` times
// from `start`, which must be in the active window.
QStringList tabSequence(QWidget* start, int presses);

}  // namespace tarvik::apptest
