#pragma once
// The folder chooser (newdirfrm): a drive list and a folder tree in a small
// modal window. The mode given when it is made picks its caption and prompt;
// after it closes, chooserResult() says how: Ok after "O.K." (chosenFolder()
// is then valid), Cancelled after "Cancel", Closed when it was closed any
// other way.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>

class QAbstractFileIconProvider;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QModelIndex;
class QPushButton;
class QTreeView;

namespace tarvik {
class Report;
}

namespace tarvik::app {

// Which folder the caller asks for.
enum class ChooserMode {
    DataFolder,  // data files to place or to read
};
// How the chooser ended; also its dialog result.
enum class ChooserResult { Closed = 0, Ok = 1, Cancelled = 3 };

struct ChooserTexts {
    QString caption;
    QString prompt;
};
// The caption and prompt of a mode.
ChooserTexts chooserTexts(ChooserMode mode);

// The drive list's root folders for these mount points: clean, with '/'
// separators, each once, in path order, and always with the root folder
// (QDir::rootPath()), which holds every folder; in a chroot "/" need not be a
// mount point.
QStringList driveRoots(const QStringList& mountPoints);

class FolderChooser : public QDialog {
    Q_OBJECT

public:
    // Lists the mounted volumes (driveRoots()) and shows `startFolder` as
    // openAt() does (the working folder when none is given). The folder tree
    // has the keyboard focus when the chooser opens.
    explicit FolderChooser(ChooserMode mode, QWidget* parent = nullptr,
                           const QString& startFolder = QString());
    ~FolderChooser() override;

    ChooserMode mode() const { return mode_; }
    ChooserResult chooserResult() const { return result_; }
    // The folder shown when "O.K." was pressed, in native form: a drive root
    // keeps its separator, other folders have none at the end.
    QString chosenFolder() const { return chosenFolder_; }

    // Shows `folder` (or the nearest existing folder above it) in the folder
    // tree and its drive in the drive list. A folder that ends with a
    // separator is taken as well.
    void openAt(const QString& folder);
    // The folder tree's current folder, in native form.
    QString currentFolder() const;

    // Replaces the drive list (the mounted volumes) by these root folders.
    void setDrives(const QStringList& roots);
    // Root folders of the drives in the drive list, in list order, with '/' separators.
    QStringList drives() const;

    // Sends the chooser's message boxes to `sink` (nullptr: message boxes).
    void setDialogSink(Report* sink) { dialogSink_ = sink; }

public slots:
    // A drive picked in the drive list: the folder tree moves to its root. A
    // drive that cannot be read brings a warning, and the drive list goes
    // back to the drive before.
    void onDriveChosen(int index);
    // "O.K.": takes the folder tree's folder and closes with result Ok.
    void onOkClicked();
    // "Cancel": closes with result Cancelled (or Ok when "O.K." came first).
    void onCancelClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFolder(const QString& folder);
    void showDriveOf(const QString& folder);
    int driveIndexOf(const QString& folder) const;
    void onFolderChosen(const QModelIndex& current);
    void warn(const QString& text);
    void keepCurrentInView();

    // While the folders above the one opened are still being read, rows come
    // in above it; the tree keeps bringing it back into view until the user
    // first clicks, scrolls or types in the tree.
    bool following_ = false;
    bool scrollQueued_ = false;

    ChooserMode mode_;
    ChooserResult result_ = ChooserResult::Closed;
    QString chosenFolder_;
    int currentDrive_ = -1;
    Report* dialogSink_ = nullptr;

    QComboBox* driveList_ = nullptr;
    QTreeView* folderTree_ = nullptr;
    QFileSystemModel* folders_ = nullptr;
    // The folder tree's icons; it outlives folders_, which uses it.
    std::unique_ptr<QAbstractFileIconProvider> folderIcons_;
    QLabel* promptLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace tarvik::app
