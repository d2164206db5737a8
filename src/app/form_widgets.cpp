#include "app/form_widgets.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

namespace tarvik::app {

QString toQt(const std::string& text) { return QString::fromStdString(text); }

QFont fixedWidthFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Courier);
    return font;
}

int itemTextIndent(const QListWidget* list) {
    const int textMargin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    return list->frameWidth() + list->viewport()->contentsRect().left() + textMargin;
}

QSize listSizeFor(const QListWidget* list, const QString& columnText, int rows) {
    const QFontMetrics metrics(list->font());
    const int indent = itemTextIndent(list);
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    const int width = 2 * indent + metrics.horizontalAdvance(columnText) + scrollBar;
    const int rowHeight = std::max(list->sizeHintForRow(0), metrics.height());
    return {width, 2 * list->frameWidth() + rows * rowHeight};
}

QLineEdit* numberBox(const char* name, int chars, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    const QFontMetrics metrics(edit->font());
    edit->setFixedWidth(metrics.horizontalAdvance(QString(chars, '0')) + 4 * metrics.averageCharWidth());
    return edit;
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLabel* caption(const QString& text, QWidget* parent, const char* name, Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    if (name) label->setObjectName(name);
    label->setAlignment(alignment);
    return label;
}

}  // namespace tarvik::app
