// The keyboard in the windows: access keys for every labelled control, none
// shared within a window; Tab in reading order past read-only fields, which
// look read-only.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMap>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/about_box.h"
#include "app/camp_check_window.h"
#include "app/changes_window.h"
#include "app/itc_form.h"
#include "app/itc_form_names.h"
#include "app/main_window_names.h"
#include "app/player_history_window.h"
#include "app/position_form.h"
#include "app/position_form_names.h"
#include "app/restore_window.h"
#include "app/verify_form.h"
#include "app_test_support.h"
#include "history/history_changes.h"
#include "keyboard_checks.h"

using tarvik::apptest::accessKeyFaults;
using tarvik::apptest::RecordedWindow;
using tarvik::apptest::tabSequence;

namespace {

// The main window on the sample league, and the windows it opens built on it.
struct SampleWindows {
    // The body runs only after both members exist, so openSample gets a ready temporary folder.
    // The members are destroyed in reverse order, so the window goes before the folder it was
    // opened on.
    SampleWindows() { tarvik::apptest::openSample(w, folder); }
    QTemporaryDir folder;
    RecordedWindow w;
};

// Builds one of the windows; the main window is the fixture's own.
using WindowMaker = std::function<std::unique_ptr<QWidget>(SampleWindows&)>;

// The PTC and FA forms are the same class. Only the profile differs, and each form reads it
// together with the session and the dialog recorder of the fixture's main window.
std::unique_ptr<QWidget> positionForm(SampleWindows& s, const tarvik::PositionFormProfile& profile) {
    return std::make_unique<tarvik::app::PositionForm>(s.w.window.session(), s.w.dialogs, profile);
}

// Built once, on the first call. The keys are the row names of the data-driven tests. The "main
// window" key has an empty maker, and callers treat that as "check the fixture's own window". QMap
// keeps its keys sorted, so rows come in key order and not in the order written here. A name
// missing from the map gives an empty maker through the const operator[], so it is treated like
// the main window.
const QMap<QString, WindowMaker>& windowMakers() {
    static const QMap<QString, WindowMaker> makers = {
        {"main window", nullptr},
        {"ITC form",
         [](SampleWindows& s) {
             return std::make_unique<tarvik::app::ItcForm>(s.w.window.session(), s.w.dialogs);
         }},
        {"PTC form", [](SampleWindows& s) { return positionForm(s, tarvik::kPtcFormProfile); }},
        {"FA form", [](SampleWindows& s) { return positionForm(s, tarvik::kFaFormProfile); }},
        {"verify form",
         [](SampleWindows& s) {
             // The verify form takes the league itself. Dereferencing it relies on the fixture
             // having already opened the sample.
             return std::make_unique<tarvik::app::VerifyForm>(*s.w.window.session().league);
         }},
        {"restore window",
         [](SampleWindows& s) {
             const tarvik::Session& session = s.w.window.session();
             // The restore window is given the program folder, the league path and the recorder.
             // Its callback answers false for every string it is passed.
             return std::make_unique<tarvik::app::RestoreWindow>(nullptr, session.programFolder,
                                                                 session.league->leaguePath, s.w.dialogs,
                                                                 [](const std::string&) { return false; });
         }},
        {"About box", [](SampleWindows&) { return std::make_unique<tarvik::app::AboutBox>(); }},
        {"check window",
         [](SampleWindows& s) {
             return std::make_unique<tarvik::app::CampCheckWindow>(s.w.window.session());
         }},
        {"changes window",
         [](SampleWindows& s) {
             // The PTC run is triggered through the main window's menu item first. The runs handed
             // to showRuns are then read from the program folder and league path afterwards.
             s.w.item(tarvik::app::main_window_names::kPtcRunItem)->trigger();
             auto window = std::make_unique<tarvik::app::ChangesWindow>(s.w.window.session());
             const tarvik::Session& session = s.w.window.session();
             window->showRuns(tarvik::campRunsOf(session.programFolder, session.league->leaguePath), nullptr,
                              false);
             return window;
         }},
        {"player history window",
         [](SampleWindows& s) {
             const tarvik::Session& session = s.w.window.session();
             return std::make_unique<tarvik::app::PlayerHistoryWindow>(nullptr, session.programFolder,
                                                                       session.league->leaguePath, 100);
         }},
    };
    return makers;
}

// The colour most of a widget's picture has: its background.
QColor background(QWidget* widget) {
    // The widget is grabbed as it paints. Each pixel colour is counted, and the colour with the
    // highest count wins. Example: a 100x20 box with 1800 white pixels and 200 dark text pixels
    // gives white.
    const QImage picture = widget->grab().toImage();
    QMap<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y)];
    // The search starts from colour 0 with count 0. A colour must beat the current best strictly,
    // so on a tie the earlier key in QMap order, which is the lower QRgb, stays.
    QRgb most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(most)) most = it.key();
    return QColor(most);
}

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    // The check itself, on a window holding each kind of fault once.
    void accessKeyFaultsNamesMissingAndSharedKeys() {
        // One window holds each kind of fault once: a missing key, a key shared in the window, a
        // key shared between the window and its menu bar, and the same two faults inside a menu.
        QMainWindow window;
        QMenu* file = window.menuBar()->addMenu("&File");
        file->setObjectName("fileMenu");
        // The menu and its menu-bar action share one object name, so faults on the bar and faults
        // inside the menu both name "fileMenu".
        file->menuAction()->setObjectName("fileMenu");
        file->addAction("&Open")->setObjectName("open");
        file->addAction("&Other")->setObjectName("other");
        // Separators carry no caption and are not expected among the faults.
        file->addSeparator();
        file->addAction("Close")->setObjectName("close");
        auto* central = new QWidget(&window);
        auto* layout = new QHBoxLayout(central);
        const auto add = [&](QWidget* w, const char* name) {
            w->setObjectName(name);
            layout->addWidget(w);
        };
        add(new QPushButton("Save"), "save");          // no key
        add(new QPushButton("&Save all"), "saveAll");  // S ...
        add(new QCheckBox("&Show"), "show");           // ... shared
        add(new QPushButton("&&Co"), "co");            // "&&" is no key
        add(new QPushButton("&Files"), "files");       // F, the menu's
        auto* entries = new QGroupBox("Entries");      // a list to reach: needs a key
        new QHBoxLayout(entries);
        entries->layout()->addWidget(new QListWidget);
        add(entries, "entries");
        auto* values = new QGroupBox("Values");  // nothing to reach: no key needed
        auto* readOnly = new QLineEdit;
        // With no focus the read-only box is unreachable. The "Values" group around it therefore
        // needs no key, unlike "Entries" with its focusable list.
        readOnly->setFocusPolicy(Qt::NoFocus);
        new QHBoxLayout(values);
        values->layout()->addWidget(readOnly);
        add(values, "values");
        auto* name = new QLineEdit;
        auto* nameLabel = new QLabel("Name");  // labels its box: needs a key
        // Only a label with a buddy counts as labelling a control. "Plain" below has none and is
        // expected to pass.
        nameLabel->setBuddy(name);
        add(nameLabel, "nameLabel");
        add(name, "name");
        add(new QLabel("Plain"), "plain");  // labels nothing
        window.setCentralWidget(central);

        // Both lists are sorted before the comparison, so the order in which accessKeyFaults
        // reports its faults does not matter.
        QStringList faults = accessKeyFaults(&window);
        faults.sort();
        QStringList expected = {
            "no access key: QPushButton save \"Save\"",
            "no access key: QPushButton co \"&Co\"",
            "no access key: QGroupBox entries \"Entries\"",
            "no access key: QLabel nameLabel \"Name\"",
            "Alt+S shared: QCheckBox show \"&Show\", QPushButton saveAll \"&Save all\"",
            "Alt+F shared: QPushButton files \"&Files\", menu fileMenu \"&File\"",
            "fileMenu: Alt+O shared: fileMenu item open \"&Open\", fileMenu item other \"&Other\"",
            "fileMenu: no access key: fileMenu item close \"Close\"",
        };
        expected.sort();
        QCOMPARE(faults, expected);
    }

    void everyLabelledControlHasItsOwnAccessKey_data() {
        QTest::addColumn<QString>("window");
        // One row per maker key. A window added to windowMakers is checked here with no further
        // change.
        for (const QString& name : windowMakers().keys()) QTest::newRow(qPrintable(name)) << name;
    }
    void everyLabelledControlHasItsOwnAccessKey() {
        QFETCH(QString, window);
        SampleWindows s;
        const WindowMaker& make = windowMakers()[window];
        // An empty maker means the main window itself is checked. The made window is declared
        // after the fixture, so it is destroyed before the window it was built on.
        const std::unique_ptr<QWidget> made = make ? make(s) : nullptr;
        const QStringList faults = accessKeyFaults(made ? made.get() : &s.w.window);
        // Every fault goes into the failure message, one per line, rather than only the first.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // A key of a caption over a percentage list reaches that list.
    void aCaptionsKeyReachesItsList() {
        SampleWindows s;
        tarvik::app::ItcForm form(s.w.window.session(), s.w.dialogs);
        // The form must be shown and active for the Alt key click to reach its shortcuts.
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        using namespace tarvik::app::itc_form_names;
        QTest::keyClick(&form, Qt::Key_G, Qt::AltModifier);  // "A&G"
        QCOMPARE(QApplication::focusWidget()->objectName(), QString(kPercentageLists[2]));
    }

    // From the player list Tab passes the history button, the eight
    // percentage lists and then Save, and none of the read-only boxes between.
    void tabInTheItcFormFollowsTheReadingOrder() {
        using namespace tarvik::app::itc_form_names;
        SampleWindows s;
        tarvik::app::ItcForm form(s.w.window.session(), s.w.dialogs);
        form.show();
        // The Tab walk needs the form active, so that focus really moves between its children.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QStringList expected = {kPlayerHistoryButton};
        for (const char* list : kPercentageLists) expected << list;
        expected << kSaveButton;
        // tabSequence starts at the player list and collects as many focus stops as are expected:
        // the history button, each percentage list in turn, then Save.
        QCOMPARE(tabSequence(form.findChild<QListWidget*>(kPlayerList), int(expected.size())), expected);
    }

    void tabInTheMainWindowPassesTheDataFolderBox() {
        using namespace tarvik::app::main_window_names;
        SampleWindows s;
        s.w.window.show();
        // Activation is waited for so the Tab presses move focus inside this window.
        QVERIFY(QTest::qWaitForWindowActive(&s.w.window));
        const QStringList expected = {kMaximumLimitList, kMinimumLimitList, kTeamList,
                                      kStatusList,       kBrowseButton,     kFaCampList};
        // The walk starts and ends at the FA camp list, so the six stops are one full cycle. The
        // read-only data folder box never appears in it.
        QCOMPARE(tabSequence(s.w.child<QWidget>(kFaCampList), int(expected.size())), expected);
    }

    void readOnlyFieldsLookReadOnly_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        using namespace tarvik::app;
        // The first column must match a windowMakers key exactly. The second column is the object
        // name of the line edit looked up in that window.
        QTest::newRow("data folder") << "main window" << main_window_names::kDataFolderBox;
        QTest::newRow("ITC minimum") << "ITC form" << itc_form_names::kMinimumBox;
        QTest::newRow("ITC total") << "ITC form" << itc_form_names::kTotalBox;
        QTest::newRow("ITC estimate") << "ITC form" << itc_form_names::kEstimateBoxes[0];
        QTest::newRow("PTC maximum") << "PTC form" << position_form_names::kMaximumBox;
        QTest::newRow("FA total") << "FA form" << position_form_names::kTotalBox;
    }
    void readOnlyFieldsLookReadOnly() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        SampleWindows s;
        const WindowMaker& make = windowMakers()[window];
        // An empty maker, here for "main window", selects the fixture's own window. The made one
        // outlives every use below.
        const std::unique_ptr<QWidget> made = make ? make(s) : nullptr;
        QWidget* shown = made ? made.get() : &s.w.window;
        shown->show();
        // Exposure is enough here, since grab needs the window painted but not focused.
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        auto* box = shown->findChild<QLineEdit*>(field);
        QVERIFY(box);
        // The box may still take a click, but the TabFocus bit must be clear so Tab skips it.
        QVERIFY2(!(box->focusPolicy() & Qt::TabFocus), "Tab stops at it");
        // The editable box is a sibling of the same size in the same parent, so it gets the same
        // style and palette. Any difference in background comes only from being read-only.
        QLineEdit editable(box->parentWidget());
        editable.resize(box->size());
        editable.show();
        QVERIFY(background(box) != background(&editable));
    }
};

TARVIK_APP_TEST(KeyboardTest);

#include "keyboard_test.moc"
