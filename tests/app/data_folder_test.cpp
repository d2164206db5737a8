// "Browse": choosing the data folder shown in the data folder box.
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/main_window_names.h"
#include "app_test_support.h"

using tarvik::apptest::RecordedWindow;
using namespace tarvik::app::main_window_names;

class DataFolderTest : public QObject {
    Q_OBJECT

private slots:
    // Each row feeds browse(), and the rows show that a chosen folder gains a trailing separator
    // only when it lacks one, so "/" stays "/".
    void browse_data() {
        QTest::addColumn<QString>("chosen");    // what the folder chooser returns; "" = cancel
        QTest::addColumn<QString>("expected");  // the data folder afterwards; "" = unchanged
        QTest::newRow("cancel") << ""
                                << "";
        QTest::newRow("folder without separator") << "/srv/league/data"
                                                  << "/srv/league/data/";
        QTest::newRow("folder with separator") << "/srv/league/data/"
                                               << "/srv/league/data/";
        QTest::newRow("root folder") << "/"
                                     << "/";
    }

    void browse() {
        QFETCH(QString, chosen);
        QFETCH(QString, expected);
        RecordedWindow w;
        const QString before = QString::fromStdString(w.window.session().dataFolder);
        // An empty expectation means the data folder must not change, so it is compared with the
        // value read before the click.
        if (expected.isEmpty()) expected = before;

        QStringList offered;
        tarvik::app::MainWindowChoosers choosers = tarvik::app::MainWindow::standardChoosers();
        // Only the data folder chooser is replaced. It records the folder it is offered and
        // returns the row's choice instead of showing a window, while the other choosers stay
        // standard.
        choosers.dataFolder = [&](QWidget*, const QString& current) {
            offered << current;
            return chosen;
        };
        w.window.setChoosers(choosers);
        w.child<QPushButton>(kBrowseButton)->click();

        // The chooser must be asked exactly once, and it must be offered the data folder as it was
        // before the click.
        QCOMPARE(offered, QStringList{before});
        // The expected path is compared in native separators, in both the session and the box.
        QCOMPARE(QString::fromStdString(w.window.session().dataFolder), QDir::toNativeSeparators(expected));
        QCOMPARE(w.child<QLineEdit>(kDataFolderBox)->text(), QDir::toNativeSeparators(expected));
        // The Open dialog keeps starting in the program folder.
        QCOMPARE(w.window.openDialogFolder(), before);
    }
};

TARVIK_APP_TEST(DataFolderTest);

#include "data_folder_test.moc"
