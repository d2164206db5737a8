#pragma once
// The main window's placement in the per-user settings: group "Settings",
// keys "MainLeft", "MainTop", "MainWidth", "MainHeight", each decimal text in
// twips (1/1440 inch), converted with the screen's logical DPI.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class QSettings;

namespace tarvik::app {

inline constexpr double kTwipsPerInch = 1440.0;
// Left and top edge used when the settings hold none (or no number).
inline constexpr double kDefaultPositionTwips = 1000.0;

double twipsToPixels(double twips, double logicalDpi);
double pixelsToTwips(double pixels, double logicalDpi);

// A stored coordinate in twips (key in the settings' current group);
// `fallback` when the key is absent or its text is not a finite number.
double readTwips(const QSettings& settings, const QString& key, double fallback);
// The decimal text a coordinate in twips is stored as.
QString twipsText(double twips);

// The window's top-left edge in pixels from "MainLeft" and "MainTop".
QPoint readMainPosition(QSettings& settings, double dpiX, double dpiY);
// Writes "MainLeft", "MainTop", "MainWidth" and "MainHeight" from the window's
// frame (position and size in pixels).
void writeMainPlacement(QSettings& settings, const QRect& frame, double dpiX, double dpiY);

// Where a window whose frame would be `frame` opens, given the screens'
// available areas: where it is when a grip of its title bar lies on one of
// them, else at the default position on the primary screen (a stored position
// on a monitor that has since been unplugged).
QPoint positionOnScreens(const QRect& frame, const QList<QRect>& screens, const QRect& primary, double dpiX,
                         double dpiY);
// The same for this desktop's screens.
QPoint positionOnScreens(const QRect& frame, double dpiX, double dpiY);

}  // namespace tarvik::app
