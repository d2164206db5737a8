// The lists built in columns and the printed sheets use the font the program
// brings with it, so that they line up on a system that has no such font.
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QtTest>

#include "app/form_widgets.h"
#include "app/sheet_printer.h"
#include "app_test_support.h"

namespace {

constexpr const char* kFamily = "DejaVu Sans Mono";

}  // namespace

class FixedFontTest : public QObject {
    Q_OBJECT

private slots:
    void isTheBundledDejaVuSansMono() {
        QVERIFY(QFile::exists(":/fonts/DejaVuSansMono.ttf"));
        const QFont font = tarvik::app::fixedWidthFont();
        const QFontInfo info(font);
        QCOMPARE(info.family(), QString(kFamily));
        QVERIFY(info.fixedPitch());
        // What the lists' columns rely on: every character as wide as any other.
        const QFontMetrics metrics(font);
        QCOMPARE(metrics.horizontalAdvance("iiiii"), metrics.horizontalAdvance("WWWWW"));
        QCOMPARE(metrics.horizontalAdvance("11111"), metrics.horizontalAdvance("     "));
    }

    void printsTheSheetsInIt() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("Metro.C05.pdf");
        const tarvik::IoResult result = tarvik::app::writeSheetPdf({"Team 5", "SP 20"}, pdf);
        QVERIFY2(result.ok, result.error.c_str());
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The font embedded in the PDF goes by its PostScript name.
        QVERIFY(file.readAll().contains("DejaVuSansMono"));
    }
};

TARVIK_APP_TEST(FixedFontTest);

#include "fixed_font_test.moc"
