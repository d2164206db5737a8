// The main window's placement in the settings, and closing the window.
#include "app/window_settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QtTest>
#include <cmath>

#include "app/main_window_names.h"
#include "app_test_support.h"

using tarvik::apptest::RecordedWindow;
using namespace tarvik::app::main_window_names;
namespace app = tarvik::app;

namespace {

// The four placement keys, in the order stored() reports them and the window writes them, all
// under the "Settings" group.
const QStringList kKeys = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};

// Opens the same settings the window uses; the caller owns the object, and each helper below wraps
// it in a unique_ptr so it is written and released when the helper returns.
QSettings* newSettings() { return new QSettings("Tarvik", "Tarvik"); }

// Missing keys come back as "(absent)", so one list comparison checks both presence and values.
QStringList stored() {
    const std::unique_ptr<QSettings> settings(newSettings());
    QStringList values;
    for (const QString& key : kKeys) {
        const QVariant value = settings->value("Settings/" + key);
        values << (value.isValid() ? value.toString() : QString("(absent)"));
    }
    return values;
}

void store(const QString& key, const QString& value) {
    const std::unique_ptr<QSettings> settings(newSettings());
    settings->setValue("Settings/" + key, value);
}

// 1440 twips make an inch, so pixels are twips * dpi / 1440 rounded to nearest; 1000 twips at 96
// dpi is 66.67, giving 67.
int pixels(double twips, int dpi) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); }

// Another window of the program; notes whether the main window was still open
// when it closed, and may refuse to close.
class OtherWindow : public QWidget {
public:
    explicit OtherWindow(QWidget* main, bool refuse = false) : main_(main), refuse_(refuse) {}
    bool closedWhileMainOpen = false;
    bool asked = false;

protected:
    // Records that it was asked and whether the main window was still visible at that moment;
    // refusing ignores the event, which keeps this window open.
    void closeEvent(QCloseEvent* event) override {
        asked = true;
        closedWhileMainOpen = main_->isVisible();
        if (refuse_) event->ignore();
    }

private:
    QWidget* main_;
    bool refuse_;
};

}  // namespace

class WindowSettingsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function, so every test starts with none of the keys stored.
    void init() {
        const std::unique_ptr<QSettings> settings(newSettings());
        settings->clear();
    }

    void twipsAndPixels_data() {
        QTest::addColumn<double>("pixels");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("twips");
        // 67 pixels at 96 dpi is 67 * 1440 / 96 = 1005 twips, and 1005 twips converts back to 67,
        // so each row is checked in both directions.
        QTest::newRow("96 dpi") << 67.0 << 96.0 << 1005.0;
        QTest::newRow("120 dpi") << 120.0 << 120.0 << 1440.0;
        QTest::newRow("144 dpi") << 100.0 << 144.0 << 1000.0;
        QTest::newRow("negative") << -10.0 << 96.0 << -150.0;
    }

    void twipsAndPixels() {
        QFETCH(double, pixels);
        QFETCH(double, dpi);
        QFETCH(double, twips);
        QCOMPARE(app::pixelsToTwips(pixels, dpi), twips);
        QCOMPARE(app::twipsToPixels(twips, dpi), pixels);
    }

    void storedText_data() {
        QTest::addColumn<double>("twips");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 1005.0 << "1005";
        // A fraction is kept to three decimals, while whole values are written without a decimal
        // point.
        QTest::newRow("fraction") << 1309.0909 << "1309.091";
        QTest::newRow("negative") << -150.0 << "-150";
        QTest::newRow("large") << 28800.0 << "28800";
    }

    void storedText() {
        QFETCH(double, twips);
        QFETCH(QString, text);
        QCOMPARE(app::twipsText(twips), text);
    }

    void readingAStoredValue_data() {
        QTest::addColumn<QString>("text");  // "(absent)": no key
        QTest::addColumn<double>("value");
        // An absent key and any text that is not a plain finite number all give the default of
        // 1000; blanks around a number are accepted.
        QTest::newRow("absent") << "(absent)" << 1000.0;
        QTest::newRow("number") << "2000" << 2000.0;
        QTest::newRow("fraction") << "1500.5" << 1500.5;
        QTest::newRow("blanks around") << " 1200 " << 1200.0;
        QTest::newRow("negative") << "-300" << -300.0;
        QTest::newRow("not a number") << "left" << 1000.0;
        QTest::newRow("empty") << "" << 1000.0;
        QTest::newRow("number with text") << "12px" << 1000.0;
        QTest::newRow("infinite") << "inf" << 1000.0;
        QTest::newRow("nan") << "nan" << 1000.0;
    }

    void readingAStoredValue() {
        QFETCH(QString, text);
        QFETCH(double, value);
        // The value is written through one settings object and read through a fresh one inside the
        // "Settings" group, so readTwips is given the key without the group prefix.
        if (text != "(absent)") store("MainLeft", text);
        QSettings settings("Tarvik", "Tarvik");
        settings.beginGroup("Settings");
        QCOMPARE(app::readTwips(settings, "MainLeft", 1000.0), value);
    }

    // With nothing stored, the window opens 1000 twips from the left and the top, converted at its
    // own logical dpi.
    void windowOpensAt1000TwipsWithoutSettings() {
        RecordedWindow w;
        QCOMPARE(w.window.pos(),
                 QPoint(pixels(1000, w.window.logicalDpiX()), pixels(1000, w.window.logicalDpiY())));
    }

    // Each key is read on its own: the unreadable left falls back to 1000 while the stored top of
    // 3000 is still used.
    void notANumberCountsAsAbsent() {
        store("MainLeft", "somewhere");
        store("MainTop", "3000");
        RecordedWindow w;
        QCOMPARE(w.window.pos(),
                 QPoint(pixels(1000, w.window.logicalDpiX()), pixels(3000, w.window.logicalDpiY())));
    }

    // Screens as a desk might have them: a laptop (primary) and a monitor to
    // its left that is shorter; or the laptop alone once it is unplugged.
    void positionOnTheScreens_data() {
        // Each row gives the stored frame, whether the second screen is there, and where the
        // window should open.
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<bool>("monitorPlugged");
        QTest::addColumn<QPoint>("position");
        const QPoint primaryDefault(67, 67);  // 1000 twips at 96 dpi
        QTest::newRow("on the primary") << QRect(100, 100, 800, 600) << true << QPoint(100, 100);
        QTest::newRow("on the monitor") << QRect(-1000, 200, 800, 600) << true << QPoint(-1000, 200);
        QTest::newRow("across both") << QRect(-400, 100, 800, 600) << true << QPoint(-400, 100);
        QTest::newRow("monitor unplugged") << QRect(-1000, 200, 800, 600) << false << primaryDefault;
        // The frame starts at x 2000, past the laptop's right edge at 1920, and lies on no screen.
        QTest::newRow("right of every screen") << QRect(2000, 100, 800, 600) << true << primaryDefault;
        QTest::newRow("below every screen") << QRect(100, 1100, 800, 600) << true << primaryDefault;
        // Only 20 pixels of the frame reach the laptop here, which is not enough to keep the
        // position; at 1872 below, 48 pixels reach it and the position is kept.
        QTest::newRow("a sliver on the right edge") << QRect(1900, 100, 800, 600) << true << primaryDefault;
        QTest::newRow("a grip on the right edge") << QRect(1872, 100, 800, 600) << true << QPoint(1872, 100);
        // A top 30 pixels above the screen moves the window to the default, while 16 pixels above
        // in the next row keeps it.
        QTest::newRow("title bar above the screen") << QRect(100, -30, 800, 600) << true << primaryDefault;
        QTest::newRow("title bar half above") << QRect(100, -16, 800, 600) << true << QPoint(100, -16);
        // The frame's top of 1000 lies below the monitor's height of 984 and its right edge at
        // -200 never reaches the laptop, so no screen takes it.
        QTest::newRow("below the shorter monitor")
            << QRect(-1000, 1000, 800, 600) << true << primaryDefault;  // the primary is taller there
        // A small frame wholly on a screen keeps its place.
        QTest::newRow("narrow window on screen") << QRect(10, 10, 30, 20) << true << QPoint(10, 10);
    }

    void positionOnTheScreens() {
        QFETCH(QRect, frame);
        QFETCH(bool, monitorPlugged);
        QFETCH(QPoint, position);
        const QRect laptop(0, 0, 1920, 1040);
        const QRect monitor(-1280, 0, 1280, 984);
        const QList<QRect> screens = monitorPlugged ? QList<QRect>{laptop, monitor} : QList<QRect>{laptop};
        // The primary and both dpi values are passed in, so the default is 1000 twips at 96 dpi
        // from the primary's top-left, which is (67, 67) for the laptop at the origin.
        QCOMPARE(app::positionOnScreens(frame, screens, laptop, 96, 96), position);
    }

    // The default is measured from the primary's own top-left: 1000 twips at 144 dpi is 100
    // pixels, added to the primary's left of 1280 to give (1380, 100).
    void defaultPositionIsOnThePrimaryWhereverItLies() {
        const QRect left(0, 0, 1280, 1024);
        const QRect primary(1280, 0, 1920, 1080);
        QCOMPARE(app::positionOnScreens(QRect(-3000, 50, 800, 600), {left, primary}, primary, 144, 144),
                 QPoint(1280 + 100, 100));
    }

    void aStoredPositionOffEveryScreenOpensOnThePrimary() {
        store("MainLeft", "300000");  // about 5 metres to the right
        store("MainTop", "1500");
        RecordedWindow w;
        // The default is offset from the top-left of the primary's available geometry, not from
        // the origin.
        const QRect primary = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(w.window.pos(), primary.topLeft() + QPoint(pixels(1000, w.window.logicalDpiX()),
                                                            pixels(1000, w.window.logicalDpiY())));
    }

    // The window is shown, moved and closed inside its own scope, so the placement is written by
    // the time the scope ends.
    void placementWrittenOnCloseIsRestoredAtNextStart() {
        QPoint placed(210, 130);
        QRect frame;
        int dpiX = 0;
        int dpiY = 0;
        {
            RecordedWindow w;
            w.window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w.window));
            w.window.move(placed);
            QTRY_COMPARE(w.window.pos(), placed);
            frame = w.window.frameGeometry();
            dpiX = w.window.logicalDpiX();
            dpiY = w.window.logicalDpiY();
            QVERIFY(w.window.close());
        }
        // Left and top come from pos() and width and height from the frame, each turned into twips
        // with the dpi read while the window was alive.
        QCOMPARE(stored(), QStringList({app::twipsText(placed.x() * 1440.0 / dpiX),
                                        app::twipsText(placed.y() * 1440.0 / dpiY),
                                        app::twipsText(frame.width() * 1440.0 / dpiX),
                                        app::twipsText(frame.height() * 1440.0 / dpiY)}));
        RecordedWindow next;
        // A window opened afterwards reads the stored twips back and lands on the same pixels, so
        // the conversion round-trips at this dpi.
        QCOMPARE(next.window.pos(), placed);
    }

    void closedWhileMinimizedKeepsTheStoredPlacement() {
        // The placement is stored first; the window is then moved and minimized before closing,
        // and the stored values must stay exactly as they were.
        const QStringList values = {"1500", "1800", "9000", "7000"};
        for (int i = 0; i < kKeys.size(); ++i) store(kKeys[i], values[i]);
        RecordedWindow w;
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        w.window.move(300, 300);
        w.window.setWindowState(Qt::WindowMinimized);
        QVERIFY(w.window.isMinimized());
        QVERIFY(w.window.close());
        QCOMPARE(stored(), values);
    }

    // Exit asks the other window to close while the main window is still visible, then closes the
    // main window, which writes all four keys.
    void exitClosesOtherWindowsFirstThenTheMainWindow() {
        RecordedWindow w;
        w.window.show();
        OtherWindow other(&w.window);
        other.show();
        w.item(kExitItem)->trigger();
        QVERIFY(other.asked);
        QVERIFY(other.closedWhileMainOpen);
        QVERIFY(!other.isVisible());
        QVERIFY(!w.window.isVisible());
        QVERIFY(!stored().contains("(absent)"));
    }

    // When the other window refuses, exit stops there: the main window stays visible and none of
    // the keys are written.
    void aWindowThatStaysOpenKeepsTheMainWindowOpen() {
        RecordedWindow w;
        w.window.show();
        OtherWindow other(&w.window, /*refuse=*/true);
        other.show();
        w.item(kExitItem)->trigger();
        QVERIFY(other.asked);
        QVERIFY(other.isVisible());
        QVERIFY(w.window.isVisible());
        QCOMPARE(stored(), QStringList({"(absent)", "(absent)", "(absent)", "(absent)"}));
        other.hide();
    }
};

TARVIK_APP_TEST(WindowSettingsTest);

#include "window_settings_test.moc"
