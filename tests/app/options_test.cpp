// The four check-mark options of "&League Commissioner" and the session's
// options they stand for.
#include <QtTest>

#include "app/main_window_names.h"
#include "app_test_support.h"

using tarvik::CampOptions;
using tarvik::apptest::RecordedWindow;
using namespace tarvik::app::main_window_names;

namespace {
using OptionField = bool CampOptions::*;
}
// OptionField is a pointer to a bool member of CampOptions. Declaring it a metatype lets a QTest
// data column carry it, so one row names both a menu item and the session field that item
// controls.
Q_DECLARE_METATYPE(OptionField)

class OptionsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the item, its field, and the field's value in a freshly made window: verify
    // and delete start on, and computer and FA zero start off.
    void options_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<OptionField>("field");
        QTest::addColumn<bool>("atStart");
        QTest::newRow("verify") << kVerifyOption << &CampOptions::verify << true;
        QTest::newRow("computer") << kComputerOption << &CampOptions::computer << false;
        QTest::newRow("delete") << kDeleteOption << &CampOptions::deleteFiles << true;
        QTest::newRow("FA zero") << kFaZeroOption << &CampOptions::faZero << false;
    }

    // Both tests take the same four rows from options_data.
    void choosingFlipsTheOptionAndTwiceLeavesItAsItWas_data() { options_data(); }
    void choosingFlipsTheOptionAndTwiceLeavesItAsItWas() {
        QFETCH(QString, item);
        QFETCH(OptionField, field);
        QFETCH(bool, atStart);
        RecordedWindow w;
        QAction* action = w.item(item);
        QVERIFY(action);
        const CampOptions before = w.window.session().options;
        QCOMPARE(before.*field, atStart);

        action->trigger();
        QCOMPARE(w.window.session().options.*field, !atStart);
        QCOMPARE(action->isChecked(), !atStart);
        // The other options stay as they were.
        CampOptions expected = before;
        expected.*field = !atStart;
        const CampOptions after = w.window.session().options;
        QCOMPARE(after.verify, expected.verify);
        QCOMPARE(after.computer, expected.computer);
        QCOMPARE(after.deleteFiles, expected.deleteFiles);
        QCOMPARE(after.faZero, expected.faZero);

        action->trigger();
        QCOMPARE(w.window.session().options.*field, atStart);
        QCOMPARE(action->isChecked(), atStart);
    }

    void checkMarksFollowOptionsChangedElsewhere_data() { options_data(); }
    void checkMarksFollowOptionsChangedElsewhere() {
        QFETCH(QString, item);
        QFETCH(OptionField, field);
        QFETCH(bool, atStart);
        RecordedWindow w;
        // The option is changed in the session directly, so the action's check mark is stale until
        // refreshOptionChecks brings it in line.
        w.window.session().options.*field = !atStart;
        w.window.refreshOptionChecks();
        QCOMPARE(w.item(item)->isChecked(), !atStart);
        QCOMPARE(w.window.session().options.*field, !atStart);
        // A later choice flips the changed value, not the old one.
        w.item(item)->trigger();
        QCOMPARE(w.window.session().options.*field, atStart);
    }
};

TARVIK_APP_TEST(OptionsTest);

#include "options_test.moc"
