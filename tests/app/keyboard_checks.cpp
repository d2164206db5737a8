/*
 * Checks keyboard access for the window tests. accessKeyFaults walks a window's visible widgets,
 * feeds the captions of its buttons, focus-holding group boxes, buddied labels and menu-bar
 * entries into one KeySet and each menu's items into another, then returns the keys that are
 * missing or shared. shownText and accessKey read the '&' marks of a caption. tabSequence presses
 * Tab from a start widget and records where the focus lands.
 */
#include "keyboard_checks.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace tarvik::apptest {

QString shownText(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A lone '&' at the very end has nothing after it and is kept as it stands.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;  // "&&" leaves one
        shown += caption[i];
    }
    return shown;
}

QChar accessKey(const QString& caption) {
    // The first '&' not followed by another gives the key: "A&&B&c" skips "&&" and returns 'C'; a
    // caption ending in '&' has none.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') return caption[i + 1].toUpper();
        ++i;
    }
    return {};
}

namespace {

// The keys of one set of controls, and the controls without one.
class KeySet {
public:
    void add(const QString& what, const QString& caption) {
        const QChar key = accessKey(caption);
        const QString named = what + " \"" + caption + "\"";
        // Controls without a key are listed by their shown text; the rest are grouped by their
        // key.
        if (key.isNull())
            faults_ << "no access key: " + what + " \"" + shownText(caption) + "\"";
        else
            byKey_[key] << named;
    }
    QStringList faults() const {
        QStringList all = faults_;
        for (auto it = byKey_.cbegin(); it != byKey_.cend(); ++it) {
            // A key held by one control is no fault; the sharers are sorted so the line reads the
            // same from run to run.
            if (it.value().size() < 2) continue;
            QStringList sharing = it.value();
            sharing.sort();
            all << "Alt+" + QString(it.key()) + " shared: " + sharing.join(", ");
        }
        return all;
    }

private:
    QStringList faults_;
    QMap<QChar, QStringList> byKey_;
};

QString described(const QObject* object) {
    return QString(object->metaObject()->className()) + ' ' + object->objectName();
}

// A group box's key reaches the first control in it that takes the focus;
// a frame of read-only boxes has nothing to reach.
bool holdsFocusTaker(const QGroupBox* box) {
    for (const QWidget* w : box->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(box)) return true;
    return false;
}

void addMenu(const QMenu* menu, QStringList& faults) {
    KeySet items;
    for (const QAction* action : menu->actions()) {
        // Each menu's items form a set of their own, and each submenu is checked as a separate
        // menu.
        if (action->isSeparator() || !action->isVisible() || action->text().isEmpty()) continue;
        items.add(menu->objectName() + " item " + action->objectName(), action->text());
        if (action->menu()) addMenu(action->menu(), faults);
    }
    for (const QString& fault : items.faults()) faults << menu->objectName() + ": " + fault;
}

}  // namespace

QStringList accessKeyFaults(QWidget* window) {
    KeySet windowKeys;
    QStringList faults;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Widgets of another top-level window, such as a child dialog, and hidden ones are left
        // out.
        if (w->window() != window || !w->isVisibleTo(window)) continue;
        if (const auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!button->text().isEmpty()) windowKeys.add(described(w), button->text());
        } else if (const auto* box = qobject_cast<QGroupBox*>(w)) {
            if (!box->title().isEmpty() && holdsFocusTaker(box)) windowKeys.add(described(w), box->title());
        } else if (const auto* label = qobject_cast<QLabel*>(w)) {
            if (label->buddy()) windowKeys.add(described(w), label->text());
        } else if (const auto* bar = qobject_cast<QMenuBar*>(w)) {
            for (const QAction* action : bar->actions()) {
                if (action->isSeparator() || !action->isVisible()) continue;
                windowKeys.add("menu " + action->objectName(), action->text());
                if (action->menu()) addMenu(action->menu(), faults);
            }
        }
    }
    return windowKeys.faults() + faults;
}

QStringList tabSequence(QWidget* start, int presses) {
    start->setFocus(Qt::TabFocusReason);
    QStringList names;
    for (int i = 0; i < presses; ++i) {
        QWidget* focused = QApplication::focusWidget();
        // Stops early when nothing has the focus; a press leaving no focus records an empty name.
        if (!focused) break;
        QTest::keyClick(focused, Qt::Key_Tab);
        focused = QApplication::focusWidget();
        names << (focused ? focused->objectName() : QString());
    }
    return names;
}

}  // namespace tarvik::apptest
