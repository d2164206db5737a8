// Restoring from the run history in the main window: a league that does not
// open offers its runs, "File › Restore League From History..." reaches a
// league that is not open, the run list reads in local time and names what
// each restore undid, and the restore's boxes come up over the run list.
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <ctime>

#include "app/app_paths.h"
#include "app/main_window_names.h"
#include "app/restore_window.h"
#include "app/restore_window_names.h"
#include "app_test_support.h"
#include "camps/restore.h"
#include "history/run_commands.h"
#include "league/league_loader.h"

using tarvik::OpenOutcome;
using tarvik::app::RestoreWindow;
using tarvik::apptest::fileContents;
using tarvik::apptest::RecordedWindow;
using namespace tarvik::app::main_window_names;
using namespace tarvik::app::restore_window_names;

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

// The sample league after a PTC run, its player file as it was before the
// run, and its player file deleted since.
struct LeagueWithoutPlayers {
    LeagueWithoutPlayers() {
        RecordedWindow w;
        tarvik::apptest::openSample(w, folder);
        league = w.window.session().league->leaguePath;
        playersBefore = fileContents(folder.filePath("Metro.pyr"));
        w.item(kPtcRunItem)->trigger();
        if (fileContents(folder.filePath("Metro.pyr")) == playersBefore)
            qFatal("the PTC run changed nothing");
        if (!QFile::remove(folder.filePath("Metro.pyr"))) qFatal("cannot delete the player file");
    }
    QTemporaryDir folder;
    std::string league;
    QByteArray playersBefore;
};

// Message boxes as they come up, each answered: Yes where it has one, else
// its first button of `press` (object names), else OK.
class BoxAnswerer : public QObject {
public:
    struct Box {
        QString title;
        QWidget* parent = nullptr;
        QString defaultButton;
        QStringList buttons;  // object names of the buttons, else their texts
    };

    explicit BoxAnswerer(QStringList press = {}) : press_(std::move(press)) {
        connect(&timer_, &QTimer::timeout, this, [this] { answer(); });
        timer_.start(10);
    }
    std::vector<Box> boxes;

private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->property("answered").toBool()) return;
        box->setProperty("answered", true);
        Box seen{box->windowTitle(),
                 box->parentWidget(),
                 box->defaultButton() ? box->defaultButton()->text() : QString(),
                 {}};
        QAbstractButton* chosen = box->button(QMessageBox::Yes);
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons << (button->objectName().isEmpty() ? button->text() : button->objectName());
            if (!chosen && press_.contains(button->objectName())) chosen = button;
        }
        if (!chosen) chosen = box->button(QMessageBox::Ok);
        boxes.push_back(seen);
        chosen->click();
    }

    QStringList press_;
    QTimer timer_;
};

void readTimeZone() {
#ifdef _WIN32
    _tzset();
#else
    tzset();
#endif
}

// Runs under a time zone and a locale of the test's choosing, and puts the
// process's own back afterwards.
class LocalTimeAndLocale {
public:
    LocalTimeAndLocale(const char* zone, const QLocale& locale)
        : hadZone_(qEnvironmentVariableIsSet("TZ")), zone_(qgetenv("TZ")), locale_(QLocale()) {
        qputenv("TZ", zone);
        readTimeZone();
        QLocale::setDefault(locale);
    }
    ~LocalTimeAndLocale() {
        if (hadZone_)
            qputenv("TZ", zone_);
        else
            qunsetenv("TZ");
        readTimeZone();
        QLocale::setDefault(locale_);
    }

private:
    bool hadZone_;
    QByteArray zone_;
    QLocale locale_;
};

// A manifest time as the clock of a zone `eastMinutes` east of UTC shows it,
// in the default locale's short format.
QString wallClock(const std::string& utc, int eastMinutes) {
    const QDateTime at = QDateTime::fromString(text(utc), Qt::ISODate).addSecs(eastMinutes * 60);
    return QLocale().toString(QDateTime(at.date(), at.time()), QLocale::ShortFormat);
}

QString cell(const QTableWidget* table, int row, int column) { return table->item(row, column)->text(); }

}  // namespace

class RestoreHistoryTest : public QObject {
    Q_OBJECT

private slots:
    // Opened through File › Open or at start, a league that does not load
    // says why; when the history holds runs of it, the box offers "Restore...".
    void aLeagueThatDoesNotOpenOffersItsRuns_data() {
        QTest::addColumn<bool>("atStart");  // read beforehand, as the league named at start is
        QTest::addColumn<bool>("withRuns");
        QTest::addColumn<bool>("restoreChosen");
        QTest::newRow("Open, no run of it") << false << false << true;
        QTest::newRow("start, no run of it") << true << false << true;
        QTest::newRow("Open, runs, OK") << false << true << false;
        QTest::newRow("Open, runs, Restore...") << false << true << true;
        QTest::newRow("start, runs, Restore...") << true << true << true;
    }
    void aLeagueThatDoesNotOpenOffersItsRuns() {
        QFETCH(bool, atStart);
        QFETCH(bool, withRuns);
        QFETCH(bool, restoreChosen);
        QTemporaryDir otherFolder;
        LeagueWithoutPlayers withHistory;
        const std::string league =
            withRuns ? withHistory.league : tarvik::apptest::writeNotALeague(otherFolder);
        RecordedWindow w;
        w.dialogs.answer = restoreChosen;

        tarvik::RecordingReport quiet;
        const OpenOutcome opened = atStart
                                       ? w.window.openReadLeague(league, tarvik::loadLeague(league, quiet))
                                       : w.window.openLeaguePath(text(league));

        QCOMPARE(opened, OpenOutcome::Failed);
        QVERIFY(!w.window.session().hasLeague());
        // Said once: as a plain error, or as the error offering a restore.
        const auto& said = withRuns ? w.dialogs.questions : w.dialogs.messages;
        QCOMPARE(said.size(), std::size_t(1));
        QCOMPARE(text(said[0].title), QString("Error"));
        QCOMPARE(text(said[0].text), text(opened.reason));
        QCOMPARE((withRuns ? w.dialogs.messages : w.dialogs.questions).size(), std::size_t(0));
        RestoreWindow* runs = w.window.restoreWindow();
        QCOMPARE(runs != nullptr, withRuns && restoreChosen);
        if (!runs) return;
        QCOMPARE(text(runs->leaguePath()), text(league));
        QCOMPARE(runs->runs().size(), std::size_t(1));
        runs->close();
    }

    // The run list reached from the error box or from the File menu (the
    // league need not open) restores the files, and the league opens.
    void restoringALeagueThatIsNotOpenBringsItBackAndOpensIt_data() {
        QTest::addColumn<bool>("fromFileMenu");
        QTest::newRow("error box") << false;
        QTest::newRow("File menu") << true;
    }
    void restoringALeagueThatIsNotOpenBringsItBackAndOpensIt() {
        QFETCH(bool, fromFileMenu);
        LeagueWithoutPlayers lost;
        RecordedWindow w;
        // Camp files the run deleted go back into the league's folder, not the program folder.
        w.window.session().setDataFolder(lost.folder.path().toStdString());
        QStringList startFolders;
        tarvik::app::MainWindowChoosers choosers = tarvik::app::MainWindow::standardChoosers();
        choosers.leagueFile = [&](QWidget*, const QString& start) {
            startFolders << start;
            return text(lost.league);
        };
        w.window.setChoosers(choosers);
        w.dialogs.answer = true;

        if (fromFileMenu) {
            QVERIFY(w.item(kRestoreFromHistoryItem)->isEnabled());
            w.item(kRestoreFromHistoryItem)->trigger();
            QCOMPARE(startFolders, QStringList{w.window.openDialogFolder()});
        } else {
            QCOMPARE(w.window.openLeaguePath(text(lost.league)), OpenOutcome::Failed);
        }
        RestoreWindow* runs = w.window.restoreWindow();
        QVERIFY(runs);
        QCOMPARE(runs->runs().size(), std::size_t(1));
        QCOMPARE(text(runs->runs()[0].manifest.command), QString(tarvik::kPtcCommand));
        const std::size_t questions = w.dialogs.questions.size();

        runs->onRestoreClicked();

        QCOMPARE(w.dialogs.questions.size(), questions + 1);
        QCOMPARE(text(w.dialogs.questions.back().title), QString(tarvik::kRestoreTitle));
        QCOMPARE(fileContents(lost.folder.filePath("Metro.pyr")), lost.playersBefore);
        const tarvik::Session& session = w.window.session();
        QVERIFY(session.league);
        QCOMPARE(text(session.league->leaguePath), text(lost.league));
        QCOMPARE(w.child<QComboBox>(kTeamList)->count(), session.league->teamCount);
        QVERIFY(w.item(kPtcRunItem)->isEnabled());
        QCOMPARE(text(w.dialogs.messages.back().title), QString("Finished"));
        // The list shows the restore too, newest first.
        QCOMPARE(runs->runs().size(), std::size_t(2));
        QCOMPARE(text(runs->runs()[0].manifest.command), QString(tarvik::kRestoreCommand));
        runs->close();

        // A cancelled file dialog opens no list.
        choosers.leagueFile = [](QWidget*, const QString&) { return QString(); };
        w.window.setChoosers(choosers);
        w.item(kRestoreFromHistoryItem)->trigger();
        QVERIFY(!w.window.restoreWindow() || !w.window.restoreWindow()->isVisible());
    }

    // The error box itself: "Restore..." beside OK, over the main window.
    void theErrorBoxOffersRestoreBesideOk() {
        LeagueWithoutPlayers lost;
        RecordedWindow w;
        w.window.setDialogSink(nullptr);
        BoxAnswerer answerer({kOpenErrorRestoreButton});

        QCOMPARE(w.window.openLeaguePath(text(lost.league)), OpenOutcome::Failed);

        QCOMPARE(answerer.boxes.size(), std::size_t(1));
        const BoxAnswerer::Box& box = answerer.boxes[0];
        QCOMPARE(box.title, QString("Error"));
        QCOMPARE(box.parent, &w.window);
        QCOMPARE(box.buttons.size(), 2);
        QVERIFY(box.buttons.contains(kOpenErrorRestoreButton));
        QCOMPARE(box.defaultButton, QString("OK"));
        QVERIFY(w.window.restoreWindow());
        w.window.restoreWindow()->close();
    }

    // The question before a restore starts on No, and every box of the
    // restore comes up over the run list, where the user is.
    void theRestoresBoxesComeUpOverTheRunListStartingOnNo() {
        QTemporaryDir folder;
        RecordedWindow w;
        tarvik::apptest::openSample(w, folder);
        const QByteArray playersBefore = fileContents(folder.filePath("Metro.pyr"));
        w.item(kPtcRunItem)->trigger();
        w.item(kRestoreItem)->trigger();
        RestoreWindow* runs = w.window.restoreWindow();
        QVERIFY(runs);
        w.window.setDialogSink(nullptr);
        BoxAnswerer answerer;

        runs->onRestoreClicked();

        QCOMPARE(fileContents(folder.filePath("Metro.pyr")), playersBefore);
        QCOMPARE(answerer.boxes.size(), std::size_t(2));
        QCOMPARE(answerer.boxes[0].title, QString(tarvik::kRestoreTitle));
        QCOMPARE(answerer.boxes[0].defaultButton, QString("&No"));
        QCOMPARE(answerer.boxes[1].title, QString("Finished"));
        for (const BoxAnswerer::Box& box : answerer.boxes) QCOMPARE(box.parent, runs);
        runs->close();
    }

    // Times in the user's time zone and locale, each wide enough to read
    // whatever the window's width; a restore names the run it undid and
    // counts the players it changed back.
    void theRunListReadsInLocalTimeAndSaysWhatEachRestoreUndid() {
        const LocalTimeAndLocale local("XYZ-5:30", QLocale(QLocale::German, QLocale::Germany));
        constexpr int kEastMinutes = 5 * 60 + 30;
        if (QDateTime::fromSecsSinceEpoch(0).offsetFromUtc() != kEastMinutes * 60)
            QSKIP("local time here does not follow the TZ variable");
        QTemporaryDir folder;
        RecordedWindow w;
        tarvik::apptest::openSample(w, folder);
        w.item(kPtcRunItem)->trigger();
        w.item(kFaRunItem)->trigger();
        w.item(kRestoreItem)->trigger();
        RestoreWindow* runs = w.window.restoreWindow();
        QVERIFY(runs);
        const tarvik::RunManifest ptc = runs->runs().at(1).manifest;
        const tarvik::RunManifest fa = runs->runs().at(0).manifest;
        w.dialogs.answer = true;
        runs->selectRun(1);
        runs->onRestoreClicked();  // the PTC run: the FA run after it is undone too
        QCOMPARE(runs->runs().size(), std::size_t(3));

        const auto* table = runs->findChild<QTableWidget*>(kRunsTable);
        QVERIFY(table);
        QCOMPARE(cell(table, 2, tarvik::app::kRunTimeColumn), wallClock(ptc.started, kEastMinutes));
        QCOMPARE(cell(table, 1, tarvik::app::kRunTimeColumn), wallClock(fa.started, kEastMinutes));
        QVERIFY(cell(table, 2, tarvik::app::kRunTimeColumn) != wallClock(ptc.started, 0));
        QCOMPARE(cell(table, 0, tarvik::app::kRunCommandColumn),
                 "restore: undid run-ptc of " + wallClock(ptc.started, kEastMinutes));
        QCOMPARE(cell(table, 0, tarvik::app::kRunChangedColumn).toInt(),
                 ptc.playersChanged + fa.playersChanged);
        QCOMPARE(cell(table, 1, tarvik::app::kRunCommandColumn), QString(tarvik::kFaCommand));

        for (const int width : {runs->width(), 120}) {
            runs->resize(width, runs->height());
            runs->show();
            QCoreApplication::processEvents();
            for (int row = 0; row < table->rowCount(); ++row)
                for (int column : {tarvik::app::kRunTimeColumn, tarvik::app::kRunCommandColumn}) {
                    const QString shown = cell(table, row, column);
                    QVERIFY2(table->columnWidth(column) > table->fontMetrics().horizontalAdvance(shown),
                             qPrintable(QString("%1 at %2 pixels").arg(shown).arg(width)));
                }
        }
        runs->close();
    }

    // Fewer runs kept than the history holds now asks first, saying how many
    // the next run drops; No keeps the number as it was.
    void keepingFewerRunsAsksFirst() {
        QTemporaryDir folder;
        RecordedWindow w;
        tarvik::apptest::openSample(w, folder);
        for (int i = 0; i < 3; ++i) w.item(kFaRunItem)->trigger();
        w.item(kRestoreItem)->trigger();
        RestoreWindow* runs = w.window.restoreWindow();
        QVERIFY(runs);
        QCOMPARE(runs->runs().size(), std::size_t(3));
        auto* keep = runs->findChild<QSpinBox*>(kKeepRunsBox);
        QVERIFY(keep);
        QCOMPARE(keep->value(), tarvik::kDefaultKeepRuns);

        const struct {
            int chosen;
            bool answer;
            const char* asked;  // nullptr: no question
            int kept;
        } steps[] = {
            {1, false, "the next run will drop the oldest 3 of them", tarvik::kDefaultKeepRuns},
            {2, true, "the next run will drop the oldest 2 of them", 2},
            {3, true, nullptr, 3},  // the next run drops the oldest, as ever
            {0, true, nullptr, 0},
            {tarvik::kDefaultKeepRuns, true, nullptr, tarvik::kDefaultKeepRuns},
        };
        for (const auto& step : steps) {
            const std::size_t questions = w.dialogs.questions.size();
            w.dialogs.answer = step.answer;
            keep->setValue(step.chosen);
            QCOMPARE(w.dialogs.questions.size(), questions + (step.asked ? 1 : 0));
            if (step.asked) {
                QCOMPARE(text(w.dialogs.questions.back().title), QString(tarvik::app::kKeepRunsTitle));
                QVERIFY2(text(w.dialogs.questions.back().text).contains(step.asked),
                         w.dialogs.questions.back().text.c_str());
            }
            QCOMPARE(keep->value(), step.kept);
            QCOMPARE(tarvik::app::readKeepRuns(), step.kept);
            QCOMPARE(w.window.session().keepRuns, step.kept);
        }
        runs->close();
    }
};

TARVIK_APP_TEST(RestoreHistoryTest);

#include "restore_history_test.moc"
