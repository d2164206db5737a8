// A camp sheet saved as a PDF is written as every data-folder file is: to a
// new file renamed over the old one, never through a link, nothing left over.
#include "app/sheet_printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "app/app_paths.h"
#include "app_test_support.h"

using namespace tarvik;

class SheetPrinterTest : public QObject {
    Q_OBJECT

private slots:
    void writesAWholePdfAndNothingElse() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("Metro.C05.pdf");
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x'));  // longer than the sheet: cut, not kept
        old.close();

        std::string written;
        const IoResult result = app::writeSheetPdf({"Team 5", "SP 20"}, pdf, &written);
        QVERIFY2(result.ok, result.error.c_str());
        QCOMPARE(QString::fromStdString(written), QDir::toNativeSeparators(pdf));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
        QVERIFY(file.size() < 100000);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Metro.C05.pdf"});
    }

    // A folder at the sheet's name on every system; a link where links are
    // made without special rights (not on Windows).
    void refusesAFolderOrALinkAndLeavesThemAsTheyWere() {
        QTemporaryDir dir;
        const QString folder = dir.filePath("Metro.C04.pdf");
        QVERIFY(QDir(dir.path()).mkdir("Metro.C04.pdf"));
        const IoResult refused = app::writeSheetPdf({"Team 4"}, folder);
        QVERIFY(!refused.ok);
        QVERIFY2(refused.error.find("folder") != std::string::npos, refused.error.c_str());
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(QDir(folder).isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"Metro.C04.pdf"});
#ifndef Q_OS_WIN
        QTemporaryDir elsewhere;
        const QString precious = elsewhere.filePath("precious");
        QFile target(precious);
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.write("keep");
        target.close();
        const QString pdf = dir.filePath("Metro.C05.pdf");
        QVERIFY(QFile::link(precious, pdf));

        const IoResult result = app::writeSheetPdf({"Team 5"}, pdf);
        QVERIFY(!result.ok);
        QVERIFY2(result.error.find("symbolic link") != std::string::npos, result.error.c_str());
        QVERIFY(target.open(QIODevice::ReadOnly));
        QCOMPARE(target.readAll(), QByteArray("keep"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System), QStringList{"Metro.C05.pdf"});
#endif
    }
};

TARVIK_APP_TEST(SheetPrinterTest);

#include "sheet_printer_test.moc"
