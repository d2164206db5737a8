// A camp file the runs cannot read, run from the main window's menus: the
// status report names it with its reason and the closing box does not claim it.
#include <QDir>
#include <QFile>
#include <QtTest>

#include "app/main_window_names.h"
#include "app_test_support.h"

using tarvik::apptest::openSample;
using tarvik::apptest::RecordedWindow;
using namespace tarvik::app::main_window_names;

namespace {

class UnreadableCampFileWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Each kind of run: its menu item, the camp file to make unreadable, a second file of the same
    // kind to remove (none for FA), and the start of the closing box's text.
    void runsNameTheFileInTheirLinesAndClosingBox_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("other");  // removed, so that nothing can be applied
        QTest::addColumn<QString>("closing");
        QTest::newRow("ITC") << QString(kItcRunItem) << "Metro.C01"
                             << "Metro.C02"
                             << "  Individual Training Camp was not run on ";
        QTest::newRow("PTC") << QString(kPtcRunItem) << "Metro.P03"
                             << "Metro.P04"
                             << "  Positional Training Camp was not run on ";
        QTest::newRow("FA") << QString(kFaRunItem) << "Metro.FAC"
                            << ""
                            << "  FA mini-camp was not run on ";
    }
    void runsNameTheFileInTheirLinesAndClosingBox() {
        QFETCH(QString, item);
        QFETCH(QString, file);
        QFETCH(QString, other);
        QFETCH(QString, closing);
        QTemporaryDir folder;
        RecordedWindow w;
        openSample(w, folder);
        const QString league = QString::fromStdString(w.window.session().league->leagueName);
        // Only the unreadable file is left, so the run has nothing to apply.
        if (!other.isEmpty()) QVERIFY(QFile::remove(folder.filePath(other)));
        QVERIFY(QFile::remove(folder.filePath(file)));
        // A folder at the file's name makes the read fail with the folder reason checked below.
        QVERIFY(QDir(folder.path()).mkdir(file));
        // Only the lines the run adds are searched, not those written while opening.
        const int before = w.listLines().size();

        w.item(item)->trigger();

        const QString reason = "it is a folder, not a file";
        QVERIFY(w.listLines().mid(before).contains("Could not read " + file + ": " + reason));
        // The last message box is the closing one.
        QCOMPARE(QString::fromStdString(w.dialogs.messages.back().title), QString("Finished"));
        // The expected text: the closing start, the league name, then the count of unreadable
        // files with each file and its reason.
        QCOMPARE(QString::fromStdString(w.dialogs.messages.back().text),
                 closing + league + "\n1 camp file could not be read: " + file + " (" + reason + ")");
    }
};

}  // namespace

TARVIK_APP_TEST(UnreadableCampFileWindowTest);

#include "unreadable_camp_file_window_test.moc"
