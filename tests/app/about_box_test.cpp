// "&About ": the About box's texts, its home page line, "&System Info..."
// and "OK".
#include "app/about_box.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QtTest>

#include "app/about_box_names.h"
#include "app/main_window_names.h"
#include "app_test_support.h"
#include "keyboard_checks.h"

using tarvik::app::AboutBox;
using tarvik::apptest::RecordedWindow;
using tarvik::apptest::shownText;
using namespace tarvik::app::about_box_names;
using namespace tarvik::app::main_window_names;

namespace {

// Whether "&System Info..." would start a tool: only on Windows, and only
// where the registry names one (a fresh Wine prefix names none).
bool systemInfoToolRegistered() {
#ifdef Q_OS_WIN
    // Either registry entry counts as a registered tool: a PATH value under the MSINFO key, or an
    // MSINFO value under the Shared Tools Location key. NativeFormat on Windows reads the registry
    // itself.
    const QSettings tool("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO",
                         QSettings::NativeFormat);
    const QSettings location("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location",
                             QSettings::NativeFormat);
    return tool.contains("PATH") || location.contains("MSINFO");
#else
    // Off Windows no tool is ever counted, so the tests below always expect the "unavailable"
    // message.
    return false;
#endif
}

}  // namespace

// Each slot builds its own AboutBox, so nothing carries over from one slot to the next.
// TARVIK_APP_TEST at the end registers the class with the test program.
class AboutBoxTest : public QObject {
    Q_OBJECT

private slots:
    void texts() {
        AboutBox box;
        QCOMPARE(box.objectName(), QString(kAboutBox));
        QCOMPARE(box.windowTitle(), QString("About Tarvik"));
        QCOMPARE(box.findChild<QLabel*>(kTitleLabel)->text(), QString("Tarvik"));
        QCOMPARE(box.findChild<QLabel*>(kVersionLabel)->text(), QString("Version 6.1.1"));
        QCOMPARE(
            box.findChild<QLabel*>(kDescriptionLabel)->text(),
            QString("Tarvik is an application designed to give league commissioners a variety of training "
                    "camp options beyond those provided by the  FBPro game itself."));
        // Where backups and the run history go, and why: here the folder the tests name.
        QCOMPARE(
            box.findChild<QLabel*>(kProgramFolderLabel)->text(),
            "Backups and run history: " + QDir::toNativeSeparators(tarvik::apptest::programFolderForTests()) +
                " (named by TARVIK_PROGRAM_FOLDER)");
        // The OK text goes through shownText before the comparison. The System Info text is
        // compared as it stands, ampersand included.
        QCOMPARE(shownText(box.findChild<QPushButton*>(kOkButton)->text()), QString("OK"));
        QCOMPARE(box.findChild<QPushButton*>(kSysInfoButton)->text(), QString("&System Info..."));
        const QLabel* icon = box.findChild<QLabel*>(kIconLabel);
        QVERIFY(icon);
        // The label must exist and must also carry a pixmap that is not null.
        QVERIFY(!icon->pixmap().isNull());
    }

    void homePage_data() {
        QTest::addColumn<QString>("homePage");
        QTest::newRow("none configured") << "";
        // The '&' in the query makes the HTML escaping in the link check matter: the address must
        // appear escaped both in href and as the link's text.
        QTest::newRow("configured") << "https://example.org/tarvik?a=1&b=2";
    }

    void homePage() {
        QFETCH(QString, homePage);
        AboutBox box(nullptr, homePage);
        const QLabel* disclaimer = box.findChild<QLabel*>(kHomePageLabel);
        QVERIFY(disclaimer);
        // The label is hidden exactly when no home page is given. For the "none configured" row,
        // isHidden must be true.
        QCOMPARE(disclaimer->isHidden(), homePage.isEmpty());
        if (!homePage.isEmpty()) {
            // A link to the page, with the address as its text.
            QVERIFY(disclaimer->openExternalLinks());
            QVERIFY2(disclaimer->text().contains("href=\"" + homePage.toHtmlEscaped() + "\">" +
                                                 homePage.toHtmlEscaped() + "</a>"),
                     qPrintable(disclaimer->text()));
        }
    }

    void homePageOfTheBuild() {
        AboutBox box;
        // Follows whatever home page the build configured, so it holds whether or not one is set.
        QCOMPARE(box.findChild<QLabel*>(kHomePageLabel)->isHidden(),
                 tarvik::app::configuredHomePage().isEmpty());
    }

    void systemInfoIsUnavailableHere() {
        // Clicking would start the real tool, which a test must never do.
        if (systemInfoToolRegistered())
            QSKIP("this Windows names a system information tool; a test never starts it");
        // The sink records the message box instead of showing it, so click() returns at once with
        // exactly one message recorded.
        tarvik::RecordingReport dialogs;
        AboutBox box;
        box.setDialogSink(&dialogs);
        box.findChild<QPushButton*>(kSysInfoButton)->click();
        QCOMPARE(dialogs.messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(dialogs.messages[0].text),
                 QString("System Information Is Unavailable At This Time"));
    }

    void menuShowsItModalOverTheMainWindow() {
        RecordedWindow w;
        bool seen = false;
        bool modal = false;
        QWidget* owner = nullptr;
        QString caption;
        std::size_t messagesWhileOpen = 0;
        // A zero-time single shot fires inside the modal loop that trigger() starts below, so the
        // lambda sees the box while it is open. Clicking OK ends that loop and lets trigger()
        // return.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            // With no modal widget active, seen stays false and the QVERIFY(seen) below fails.
            if (!box) return;
            seen = true;
            modal = box->isModal();
            owner = box->parentWidget();
            caption = box->windowTitle();
            box->findChild<QPushButton*>(kSysInfoButton)->click();
            // Counted while the box is still open: the About box reports through the window's
            // recording sink.
            messagesWhileOpen = w.dialogs.messages.size();
            box->findChild<QPushButton*>(kOkButton)->click();
        });
        w.item(kAboutItem)->trigger();
        QCoreApplication::processEvents();

        QVERIFY(seen);
        QVERIFY(modal);
        QCOMPARE(owner, &w.window);
        QCOMPARE(caption, QString("About Tarvik"));
        // The window's message boxes are recorded here, the About box's too.
        if (!systemInfoToolRegistered()) QCOMPARE(messagesWhileOpen, std::size_t(1));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // Once closed, no AboutBox remains a child of the window.
        QVERIFY(w.window.findChildren<AboutBox*>().isEmpty());
    }
};

TARVIK_APP_TEST(AboutBoxTest);

#include "about_box_test.moc"
