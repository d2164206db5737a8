// The folder chooser on a busy folder: 10,000 files and a few sub-folders,
// with another thread adding and removing files all the while. The chooser
// draws itself soon, and scrolling and typing in it never wait long.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <QWheelEvent>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/folder_chooser.h"
#include "app/folder_chooser_names.h"
#include "app_test_support.h"
#include "event_loop_gaps.h"

using tarvik::app::ChooserMode;
using tarvik::app::FolderChooser;
using tarvik::apptest::EventLoopGaps;
using tarvik::apptest::FirstPaint;
using namespace tarvik::app::folder_chooser_names;

namespace {

constexpr int kFiles = 10000;
// Generous bounds, for a loaded test machine; the figures are printed.
constexpr qint64 kFirstFrameMs = 1000;
constexpr qint64 kLargestGapMs = 300;

// Adds a file to the folder every 10 ms or so and removes the one added 20
// before, on its own thread, until it goes.
class Churn {
public:
    explicit Churn(const QString& folder)
        : worker_([this, folder] {
              for (int n = 0; !stop_.load(); ++n) {
                  QFile added(QDir(folder).filePath(QString("churn%1.tmp").arg(n)));
                  if (added.open(QIODevice::WriteOnly)) added.close();
                  if (n >= 20) QFile::remove(QDir(folder).filePath(QString("churn%1.tmp").arg(n - 20)));
                  changes_.fetch_add(1);
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          }) {}
    ~Churn() {
        stop_.store(true);
        worker_.join();
    }
    int changes() const { return changes_.load(); }

private:
    std::atomic<bool> stop_{false};
    std::atomic<int> changes_{0};
    std::thread worker_;  // last: starts once the flags are made
};

}  // namespace

class FolderChooserSpeedTest : public QObject {
    Q_OBJECT

private slots:
    void staysResponsiveOnABusyFolder() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QDir busy(folder.path());
        for (const char* sub : {"Alpha", "Beta/Inner", "Gamma"}) QVERIFY(busy.mkpath(sub));
        for (int i = 0; i < kFiles; ++i) {
            QFile file(busy.filePath(QString("file%1.dat").arg(i, 5, 10, QChar('0'))));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        Churn churn(folder.path());

        EventLoopGaps gaps;
        QElapsedTimer clock;
        clock.start();
        FolderChooser chooser(ChooserMode::DataFolder, nullptr, folder.path());
        auto* painted = new FirstPaint(chooser, clock);
        chooser.show();
        QTRY_VERIFY_WITH_TIMEOUT(painted->seen(), 20000);
        qInfo("first frame %lld ms after the chooser was asked for", painted->elapsedMs());
        QVERIFY2(painted->elapsedMs() < kFirstFrameMs, qPrintable(QString::number(painted->elapsedMs())));

        auto* tree = chooser.findChild<QTreeView*>(kFolderTree);
        auto* model = qobject_cast<QFileSystemModel*>(tree->model());
        QVERIFY(model);
        QCOMPARE(chooser.focusWidget(), tree);
        // The folder's sub-folders come in, and nothing else.
        const QModelIndex shown = model->index(folder.path());
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(shown), 3, 10000);

        // About 2 s of scrolling the tree and typing in it, while the folder changes.
        QElapsedTimer running;
        running.start();
        for (int step = 0; running.elapsed() < 2000; ++step) {
            switch (step % 4) {
                case 0: {  // the mouse wheel, three notches down
                    const QPointF at = tree->viewport()->rect().center();
                    QWheelEvent wheel(at, tree->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -360),
                                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                    QApplication::sendEvent(tree->viewport(), &wheel);
                    break;
                }
                case 1:
                    tree->verticalScrollBar()->setValue(0);
                    break;
                case 2:
                    tree->setCurrentIndex(shown);
                    QTest::keyClick(tree, Qt::Key_Down);  // to its first sub-folder
                    QCOMPARE(chooser.currentFolder(), QDir::toNativeSeparators(busy.filePath("Alpha")));
                    break;
                case 3:
                    QTest::keyClick(tree, Qt::Key_G);  // the next folder starting with G
                    QCOMPARE(chooser.currentFolder(), QDir::toNativeSeparators(busy.filePath("Gamma")));
                    break;
            }
            QTest::qWait(100);
        }
        gaps.stop();
        qInfo("largest gap of the event loop %lld ms in %lld ms (%d ticks; %d changes of the folder)",
              gaps.largestGapMs(), clock.elapsed(), gaps.ticks(), churn.changes());
        QVERIFY(gaps.ticks() > 0);
        QVERIFY2(gaps.largestGapMs() < kLargestGapMs, qPrintable(QString::number(gaps.largestGapMs())));
    }
};

TARVIK_APP_TEST(FolderChooserSpeedTest);

#include "folder_chooser_speed_test.moc"
