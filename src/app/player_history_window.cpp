/*
 * Builds a modeless dialog with one player's history: a bold heading with his name and run count,
 * a label of problems the history read reported, a table with a row per run and a rating chart.
 * The constructor lays out the widgets and calls refresh. Refresh reads the history again through
 * playerHistory with the stored folder, league path and player number, then showHistory fills
 * every control from history_. fitToContents sizes the window only while it is hidden, so
 * refreshing an open window keeps the size the user gave it. showPlayerHistory reuses a visible
 * window for the same player and league over the same parent.
 */
#include "app/player_history_window.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>

#include "app/player_history_window_names.h"
#include "app/rating_chart.h"
#include "history/run_time.h"
#include "history/team_summary.h"

namespace tarvik::app {

using namespace player_history_window_names;

namespace {

// Game text (Latin-1) as shown, without leading or trailing blanks.
QString gameText(std::string_view latin1) {
    // The size is passed explicitly, so the view needs no terminating null; trimmed() drops
    // leading and trailing whitespace, so a name padded with blanks comes out empty and the
    // callers fall back to "player N".
    return QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size())).trimmed();
}

// The rating cell and its tooltip both use this text, so they always agree.
QString ratingText(int before, int after) { return QString::fromStdString(ratingChangeText(before, after)); }

// Each potential is printed as a number even though it is a uint8_t, so a value of 60 shows as
// "60", not as a character; the values are joined with single blanks in SP..DI order.
QString potentialsText(const std::optional<Ratings>& potentials) {
    if (!potentials) return "unknown";
    QStringList values;
    for (std::uint8_t value : *potentials) values << QString::number(value);
    return values.join(' ');
}

// Each call allocates a new item; setItem hands it to the table, which owns and later deletes it.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    return item;
}

}  // namespace

PlayerHistoryWindow::PlayerHistoryWindow(QWidget* parent, std::string programFolder, std::string leaguePath,
                                         int playerNumber, std::string playerName)
    : QDialog(parent),
      programFolder_(std::move(programFolder)),
      leaguePath_(std::move(leaguePath)),
      playerName_(std::move(playerName)) {
    // The number is kept only in history_: refresh reads it from there before replacing history_
    // with the read result, so it must be set before the refresh at the end of the constructor.
    history_.playerNumber = playerNumber;
    setObjectName(kPlayerHistoryWindow);
    setModal(false);
    setSizeGripEnabled(true);

    playerLabel_ = new QLabel(this);
    playerLabel_->setObjectName(kPlayerLabel);
    // Plain text, so a name from the game data that holds '<' or '&' is never read as markup.
    playerLabel_->setTextFormat(Qt::PlainText);
    QFont bold = playerLabel_->font();
    bold.setBold(true);
    playerLabel_->setFont(bold);

    problemsLabel_ = new QLabel(this);
    problemsLabel_->setObjectName(kProblemsLabel);
    problemsLabel_->setTextFormat(Qt::PlainText);
    problemsLabel_->setWordWrap(true);

    runsTable_ = new QTableWidget(0, kHistoryColumns, this);
    runsTable_->setObjectName(kRunsTable);
    // Four fixed headers, one per rating name, then potentials: this must add up to
    // kHistoryColumns, the column count the table was made with.
    QStringList headers{"Started", "Run", "Team", "Pos"};
    for (const char* rating : kRatingNames) headers << rating;
    headers << "Potentials (SP\u2013DI)";
    runsTable_->setHorizontalHeaderLabels(headers);
    runsTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    runsTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    runsTable_->setAlternatingRowColors(true);
    runsTable_->setWordWrap(false);
    // The rows are numbered as the chart numbers the runs.
    runsTable_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    ratingChart_ = new RatingChart(this);
    ratingChart_->setObjectName(kRatingChart);

    closeButton_ = new QPushButton("&Close", this);
    closeButton_->setObjectName(kCloseButton);
    closeButton_->setDefault(true);
    connect(closeButton_, &QPushButton::clicked, this, &PlayerHistoryWindow::onCloseClicked);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(playerLabel_);
    layout->addWidget(problemsLabel_);
    // Stretch factors 1 and 2: the chart gets twice the table's share of any extra height.
    layout->addWidget(runsTable_, 1);
    layout->addWidget(ratingChart_, 2);
    layout->addLayout(buttons);

    // Runs while the dialog is still hidden, so showHistory also sizes it through fitToContents.
    refresh();
}

PlayerHistoryWindow::~PlayerHistoryWindow() = default;

void PlayerHistoryWindow::refresh() {
    history_ = playerHistory(programFolder_, leaguePath_, history_.playerNumber);
    showHistory();
}

void PlayerHistoryWindow::showHistory() {
    // The name as the newest run knows it; the caller's while no run does.
    const QString name = history_.runs.empty() ? gameText(playerName_)
                                               : gameText(history_.runs.back().change.displayName.view());
    const QString number = "player " + QString::number(history_.playerNumber);
    setWindowTitle(QString(kPlayerHistoryCaption) + " \u2014 " + (name.isEmpty() ? number : name));
    const auto runs = static_cast<qsizetype>(history_.runs.size());
    QString heading = name.isEmpty() ? number : name + " (" + number + ")";
    // With three runs the second line reads "3 runs in the history trained him."; with one, "1 run
    // ..."; with none, whatever noRunsText says for this history.
    heading += "\n" + (runs == 0 ? QString::fromStdString(noRunsText(history_))
                                 : QString::number(runs) + (runs == 1 ? " run" : " runs") +
                                       " in the history trained him.");
    playerLabel_->setText(heading);

    QStringList problems;
    for (const std::string& problem : history_.problems) problems << QString::fromStdString(problem);
    problemsLabel_->setText(problems.join('\n'));
    // Hidden when there are no problems, so an empty label leaves no gap under the heading.
    problemsLabel_->setVisible(!problems.isEmpty());

    // clearContents deletes the old items but keeps the headers; setRowCount then sets exactly one
    // row per run.
    runsTable_->clearContents();
    runsTable_->setRowCount(static_cast<int>(runs));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    for (int row = 0; row < static_cast<int>(runs); ++row) {
        const PlayerRun& run = history_.runs[static_cast<std::size_t>(row)];
        const PlayerChange& change = run.change;
        auto* started = cell(QString::fromStdString(localRunTime(run.started)));
        started->setToolTip("Run " + QString::fromStdString(run.runId));
        runsTable_->setItem(row, kHistoryStartedColumn, started);
        runsTable_->setItem(row, kHistoryRunColumn, cell(QString::fromStdString(run.runName)));
        runsTable_->setItem(row, kHistoryTeamColumn, cell(gameText(change.teamName.view())));
        runsTable_->setItem(row, kHistoryPosColumn, cell(gameText(change.depthLabel.view())));
        for (int r = 0; r < kRatings; ++r) {
            const int before = change.before[static_cast<std::size_t>(r)];
            const int after = change.after[static_cast<std::size_t>(r)];
            auto* rating = cell(ratingText(before, after), right);
            // The tooltip repeats the rating name, e.g. "SP " plus the change text, and adds ",
            // potential N" only when potentials are known.
            QString tip =
                QString(kRatingNames[static_cast<std::size_t>(r)]) + " " + ratingText(before, after);
            if (change.potentials)
                tip += ", potential " + QString::number((*change.potentials)[static_cast<std::size_t>(r)]);
            rating->setToolTip(tip);
            runsTable_->setItem(row, kHistoryFirstRatingColumn + r, rating);
        }
        runsTable_->setItem(row, kHistoryPotentialsColumn, cell(potentialsText(change.potentials), right));
    }
    // Must run before fitToContents, which adds up these column widths to choose the window width.
    runsTable_->resizeColumnsToContents();
    ratingChart_->setData(ratingChartData(history_));
    // Only while hidden: a visible window keeps whatever size the user has given it.
    if (!isVisible()) fitToContents();
}

void PlayerHistoryWindow::fitToContents() {
    constexpr int kRowsShown = 8;
    // The width the table needs without a horizontal scroll bar: frame on both sides, row header,
    // vertical scroll bar, then every column.
    int tableWidth = runsTable_->frameWidth() * 2 + runsTable_->verticalHeader()->sizeHint().width() +
                     runsTable_->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < kHistoryColumns; ++column) tableWidth += runsTable_->columnWidth(column);
    // The table is tall enough for 2 to 8 rows: with no runs it still shows two empty rows; with
    // 20 runs it shows 8 and scrolls.
    const int rows = std::clamp(runsTable_->rowCount(), 2, kRowsShown);
    const int tableHeight = runsTable_->frameWidth() * 2 +
                            runsTable_->horizontalHeader()->sizeHint().height() +
                            rows * runsTable_->verticalHeader()->defaultSectionSize() +
                            runsTable_->horizontalScrollBar()->sizeHint().height();
    runsTable_->setMinimumHeight(tableHeight);
    QSize wanted = sizeHint();
    wanted.setWidth(std::max(wanted.width(), tableWidth + layout()->contentsMargins().left() +
                                                 layout()->contentsMargins().right()));
    if (const QScreen* shown = screen())
        wanted = wanted.boundedTo(shown->availableGeometry().size() * 9 / 10);
    // The layout's minimum wins over the cap, so controls are never squeezed below their smallest
    // size.
    resize(wanted.expandedTo(minimumSizeHint()));
}

void PlayerHistoryWindow::onCloseClicked() { close(); }

void PlayerHistoryWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    // Spontaneous hides come from the window system, such as minimizing; only a close or hide() by
    // the program hands the focus back to the window it was opened over.
    if (over && over->isVisible() && !event->spontaneous()) over->activateWindow();
}

PlayerHistoryWindow* showPlayerHistory(QWidget* parent, const std::string& programFolder,
                                       const std::string& leaguePath, int playerNumber,
                                       const std::string& playerName) {
    PlayerHistoryWindow* window = nullptr;
    if (parent) {
        // Only direct children of parent are searched; if several match, the last one found is
        // used.
        for (auto* open : parent->findChildren<PlayerHistoryWindow*>(QString(), Qt::FindDirectChildrenOnly))
            if (open->isVisible() && open->playerNumber() == playerNumber && open->leaguePath() == leaguePath)
                window = open;
    }
    if (window) {
        // The window stays visible while it is refreshed, so it keeps its size.
        window->refresh();
    } else {
        window = new PlayerHistoryWindow(parent, programFolder, leaguePath, playerNumber, playerName);
        // Closing deletes the window, so the returned pointer must not be kept past its close.
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace tarvik::app
