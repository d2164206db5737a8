#include "app/folder_chooser.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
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
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/folder_chooser_names.h"
#include "camps/session.h"
#include "league/report.h"

namespace tarvik::app {

using namespace folder_chooser_names;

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

// The mounted volumes' root folders.
QStringList mountPoints() {
    QStringList points;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) points << volume.rootPath();
    return points;
}

// The folder tree's icons: one folder icon, made once, for every row, where
// QFileSystemModel's own provider asks the MIME database about every entry it
// reads (files too, though none is shown).
class FolderIcons : public QAbstractFileIconProvider {
public:
    FolderIcons() : folder_(QApplication::style()->standardIcon(QStyle::SP_DirIcon)) {}
    QIcon icon(IconType) const override { return folder_; }
    QIcon icon(const QFileInfo&) const override { return folder_; }
    // The type column is hidden; this keeps the MIME database out of it. Not
    // empty: the model takes an entry read with an empty type for one it
    // knows already, and never shows it.
    QString type(const QFileInfo&) const override { return QStringLiteral("Folder"); }

private:
    const QIcon folder_;
};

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

QStringList driveRoots(const QStringList& mountPoints) {
    QStringList roots{cleanFolder(QDir::rootPath())};
    for (const QString& point : mountPoints) {
        const QString root = cleanFolder(point);
        if (!roots.contains(root, kPathCase)) roots << root;
    }
    std::sort(roots.begin(), roots.end(),
              [](const QString& a, const QString& b) { return a.compare(b, kPathCase) < 0; });
    return roots;
}

FolderChooser::FolderChooser(ChooserMode mode, QWidget* parent, const QString& startFolder)
    : QDialog(parent), mode_(mode) {
    setObjectName(kFolderChooser);
    setModal(true);

    promptLabel_ = new QLabel(this);
    promptLabel_->setObjectName(kPromptLabel);
    promptLabel_->setWordWrap(true);

    driveList_ = new QComboBox(this);
    driveList_->setObjectName(kDriveList);

    // Qt's file-system model reads folders on its own thread, but handles
    // every entry read, files too, on this one. Measured on a folder of 10,000
    // files that another thread changes every 10 ms, the longest stall of the
    // event loop while scrolling and typing was 1.7-6 s; with one fixed icon
    // (FolderIcons, no MIME look-ups) 0.2-0.3 s; with no watching for changes
    // too 25-50 ms (the watcher has the whole folder listed and compared
    // again on every change). The chooser paints within 70 ms. So a folder
    // made or removed elsewhere while the chooser is open shows only the next
    // time it opens. A folders-only model of our own, fed by a reading
    // thread, would meet the same targets with much more code.
    folderIcons_ = std::make_unique<FolderIcons>();
    folders_ = new QFileSystemModel(this);
    folders_->setObjectName(kFolderModel);
    folders_->setIconProvider(folderIcons_.get());
    folders_->setOption(QFileSystemModel::DontWatchForChanges);
    folders_->setReadOnly(true);
    folders_->setFilter(QDir::AllDirs | QDir::Drives | QDir::Hidden | QDir::NoDotAndDotDot);

    folderTree_ = new QTreeView(this);
    folderTree_->setObjectName(kFolderTree);
    folderTree_->setModel(folders_);
    folderTree_->setHeaderHidden(true);
    for (int column = 1; column < folders_->columnCount(); ++column) folderTree_->hideColumn(column);
    folderTree_->setSelectionMode(QAbstractItemView::SingleSelection);
    folderTree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    folderTree_->setUniformRowHeights(true);
    const QFontMetrics metrics = folderTree_->fontMetrics();
    folderTree_->setMinimumSize(metrics.averageCharWidth() * kTreeColumns, metrics.height() * kTreeRows);
    // A long folder name scrolls sideways instead of being cut.
    folderTree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    folderTree_->header()->setStretchLastSection(false);

    okButton_ = new QPushButton("O.K.", this);
    okButton_->setObjectName(kOkButton);
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton("Cancel", this);
    cancelButton_->setObjectName(kCancelButton);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(promptLabel_);
    layout->addWidget(driveList_);
    layout->addWidget(folderTree_, 1);
    layout->addLayout(buttons);

    // The caption and prompt of the mode; until "O.K." or "Cancel" the
    // result says "closed".
    const ChooserTexts texts = chooserTexts(mode_);
    setWindowTitle(texts.caption);
    promptLabel_->setText(texts.prompt);
    promptLabel_->setMinimumWidth(promptLabel_->fontMetrics().averageCharWidth() * kPromptColumns);
    result_ = ChooserResult::Closed;

    const QSignalBlocker quiet(driveList_);
    for (const QString& root : driveRoots(mountPoints()))
        driveList_->addItem(QDir::toNativeSeparators(root), root);

    connect(driveList_, &QComboBox::currentIndexChanged, this, &FolderChooser::onDriveChosen);
    connect(folderTree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onFolderChosen(current); });
    // Rows read into a folder on the way down to the current one move it.
    connect(folders_, &QFileSystemModel::rowsInserted, this, [this](const QModelIndex& parent) {
        if (!following_) return;
        const QModelIndex current = folderTree_->currentIndex();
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
    folderTree_->viewport()->installEventFilter(this);
    folderTree_->verticalScrollBar()->installEventFilter(this);
    folderTree_->installEventFilter(this);
    connect(okButton_, &QPushButton::clicked, this, &FolderChooser::onOkClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &FolderChooser::onCancelClicked);

    openAt(startFolder);
    // Arrow keys and typed letters go to the folders, not to "O.K.".
    folderTree_->setFocus();
}

FolderChooser::~FolderChooser() {
    // Before the icon provider it uses goes.
    delete folders_;
    folders_ = nullptr;
}

QStringList FolderChooser::drives() const {
    QStringList roots;
    for (int i = 0; i < driveList_->count(); ++i) roots << driveList_->itemData(i).toString();
    return roots;
}

void FolderChooser::setDrives(const QStringList& roots) {
    const QString shown = currentFolder();
    {
        const QSignalBlocker quiet(driveList_);
        driveList_->clear();
        for (const QString& root : roots) {
            const QString clean = cleanFolder(root);
            driveList_->addItem(QDir::toNativeSeparators(clean), clean);
        }
        driveList_->setCurrentIndex(-1);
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
            path = driveList_->count() > 0 ? driveList_->itemData(0).toString() : QDir::rootPath();
            break;
        }
        path = parent;
    }
    showDriveOf(path);
    if (currentDrive_ >= 0) folders_->setRootPath(driveList_->itemData(currentDrive_).toString());
    showFolder(path);
}

QString FolderChooser::currentFolder() const {
    const QModelIndex current = folderTree_->currentIndex();
    if (current.isValid()) return QDir::toNativeSeparators(folders_->filePath(current));
    if (currentDrive_ >= 0) return QDir::toNativeSeparators(driveList_->itemData(currentDrive_).toString());
    return QString();
}

int FolderChooser::driveIndexOf(const QString& folder) const {
    int best = -1;
    int bestLength = -1;
    for (int i = 0; i < driveList_->count(); ++i) {
        const QString root = driveList_->itemData(i).toString();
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
    const QSignalBlocker quiet(driveList_);
    driveList_->setCurrentIndex(index);
    currentDrive_ = index;
}

void FolderChooser::showFolder(const QString& folder) {
    const QModelIndex index = folders_->index(folder);
    if (!index.isValid()) return;
    // Only the way down to the folder is open.
    folderTree_->collapseAll();
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        folderTree_->expand(above);
    folderTree_->setCurrentIndex(index);
    // Its sub-folders show under it, as they are read.
    folderTree_->expand(index);
    if (folders_->canFetchMore(index)) folders_->fetchMore(index);
    following_ = true;
    folderTree_->scrollTo(index, QAbstractItemView::PositionAtCenter);
    keepCurrentInView();
}

void FolderChooser::keepCurrentInView() {
    if (scrollQueued_) return;
    scrollQueued_ = true;
    // After the model has sorted what it just read.
    QTimer::singleShot(0, this, [this] {
        scrollQueued_ = false;
        const QModelIndex current = folderTree_->currentIndex();
        if (current.isValid()) folderTree_->scrollTo(current, QAbstractItemView::PositionAtCenter);
    });
}

void FolderChooser::onFolderChosen(const QModelIndex& current) {
    if (current.isValid()) showDriveOf(folders_->filePath(current));
}

void FolderChooser::onDriveChosen(int index) {
    if (index < 0 || index == currentDrive_) return;
    const QString root = driveList_->itemData(index).toString();
    if (!driveReadable(root)) {
        {
            const QSignalBlocker quiet(driveList_);
            driveList_->setCurrentIndex(currentDrive_);
        }
        warn("The drive " + QDir::toNativeSeparators(root) +
             " cannot be read. Make sure that it is ready and try again.");
        return;
    }
    currentDrive_ = index;
    folders_->setRootPath(root);
    showFolder(root);
}

void FolderChooser::onOkClicked() {
    chosenFolder_ = currentFolder();
    result_ = ChooserResult::Ok;
    onCancelClicked();
}

void FolderChooser::onCancelClicked() {
    if (result_ != ChooserResult::Ok) result_ = ChooserResult::Cancelled;
    done(static_cast<int>(result_));
}

void FolderChooser::keyPressEvent(QKeyEvent* event) {
    // Escape is "Cancel"; the close box alone leaves the result at Closed.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        onCancelClicked();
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
