// "Verify &League Actuals and Potentials": the form it opens, what the form
// lists, and how its progress bar and "O.K." behave while the check runs.
#include "app/verify_form.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <vector>

#include "app/main_window_names.h"
#include "app/verify_form_names.h"
#include "app_test_support.h"
#include "keyboard_checks.h"
#include "support/fixtures.h"

using tarvik::LeagueSpec;
using tarvik::PlayerSpec;
using tarvik::apptest::RecordedWindow;
using tarvik::apptest::shownText;
using namespace tarvik::app::main_window_names;
using namespace tarvik::app::verify_form_names;

namespace {

// A player with every potential at 60 and every actual at 50, except the
// ratings named, whose actual is 70; SP is always equal to its potential.
PlayerSpec playerAbove(std::int32_t id, const std::string& last, const std::string& first,
                       std::initializer_list<tarvik::Rating> raised) {
    // makePlayer's potential of 60 and actual of 50 leave every rating 10 below its potential, so
    // a player with nothing raised yields no finding at all.
    PlayerSpec p = tarvik::test::makePlayer(id, 4, 60, 50, last, first);
    // SP's actual is set equal to its potential because equal counts as proper; SP only becomes a
    // finding when it is named in raised.
    p.actual[tarvik::kFileIndex[tarvik::SP]] = 60;
    // Each raised rating goes 10 above its potential of 60, so each named rating adds exactly one
    // finding line for this player.
    for (tarvik::Rating r : raised) p.actual[tarvik::kFileIndex[r]] = 70;
    return p;
}

// Builds one finding as the form lists it, with two blanks before "Actual"; line("Smith, Joe",
// "Team Number 1", "ST") gives "Smith, Joe, Team Number 1  Actual ST higher than Potential ST".
QString line(const QString& who, const QString& where, const QString& rating) {
    return who + ", " + where + "  Actual " + rating + " higher than Potential " + rating;
}

// Reads the items in row order, so comparing the result checks the order of the findings as well
// as their text.
QStringList listLines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

// The league goes into the temporary folder under the base name "Verify", and the returned ".lge"
// path is what openLeaguePath takes; a failed write stops the whole run with qFatal because this
// helper returns a value and cannot use QVERIFY.
QString writeLeague(const QTemporaryDir& folder, const LeagueSpec& blueprint) {
    const std::string base = folder.filePath("Verify").toStdString();
    const tarvik::IoResult written = tarvik::writeLeague(blueprint, base);
    if (!written) qFatal("cannot write the league: %s", written.error.c_str());
    return QString::fromStdString(base + ".lge");
}

// What the form showed when it came up from the menu.
struct ShownForm {
    // Stays false when no modal widget was active as the timer fired, so the test can tell "no
    // form" apart from a form with empty fields.
    bool seen = false;
    QString objectName;
    QString caption;
    bool modal = false;
    QWidget* parent = nullptr;
    QString purpose;
    QString note;
    QString progressText;
    // The -1 defaults for value, minimum and maximum survive only if the form lacked one of its
    // named children, which makes a missing widget show up in the comparisons.
    int value = -1;
    int minimum = -1;
    int maximum = -1;
    bool okEnabled = false;
    QString okCaption;
    QStringList lines;
};

// Chooses the menu command and, once the form is up, notes what it shows and
// presses "O.K.".
ShownForm verifyFromMenu(RecordedWindow& w) {
    ShownForm shown;
    // The zero timer runs at the next event loop pass; when the menu command opens the form
    // modally, that pass happens inside the form's own loop, while the form is up. shown is
    // captured by reference, which holds because the lambda has run by the time this function
    // returns.
    QTimer::singleShot(0, [&shown] {
        QWidget* form = QApplication::activeModalWidget();
        // With no modal form, every field keeps its default and nothing is clicked.
        if (!form) return;
        shown.seen = true;
        shown.objectName = form->objectName();
        shown.caption = form->windowTitle();
        shown.modal = form->isModal();
        shown.parent = form->parentWidget();
        auto* purposeLabel = form->findChild<QLabel*>(kPurposeLabel);
        auto* progressLabel = form->findChild<QLabel*>(kProgressLabel);
        auto* noteLabel = form->findChild<QLabel*>(kNoteLabel);
        auto* bar = form->findChild<QProgressBar*>(kProgressBar);
        auto* list = form->findChild<QListWidget*>(kFindingsList);
        auto* ok = form->findChild<QPushButton*>(kOkButton);
        // Any child missing by its name leaves the displayed fields at their defaults and the form
        // unpressed.
        if (!purposeLabel || !progressLabel || !noteLabel || !bar || !list || !ok) return;
        shown.purpose = purposeLabel->text();
        // The note and the button caption go through shownText before comparison; the purpose and
        // the progress text are compared as set.
        shown.note = shownText(noteLabel->text());
        shown.progressText = progressLabel->text();
        shown.value = bar->value();
        shown.minimum = bar->minimum();
        shown.maximum = bar->maximum();
        shown.okEnabled = ok->isEnabled();
        shown.okCaption = shownText(ok->text());
        shown.lines = listLines(list);
        // Pressing "O.K." is what ends the form, so the trigger below can return.
        ok->click();
    });
    // The trigger runs the menu command synchronously and comes back only once the form has
    // closed.
    w.item(kVerifyRatingsItem)->trigger();
    // The note above runs even if no form came up.
    QCoreApplication::processEvents();
    return shown;
}

}  // namespace

class VerifyFormTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs whether some ratings are raised with the exact lines the findings list must
    // hold.
    void listsFindings_data() {
        QTest::addColumn<bool>("withFindings");
        QTest::addColumn<QStringList>("expected");

        // The expected order is team 1, team 3, then the free agent pool, and within one player
        // ST, SP, AC, AG, HA, EN, IN, DI, whatever order the ratings were raised in.
        QTest::newRow("findings team by team, then the pool")
            << true
            << QStringList{
                   line("Smith, Joe", "Team Number 1", "ST"), line("Smith, Joe", "Team Number 1", "DI"),
                   line("Every, Eve", "Team Number 3", "ST"), line("Every, Eve", "Team Number 3", "SP"),
                   line("Every, Eve", "Team Number 3", "AC"), line("Every, Eve", "Team Number 3", "AG"),
                   line("Every, Eve", "Team Number 3", "HA"), line("Every, Eve", "Team Number 3", "EN"),
                   line("Every, Eve", "Team Number 3", "IN"), line("Every, Eve", "Team Number 3", "DI"),
                   line("Free, Fred", "FA Pool", "AG"),
               };
        // When nothing is raised, the list holds this single line instead of findings.
        QTest::newRow("nothing above its potential")
            << false << QStringList{"All Actual stats are lower than potential stats"};
    }

    void listsFindings() {
        QFETCH(bool, withFindings);
        QFETCH(QStringList, expected);

        LeagueSpec blueprint = tarvik::test::smallLeague();
        if (withFindings) {
            // DI before ST in the rating order of the file; ST is checked first.
            tarvik::test::addRostered(blueprint, 1, 1,
                                      playerAbove(100, "Smith", "Joe", {tarvik::DI, tarvik::ST}));
            tarvik::test::addRostered(blueprint, 3, 7,
                                      playerAbove(101, "Every", "Eve",
                                                  {tarvik::SP, tarvik::AC, tarvik::AG, tarvik::ST, tarvik::HA,
                                                   tarvik::EN, tarvik::IN, tarvik::DI}));
            // Fred is added to the players without a roster place; setting freeAgents below makes
            // him the one free agent, so he is listed under "FA Pool".
            blueprint.players.push_back(playerAbove(102, "Free", "Fred", {tarvik::AG}));
        } else {
            // Same players with nothing raised, so the check still walks a team player and a free
            // agent but finds nothing.
            tarvik::test::addRostered(blueprint, 1, 1, playerAbove(100, "Smith", "Joe", {}));
            blueprint.players.push_back(playerAbove(102, "Free", "Fred", {}));
        }
        blueprint.freeAgents = {102};
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        RecordedWindow w;
        // The menu command needs a loaded league; the test stops here if the file written above
        // did not load.
        QCOMPARE(w.window.openLeaguePath(writeLeague(folder, blueprint)), tarvik::OpenOutcome::Loaded);
        QVERIFY(w.item(kVerifyRatingsItem)->isEnabled());

        const ShownForm shown = verifyFromMenu(w);

        QVERIFY(shown.seen);
        QCOMPARE(shown.objectName, QString(kVerifyForm));
        QCOMPARE(shown.caption, QString("Ratings Verification"));
        QVERIFY(shown.modal);
        // The form is owned by the main window, which is what findChildren relies on further down.
        QCOMPARE(shown.parent, &w.window);
        QCOMPARE(shown.purpose,
                 QString("Verifying that all player attributes contain actual ratings that are equal to or "
                         "lower than potential ratings."));
        QCOMPARE(
            shown.note,
            QString("Players listed below have improper ability ratings which you should edit. If you do "
                    "not wish to edit the ratings yourself, Tarvik will automatically correct any actual "
                    "rating which is higher than a potential rating when camp is run by lowering the "
                    "actual ability to match the potential rating."));
        // Compared as whole lists, so a missing, extra or reordered finding fails.
        QCOMPARE(shown.lines, expected);
        // The check is over before anyone can press anything.
        QVERIFY(shown.okEnabled);
        QCOMPARE(shown.okCaption, QString("O.K."));
        // 8 teams of 63 slots and one free agent against headerCount16 1000.
        QCOMPARE(shown.minimum, 0);
        QCOMPARE(shown.maximum, 1000);
        // 8 * 63 + 1 = 505 steps, one for each roster slot and one for the free agent; 505 of 1000
        // shows as "50%".
        QCOMPARE(shown.value, 8 * 63 + 1);
        QCOMPARE(shown.progressText, QString("50%"));
        // "O.K." closed the form; the check changed nothing in the window.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // No VerifyForm remains among the window's children once "O.K." has closed it.
        QVERIFY(w.window.findChildren<tarvik::app::VerifyForm*>().isEmpty());
        // The check itself raised no message box.
        QVERIFY(w.dialogs.messages.empty());
    }

    // Each row gives the league's headerCount16, the bar maximum it should produce, and the
    // progress text after the last step.
    void progressStaysWithinTheBar_data() {
        QTest::addColumn<int>("headerCount16");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("lastText");
        // 8 teams of 63 slots and 3 free agents: 507 steps.
        QTest::newRow("count above the steps") << 1000 << 1000 << "50%";
        QTest::newRow("count equal to the steps") << 507 << 507 << "100%";
        // The bar stops at 10 and the value is held there, so the text reads "100%" although 507
        // steps ran.
        QTest::newRow("count below the steps") << 10 << 10 << "100%";
        // A count of 0 is not used as the maximum; the step count of 507 is used instead.
        QTest::newRow("count 0") << 0 << 507 << "100%";
    }

    void progressStaysWithinTheBar() {
        QFETCH(int, headerCount16);
        QFETCH(int, maximum);
        QFETCH(QString, lastText);

        LeagueSpec blueprint = tarvik::test::smallLeague();
        blueprint.headerCount16 = headerCount16;
        // The only raised rating is EN for a player on team 2, so the check finds exactly one
        // line.
        tarvik::test::addRostered(blueprint, 2, 1, playerAbove(100, "Smith", "Joe", {tarvik::EN}));
        // Three free agents plus 8 teams of 63 slots give the 507 steps the rows count on.
        for (std::int16_t id : {101, 102, 103}) {
            blueprint.players.push_back(playerAbove(id, "Free", "Agent", {}));
            blueprint.freeAgents.push_back(id);
        }
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        RecordedWindow w;
        QCOMPARE(w.window.openLeaguePath(writeLeague(folder, blueprint)), tarvik::OpenOutcome::Loaded);

        // The form is built directly rather than from the menu, so runCheck can be called and
        // watched without a modal loop and without pressing "O.K.".
        tarvik::app::VerifyForm form;
        auto* bar = form.findChild<QProgressBar*>(kProgressBar);
        auto* ok = form.findChild<QPushButton*>(kOkButton);
        auto* progressText = form.findChild<QLabel*>(kProgressLabel);
        QVERIFY(bar && ok && progressText);
        // Before the check: nothing to press yet.
        QCOMPARE(progressText->text(), QString("0%"));
        QVERIFY(!ok->isEnabled());

        // One record per change of the bar value, with the maximum and the button state seen at
        // that moment.
        struct Step {
            int value;
            int maximum;
            bool okEnabled;
        };
        std::vector<Step> steps;
        // The form is the connection's context, so the lambda that captures steps, bar and ok by
        // reference is disconnected when the form goes.
        connect(bar, &QProgressBar::valueChanged, &form, [&](int value) {
            steps.push_back({value, bar->maximum(), ok->isEnabled()});
        });
        // runCheck runs to the end before returning, so every valueChanged during the check is
        // recorded by then.
        form.runCheck(*w.window.session().league);

        QVERIFY(!steps.empty());
        int previous = 0;
        // Every step must stay at or below the maximum, never go back, keep "O.K." disabled, and
        // see the row's maximum already set.
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& s = steps[i];
            QVERIFY2(s.value <= s.maximum,
                     qPrintable(QString("step %1: %2 of %3").arg(i).arg(s.value).arg(s.maximum)));
            QVERIFY2(s.value >= previous, qPrintable(QString("step %1 went back").arg(i)));
            QVERIFY2(!s.okEnabled, qPrintable(QString("O.K. usable at step %1").arg(i)));
            QCOMPARE(s.maximum, maximum);
            previous = s.value;
        }
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), maximum);
        // The final value is the 507 steps, cut at the maximum when the count is below them.
        QCOMPARE(bar->value(), std::min(507, maximum));
        QCOMPARE(progressText->text(), lastText);
        QVERIFY(ok->isEnabled());
        QCOMPARE(listLines(form.findChild<QListWidget*>(kFindingsList)),
                 QStringList{line("Smith, Joe", "Team Number 2", "EN")});
    }
};

TARVIK_APP_TEST(VerifyFormTest);

#include "verify_form_test.moc"
