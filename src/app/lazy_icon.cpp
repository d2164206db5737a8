/*
 * Builds a QIcon whose engine holds one entry per image file and reads an entry's file only when a
 * size that entry serves is first asked for. Each request picks its entry through bestFor, then
 * pixmap fills that entry's QIcon from the file once and takes the pixmap from it. Clones copy the
 * entries and so share each entry's QIcon: a file read through one engine is not read again by
 * another.
 */
#include "app/lazy_icon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <memory>
#include <vector>

namespace tarvik::app {

namespace {

struct Entry {
    QSize size;
    QString path;
    std::shared_ptr<QIcon> icon;  // read at first use; shared with the engine's clones
};

class LazyIconEngine : public QIconEngine {
public:
    explicit LazyIconEngine(std::vector<Entry> entries) : entries_(std::move(entries)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const QPaintDevice* device = painter->device();
        // The pixmap is asked for in device pixels: on a painter with ratio 2, a 16x16 rect asks
        // for 32x32, which bestFor meets with a 32 image.
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const Entry* entry = bestFor(size);
        if (!entry) return QIconEngine::actualSize(size, mode, state);
        QSize actual = entry->size;
        // Only shrinks, keeping the aspect ratio: asked for 48x32 (area 1536), bestFor picks a 48
        // image (area 2304), and 32x32 is returned.
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const Entry* entry = bestFor(size);
        if (!entry) return {};
        if (entry->icon->isNull()) *entry->icon = QIcon(entry->path);  // one file, one size
        return entry->icon->pixmap(size, 1.0, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const Entry& entry : entries_) sizes << entry.size;
        return sizes;
    }

    bool isNull() override { return entries_.empty(); }
    QString key() const override { return QStringLiteral("tarvik-lazy"); }
    QIconEngine* clone() const override { return new LazyIconEngine(entries_); }

private:
    // The smallest image with at least the area asked for, else the largest.
    const Entry* bestFor(const QSize& size) const {
        const auto area = [](const QSize& s) { return qint64(s.width()) * s.height(); };
        const Entry* best = nullptr;
        for (const Entry& entry : entries_) {
            if (!best) {
                best = &entry;
                continue;
            }
            // Asked for 20x20 (area 400) among 16, 24 and 32: 16 is taken first, 24 replaces it as
            // big enough, and 32 is bigger than 24, so 24 stays.
            const bool bigEnough = area(entry.size) >= area(size);
            const bool bestBigEnough = area(best->size) >= area(size);
            if (bigEnough && (!bestBigEnough || area(entry.size) < area(best->size))) best = &entry;
            if (!bigEnough && !bestBigEnough && area(entry.size) > area(best->size)) best = &entry;
        }
        return best;
    }

    std::vector<Entry> entries_;
};

}  // namespace

QIcon lazyIcon(const QList<IconFile>& files) {
    std::vector<Entry> entries;
    for (const IconFile& file : files)
        entries.push_back({QSize(file.size, file.size), file.path, std::make_shared<QIcon>()});
    return QIcon(new LazyIconEngine(std::move(entries)));
}

}  // namespace tarvik::app
