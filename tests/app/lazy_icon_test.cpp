// The program icon read size by size: the same pixmaps as an icon given every
// file at once, and no file read before a size is asked for.
#include "app/lazy_icon.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest>
#include <iterator>

#include "app_test_support.h"

using tarvik::app::IconFile;
using tarvik::app::lazyIcon;

namespace {

const int kSizes[] = {16, 32, 48, 256};

// One square image per size, each a colour of its own so that a pixmap shows
// which file it came from; a dark corner makes scaling visible.
QList<IconFile> writeIconFiles(const QString& folder) {
    QList<IconFile> files;
    for (int size : kSizes) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(QColor::fromHsv(size % 360, 200, 220));
        for (int y = 0; y < size / 4; ++y)
            for (int x = 0; x < size / 4; ++x) image.setPixel(x, y, qRgb(10, 10, 10));
        const QString path = QString("%1/icon-%2.png").arg(folder).arg(size);
        if (!image.save(path)) return {};
        files.push_back({size, path});
    }
    return files;
}

QIcon eagerIcon(const QList<IconFile>& files) {
    QIcon icon;
    for (const IconFile& file : files) icon.addFile(file.path);
    return icon;
}

}  // namespace

class LazyIconTest : public QObject {
    Q_OBJECT

private slots:
    void sameAsEveryFileAtOnce_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("mode");
        // Below the smallest, exact, between two, above the largest; and a
        // mode drawn from the normal image.
        for (int size : {8, 16, 20, 32, 40, 256, 400}) {
            QTest::addRow("normal %d", size) << size << int(QIcon::Normal);
            QTest::addRow("disabled %d", size) << size << int(QIcon::Disabled);
        }
    }
    void sameAsEveryFileAtOnce() {
        QFETCH(int, size);
        QFETCH(int, mode);
        QTemporaryDir folder;
        const QList<IconFile> files = writeIconFiles(folder.path());
        QVERIFY(!files.isEmpty());
        const QIcon lazy = lazyIcon(files), eager = eagerIcon(files);
        const auto iconMode = static_cast<QIcon::Mode>(mode);
        QCOMPARE(lazy.actualSize(QSize(size, size), iconMode), eager.actualSize(QSize(size, size), iconMode));
        const QImage got = lazy.pixmap(QSize(size, size), 1.0, iconMode).toImage();
        const QImage expected = eager.pixmap(QSize(size, size), 1.0, iconMode).toImage();
        QCOMPARE(got.size(), expected.size());
        QCOMPARE(got.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(lazy.availableSizes(), eager.availableSizes());
    }

    void readsNoFileUntilASizeIsAskedFor() {
        QTemporaryDir now;
        // Paths of files that do not exist yet: the icon is made before them.
        QList<IconFile> files;
        for (int size : kSizes) files.push_back({size, QString("%1/icon-%2.png").arg(now.path()).arg(size)});
        const QIcon icon = lazyIcon(files);
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes().size(), qsizetype(std::size(kSizes)));

        QVERIFY(!writeIconFiles(now.path()).isEmpty());
        const QIcon eager = eagerIcon(files);
        QCOMPARE(icon.pixmap(32, 32).toImage(), eager.pixmap(32, 32).toImage());
    }
};

TARVIK_APP_TEST(LazyIconTest);

#include "lazy_icon_test.moc"
