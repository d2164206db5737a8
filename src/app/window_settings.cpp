/*
 * Stores and restores the main window's position and size as twips text in the settings,
 * converting to and from pixels with the caller's DPI. readMainPosition and writeMainPlacement
 * share the group and the four key names, and both go through readTwips/twipsText.
 * positionOnScreens then checks a restored position against the screens' available areas. If no
 * draggable part of the title bar would be visible, it falls back to the default offset on the
 * primary screen.
 */
#include "app/window_settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <algorithm>
#include <cmath>

#include "app/app_info.h"

namespace tarvik::app {

namespace {
const char* const kLeftKey = "MainLeft";
const char* const kTopKey = "MainTop";
const char* const kWidthKey = "MainWidth";
const char* const kHeightKey = "MainHeight";

// Far beyond any desktop, yet safe to round into an int.
constexpr double kPixelLimit = 1.0e6;

// A window counts as on a screen when a piece of its title bar (the frame's
// top rows) the user can drag it by lies on that screen: this wide and tall.
constexpr int kTitleBarRows = 24;
constexpr int kGripWidth = 48;
constexpr int kGripRows = 8;

int toPixel(double twips, double dpi) {
    const double pixels = std::round(twipsToPixels(twips, dpi));
    // Rounding comes before the clamp, and the clamp keeps the value inside int range before the
    // cast. Example: 1000 twips at 96 DPI gives 1000*96/1440 = 66.67, which rounds to 67 pixels.
    return static_cast<int>(std::fmax(-kPixelLimit, std::fmin(kPixelLimit, pixels)));
}
}  // namespace

// Inverse of pixelsToTwips: 100 pixels at 96 DPI is 1500 twips, and 1500 twips converts back to
// 100 pixels.
double twipsToPixels(double twips, double logicalDpi) { return twips * logicalDpi / kTwipsPerInch; }

double pixelsToTwips(double pixels, double logicalDpi) { return pixels * kTwipsPerInch / logicalDpi; }

double readTwips(const QSettings& settings, const QString& key, double fallback) {
    const QVariant stored = settings.value(key);
    if (!stored.isValid()) return fallback;
    bool ok = false;
    // The value is read as text and parsed, so a stored number and a stored string both work. Text
    // that does not parse gives the fallback.
    const double value = stored.toString().toDouble(&ok);
    // Infinity and NaN are also rejected, which means toPixel only ever receives finite values.
    return ok && std::isfinite(value) ? value : fallback;
}

QString twipsText(double twips) {
    // Single precision, as the coordinates are kept; whole twips print without a point.
    return QString::number(static_cast<double>(static_cast<float>(twips)), 'g', 7);
}

QPoint readMainPosition(QSettings& settings, double dpiX, double dpiY) {
    settings.beginGroup(kSettingsGroup);
    const double left = readTwips(settings, kLeftKey, kDefaultPositionTwips);
    const double top = readTwips(settings, kTopKey, kDefaultPositionTwips);
    settings.endGroup();
    // Each axis uses its own DPI, since horizontal and vertical DPI can differ.
    return {toPixel(left, dpiX), toPixel(top, dpiY)};
}

void writeMainPlacement(QSettings& settings, const QRect& frame, double dpiX, double dpiY) {
    settings.beginGroup(kSettingsGroup);
    settings.setValue(kLeftKey, twipsText(pixelsToTwips(frame.x(), dpiX)));
    settings.setValue(kTopKey, twipsText(pixelsToTwips(frame.y(), dpiY)));
    settings.setValue(kWidthKey, twipsText(pixelsToTwips(frame.width(), dpiX)));
    settings.setValue(kHeightKey, twipsText(pixelsToTwips(frame.height(), dpiY)));
    // All four values are written together, and endGroup restores the caller's group.
    settings.endGroup();
}

QPoint positionOnScreens(const QRect& frame, const QList<QRect>& screens, const QRect& primary, double dpiX,
                         double dpiY) {
    // The title-bar strip is the frame's top 24 rows, or the whole frame if it is shorter.
    const QRect titleBar(frame.left(), frame.top(), frame.width(), std::min(frame.height(), kTitleBarRows));
    for (const QRect& screen : screens) {
        const QRect onScreen = titleBar.intersected(screen);
        // The visible part must be at least 48 by 8 pixels, or the whole strip when the strip is
        // smaller. Example: an 800-pixel-wide frame at x=-780 shows only 20 columns on a screen
        // starting at x=0, so it is not counted as on that screen.
        if (onScreen.width() >= std::min(kGripWidth, titleBar.width()) &&
            onScreen.height() >= std::min(kGripRows, titleBar.height()))
            return frame.topLeft();
    }
    // The fallback is the default offset from the primary screen's available area, not from the
    // desktop origin. At 96 DPI that is 67 pixels in from each edge.
    return primary.topLeft() +
           QPoint(toPixel(kDefaultPositionTwips, dpiX), toPixel(kDefaultPositionTwips, dpiY));
}

QPoint positionOnScreens(const QRect& frame, double dpiX, double dpiY) {
    QList<QRect> areas;
    // Available geometry leaves out taskbars and docks, so the check is against the space a window
    // can actually use.
    for (const QScreen* screen : QGuiApplication::screens()) areas << screen->availableGeometry();
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary || areas.isEmpty()) return frame.topLeft();  // nothing to measure against
    return positionOnScreens(frame, areas, primary->availableGeometry(), dpiX, dpiY);
}

}  // namespace tarvik::app
