/*
 * Builds and paints a player's rating chart. ratingChartData turns his runs into positions: the
 * first run's before values, then each run's after values. paintEvent fits one value range over
 * the actual values and the known potentials. It draws a legend along the top, a grid with value
 * and position labels, and the dashed potentials. The solid actual lines with their dots come
 * last, so they lie on top. setData stores new data and schedules a repaint.
 */
#include "app/rating_chart.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>

namespace tarvik::app {

namespace {

// Told apart on a light and a dark background alike.
constexpr std::array<QRgb, kRatings> kRatingColours = {0x1f77b4, 0xff7f0e, 0x2ca02c, 0xd62728,
                                                       0x9467bd, 0x8c564b, 0xe377c2, 0x17becf};

// The values shown, lowest and highest, with room above and below; at least
// ten apart so that a flat line does not fill the chart.
std::pair<int, int> valueRange(const RatingChartData& data) {
    // Starting at the opposite ends of a byte lets the first value set both bounds.
    int lowest = 255, highest = 0;
    auto take = [&](const Ratings& values) {
        for (std::uint8_t v : values) {
            lowest = std::min<int>(lowest, v);
            highest = std::max<int>(highest, v);
        }
    };
    for (const Ratings& values : data.actual) take(values);
    for (const std::optional<Ratings>& values : data.potentials)
        if (values) take(*values);
    // Adds two points of margin at each end, kept within 0..255. Example: values 60..62 become
    // 58..64, a span of 6, and the loop below then widens this to 57..65 and then 56..66.
    lowest = std::max(0, lowest - 2);
    highest = std::min(255, highest + 2);
    // When one end is held at 0 or 255, the other end alone keeps moving until the span reaches
    // 10.
    while (highest - lowest < 10) {
        if (lowest > 0) --lowest;
        if (highest < 255) ++highest;
    }
    return {lowest, highest};
}

// A grid step giving about five lines over the range.
int gridStep(int span) {
    // Example: for a span of 40, the quotients 40/1, 40/2 and 40/5 are all over 6, but 40/10 is 4,
    // so the step is 10.
    for (int step : {1, 2, 5, 10, 20, 25, 50})
        if (span / step <= 6) return step;
    return 100;
}

}  // namespace

RatingChartData ratingChartData(const PlayerHistory& history) {
    RatingChartData data;
    // With no runs, both vectors stay empty, and paintEvent draws only the background.
    if (history.runs.empty()) return data;
    // The start position takes the first run's potentials. Both vectors end up the same length,
    // one more than the number of runs.
    data.actual.push_back(history.runs.front().change.before);
    data.potentials.push_back(history.runs.front().change.potentials);
    for (const PlayerRun& run : history.runs) {
        data.actual.push_back(run.change.after);
        data.potentials.push_back(run.change.potentials);
    }
    return data;
}

// at() throws std::out_of_range for a rating outside the table's kRatings entries.
QColor ratingColour(int rating) { return QColor(kRatingColours.at(static_cast<std::size_t>(rating))); }

RatingChart::RatingChart(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void RatingChart::setData(RatingChartData data) {
    data_ = std::move(data);
    // update() schedules a paint event instead of painting at once.
    update();
}

QSize RatingChart::sizeHint() const {
    const QFontMetrics metrics(font());
    // Sizes are given in character units, so the chart scales with its font.
    return {metrics.averageCharWidth() * 80, metrics.height() * 16};
}

QSize RatingChart::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.averageCharWidth() * 40, metrics.height() * 10};
}

void RatingChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The background is filled before the empty check, so a chart with no data shows blank.
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (data_.actual.empty()) return;
    const QColor text = palette().color(QPalette::Text);
    const QFontMetrics metrics(font());
    const int line = metrics.height();

    // The legend along the top: each rating's name beside a piece of its line.
    const int swatch = metrics.averageCharWidth() * 3;
    // Each legend entry advances x by its swatch, a 4-pixel gap, its name and two characters of
    // space; the potential entry goes after the last one.
    int x = metrics.averageCharWidth() * 2;
    for (int r = 0; r < kRatings; ++r) {
        painter.setPen(QPen(ratingColour(r), 2));
        painter.drawLine(x, line / 2 + 2, x + swatch, line / 2 + 2);
        painter.setPen(text);
        const QString name = kRatingNames[static_cast<std::size_t>(r)];
        painter.drawText(x + swatch + 4, metrics.ascent() + 2, name);
        x += swatch + 4 + metrics.horizontalAdvance(name) + metrics.averageCharWidth() * 2;
    }
    painter.setPen(QPen(text, 1, Qt::DashLine));
    painter.drawLine(x, line / 2 + 2, x + swatch, line / 2 + 2);
    painter.drawText(x + swatch + 4, metrics.ascent() + 2, "potential");

    const auto [lowest, highest] = valueRange(data_);
    // The left margin fits a three-digit value label plus 10 pixels. The top starts below the
    // legend, and the bottom leaves one text line for the position labels.
    const QRect plot(metrics.horizontalAdvance("255") + 10, line + 10,
                     width() - metrics.horizontalAdvance("255") - 10 - metrics.averageCharWidth() * 3,
                     height() - 2 * line - 20);
    // A widget too small to hold a 10-pixel plot gets no plot at all.
    if (plot.width() < 10 || plot.height() < 10) return;
    const int positions = static_cast<int>(data_.actual.size());
    // A single position sits in the middle. Otherwise position 0 is at the left edge and position
    // positions-1 at the right.
    auto xAt = [&](int position) {
        return plot.left() + (positions == 1
                                  ? plot.width() / 2.0
                                  : plot.width() * static_cast<double>(position) / (positions - 1));
    };
    auto yAt = [&](int value) {
        // Maps lowest to the plot's bottom and highest to its top; valueRange keeps highest -
        // lowest at 10 or more, so this never divides by zero.
        return plot.bottom() - plot.height() * static_cast<double>(value - lowest) / (highest - lowest);
    };

    // The grid: values on the left, positions (the start, then the runs in
    // the table's numbering) underneath.
    QColor grid = text;
    grid.setAlpha(50);
    const int step = gridStep(highest - lowest);
    // The first grid value is lowest rounded up to a multiple of step. Example: range 57..67 gives
    // a step of 2, so the grid lines run 58, 60 and so on up to 66.
    for (int value = (lowest + step - 1) / step * step; value <= highest; value += step) {
        painter.setPen(grid);
        painter.drawLine(QPointF(plot.left(), yAt(value)), QPointF(plot.right(), yAt(value)));
        painter.setPen(text);
        painter.drawText(QRectF(0, yAt(value) - line / 2.0, plot.left() - 6, line),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(value));
    }
    const int labelWidth = metrics.horizontalAdvance("Start") + metrics.averageCharWidth();
    const double spacing = positions > 1 ? plot.width() / static_cast<double>(positions - 1) : plot.width();
    // Only every n-th position gets a label, so the labels do not overlap. Example: labels 50
    // pixels wide on positions 20 apart give 50/20 = 2, plus 1, so every third position is
    // labelled.
    const int every = std::max(1, static_cast<int>(labelWidth / std::max(spacing, 1.0)) + 1);
    for (int p = 0; p < positions; ++p) {
        painter.setPen(grid);
        painter.drawLine(QPointF(xAt(p), plot.top()), QPointF(xAt(p), plot.bottom()));
        // The last position is labelled even when it is off the stride.
        if (p % every != 0 && p != positions - 1) continue;
        painter.setPen(text);
        painter.drawText(QRectF(xAt(p) - labelWidth / 2.0, plot.bottom() + 4, labelWidth, line),
                         Qt::AlignHCenter | Qt::AlignTop, p == 0 ? QString("Start") : QString::number(p));
    }

    // The potentials, dashed, where known: a line between positions that
    // both know them, a short mark at one alone.
    const double mark = std::min(spacing / 4, 12.0);
    // A segment runs from each known potential to the next position when that one is known too. A
    // known position with no known neighbour gets a short level mark, at most 12 pixels to each
    // side. A position known only with its predecessor needs nothing, since the segment before it
    // already ends there.
    for (int r = 0; r < kRatings; ++r) {
        painter.setPen(QPen(ratingColour(r), 1.5, Qt::DashLine));
        for (int p = 0; p < positions; ++p) {
            const auto& here = data_.potentials[static_cast<std::size_t>(p)];
            if (!here) continue;
            const double y = yAt((*here)[static_cast<std::size_t>(r)]);
            const bool before = p > 0 && data_.potentials[static_cast<std::size_t>(p - 1)];
            const bool after = p + 1 < positions && data_.potentials[static_cast<std::size_t>(p + 1)];
            if (after) {
                const double next = yAt((*data_.potentials[static_cast<std::size_t>(p + 1)])[r]);
                painter.drawLine(QPointF(xAt(p), y), QPointF(xAt(p + 1), next));
            } else if (!before) {
                painter.drawLine(QPointF(xAt(p) - mark, y), QPointF(xAt(p) + mark, y));
            }
        }
    }

    // The actual ratings, one solid line each, a dot at every position.
    for (int r = 0; r < kRatings; ++r) {
        const QColor colour = ratingColour(r);
        QPainterPath path;
        for (int p = 0; p < positions; ++p) {
            // A path through the rating's value at each position, begun with moveTo at the start.
            const QPointF point(xAt(p), yAt(data_.actual[static_cast<std::size_t>(p)][r]));
            if (p == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        painter.setPen(QPen(colour, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        // The path is stroked without a brush so that it is not filled; the brush is then set so
        // that the dots come out solid.
        painter.setBrush(colour);
        for (int p = 0; p < positions; ++p)
            painter.drawEllipse(QPointF(xAt(p), yAt(data_.actual[static_cast<std::size_t>(p)][r])), 2.5, 2.5);
    }
}

}  // namespace tarvik::app
