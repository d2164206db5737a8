// The floor of the desktop program's start: a plain Qt window with the main
// window's widgets (the same menus and items, four lists in group boxes, the
// limits line, the report list, the folder line and button, three status
// panels), filled as the main window is with the largest league open, but
// reading no league and no settings. It ends at its first frame by the rule
// the program's --exit-after-first-frame follows.
//   tarvik-bare-window
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <initializer_list>

#include "app/first_frame.h"

namespace {

// A menu's items in order; "-" is a separator, a leading "*" a check item.
void addMenu(QMenuBar* bar, const QString& caption, std::initializer_list<const char*> items) {
    QMenu* menu = bar->addMenu(caption);
    for (const char* item : items) {
        const QString text = QString::fromLatin1(item);
        if (text == "-") {
            menu->addSeparator();
        } else if (text.startsWith('*')) {
            menu->addAction(text.mid(1))->setCheckable(true);
        } else {
            menu->addAction(text);
        }
    }
}

QComboBox* comboFrame(QWidget* parent, QBoxLayout* layout, const QString& caption, int items, int step) {
    auto* frame = new QGroupBox(caption, parent);
    auto* combo = new QComboBox(frame);
    for (int i = 0; i < items; ++i) combo->addItem(QString::number(i * step));
    (new QVBoxLayout(frame))->addWidget(combo);
    layout->addWidget(frame, 1);
    return combo;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare window");

    QMenuBar* bar = window.menuBar();
    addMenu(bar, "&File", {"&Open...", "-", "E&xit"});
    addMenu(bar, "&Team Owner",
            {"Enter &Individual Training Camp Percentages", "Enter &Positional Training Camp Percentages",
             "Create &TCUpdate File"});
    addMenu(
        bar, "&League Commissioner",
        {"*&Verify Camp Percentages", "*&Computer Training Allowed", "*&Delete Processed Data Files",
         "*Previe&w Runs (Change No Files)", "-", "Verify &League Actuals and Potentials", "-",
         "&Enter Free Agent Mini-Camp Percentages", "*FA stat reduction for 0%", "Run &Free Agent Mini-Camp",
         "-", "Chec&k Camp Files...", "Run &Individual Training Camp", "Run &Positional Training Camp",
         "Run &TCUpdate", "-", "View Last Run's C&hanges...", "&Restore League From Backups..."});
    addMenu(bar, "&Help", {"&About "});

    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    auto* limits = new QHBoxLayout;
    comboFrame(central, limits, "FA camp %", 21, 5)->setCurrentIndex(20);
    comboFrame(central, limits, "Maximum Camp Percentage", 18, 5)->setCurrentIndex(17);
    comboFrame(central, limits, "Minimum Camp Percentage", 3, 5);
    layout->addLayout(limits);
    layout->addWidget(new QLabel("Limits in force: 0% to 100%", central));

    auto* teamRow = new QHBoxLayout;
    QComboBox* teams = comboFrame(central, teamRow, "Selected Team", 0, 0);
    for (int t = 1; t <= 30; ++t) teams->addItem(QString("Team %1").arg(t));
    teamRow->addStretch(1);
    layout->addLayout(teamRow);

    auto* reportFrame = new QGroupBox("Status Report", central);
    auto* report = new QListWidget(reportFrame);
    report->addItem("Loaded Benchmark League");
    (new QVBoxLayout(reportFrame))->addWidget(report);
    layout->addWidget(reportFrame, 1);

    auto* folderFrame = new QGroupBox("Input/Output Directory for Data Files", central);
    auto* folderLayout = new QHBoxLayout(folderFrame);
    auto* folder = new QLineEdit(QCoreApplication::applicationDirPath(), folderFrame);
    folder->setReadOnly(true);
    folderLayout->addWidget(folder, 1);
    folderLayout->addWidget(new QPushButton("Browse", folderFrame));
    layout->addWidget(folderFrame);
    window.setCentralWidget(central);

    for (const char* text : {"Current League: Benchmark League", "1/1/25", "12:00 PM"}) {
        auto* panel = new QLabel(text, window.statusBar());
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        window.statusBar()->addWidget(panel);
    }

    window.show();
    tarvik::app::exitAfterNextFrame(window);
    return app.exec();
}
