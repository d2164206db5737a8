// The changes window (frmChanges): the last run's players in tblChanges,
// changed first, sorting, the header line, the CSV export, and how the main
// window's "View Last Run's &Changes..." opens it and keeps it current.
#include "app/changes_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "app/changes_window_names.h"
#include "app/main_window_names.h"
#include "app_test_support.h"
#include "camps/session.h"

using tarvik::apptest::fileContents;

using tarvik::ChangeReport;
using tarvik::PlayerChange;
using tarvik::Ratings;
using tarvik::app::ChangesWindow;
using tarvik::apptest::openSample;
using tarvik::apptest::RecordedWindow;
using namespace tarvik::app::changes_window_names;
using namespace tarvik::app::main_window_names;

namespace {

// Separator that the rating cells, tooltips and header use between a before value and an after
// value, so expected texts read like "60" + kArrow + "63".
const QString kArrow = QStringLiteral(" \u2192 ");

// Ratings in the order SP AC AG ST HA EN IN DI, the rest 50.
Ratings ratings(std::initializer_list<int> first) {
    // Value-initialised first, then every slot is set to 50, so any rating not listed in `first`
    // reads 50.
    Ratings r{};
    r.fill(50);
    int i = 0;
    // Overwrites the leading slots in SP, AC, … order: ratings({70, 40}) gives SP 70, AC 40 and 50
    // for the other six. Each value is narrowed to uint8_t, so it must lie in 0..255.
    for (int value : first) r[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(value);
    return r;
}

// Fills only the fields the changes window reads. `pos` becomes the depth label and `name` the
// display name, both kept with their blanks so the window's trimming is exercised.
PlayerChange change(int team, const std::string& teamName, const std::string& pos, const std::string& name,
                    const Ratings& before, const Ratings& after) {
    PlayerChange c;
    c.team = team;
    c.teamName = teamName;
    c.depthLabel = pos;
    c.displayName = name;
    c.before = before;
    c.after = after;
    return c;
}

// Six players in the order trained; Eli alone is unchanged. SP changes:
// Zed +3 (to 63), al 0, Carl +6, Dan -5, Fay +3 (to 64), Eli 0.
ChangeReport sixPlayers() {
    // Built afresh on every call, so a test may edit its copy (for example a display name) without
    // touching other tests.
    ChangeReport report;
    report.runName = "Individual Training Camp";
    // After the swap below, index 4 is Eli (unchanged) and index 5 is Fay. The window lists
    // changed players first, so its trained-order column reads 0, 1, 2, 3, 5, 4.
    report.rows = {
        change(3, "Bears", "QB1 ", "Zed Adams", ratings({60}), ratings({63})),
        change(0, tarvik::kFaPoolOwner, " C1 ", "al Brown", ratings({70, 40}), ratings({70, 45})),
        change(1, "Colts", "WR2 ", "Carl Cole", ratings({55}), ratings({61})),
        change(2, "Dukes", "LB1 ", "Dan Drew", ratings({80}), ratings({75})),
        change(2, "Dukes", "TE1 ", "Fay Fox", ratings({61}), ratings({64})),
        change(1, "Colts", "TE1 ", "Eli Eze", ratings({63}), ratings({63})),
    };
    // Eli was trained before Fay.
    std::swap(report.rows[4], report.rows[5]);
    // Returned by value, so callers such as sortingByAColumn can call sixPlayers() again and index
    // the same rows by their trained position.
    return report;
}

// Looks the table up by object name, so a renamed view makes this return null;
// windowNamesAndControls checks that it is found.
QTableView* tableOf(QWidget* window) { return window->findChild<QTableView*>(kChangesTable); }

// Counts rows through the view's own model, so the helpers below see rows in the order the view
// shows them after any sort.
int rows(QTableView* table) { return table->model()->rowCount(); }

// The role defaults to the displayed text; tests also pass the window's own roles, such as the
// trained order or the rating difference.
QVariant cellData(QTableView* table, int row, int column, int role = Qt::DisplayRole) {
    return table->model()->data(table->model()->index(row, column), role);
}

// The Player column from top to bottom.
QStringList players(QTableView* table) {
    // Reads the Player cell of each row in the order the view currently shows.
    QStringList names;
    for (int row = 0; row < rows(table); ++row)
        names << cellData(table, row, tarvik::app::kPlayerColumn).toString();
    return names;
}

QString cellText(QTableView* table, int row, int column) {
    const QModelIndex index = table->model()->index(row, column);
    return index.isValid() ? index.data().toString() : QString("<none>");
}

// Mirrors how the window shows file text: each byte is decoded as one Latin-1 character, and only
// trailing blanks are dropped.
QString shown(const std::string& latin1) {
    // Leading blanks stay, so " C1 " becomes " C1"; the Pos check in menuOpensTheLastRunsChanges
    // adds trimmed() for that reason.
    QString text = QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size()));
    while (text.endsWith(' ')) text.chop(1);
    return text;
}

// Clicks the centre of a header section, in the header viewport's coordinates, so it hits the
// right section after scrolling. The window must be shown first for the click to reach it.
void clickHeader(QTableView* table, int column) {
    QHeaderView* header = table->horizontalHeader();
    // The x value is the section's start plus half its width, and the y value is half the header
    // height.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// The session of a window shown on its own: no league, the test program's folder.
const tarvik::Session& standalone() {
    // Built once on first use and shared by every window the tests create on their own; it lives
    // until the test program ends, so windows may keep the reference.
    static const tarvik::Session session(tarvik::apptest::programFolderForTests().toStdString());
    return session;
}

// Records the suggested path and answers with a fixed one.
struct FixedChooser {
    // Returned from every call of the chooser. An empty QString stands for a cancelled dialog in
    // exportCancelledWritesNothing.
    QString answer;
    // Each path the window proposes, in call order; tests count these to check that the chooser
    // was asked exactly once.
    QStringList suggested;
    ChangesWindow::ExportChooser chooser() {
        // Captures `this`, so the FixedChooser must outlive any window holding the function.
        // Changing `answer` later changes what the next export receives, as
        // exportFromTheMainWindowUsesItsChooserAndBoxes does.
        return [this](QWidget*, const QString& suggestedPath) {
            suggested << suggestedPath;
            return answer;
        };
    }
};

}  // namespace

// The first group of tests drives a ChangesWindow built on the shared standalone session. The
// group after the "From the main window" marker reaches the window through the menu item of a
// RecordedWindow that has the sample league open.
class ChangesWindowTest : public QObject {
    Q_OBJECT

private slots:
    // A fresh window has no report. It must be modeless, have twelve columns (four text columns,
    // then the eight ratings in file order), show no rows and keep Export disabled.
    void windowNamesAndControls() {
        ChangesWindow window(standalone());
        QCOMPARE(window.objectName(), QString(kChangesWindow));
        QCOMPARE(window.windowTitle(), QString("Last Run's Changes"));
        QVERIFY(!window.isModal());
        QTableView* table = tableOf(&window);
        QVERIFY(table);
        QStringList headers;
        for (int column = 0; column < table->model()->columnCount(); ++column)
            headers << table->model()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"Team", "Team Name", "Pos", "Player", "SP", "AC", "AG", "ST", "HA",
                                       "EN", "IN", "DI"}));
        QCOMPARE(window.findChild<QPushButton*>(kExportButton)->text(), QString("&Export..."));
        QCOMPARE(window.findChild<QPushButton*>(kCloseButton)->text(), QString("&Close"));
        // Nothing to export before a run.
        QVERIFY(!window.findChild<QPushButton*>(kExportButton)->isEnabled());
        QCOMPARE(rows(table), 0);
    }

    // Changed players come first and the unchanged ones after, each group in trained order. The
    // trained-order role therefore reads 0, 1, 2, 3, then 5 (Fay) before 4 (Eli).
    void changedPlayersComeFirstEachInTheOrderTrained() {
        ChangesWindow window(standalone());
        window.showReport(sixPlayers());
        QTableView* table = tableOf(&window);
        QCOMPARE(players(table),
                 (QStringList{"Zed Adams", "al Brown", "Carl Cole", "Dan Drew", "Fay Fox", "Eli Eze"}));
        QList<int> trained;
        for (int row = 0; row < rows(table); ++row)
            trained << cellData(table, row, 0, tarvik::app::kTrainedOrderRole).toInt();
        QCOMPARE(trained, (QList<int>{0, 1, 2, 3, 5, 4}));
    }

    // Each row gives one before/after pair. "from 0" checks that a zero rating is shown as the
    // digit 0 and not left blank.
    void ratingCellShowsBeforeAndAfterOnlyWhenChanged_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("text");
        QTest::newRow("up") << 60 << 63 << "60" + kArrow + "63";
        QTest::newRow("down") << 50 << 44 << "50" + kArrow + "44";
        QTest::newRow("unchanged") << 70 << 70 << "70";
        QTest::newRow("from 0") << 0 << 9 << "0" + kArrow + "9";
    }
    // For each rating slot in turn, only that slot gets the pair; every other slot stays 50 and
    // must show plain "50" with a difference of 0. For "down", 50 to 44 gives the text "50 → 44"
    // and a difference role of -6.
    void ratingCellShowsBeforeAndAfterOnlyWhenChanged() {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(QString, text);
        for (int rating = 0; rating < tarvik::kRatings; ++rating) {
            ChangeReport report;
            report.runName = "Individual Training Camp";
            Ratings b = ratings({}), a = ratings({});
            b[static_cast<std::size_t>(rating)] = static_cast<std::uint8_t>(before);
            a[static_cast<std::size_t>(rating)] = static_cast<std::uint8_t>(after);
            report.rows = {change(1, "Colts", "QB1 ", "Ann Ames", b, a)};
            ChangesWindow window(standalone());
            window.showReport(report);
            QTableView* table = tableOf(&window);
            for (int other = 0; other < tarvik::kRatings; ++other) {
                const int column = tarvik::app::kFirstRatingColumn + other;
                QCOMPARE(cellText(table, 0, column), other == rating ? text : QString("50"));
                QCOMPARE(cellData(table, 0, column, tarvik::app::kDifferenceRole).toInt(),
                         other == rating ? after - before : 0);
            }
        }
    }

    // The team name and the player name carry non-ASCII Latin-1 bytes and trailing blanks. The
    // window must decode them as Latin-1 and drop the blanks; Pos " C1 " must show as "C1", with
    // both sides trimmed.
    void namesAreShownFromLatin1WithoutTrailingBlanks() {
        ChangeReport report;
        report.runName = "FA Mini-Camp";
        report.rows = {change(7, "Sa\xF5 Paulo Lions  ", " C1 ", "Jos\xE9 Mart\xEDnez            ",
                              ratings({40}), ratings({44})),
                       change(0, tarvik::kFaPoolOwner, "WR3 ", "Zo\xEB Smith                 ", ratings({40}),
                              ratings({41}))};
        ChangesWindow window(standalone());
        window.showReport(report);
        QTableView* table = tableOf(&window);
        // Team number 7 is shown as its digits; the second row, owned by the FA pool with team 0,
        // shows an empty number cell.
        QCOMPARE(cellText(table, 0, tarvik::app::kTeamColumn), QString("7"));
        QCOMPARE(cellText(table, 0, tarvik::app::kTeamNameColumn), QString::fromUtf8("Sa\u00F5 Paulo Lions"));
        QCOMPARE(cellText(table, 0, tarvik::app::kPosColumn), QString("C1"));
        QCOMPARE(cellText(table, 0, tarvik::app::kPlayerColumn),
                 QString::fromUtf8("Jos\u00E9 Mart\u00EDnez"));
        // A free agent has no team number.
        QCOMPARE(cellText(table, 1, tarvik::app::kTeamColumn), QString());
        QCOMPARE(cellText(table, 1, tarvik::app::kTeamNameColumn), QString("FA Pool"));
        QCOMPARE(cellText(table, 1, tarvik::app::kPlayerColumn), QString::fromUtf8("Zo\u00EB Smith"));
    }

    // An empty run name means no camp has run yet. The other rows vary the counts: 2 changed plus
    // 1 unchanged gives "3 players trained", and a total of 1 uses the singular "player".
    void headerNamesTheRunAndCounts_data() {
        QTest::addColumn<QString>("run");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<int>("changed");
        QTest::addColumn<int>("unchanged");
        QTest::addColumn<QString>("header");
        QTest::newRow("no run") << "" << false << 0 << 0 << "No camp has been run yet.";
        QTest::newRow("nobody trained") << "Individual Training Camp" << false << 0 << 0
                                        << "Individual Training Camp\nNo player was trained.";
        QTest::newRow("some changed")
            << "Individual Training Camp" << false << 2 << 1
            << "Individual Training Camp\n3 players trained: 2 changed, 1 unchanged.";
        QTest::newRow("preview of one")
            << "Positional Training Camp" << true << 1 << 0
            << QString::fromUtf8(
                   "Positional Training Camp \u2014 Preview (no file was changed)\n"
                   "1 player trained: 1 changed, 0 unchanged.");
        QTest::newRow("none changed") << "FA Mini-Camp" << false << 0 << 4
                                      << "FA Mini-Camp\n4 players trained: 0 changed, 4 unchanged.";
    }
    // Checks the header text twice, once through changesHeaderText and once on the window's label,
    // so the two stay in step. Export is enabled whenever a run is named, even one that trained
    // nobody.
    void headerNamesTheRunAndCounts() {
        QFETCH(QString, run);
        QFETCH(bool, preview);
        QFETCH(int, changed);
        QFETCH(int, unchanged);
        QFETCH(QString, header);
        ChangeReport report;
        report.runName = run.toStdString();
        report.preview = preview;
        for (int i = 0; i < changed; ++i)
            report.rows.push_back(change(1, "Colts", "QB1 ", "Changed", ratings({50}), ratings({52})));
        for (int i = 0; i < unchanged; ++i)
            report.rows.push_back(change(1, "Colts", "QB2 ", "Same", ratings({50}), ratings({50})));
        QCOMPARE(tarvik::app::changesHeaderText(report), header);
        ChangesWindow window(standalone());
        window.showReport(report);
        QCOMPARE(window.findChild<QLabel*>(kRunLabel)->text(), header);
        QCOMPARE(rows(tableOf(&window)), changed + unchanged);
        QCOMPARE(window.findChild<QPushButton*>(kExportButton)->isEnabled(), !run.isEmpty());
    }

    // The SP changes are Carl +6, Fay +3 (to 64), Zed +3 (to 63), al 0 (at 70), Eli 0 (at 63) and
    // Dan -5. A descending sort gives Carl, Fay, Zed, al, Eli, Dan, with the +3 and 0 ties broken
    // by the higher value after the run. On AC only al changed (+5), so the other five keep their
    // shown order.
    void sortingByAColumn_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("order");
        // A rating sorts by its change, then by the value after the run.
        QTest::newRow("SP, largest gain first")
            << int(tarvik::app::kFirstRatingColumn) << true
            << QStringList{"Carl Cole", "Fay Fox", "Zed Adams", "al Brown", "Eli Eze", "Dan Drew"};
        QTest::newRow("SP, largest loss first")
            << int(tarvik::app::kFirstRatingColumn) << false
            << QStringList{"Dan Drew", "Eli Eze", "al Brown", "Zed Adams", "Fay Fox", "Carl Cole"};
        QTest::newRow("AC") << int(tarvik::app::kFirstRatingColumn + 1) << true
                            << QStringList{"al Brown", "Zed Adams", "Carl Cole",
                                           "Dan Drew", "Fay Fox",   "Eli Eze"};
        // Teams by number, free agents last; a tie keeps the order shown.
        QTest::newRow("Team") << int(tarvik::app::kTeamColumn) << false
                              << QStringList{"Carl Cole", "Eli Eze",   "Dan Drew",
                                             "Fay Fox",   "Zed Adams", "al Brown"};
        // "al Brown" sorts first although its first letter is lowercase, so the comparison ignores
        // case.
        QTest::newRow("Player, ignoring case")
            << int(tarvik::app::kPlayerColumn) << false
            << QStringList{"al Brown", "Carl Cole", "Dan Drew", "Eli Eze", "Fay Fox", "Zed Adams"};
        QTest::newRow("Pos") << int(tarvik::app::kPosColumn) << false
                             << QStringList{"al Brown", "Dan Drew", "Zed Adams",
                                            "Fay Fox",  "Eli Eze",  "Carl Cole"};
        // Even in descending order, the tied rows Dan/Fay and Carl/Eli keep their shown order
        // rather than being reversed.
        QTest::newRow("Team Name, descending")
            << int(tarvik::app::kTeamNameColumn) << true
            << QStringList{"al Brown", "Dan Drew", "Fay Fox", "Carl Cole", "Eli Eze", "Zed Adams"};
    }
    // The sort is started through the header's sort indicator, the same route a header click
    // takes.
    void sortingByAColumn() {
        QFETCH(int, column);
        QFETCH(bool, descending);
        QFETCH(QStringList, order);
        ChangesWindow window(standalone());
        window.showReport(sixPlayers());
        QTableView* table = tableOf(&window);
        table->horizontalHeader()->setSortIndicator(column,
                                                    descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        QCOMPARE(players(table), order);
        // Each row keeps its cells together.
        for (int row = 0; row < rows(table); ++row) {
            // Every cell in a row must carry that row's trained index, and the index must lead
            // back to the same player in sixPlayers(). This shows the sort moves whole rows and
            // does not sort columns separately.
            const int trained = cellData(table, row, 0, tarvik::app::kTrainedOrderRole).toInt();
            for (int c = 0; c < table->model()->columnCount(); ++c)
                QCOMPARE(cellData(table, row, c, tarvik::app::kTrainedOrderRole).toInt(), trained);
            QCOMPARE(
                cellText(table, row, tarvik::app::kPlayerColumn),
                QString::fromStdString(sixPlayers().rows[static_cast<std::size_t>(trained)].displayName));
        }
    }

    // The window is shown and exposed so that real mouse clicks reach the header.
    void clickingAHeaderSorts() {
        ChangesWindow window(standalone());
        window.showReport(sixPlayers());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTableView* table = tableOf(&window);
        const int sp = tarvik::app::kFirstRatingColumn;
        // A rating's first click puts the largest gains at the top, the next reverses.
        clickHeader(table, sp);
        // A rating's first click sorts descending: Carl (+6) on top and Dan (-5) at the bottom.
        // The second click flips to ascending.
        QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), sp);
        QCOMPARE(players(table).first(), QString("Carl Cole"));
        QCOMPARE(players(table).last(), QString("Dan Drew"));
        clickHeader(table, sp);
        QCOMPARE(players(table).first(), QString("Dan Drew"));
        // A text column starts ascending.
        clickHeader(table, tarvik::app::kPlayerColumn);
        QCOMPARE(players(table),
                 (QStringList{"al Brown", "Carl Cole", "Dan Drew", "Eli Eze", "Fay Fox", "Zed Adams"}));
        // A new report starts in its own order again.
        window.showReport(sixPlayers());
        // showReport clears the sort indicator to -1 and brings back the changed-first trained
        // order, whatever sort was in effect before.
        QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), -1);
        QCOMPARE(players(table),
                 (QStringList{"Zed Adams", "al Brown", "Carl Cole", "Dan Drew", "Fay Fox", "Eli Eze"}));
    }

    // Row 3 in the shown order is Dan. After sorting by Player (al, Carl, Dan, …) he is at row 2,
    // and both the current index and the single selected row must follow him.
    void sortingKeepsTheSelectedPlayerSelected() {
        ChangesWindow window(standalone());
        window.showReport(sixPlayers());
        QTableView* table = tableOf(&window);
        table->selectRow(3);
        QCOMPARE(cellText(table, table->currentIndex().row(), tarvik::app::kPlayerColumn),
                 QString("Dan Drew"));
        table->horizontalHeader()->setSortIndicator(tarvik::app::kPlayerColumn, Qt::AscendingOrder);
        QCOMPARE(table->currentIndex().row(), 2);
        const QModelIndexList selected = table->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(cellText(table, selected.first().row(), tarvik::app::kPlayerColumn), QString("Dan Drew"));
    }

    // A changed rating's tooltip gives the rating name, both values and the signed change: "SP 60
    // → 63 (+3)". An unchanged rating reads "SP 63 (unchanged)", and the Player column has no
    // tooltip.
    void ratingTipsAndDimmedUnchangedPlayers() {
        ChangesWindow window(standalone());
        window.showReport(sixPlayers());
        QTableView* table = tableOf(&window);
        const int sp = tarvik::app::kFirstRatingColumn;
        // Row 0 is Zed Adams (SP 60 to 63), row 5 Eli Eze, the one unchanged player.
        QCOMPARE(cellData(table, 0, sp, Qt::ToolTipRole).toString(), "SP 60" + kArrow + "63 (+3)");
        QCOMPARE(cellData(table, 5, sp, Qt::ToolTipRole).toString(), QString("SP 63 (unchanged)"));
        QVERIFY(!cellData(table, 5, tarvik::app::kPlayerColumn, Qt::ToolTipRole).isValid());
        // His team and name are dimmed; his ratings and every changed player are not.
        const QColor dimmed = window.palette().color(QPalette::Disabled, QPalette::Text);
        for (int column : {int(tarvik::app::kTeamColumn), int(tarvik::app::kPlayerColumn)})
            QCOMPARE(cellData(table, 5, column, Qt::ForegroundRole).value<QBrush>().color(), dimmed);
        QVERIFY(!cellData(table, 5, sp, Qt::ForegroundRole).isValid());
        QVERIFY(!cellData(table, 0, tarvik::app::kPlayerColumn, Qt::ForegroundRole).isValid());
    }

    // A run of the whole FA pool: the window must not build anything per cell.
    void aPoolSizedRunAppearsAndSortsQuickly() {
        ChangeReport report;
        report.runName = "FA Mini-Camp";
        // With before = 40 + i % 50 and after = 40 + 7i % 50, both values stay in 40..89, and a
        // player is unchanged only when 6i is a multiple of 50, that is at every 25th index.
        constexpr int kPlayers = 20000;
        for (int i = 0; i < kPlayers; ++i)
            report.rows.push_back(change(0, tarvik::kFaPoolOwner, "QB1 ", "Player " + std::to_string(i),
                                         ratings({40 + i % 50}), ratings({40 + (i * 7) % 50})));
        ChangesWindow window(standalone());
        QElapsedTimer clock;
        clock.start();
        window.showReport(report);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Wall-clock time from showReport until the window is exposed, so it includes building the
        // model and the first paint.
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString("appeared in %1 ms").arg(clock.elapsed())));
        QTableView* table = tableOf(&window);
        QCOMPARE(rows(table), kPlayers);
        clock.restart();
        table->horizontalHeader()->setSortIndicator(tarvik::app::kPlayerColumn, Qt::DescendingOrder);
        QVERIFY2(clock.elapsed() < 500, qPrintable(QString("sorted in %1 ms").arg(clock.elapsed())));
        // Names compare as text, not as numbers: "Player 9999" is above "Player 19999" because '9'
        // sorts after '1', and "Player 0" ends up last.
        QCOMPARE(cellText(table, 0, tarvik::app::kPlayerColumn), QString("Player 9999"));
        QCOMPARE(cellText(table, kPlayers - 1, tarvik::app::kPlayerColumn), QString("Player 0"));
    }

    // One light and one dark palette. For each, a gain must be mostly green, a loss mostly red,
    // and a zero change must give exactly the palette's text colour.
    void changesAreColouredGreenUpRedDown() {
        QPalette light;
        light.setColor(QPalette::Base, Qt::white);
        light.setColor(QPalette::Text, Qt::black);
        QPalette dark;
        dark.setColor(QPalette::Base, QColor(30, 30, 30));
        dark.setColor(QPalette::Text, Qt::white);
        for (const QPalette& palette : {light, dark}) {
            const QColor up = tarvik::app::changeColour(3, palette);
            const QColor down = tarvik::app::changeColour(-3, palette);
            QVERIFY(up.green() > up.red() && up.green() > up.blue());
            QVERIFY(down.red() > down.green() && down.red() > down.blue());
            QCOMPARE(tarvik::app::changeColour(0, palette), palette.color(QPalette::Text));
        }
        // Lighter shades on a dark background.
        QVERIFY(tarvik::app::changeColour(1, dark).lightness() >
                tarvik::app::changeColour(1, light).lightness());
        QVERIFY(tarvik::app::changeColour(-1, dark).lightness() >
                tarvik::app::changeColour(-1, light).lightness());
    }

    void exportWritesTheReportAsCsv_data() {
        QTest::addColumn<QByteArray>("existing");  // the file's bytes beforehand (null: no file)
        // A default QByteArray is null, which the test reads as "create no file first"; a
        // 5000-byte file checks that a longer old file is fully replaced.
        QTest::newRow("new file") << QByteArray();
        QTest::newRow("longer file replaced") << QByteArray(5000, 'x');
    }
    // The export must equal changeReportCsv byte for byte, so no tail of the longer old file may
    // remain. Afterwards the folder may hold only changes.csv, hidden files included, so nothing
    // else may be left behind.
    void exportWritesTheReportAsCsv() {
        QFETCH(QByteArray, existing);
        QTemporaryDir folder;
        const QString path = folder.filePath("changes.csv");
        if (!existing.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(existing) == existing.size());
        }
        ChangeReport report = sixPlayers();
        // A Latin-1 byte, embedded double quotes and trailing blanks in one name put the CSV
        // quoting to work.
        report.rows[0].displayName = "Jos\xE9 \"Joe\" Adams     ";
        tarvik::RecordingReport boxes;
        FixedChooser chooser{path, {}};
        ChangesWindow window(standalone());
        window.setDialogSink(&boxes);
        window.setExportChooser(chooser.chooser());
        window.setExportFolder(folder.path());
        window.showReport(report);

        QTest::mouseClick(window.findChild<QPushButton*>(kExportButton), Qt::LeftButton);

        const std::string csv = tarvik::changeReportCsv(report);
        QCOMPARE(fileContents(path), QByteArray::fromStdString(csv));
        QVERIFY(boxes.messages.empty());
        QCOMPARE(chooser.suggested.size(), 1);
        // The suggested path lies in the folder given by setExportFolder and ends in ".csv".
        QCOMPARE(QFileInfo(chooser.suggested[0]).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
        QVERIFY2(chooser.suggested[0].endsWith(".csv"), qPrintable(chooser.suggested[0]));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"changes.csv"});
    }

    // Two paths that cannot be written: one whose parent folder does not exist, and one that names
    // an existing folder.
    void exportThatCannotBeWrittenSaysError_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("folder missing") << "missing/changes.csv";
        QTest::newRow("a folder by that name") << "taken";
    }
    void exportThatCannotBeWrittenSaysError() {
        QFETCH(QString, name);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("taken"));
        const QString path = folder.filePath(name);
        tarvik::RecordingReport boxes;
        FixedChooser chooser{path, {}};
        ChangesWindow window(standalone());
        window.setDialogSink(&boxes);
        window.setExportChooser(chooser.chooser());
        window.showReport(sixPlayers());

        // Called directly, without a click, because the window is never shown.
        window.onExportClicked();

        QCOMPARE(boxes.messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(boxes.messages[0].title), QString("Error"));
        // The error box must name the chosen path with native separators. Afterwards "taken" must
        // still be a folder and no file may have been created.
        QVERIFY2(QString::fromStdString(boxes.messages[0].text).contains(QDir::toNativeSeparators(path)),
                 boxes.messages[0].text.c_str());
        QVERIFY(QFileInfo(folder.filePath("taken")).isDir());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // An empty answer from the chooser counts as a cancel: the chooser is asked once, no message
    // box appears and the export folder stays empty.
    void exportCancelledWritesNothing() {
        QTemporaryDir folder;
        tarvik::RecordingReport boxes;
        FixedChooser chooser{QString(), {}};
        ChangesWindow window(standalone());
        window.setDialogSink(&boxes);
        window.setExportChooser(chooser.chooser());
        window.setExportFolder(folder.path());
        window.showReport(sixPlayers());
        window.onExportClicked();
        QCOMPARE(chooser.suggested.size(), 1);
        QVERIFY(boxes.messages.empty());
        QVERIFY(QDir(folder.path()).isEmpty());
    }

    // From the main window.

    void menuOpensTheLastRunsChanges() {
        QTemporaryDir folder;
        RecordedWindow w;
        // The item stays disabled with no league and with a league open but no run; only a
        // finished run enables it. The window is created only when the item is chosen.
        QVERIFY(!w.item(kChangesItem)->isEnabled());
        openSample(w, folder);
        QVERIFY(!w.item(kChangesItem)->isEnabled());
        w.item(kItcRunItem)->trigger();
        QVERIFY(w.item(kChangesItem)->isEnabled());
        QVERIFY(!w.window.changesWindow());

        w.item(kChangesItem)->trigger();

        ChangesWindow* window = w.window.changesWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->objectName(), QString(kChangesWindow));
        const ChangeReport& report = w.window.session().lastChanges;
        QCOMPARE(QString::fromStdString(report.runName), QString("Individual Training Camp"));
        QTableView* table = tableOf(window);
        QCOMPARE(rows(table), static_cast<int>(report.rows.size()));
        // Expected view order: the indices of changed rows in trained order, then the unchanged
        // ones.
        std::vector<int> expectedOrder;
        for (bool changed : {true, false})
            for (std::size_t i = 0; i < report.rows.size(); ++i)
                if (report.rows[i].changed() == changed) expectedOrder.push_back(static_cast<int>(i));
        // Requires the sample run to have changed its first or its last trained player.
        QVERIFY(report.rows.front().changed() || report.rows.back().changed());
        bool arrowSeen = false;
        for (int row = 0; row < rows(table); ++row) {
            const int trained = cellData(table, row, 0, tarvik::app::kTrainedOrderRole).toInt();
            QCOMPARE(trained, expectedOrder[static_cast<std::size_t>(row)]);
            const PlayerChange& player = report.rows[static_cast<std::size_t>(trained)];
            // Team numbers of 0 or below show as an empty cell.
            QCOMPARE(cellText(table, row, tarvik::app::kTeamColumn),
                     player.team > 0 ? QString::number(player.team) : QString());
            QCOMPARE(cellText(table, row, tarvik::app::kTeamNameColumn), shown(player.teamName));
            QCOMPARE(cellText(table, row, tarvik::app::kPosColumn), shown(player.depthLabel).trimmed());
            QCOMPARE(cellText(table, row, tarvik::app::kPlayerColumn), shown(player.displayName));
            for (int r = 0; r < tarvik::kRatings; ++r) {
                const int before = player.before[static_cast<std::size_t>(r)];
                const int after = player.after[static_cast<std::size_t>(r)];
                const QString cell = cellText(table, row, tarvik::app::kFirstRatingColumn + r);
                QCOMPARE(cell, before == after ? QString::number(after)
                                               : QString::number(before) + kArrow + QString::number(after));
                arrowSeen = arrowSeen || cell.contains(QChar(0x2192));
            }
        }
        // At least one rating cell of the sample run must show the arrow, so the before/after
        // format was really checked.
        QVERIFY(arrowSeen);
        QVERIFY(window->findChild<QLabel*>(kRunLabel)->text().startsWith("Individual Training Camp\n"));

        // Closing it and choosing the item again opens it anew.
        QTest::mouseClick(window->findChild<QPushButton*>(kCloseButton), Qt::LeftButton);
        // Closing through the Close button makes the main window drop its pointer; QTRY_VERIFY
        // keeps processing events until that happens.
        QTRY_VERIFY(!w.window.changesWindow());
        w.item(kChangesItem)->trigger();
        QVERIFY(w.window.changesWindow() && w.window.changesWindow()->isVisible());
        w.window.changesWindow()->close();
    }

    // With the window open, a later preview run must reuse the same window and show the new
    // report, including the preview note in the header.
    void openWindowFollowsTheNextRun() {
        QTemporaryDir folder;
        RecordedWindow w;
        openSample(w, folder);
        w.item(kItcRunItem)->trigger();
        w.item(kChangesItem)->trigger();
        ChangesWindow* window = w.window.changesWindow();
        QVERIFY(window);

        w.item(kPreviewOption)->trigger();
        w.item(kPtcRunItem)->trigger();

        QCOMPARE(w.window.changesWindow(), window);
        const ChangeReport& report = w.window.session().lastChanges;
        QVERIFY(report.preview);
        QCOMPARE(window->report().runName, report.runName);
        QCOMPARE(rows(tableOf(window)), static_cast<int>(report.rows.size()));
        QVERIFY(window->findChild<QLabel*>(kRunLabel)->text().startsWith(
            QString::fromUtf8("Positional Training Camp \u2014 Preview")));
        window->close();
    }

    void runThatTrainedNobodyStillHasAReport() {
        QTemporaryDir folder, empty;
        RecordedWindow w;
        openSample(w, folder);
        // Pointing the data folder at an empty directory leaves the ITC run with nobody to train.
        // It still records a report with no rows, and the menu item is still enabled.
        w.window.session().setDataFolder(empty.path().toStdString());
        w.item(kItcRunItem)->trigger();
        QVERIFY(w.window.session().lastChanges.rows.empty());
        QVERIFY(w.item(kChangesItem)->isEnabled());
        w.item(kChangesItem)->trigger();
        ChangesWindow* window = w.window.changesWindow();
        QVERIFY(window);
        QCOMPARE(rows(tableOf(window)), 0);
        QCOMPARE(window->findChild<QLabel*>(kRunLabel)->text(),
                 QString("Individual Training Camp\nNo player was trained."));
        window->close();
    }

    // The main window passes its own choosers and message boxes to the changes window: the
    // changesFile chooser is used for export, and its suggestion lies in the league's data folder.
    void exportFromTheMainWindowUsesItsChooserAndBoxes() {
        QTemporaryDir folder, out;
        RecordedWindow w;
        openSample(w, folder);
        FixedChooser chooser{out.filePath("itc.csv"), {}};
        tarvik::app::MainWindowChoosers choosers = tarvik::app::MainWindow::standardChoosers();
        choosers.changesFile = chooser.chooser();
        w.window.setChoosers(choosers);
        w.item(kItcRunItem)->trigger();
        w.item(kChangesItem)->trigger();
        ChangesWindow* window = w.window.changesWindow();
        QVERIFY(window);

        window->onExportClicked();
        QCOMPARE(fileContents(out.filePath("itc.csv")),
                 QByteArray::fromStdString(tarvik::changeReportCsv(w.window.session().lastChanges)));
        // Suggested in the data folder.
        QCOMPARE(QFileInfo(chooser.suggested.value(0)).absolutePath(),
                 QFileInfo(folder.path()).absoluteFilePath());

        const std::size_t messages = w.dialogs.messages.size();
        // Since the chooser lambda reads `answer` at call time, the next export goes to a missing
        // subfolder. Its error box shows up in the main window's recorded dialogs.
        chooser.answer = out.filePath("missing/itc.csv");
        window->onExportClicked();
        QCOMPARE(w.dialogs.messages.size(), messages + 1);
        QCOMPARE(QString::fromStdString(w.dialogs.messages.back().title), QString("Error"));
        window->close();
    }
};

TARVIK_APP_TEST(ChangesWindowTest);

#include "changes_window_test.moc"
