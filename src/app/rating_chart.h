#pragma once
// A line chart of one player's eight actual ratings across the runs that
// trained him: one line per rating, from before the first run to after the
// last, and his potentials as dashed lines where they are known.
#include <QColor>
#include <QWidget>
#include <optional>
#include <vector>

#include "history/player_history.h"

namespace tarvik::app {

// What the chart draws, by position: before the first run, then after each run.
struct RatingChartData {
    std::vector<Ratings> actual;                     // SP..DI at each position
    std::vector<std::optional<Ratings>> potentials;  // SP..DI where known (the start: the first run's)
};

// The chart's positions of a player's history: none when no run trained him.
RatingChartData ratingChartData(const PlayerHistory& history);

// The colour of a rating's line (SP..DI).
QColor ratingColour(int rating);

class RatingChart : public QWidget {
    Q_OBJECT

public:
    explicit RatingChart(QWidget* parent = nullptr);

    void setData(RatingChartData data);
    const RatingChartData& data() const { return data_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RatingChartData data_;
};

}  // namespace tarvik::app
