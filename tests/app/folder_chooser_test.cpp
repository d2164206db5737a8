// The folder chooser: its texts, how it ends, its drive list, and
// "Browse", which opens it for the data folder.
#include "app/folder_chooser.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "app/app_paths.h"
#include "app/folder_chooser_names.h"
#include "app/main_window_names.h"
#include "app_test_support.h"

using tarvik::app::ChooserMode;
using tarvik::app::ChooserResult;
using tarvik::app::FolderChooser;
using tarvik::apptest::RecordedWindow;
using namespace tarvik::app::folder_chooser_names;
using namespace tarvik::app::main_window_names;

namespace {

// Looks the tree up by object name and gives null when the chooser has none.
QTreeView* folderTreeOf(QWidget* chooser) { return chooser->findChild<QTreeView*>(kFolderTree); }

// Gives the tree's model as a QFileSystemModel, or null when the tree is missing or its model is
// of another type. Callers check for null before use.
QFileSystemModel* foldersOf(QWidget* chooser) {
    QTreeView* tree = folderTreeOf(chooser);
    return tree ? qobject_cast<QFileSystemModel*>(tree->model()) : nullptr;
}

// Runs `act` on the modal window once it is up.
void whenModalShows(std::function<void(QWidget*)> act) {
    // A zero-delay timer fires once an event loop runs, which for exec() is after the modal dialog
    // is up. If no modal widget is active by then, act is never called and the callers' flags keep
    // their starting values.
    QTimer::singleShot(0, [act] {
        if (QWidget* modal = QApplication::activeModalWidget()) act(modal);
    });
}

// What the user does to end the chooser.
enum class Ending { Ok, Cancel, CloseBox, Escape };

// Each ending takes its own path: the two buttons are found by object name and clicked, close()
// acts as the window's close box, and Escape is a key press sent to the dialog itself.
void end(QWidget* chooser, Ending ending) {
    switch (ending) {
        case Ending::Ok:
            chooser->findChild<QPushButton*>(kOkButton)->click();
            break;
        case Ending::Cancel:
            chooser->findChild<QPushButton*>(kCancelButton)->click();
            break;
        case Ending::CloseBox:
            chooser->close();
            break;
        case Ending::Escape:
            QTest::keyClick(chooser, Qt::Key_Escape);
            break;
    }
}

// Makes the folder current in the folder tree as a click on it would, once the model
// has read the folder above it.
bool pickInTree(QWidget* chooser, const QString& folder) {
    QTreeView* tree = folderTreeOf(chooser);
    QFileSystemModel* model = foldersOf(chooser);
    if (!tree || !model) return false;
    // The model gives an invalid index for a path it has not reached yet, so the caller's QVERIFY
    // fails rather than silently picking nothing.
    const QModelIndex index = model->index(folder);
    if (!index.isValid()) return false;
    tree->setCurrentIndex(index);
    return true;
}

// Expected paths are put into native separators because the chooser's folders are compared in that
// form, for example with backslashes on Windows.
QString native(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

// Registering the enum as a metatype lets QTest data columns hold Ending values.
Q_DECLARE_METATYPE(Ending)
Q_DECLARE_METATYPE(ChooserResult)

class FolderChooserTest : public QObject {
    Q_OBJECT

private:
    // This temporary folder is shared by every test function. initTestCase fills it once, and it
    // is removed with the test object.
    QTemporaryDir folder_;
    QString alpha_;
    QString beta_;
    QString betaInner_;

private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        const QDir base(folder_.path());
        QVERIFY(base.mkpath("Alpha"));
        // mkpath also makes Beta, so the base holds exactly two sub-folders, which
        // okTakesTheFolderShownInTheTree counts.
        QVERIFY(base.mkpath("Beta/Inner"));
        alpha_ = base.filePath("Alpha");
        beta_ = base.filePath("Beta");
        betaInner_ = base.filePath("Beta/Inner");
    }

    void dataFolderTexts() {
        FolderChooser chooser(ChooserMode::DataFolder);
        QCOMPARE(chooser.objectName(), QString(kFolderChooser));
        QCOMPARE(chooser.windowTitle(), QString("Select Source/Destination Folder"));
        QCOMPARE(
            chooser.findChild<QLabel*>(kPromptLabel)->text(),
            QString("Select the drive and path to place the completed ITC data file in, or to read the data "
                    "files from if running camp."));
        QCOMPARE(chooser.findChild<QPushButton*>(kOkButton)->text(), QString("O.K."));
        QCOMPARE(chooser.findChild<QPushButton*>(kCancelButton)->text(), QString("Cancel"));
        // Before any ending, the result is Closed, the same value the close box gives.
        QVERIFY(chooser.chooserResult() == ChooserResult::Closed);
    }

    void okTakesTheFolderShownInTheTree() {
        FolderChooser chooser(ChooserMode::DataFolder);
        QFileSystemModel* model = foldersOf(&chooser);
        QVERIFY(model);
        // The spy is made before openAt so that a directoryLoaded signal sent during or right
        // after openAt is not missed.
        QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
        // A data folder ends with a separator.
        chooser.openAt(native(folder_.path() + "/"));
        // The tree reports the folder without the trailing separator it was opened with.
        QCOMPARE(chooser.currentFolder(), native(folder_.path()));
        // This waits until the model reports the folder as loaded. Both paths are cleaned because
        // the signal may carry another spelling of the same path.
        QTRY_VERIFY(std::any_of(loaded.cbegin(), loaded.cend(), [&](const QList<QVariant>& signal) {
            return QDir::cleanPath(signal.at(0).toString()) == QDir::cleanPath(folder_.path());
        }));
        // Both sub-folders are listed under it, and nothing else (files are not).
        const QModelIndex shown = model->index(folder_.path());
        QCOMPARE(model->rowCount(shown), 2);
        // The folder opened at is expanded, not only made current.
        QVERIFY(folderTreeOf(&chooser)->isExpanded(shown));

        QVERIFY(pickInTree(&chooser, beta_));
        chooser.findChild<QPushButton*>(kOkButton)->click();
        QVERIFY(chooser.chooserResult() == ChooserResult::Ok);
        // result() is the dialog's own code, and O.K. gives 1 here, matching the endings table.
        QCOMPARE(chooser.result(), 1);
        QCOMPARE(chooser.chosenFolder(), native(beta_));
    }

    void endings_data() {
        // Cancel and Escape both give 3, the close box gives 0 and O.K. gives 1. Escape counts as
        // Cancel, not as closing.
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<ChooserResult>("result");
        QTest::addColumn<int>("dialogResult");  // what exec() returns
        QTest::newRow("O.K.") << Ending::Ok << ChooserResult::Ok << 1;
        QTest::newRow("Cancel") << Ending::Cancel << ChooserResult::Cancelled << 3;
        QTest::newRow("close box") << Ending::CloseBox << ChooserResult::Closed << 0;
        QTest::newRow("Escape is Cancel") << Ending::Escape << ChooserResult::Cancelled << 3;
    }

    void endings() {
        QFETCH(Ending, ending);
        QFETCH(ChooserResult, result);
        QFETCH(int, dialogResult);
        FolderChooser chooser(ChooserMode::DataFolder);
        chooser.openAt(alpha_);
        bool shown = false;
        // The act runs inside exec()'s loop. shown confirms that the chooser itself was the modal
        // widget that received the ending.
        whenModalShows([&](QWidget* modal) {
            shown = modal == &chooser;
            end(modal, ending);
        });
        QCOMPARE(chooser.exec(), dialogResult);
        QVERIFY(shown);
        QVERIFY(chooser.chooserResult() == result);
        QVERIFY(!chooser.isVisible());
        // Only O.K. yields a chosen folder; every other ending leaves it empty.
        QCOMPARE(chooser.chosenFolder(), result == ChooserResult::Ok ? native(alpha_) : QString());
    }

    void driveChange() {
        // Messages the chooser would show go to this recorder, so the warning can be counted and
        // no real message box appears.
        tarvik::RecordingReport dialogs;
        FolderChooser chooser(ChooserMode::DataFolder);
        chooser.setDialogSink(&dialogs);
        const QString missing = QDir(folder_.path()).filePath("NoMedium");
        // The third path is never created, so choosing it as a drive fails to read.
        chooser.setDrives({alpha_, beta_, missing});
        auto* driveList = chooser.findChild<QComboBox*>(kDriveList);
        QVERIFY(driveList);
        QCOMPARE(driveList->count(), 3);
        QCOMPARE(driveList->itemText(1), native(beta_));

        // Opening inside a drive shows that drive.
        chooser.openAt(betaInner_);
        // Index 1 is Beta, which holds Beta/Inner.
        QCOMPARE(driveList->currentIndex(), 1);
        QCOMPARE(chooser.currentFolder(), native(betaInner_));

        // Another drive: the tree moves to its root.
        driveList->setCurrentIndex(0);
        QCOMPARE(chooser.currentFolder(), native(alpha_));
        QVERIFY(dialogs.messages.empty());

        // A drive that cannot be read: a warning, and everything stays on the drive before.
        driveList->setCurrentIndex(2);
        // Exactly one warning is raised, and its text names the unreadable drive.
        QCOMPARE(dialogs.messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(dialogs.messages[0].title), QString("Warning"));
        QVERIFY(QString::fromStdString(dialogs.messages[0].text).contains(native(missing)));
        // The drive list goes back to index 0, the drive shown before the failed change.
        QCOMPARE(driveList->currentIndex(), 0);
        QCOMPARE(chooser.currentFolder(), native(alpha_));

        // A folder picked in the tree on another drive shows that drive.
        QVERIFY(pickInTree(&chooser, betaInner_));
        // Picking a folder under Beta in the tree moves the drive list to index 1 without anyone
        // touching the list.
        QCOMPARE(driveList->currentIndex(), 1);
    }

    void listsTheMountedVolumes() {
        FolderChooser chooser(ChooserMode::DataFolder);
        const QStringList drives = chooser.drives();
        // drives() reads the machine's real volumes, so the only one checked by name is the root.
        QVERIFY(!drives.isEmpty());
        QVERIFY2(drives.contains(QDir::rootPath()), qPrintable(drives.join(' ')));  // "/" or the system drive
        auto* driveList = chooser.findChild<QComboBox*>(kDriveList);
        // The list shows the drives in the same order as drives(), in native form.
        for (int i = 0; i < driveList->count(); ++i) QCOMPARE(driveList->itemText(i), native(drives[i]));
        // The drive shown holds the folder shown.
        const QString drive = drives.value(driveList->currentIndex());
        const QString shown = QDir::fromNativeSeparators(chooser.currentFolder());
        // A drive without a trailing separator gets one before the prefix test, so "/mnt/usb" does
        // not match "/mnt/usbkey". The root already ends in one.
        QVERIFY2(shown == drive || shown.startsWith(drive.endsWith('/') ? drive : drive + '/'),
                 qPrintable(shown + " on " + drive));
    }

    // In this case "proc" and "proc/" count once, the trailing separator is dropped, the root is
    // added even though it is not in the input and comes first, and an empty input still gives the
    // root.
    void driveRootsHoldTheRoot() {
        const QString root = QDir::rootPath();
        // In a chroot "/" need not be a mount point; the root is a drive all the same.
        QCOMPARE(tarvik::app::driveRoots({root + "proc", root + "dev", root + "proc/"}),
                 QStringList({root, root + "dev", root + "proc"}));
        QCOMPARE(tarvik::app::driveRoots({}), QStringList({root}));
        QCOMPARE(tarvik::app::driveRoots({root}), QStringList({root}));
    }

    void opensWithTheFocusOnTheFolderTree() {
        tarvik::RecordingReport dialogs;
        // The third constructor argument makes the chooser start on Alpha.
        FolderChooser chooser(ChooserMode::DataFolder, nullptr, alpha_);
        chooser.setDialogSink(&dialogs);
        QWidget* focused = nullptr;
        whenModalShows([&](QWidget* modal) {
            focused = modal->focusWidget();
            // A key typed goes to the tree: Up moves to the folder above.
            if (focused == folderTreeOf(modal)) QTest::keyClick(focused, Qt::Key_Up);
            end(modal, Ending::Ok);
        });
        chooser.exec();
        QCOMPARE(focused, folderTreeOf(&chooser));
        // Up from Alpha reaches the temporary folder, so O.K. returning it shows that the key went
        // to the tree.
        QCOMPARE(chooser.chosenFolder(), native(folder_.path()));
    }

    // "/" names the system root, and any other name is a sub-folder of the temporary folder,
    // turned into a path by resolve() in browse().
    void browse_data() {
        QTest::addColumn<QString>("pick");  // folder to pick in the tree; "" = none
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<QString>("expected");  // the data folder afterwards; "" = unchanged
        QTest::newRow("O.K. on a folder") << "Beta" << Ending::Ok << "Beta";
        QTest::newRow("O.K. on the root") << "/" << Ending::Ok << "/";
        QTest::newRow("Cancel") << "Beta" << Ending::Cancel << "";
        QTest::newRow("close box") << "Beta" << Ending::CloseBox << "";
    }

    void browse() {
        QFETCH(QString, pick);
        QFETCH(Ending, ending);
        QFETCH(QString, expected);
        const QString root = QDir::rootPath();
        auto resolve = [&](const QString& name) {
            return name == "/" ? root : QDir(folder_.path()).filePath(name);
        };

        RecordedWindow w;
        // The data folder starts in the temporary folder, with its separator.
        w.window.session().setDataFolder(tarvik::app::toCorePath(folder_.path()));
        w.window.showDataFolder();
        // before is read after the data folder is set, so unchanged rows compare against the
        // folder with its separator.
        const QString before = QString::fromStdString(w.window.session().dataFolder);

        QString caption;
        QString openedAt;
        bool picked = false;
        // The picking happens inside the chooser's own modal loop. A modal widget of another type
        // is left alone, which leaves caption empty and fails the checks below.
        whenModalShows([&](QWidget* modal) {
            auto* chooser = qobject_cast<FolderChooser*>(modal);
            if (!chooser) return;
            caption = chooser->windowTitle();
            openedAt = chooser->currentFolder();
            picked = pickInTree(chooser, resolve(pick));
            end(chooser, ending);
        });
        w.child<QPushButton>(kBrowseButton)->click();

        QCOMPARE(caption, QString("Select Source/Destination Folder"));
        // The chooser opens on the data folder without its trailing separator.
        QCOMPARE(openedAt, native(folder_.path()));
        QVERIFY(picked);
        // No modal window remains, so the chooser had closed by the time click() returned.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // A separator is added only where there is none.
        QString after = expected.isEmpty() ? before : native(resolve(expected));
        // For example, Beta becomes the temporary folder's Beta followed by one separator, while
        // the root already ends in one and is kept as it is.
        if (!after.endsWith(QDir::separator())) after += QDir::separator();
        QCOMPARE(QString::fromStdString(w.window.session().dataFolder), after);
        QCOMPARE(w.child<QLineEdit>(kDataFolderBox)->text(), after);
    }
};

TARVIK_APP_TEST(FolderChooserTest);

#include "folder_chooser_test.moc"
