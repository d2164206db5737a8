#include "app/form_widgets.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

namespace tarvik::app {

QString toQt(const std::string& text) { return QString::fromStdString(text); }

QString percentageListCaption(int rating) {
    // The letter of each rating's name that is its key: SP, AC, AG, ST, HA,
    // EN, IN, DI; none of them S (Save), R (Print) or L (Cancel).
    static constexpr int keyLetter[kRatings] = {1, 1, 1, 1, 0, 0, 1, 0};
    QString caption = kRatingNames[rating];
    return caption.insert(keyLetter[rating], QLatin1Char('&'));
}

QFont fixedWidthFont() {
    // The program's own DejaVu Sans Mono (a resource), so that the columns line
    // up on every system; registered when first asked for, not at each start.
    static const QString family = [] {
        const QStringList families = QFontDatabase::applicationFontFamilies(
            QFontDatabase::addApplicationFont(":/fonts/DejaVuSansMono.ttf"));
        return families.isEmpty() ? QString() : families.first();
    }();
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (!family.isEmpty()) font.setFamily(family);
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

void showAsReadOnly(QLineEdit* box, Qt::FocusPolicy focus) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
    box->setFocusPolicy(focus);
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
