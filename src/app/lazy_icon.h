#pragma once
// An icon drawn in several sizes, one image file per size, that reads a file
// only when a size it serves is first asked for. Reading and decoding every
// size up front cost the program's start more than building its window, and
// the window system asks for few sizes (Windows two, none without a display).
#include <QIcon>
#include <QList>
#include <QString>

namespace tarvik::app {

struct IconFile {
    int size;  // the image is size x size pixels
    QString path;
};

// The same pixmaps as QIcon::addFile of each file would give: for a size asked
// for, the smallest image at least that big (else the largest), scaled down to fit.
QIcon lazyIcon(const QList<IconFile>& files);

}  // namespace tarvik::app
