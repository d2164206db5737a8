#pragma once
// One player's history in a league: a row per run that trained him (when,
// which run, his team and position, his eight ratings before and after, his
// potentials where known) and a chart of his ratings across those runs.
#include <QDialog>
#include <string>

#include "history/player_history.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace tarvik::app {

class RatingChart;

inline constexpr const char* kPlayerHistoryCaption = "Player History";

// Columns of the runs table: when, which run, team, position, one per
// rating SP..DI ("before → after"), then his potentials.
enum PlayerHistoryColumn {
    kHistoryStartedColumn,
    kHistoryRunColumn,
    kHistoryTeamColumn,
    kHistoryPosColumn,
    kHistoryFirstRatingColumn,
    kHistoryPotentialsColumn = kHistoryFirstRatingColumn + kRatings,
    kHistoryColumns
};

class PlayerHistoryWindow : public QDialog {
    Q_OBJECT

public:
    // `playerName` (as the game stores it) names him while no run has.
    PlayerHistoryWindow(QWidget* parent, std::string programFolder, std::string leaguePath, int playerNumber,
                        std::string playerName = {});
    ~PlayerHistoryWindow() override;

    // Reads his history again from the run history and shows it.
    void refresh();
    const PlayerHistory& history() const { return history_; }
    int playerNumber() const { return history_.playerNumber; }
    const std::string& leaguePath() const { return leaguePath_; }

public slots:
    void onCloseClicked();

protected:
    // Gives the focus back to the window it was opened over, whatever the
    // window manager does.
    void hideEvent(QHideEvent* event) override;

private:
    void showHistory();
    void fitToContents();

    std::string programFolder_;
    std::string leaguePath_;
    std::string playerName_;
    PlayerHistory history_;
    QLabel* playerLabel_ = nullptr;
    QLabel* problemsLabel_ = nullptr;
    QTableWidget* runsTable_ = nullptr;
    RatingChart* ratingChart_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

// Shows the history of player `playerNumber` of the league file at
// `leaguePath`, as the run history in `programFolder` keeps it, in a window
// of its own over `parent` (the window the user was in, which has the focus
// again once it closes). A window already showing that player for that
// league over `parent` is read again and raised instead of opening a second.
// The window deletes itself when closed.
PlayerHistoryWindow* showPlayerHistory(QWidget* parent, const std::string& programFolder,
                                       const std::string& leaguePath, int playerNumber,
                                       const std::string& playerName = {});

}  // namespace tarvik::app
