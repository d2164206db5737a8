// The camp limits in the main window: the three lists, the FA camp % rule
// and showing limits that changed elsewhere.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QtTest>

#include "app/main_window_names.h"
#include "app_test_support.h"
#include "campfiles/itc_camp_file.h"
#include "campfiles/position_camp_file.h"
#include "league/file_writes.h"

using tarvik::apptest::RecordedWindow;
using namespace tarvik::app::main_window_names;

namespace {

// Picks an item as a user does: the current item changes (when it differs)
// and the pick is announced even when the item was already shown.
void pick(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    // setCurrentIndex never emits activated, and emits nothing at all when the index is unchanged.
    // Emitting activated by hand reaches the window's pick handler even for a re-pick of the shown
    // item.
    emit combo->activated(index);
}

// A camp file of the sample league's team 1 (the FA file for the FA form)
// storing these limits and no entries.
void writeLimitsFile(const QTemporaryDir& folder, const QString& form, int min, int max) {
    tarvik::Bytes bytes;
    QString name;
    // The ITC form gets an ITC camp file named Metro.C01. The other forms get a position camp
    // file: Metro.FAC for the FA form, Metro.P01 otherwise.
    if (form == kItcEntryItem) {
        tarvik::ItcCampFile file;
        file.minCampPct = static_cast<std::int16_t>(min);
        file.maxCampPct = static_cast<std::int16_t>(max);
        bytes = tarvik::encodeItcCampFile(file);
        name = "Metro.C01";
    } else {
        tarvik::PositionCampFile file;
        file.minCampPct = static_cast<std::int16_t>(min);
        file.maxCampPct = static_cast<std::int16_t>(max);
        bytes = tarvik::encodePositionCampFile(file);
        name = form == kFaEntryItem ? "Metro.FAC" : "Metro.P01";
    }
    // A QVERIFY failure here returns only from this helper; the calling test still records the
    // failure.
    QVERIFY(tarvik::writeFromStart(folder.filePath(name).toStdString(), bytes));
}

}  // namespace

// Each slot starts from a fresh RecordedWindow, whose defaults are maximum 100, minimum 0 and FA
// 100 (see limitListsSetTheLimits).
class CampLimitsTest : public QObject {
    Q_OBJECT

private slots:
    void faCampPercentageRule_data() {
        QTest::addColumn<QString>("startMax");
        QTest::addColumn<QString>("startMin");
        QTest::addColumn<QString>("fa");
        // When the session's maximum has no item in the maximum list, this text is "" and the
        // current index is -1.
        QTest::addColumn<QString>("shownMax");  // the maximum list's text, "" for no item
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("shownMin");
        QTest::addColumn<int>("min");
        // FA 0 under maximum 100: the maximum list shows 15, yet the session's maximum becomes 0,
        // and the minimum of 5 is cleared to 0.
        QTest::newRow("0 below the maximum") << "100"
                                             << "5"
                                             << "0"
                                             << "15" << 0 << "0" << 0;
        // FA 5 with minimum 10: the list still shows 15, the session takes 5, and the minimum
        // drops to 0.
        QTest::newRow("5 below the maximum") << "100"
                                             << "10"
                                             << "5"
                                             << "15" << 5 << "0" << 0;
        QTest::newRow("5 below a maximum of 50") << "50"
                                                 << "0"
                                                 << "5"
                                                 << "15" << 5 << "0" << 0;
        // FA 50 and FA 40 become the maximum and keep the minimum (10 and 5). FA 35 below takes
        // the maximum but clears a minimum of 10.
        QTest::newRow("50 below 100 keeps the minimum") << "100"
                                                        << "10"
                                                        << "50"
                                                        << "50" << 50 << "10" << 10;
        QTest::newRow("40 below 100 keeps the minimum") << "100"
                                                        << "5"
                                                        << "40"
                                                        << "40" << 40 << "5" << 5;
        QTest::newRow("35 below the maximum") << "100"
                                              << "10"
                                              << "35"
                                              << "35" << 35 << "0" << 0;
        // FA 35 above a maximum of 20 leaves that maximum at 20 but still clears the minimum to 0.
        QTest::newRow("35 above the maximum still clears the minimum") << "20"
                                                                       << "10"
                                                                       << "35"
                                                                       << "20" << 20 << "0" << 0;
        // 10 is not among the maximum list's items, so the list shows no item while the session's
        // maximum is 10.
        QTest::newRow("10 is not a maximum item") << "100"
                                                  << "5"
                                                  << "10"
                                                  << "" << 10 << "0" << 0;
        // An FA value at or above the maximum (60 over 50, 100 on 100, 45 on 45) leaves both
        // limits as they were.
        QTest::newRow("60 above the maximum changes nothing") << "50"
                                                              << "5"
                                                              << "60"
                                                              << "50" << 50 << "5" << 5;
        QTest::newRow("100 equal to the maximum changes nothing") << "100"
                                                                  << "10"
                                                                  << "100"
                                                                  << "100" << 100 << "10" << 10;
        QTest::newRow("45 equal to the maximum changes nothing") << "45"
                                                                 << "10"
                                                                 << "45"
                                                                 << "45" << 45 << "10" << 10;
    }

    void faCampPercentageRule() {
        QFETCH(QString, startMax);
        QFETCH(QString, startMin);
        QFETCH(QString, fa);
        QFETCH(QString, shownMax);
        QFETCH(int, max);
        QFETCH(QString, shownMin);
        QFETCH(int, min);
        RecordedWindow w;
        auto* maximumList = w.child<QComboBox>(kMaximumLimitList);
        auto* minimumList = w.child<QComboBox>(kMinimumLimitList);
        auto* faCampList = w.child<QComboBox>(kFaCampList);
        pick(maximumList, startMax);
        pick(minimumList, startMin);
        pick(faCampList, fa);
        const tarvik::Session& s = w.window.session();
        // The FA % itself is always what was picked, whatever happens to the limits.
        QCOMPARE(s.faCampPct, fa.toInt());
        QCOMPARE(maximumList->currentText(), shownMax);
        // No current item and an empty expected text must go together.
        QCOMPARE(maximumList->currentIndex() < 0, shownMax.isEmpty());
        QCOMPARE(s.maxCampPct, max);
        QCOMPARE(minimumList->currentText(), shownMin);
        QCOMPARE(s.minCampPct, min);
    }

    // After the maximum is raised back to 100, picking the FA value 50 that is already shown must
    // apply the rule again. That works only because pick emits activated.
    void repickingTheShownFaValueAppliesTheRuleAgain() {
        RecordedWindow w;
        auto* maximumList = w.child<QComboBox>(kMaximumLimitList);
        auto* faCampList = w.child<QComboBox>(kFaCampList);
        pick(faCampList, "50");
        pick(maximumList, "100");
        QCOMPARE(w.window.session().maxCampPct, 100);
        pick(faCampList, "50");
        // Pulled back down from 100 to the FA value 50.
        QCOMPARE(w.window.session().maxCampPct, 50);
        QCOMPARE(maximumList->currentText(), QString("50"));
    }

    // setCurrentIndex alone, with no activated emitted, still runs the FA handler: 25 becomes both
    // the FA % and the maximum.
    void selectingInCodeRunsTheHandler() {
        RecordedWindow w;
        auto* faCampList = w.child<QComboBox>(kFaCampList);
        faCampList->setCurrentIndex(faCampList->findText("25"));
        QCOMPARE(w.window.session().faCampPct, 25);
        QCOMPARE(w.window.session().maxCampPct, 25);
        QCOMPARE(w.child<QComboBox>(kMaximumLimitList)->currentText(), QString("25"));
    }

    void limitListsSetTheLimits_data() {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("min");
        // A maximum pick leaves the minimum at 0; a minimum pick leaves the maximum at 100. FA
        // stays 100 in every row, checked below.
        QTest::newRow("maximum 15") << kMaximumLimitList << "15" << 15 << 0;
        QTest::newRow("maximum 55") << kMaximumLimitList << "55" << 55 << 0;
        QTest::newRow("minimum 5") << kMinimumLimitList << "5" << 100 << 5;
        QTest::newRow("minimum 10") << kMinimumLimitList << "10" << 100 << 10;
    }

    void limitListsSetTheLimits() {
        QFETCH(QString, combo);
        QFETCH(QString, text);
        QFETCH(int, max);
        QFETCH(int, min);
        RecordedWindow w;
        pick(w.child<QComboBox>(combo), text);
        QCOMPARE(w.window.session().maxCampPct, max);
        QCOMPARE(w.window.session().minCampPct, min);
        QCOMPARE(w.window.session().faCampPct, 100);
    }

    // After FA 10 leaves the maximum list with no current item (-1), picking a real item must
    // still set the session's maximum.
    void maximumCanBePickedAgainAfterAnFaValueWithoutItem() {
        RecordedWindow w;
        auto* maximumList = w.child<QComboBox>(kMaximumLimitList);
        pick(w.child<QComboBox>(kFaCampList), "10");
        QCOMPARE(maximumList->currentIndex(), -1);
        pick(maximumList, "15");
        QCOMPARE(w.window.session().maxCampPct, 15);
    }

    // The lists show what a camp file loaded in an entry form put in force as
    // soon as the form has loaded, and the session keeps those limits.
    void limitsLoadedInAnEntryFormShowInTheLists_data() {
        // The menu item's name also tells writeLimitsFile which kind of camp file to write.
        QTest::addColumn<QString>("form");  // the menu item
        QTest::addColumn<int>("storedMin");
        QTest::addColumn<int>("storedMax");
        QTest::addColumn<QString>("shownMax");  // "" for no item
        QTest::addColumn<QString>("shownMin");
        QTest::addColumn<QString>("limits");
        const QString tenToForty = QString::fromUtf8("Limits in force: 10\u201340 %");
        QTest::newRow("PTC") << kPtcEntryItem << 10 << 40 << "40"
                             << "10" << tenToForty;
        QTest::newRow("ITC") << kItcEntryItem << 10 << 40 << "40"
                             << "10" << tenToForty;
        QTest::newRow("FA") << kFaEntryItem << 10 << 40 << "40"
                            << "10" << tenToForty;
        // A minimum of 20 has no item in the minimum list, so that list shows "" while the limits
        // line still reads 20–30.
        QTest::newRow("a minimum the list lacks") << kPtcEntryItem << 20 << 30 << "30"
                                                  << "" << QString::fromUtf8("Limits in force: 20\u201330 %");
        // A stored minimum of 50 above a maximum of 40 is refused. Lists, limits line and session
        // keep the defaults 0–100.
        QTest::newRow("refused limits change nothing")
            << kPtcEntryItem << 50 << 40 << "100"
            << "0" << QString::fromUtf8("Limits in force: 0\u2013100 %");
    }

    void limitsLoadedInAnEntryFormShowInTheLists() {
        QFETCH(QString, form);
        QFETCH(int, storedMin);
        QFETCH(int, storedMax);
        QFETCH(QString, shownMax);
        QFETCH(QString, shownMin);
        QFETCH(QString, limits);
        QTemporaryDir folder;
        RecordedWindow w;
        tarvik::apptest::openSample(w, folder);
        writeLimitsFile(folder, form, storedMin, storedMax);
        auto* maximumList = w.child<QComboBox>(kMaximumLimitList);
        auto* minimumList = w.child<QComboBox>(kMinimumLimitList);
        auto* limitsLine = w.child<QLabel>(kLimitsInForceLabel);
        const auto shown = [&] {
            QCOMPARE(maximumList->currentText(), shownMax);
            QCOMPARE(minimumList->currentText(), shownMin);
            QCOMPARE(limitsLine->text(), limits);
        };
        // shown() runs while the form is open, so it proves the lists changed as soon as the form
        // loaded, not only once it closed.
        QVERIFY(tarvik::apptest::whileDialogOpen(w.item(form), [&](QDialog&) { shown(); }));
        // A QCOMPARE that fails inside the lambda returns only from the lambda, so the failure is
        // checked here explicitly.
        QVERIFY(!QTest::currentTestFailed());
        // The one recorded question asks whether to load the camp file, and the recorder answers
        // yes.
        QCOMPARE(w.dialogs.questions.size(), std::size_t(1));  // load the file? Yes
        // Checked again after the form was rejected: closing the form takes nothing back.
        shown();
        // Limits are taken only when min <= max. For the row storing 50 and 40, the session keeps
        // 0 and 100.
        const bool taken = storedMin <= storedMax;
        QCOMPARE(w.window.session().minCampPct, taken ? storedMin : 0);
        QCOMPARE(w.window.session().maxCampPct, taken ? storedMax : 100);
    }

    void showCampLimitsShowsTheSessionWithoutRunningHandlers_data() {
        QTest::addColumn<int>("fa");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("min");
        QTest::addColumn<QString>("shownFa");
        QTest::addColumn<QString>("shownMax");
        QTest::addColumn<QString>("shownMin");
        QTest::newRow("FA below the maximum") << 50 << 100 << 10 << "50"
                                              << "100"
                                              << "10";
        // Maxima 10 and 5 have no maximum item, so that list shows "".
        QTest::newRow("maximum without item") << 10 << 10 << 0 << "10"
                                              << ""
                                              << "0";
        QTest::newRow("maximum 5") << 5 << 5 << 0 << "5"
                                   << ""
                                   << "0";
        QTest::newRow("all in their lists") << 100 << 40 << 5 << "100"
                                            << "40"
                                            << "5";
    }

    void showCampLimitsShowsTheSessionWithoutRunningHandlers() {
        QFETCH(int, fa);
        QFETCH(int, max);
        QFETCH(int, min);
        QFETCH(QString, shownFa);
        QFETCH(QString, shownMax);
        QFETCH(QString, shownMin);
        RecordedWindow w;
        tarvik::Session& s = w.window.session();
        s.faCampPct = fa;
        s.maxCampPct = max;
        s.minCampPct = min;
        // Sets each list to the session's value without running the lists' handlers. The session
        // is checked below as unchanged; a handler could have rewritten it, as when FA 10 would
        // otherwise move the maximum.
        w.window.showCampLimits();
        QCOMPARE(w.child<QComboBox>(kFaCampList)->currentText(), shownFa);
        QCOMPARE(w.child<QComboBox>(kMaximumLimitList)->currentText(), shownMax);
        QCOMPARE(w.child<QComboBox>(kMinimumLimitList)->currentText(), shownMin);
        // The session must read back exactly as set, proving no handler ran.
        QCOMPARE(s.faCampPct, fa);
        QCOMPARE(s.maxCampPct, max);
        QCOMPARE(s.minCampPct, min);
    }
};

TARVIK_APP_TEST(CampLimitsTest);

#include "camp_limits_test.moc"
