#include "app/folder_chooser.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "camps/session.h"
#include "league/report.h"

namespace tarvik::app {

namespace {

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

constexpr int kTreeColumns = 44;
constexpr int kTreeRows = 16;
constexpr int kPromptColumns = 52;

// An absolute, clean path with '/' separators; a root keeps its separator.
QString cleanFolder(const QString& folder) {
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(folder)).absoluteFilePath());
}

bool isInside(const QString& folder, const QString& root) {
    if (folder.compare(root, kPathCase) == 0) return true;
    const QString prefix = root.endsWith('/') ? root : root + '/';
    return folder.startsWith(prefix, kPathCase);
}

// The mounted volumes' root folders, each once, in path order.
QStringList mountedRoots() {
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = cleanFolder(volume.rootPath());
        if (!roots.contains(root, kPathCase)) roots << root;
    }
    std::sort(roots.begin(), roots.end(),
              [](const QString& a, const QString& b) { return a.compare(b, kPathCase) < 0; });
    return roots;
}

// A drive can be read when its volume is mounted and ready and its root
// folder can be listed (a drive with no medium fails here).
bool driveReadable(const QString& root) {
    const QStorageInfo volume(root);
    if (!volume.isValid() || !volume.isReady()) return false;
    const QFileInfo info(root);
    return info.isDir() && info.isReadable();
}

}  // namespace

ChooserTexts chooserTexts(ChooserMode mode) {
    switch (mode) {
        case ChooserMode::DataFolder:
            return {"Select Source/Destination Folder",
                    "Select the drive and path to place the completed ITC data file in, or to read the data "
                    "files from if running camp."};
    }
    return {};
}

FolderChooser::FolderChooser(ChooserMode mode, QWidget* parent, const QString& startFolder)
    : QDialog(parent), mode_(mode) {
    setObjectName("newdirfrm");
    setModal(true);

    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    label1_->setWordWrap(true);

    drive1_ = new QComboBox(this);
    drive1_->setObjectName("Drive1");

    folders_ = new QFileSystemModel(this);
    folders_->setObjectName("Dir1Folders");
    folders_->setReadOnly(true);
    folders_->setFilter(QDir::AllDirs | QDir::Drives | QDir::Hidden | QDir::NoDotAndDotDot);

    dir1_ = new QTreeView(this);
    dir1_->setObjectName("Dir1");
    dir1_->setModel(folders_);
    dir1_->setHeaderHidden(true);
    for (int column = 1; column < folders_->columnCount(); ++column) dir1_->hideColumn(column);
    dir1_->setSelectionMode(QAbstractItemView::SingleSelection);
    dir1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dir1_->setUniformRowHeights(true);
    const QFontMetrics metrics = dir1_->fontMetrics();
    dir1_->setMinimumSize(metrics.averageCharWidth() * kTreeColumns, metrics.height() * kTreeRows);
    // A long folder name scrolls sideways instead of being cut.
    dir1_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    dir1_->header()->setStretchLastSection(false);

    command1_ = new QPushButton("O.K.", this);
    command1_->setObjectName("Command1");
    command1_->setDefault(true);
    command2_ = new QPushButton("Cancel", this);
    command2_->setObjectName("Command2");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(command1_);
    buttons->addWidget(command2_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1_);
    layout->addWidget(drive1_);
    layout->addWidget(dir1_, 1);
    layout->addLayout(buttons);

    // The caption and prompt of the mode; until "O.K." or "Cancel" the
    // result says "closed".
    const ChooserTexts texts = chooserTexts(mode_);
    setWindowTitle(texts.caption);
    label1_->setText(texts.prompt);
    label1_->setMinimumWidth(label1_->fontMetrics().averageCharWidth() * kPromptColumns);
    result_ = ChooserResult::Closed;

    const QSignalBlocker quiet(drive1_);
    for (const QString& root : mountedRoots()) drive1_->addItem(QDir::toNativeSeparators(root), root);

    connect(drive1_, &QComboBox::currentIndexChanged, this, &FolderChooser::Drive1_Change);
    connect(dir1_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { Dir1_CurrentChanged(current); });
    // Rows read into a folder on the way down to the current one move it.
    connect(folders_, &QFileSystemModel::rowsInserted, this, [this](const QModelIndex& parent) {
        if (!following_) return;
        const QModelIndex current = dir1_->currentIndex();
        for (QModelIndex above = current; above.isValid(); above = above.parent())
            if (above == parent) {
                keepCurrentInView();
                return;
            }
    });
    // And so does sorting them.
    connect(folders_, &QFileSystemModel::layoutChanged, this, [this] {
        if (following_) keepCurrentInView();
    });
    dir1_->viewport()->installEventFilter(this);
    dir1_->verticalScrollBar()->installEventFilter(this);
    dir1_->installEventFilter(this);
    connect(command1_, &QPushButton::clicked, this, &FolderChooser::Command1_Click);
    connect(command2_, &QPushButton::clicked, this, &FolderChooser::Command2_Click);

    openAt(startFolder);
}

QStringList FolderChooser::drives() const {
    QStringList roots;
    for (int i = 0; i < drive1_->count(); ++i) roots << drive1_->itemData(i).toString();
    return roots;
}

void FolderChooser::setDrives(const QStringList& roots) {
    const QString shown = currentFolder();
    {
        const QSignalBlocker quiet(drive1_);
        drive1_->clear();
        for (const QString& root : roots) {
            const QString clean = cleanFolder(root);
            drive1_->addItem(QDir::toNativeSeparators(clean), clean);
        }
        drive1_->setCurrentIndex(-1);
    }
    currentDrive_ = -1;
    showDriveOf(cleanFolder(shown));
}

void FolderChooser::openAt(const QString& folder) {
    QString path = folder.isEmpty() ? QDir::currentPath() : cleanFolder(folder);
    // The nearest folder that exists, up to the root.
    for (;;) {
        if (QFileInfo(path).isDir()) break;
        const QString parent = QFileInfo(path).absolutePath();
        if (parent == path) {
            path = drive1_->count() > 0 ? drive1_->itemData(0).toString() : QDir::rootPath();
            break;
        }
        path = parent;
    }
    showDriveOf(path);
    if (currentDrive_ >= 0) folders_->setRootPath(drive1_->itemData(currentDrive_).toString());
    showFolder(path);
}

QString FolderChooser::currentFolder() const {
    const QModelIndex current = dir1_->currentIndex();
    if (current.isValid()) return QDir::toNativeSeparators(folders_->filePath(current));
    if (currentDrive_ >= 0) return QDir::toNativeSeparators(drive1_->itemData(currentDrive_).toString());
    return QString();
}

int FolderChooser::driveIndexOf(const QString& folder) const {
    int best = -1;
    int bestLength = -1;
    for (int i = 0; i < drive1_->count(); ++i) {
        const QString root = drive1_->itemData(i).toString();
        if (root.length() > bestLength && isInside(folder, root)) {
            best = i;
            bestLength = root.length();
        }
    }
    return best;
}

void FolderChooser::showDriveOf(const QString& folder) {
    const int index = driveIndexOf(folder);
    if (index < 0) return;
    const QSignalBlocker quiet(drive1_);
    drive1_->setCurrentIndex(index);
    currentDrive_ = index;
}

void FolderChooser::showFolder(const QString& folder) {
    const QModelIndex index = folders_->index(folder);
    if (!index.isValid()) return;
    // Only the way down to the folder is open.
    dir1_->collapseAll();
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent()) dir1_->expand(above);
    dir1_->setCurrentIndex(index);
    // Its sub-folders show under it, as they are read.
    dir1_->expand(index);
    if (folders_->canFetchMore(index)) folders_->fetchMore(index);
    following_ = true;
    dir1_->scrollTo(index, QAbstractItemView::PositionAtCenter);
    keepCurrentInView();
}

void FolderChooser::keepCurrentInView() {
    if (scrollQueued_) return;
    scrollQueued_ = true;
    // After the model has sorted what it just read.
    QTimer::singleShot(0, this, [this] {
        scrollQueued_ = false;
        const QModelIndex current = dir1_->currentIndex();
        if (current.isValid()) dir1_->scrollTo(current, QAbstractItemView::PositionAtCenter);
    });
}

void FolderChooser::Dir1_CurrentChanged(const QModelIndex& current) {
    if (current.isValid()) showDriveOf(folders_->filePath(current));
}

void FolderChooser::Drive1_Change(int index) {
    if (index < 0 || index == currentDrive_) return;
    const QString root = drive1_->itemData(index).toString();
    if (!driveReadable(root)) {
        {
            const QSignalBlocker quiet(drive1_);
            drive1_->setCurrentIndex(currentDrive_);
        }
        warn("The drive " + QDir::toNativeSeparators(root) +
             " cannot be read. Make sure that it is ready and try again.");
        return;
    }
    currentDrive_ = index;
    folders_->setRootPath(root);
    showFolder(root);
}

void FolderChooser::Command1_Click() {
    chosenFolder_ = currentFolder();
    result_ = ChooserResult::Ok;
    Command2_Click();
}

void FolderChooser::Command2_Click() {
    if (result_ != ChooserResult::Ok) result_ = ChooserResult::Cancelled;
    done(static_cast<int>(result_));
}

void FolderChooser::keyPressEvent(QKeyEvent* event) {
    // Escape is "Cancel"; the close box alone leaves the result at Closed.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Command2_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FolderChooser::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Now that the tree has its size.
    keepCurrentInView();
}

bool FolderChooser::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::KeyPress:
            following_ = false;
            break;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void FolderChooser::warn(const QString& text) {
    if (dialogSink_) {
        dialogSink_->message(kWarningTitle, text.toStdString());
        return;
    }
    QMessageBox::warning(this, kWarningTitle, text);
}

}  // namespace tarvik::app
