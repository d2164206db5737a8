// Entries an entry form has not saved: quitting or opening another league
// asks first, naming the form and the team, and No keeps everything open.
#include <QDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/main_window_names.h"
#include "app_test_support.h"

using tarvik::apptest::RecordedWindow;
using tarvik::apptest::whileDialogOpen;
using namespace tarvik::app::main_window_names;

namespace {

// Both kinds of entry form name their first percentage list and Save alike.
constexpr const char* kFirstPercentageList = "List2";
constexpr const char* kSaveButton = "Command3";

// Moves the selection between rows 3 and 4, so it changes whichever row was current. A missing
// list fails the test.
void changeAnEntry(QDialog& form) {
    auto* list = form.findChild<QListWidget*>(kFirstPercentageList);
    QVERIFY(list);
    list->setCurrentRow(list->currentRow() == 3 ? 4 : 3);
}

// Clicks Save so that the entries count as saved and no question should follow.
void save(QDialog& form) { form.findChild<QPushButton*>(kSaveButton)->click(); }

// The exact text expected for the sample league's first team.
std::string question(const QString& form) {
    return "The " + form.toStdString() +
           " entries for Team 1 (Ashford Anchors) have not been saved. Discard them?";
}

// The three entry forms: the menu item that opens each, and its name.
void addForms() {
    // Shared by every _data function: one row per entry form.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("form");
    QTest::newRow("ITC") << kItcEntryItem << "ITC";
    QTest::newRow("PTC") << kPtcEntryItem << "PTC";
    QTest::newRow("FA") << kFaEntryItem << "FA";
}

// The last question asked, "" when there was none.
std::string lastQuestion(const RecordedWindow& w) {
    return w.dialogs.questions.empty() ? std::string() : w.dialogs.questions.back().text;
}

}  // namespace

class UnsavedEntriesTest : public QObject {
    Q_OBJECT

private slots:
    // A new folder and window for each test function and data row, shown so that close() acts like
    // a user quitting.
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        w_ = std::make_unique<RecordedWindow>();
        tarvik::apptest::openSample(*w_, *folder_);
        w_->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w_->window));
    }
    void cleanup() {
        // The window goes before the folder holding the league it opened.
        w_.reset();
        folder_.reset();
    }

    void quittingWithTheFormOpenAsks_data() { addForms(); }
    void quittingWithTheFormOpenAsks() {
        QFETCH(QString, item);
        QFETCH(QString, form);
        RecordedWindow& w = *w_;
        // The checks run while the form opened by the menu item is still open.
        QVERIFY(whileDialogOpen(w.item(item), [&](QDialog& entries) {
            changeAnEntry(entries);
            const std::size_t asked = w.dialogs.questions.size();
            // The recorded question is answered No.
            w.dialogs.answer = false;
            // No refuses the quit: the form and the main window both stay visible.
            QVERIFY(!w.window.close());
            QCOMPARE(w.dialogs.questions.size(), asked + 1);
            QCOMPARE(w.dialogs.questions.back().title, std::string("Unsaved Entries"));
            QCOMPARE(lastQuestion(w), question(form));
            QVERIFY(entries.isVisible());
            QVERIFY(w.window.isVisible());
            w.dialogs.answer = true;
            // Yes quits and closes the form with the window.
            QVERIFY(w.window.close());
            QVERIFY(!entries.isVisible());
        }));
        QVERIFY(!w.window.isVisible());
    }

    void quittingAfterTheFormClosedAsks_data() { addForms(); }
    void quittingAfterTheFormClosedAsks() {
        QFETCH(QString, item);
        QFETCH(QString, form);
        RecordedWindow& w = *w_;
        // The form is left without saving, yet its entries are still unsaved, so quitting still
        // asks.
        QVERIFY(whileDialogOpen(w.item(item), changeAnEntry));  // left by Cancel
        w.dialogs.answer = false;
        QVERIFY(!w.window.close());
        QCOMPARE(lastQuestion(w), question(form));
        w.dialogs.answer = true;
        QVERIFY(w.window.close());
    }

    void savedEntriesQuitWithoutAsking_data() { addForms(); }
    void savedEntriesQuitWithoutAsking() {
        QFETCH(QString, item);
        RecordedWindow& w = *w_;
        QVERIFY(whileDialogOpen(w.item(item), [&](QDialog& entries) {
            changeAnEntry(entries);
            save(entries);
        }));
        const std::size_t asked = w.dialogs.questions.size();
        // No is set so that any question would block the quit. Closing therefore proves that
        // nothing was asked.
        w.dialogs.answer = false;
        QVERIFY(w.window.close());
        QCOMPARE(w.dialogs.questions.size(), asked);
    }

    void openingAnotherLeagueAsks_data() { addForms(); }
    void openingAnotherLeagueAsks() {
        QFETCH(QString, item);
        QFETCH(QString, form);
        RecordedWindow& w = *w_;
        QTemporaryDir otherFolder;
        const QString other = QString::fromStdString(tarvik::apptest::writeSample(otherFolder));
        const std::string first = w.window.session().league->leaguePath;
        QVERIFY(whileDialogOpen(w.item(item), changeAnEntry));

        w.dialogs.answer = false;
        const std::size_t told = w.dialogs.messages.size();
        // No leaves the first league loaded and shows no error box.
        QCOMPARE(w.window.openLeaguePath(other), tarvik::OpenOutcome::Failed);
        QCOMPARE(lastQuestion(w), question(form));
        QCOMPARE(w.window.session().league->leaguePath, first);
        QCOMPARE(w.dialogs.messages.size(), told);  // no error box

        w.dialogs.answer = true;
        // Yes discards the entries and loads the other league.
        QCOMPARE(w.window.openLeaguePath(other), tarvik::OpenOutcome::Loaded);
        QVERIFY(w.window.session().league->leaguePath != first);
        // Gone with the league they were entered on: nothing is asked again.
        const std::size_t asked = w.dialogs.questions.size();
        QVERIFY(w.window.close());
        QCOMPARE(w.dialogs.questions.size(), asked);
    }

    void savedEntriesOpenAnotherLeagueWithoutAsking() {
        RecordedWindow& w = *w_;
        QTemporaryDir otherFolder;
        const QString other = QString::fromStdString(tarvik::apptest::writeSample(otherFolder));
        QVERIFY(whileDialogOpen(w.item(kPtcEntryItem), [&](QDialog& entries) {
            changeAnEntry(entries);
            save(entries);
        }));
        const std::size_t asked = w.dialogs.questions.size();
        // An unchanged question count shows that saved entries do not make the open ask.
        QCOMPARE(w.window.openLeaguePath(other), tarvik::OpenOutcome::Loaded);
        QCOMPARE(w.dialogs.questions.size(), asked);
    }

    // The question's box starts on No: Enter keeps the entries.
    void theQuestionStartsOnNo() {
        RecordedWindow& w = *w_;
        QVERIFY(whileDialogOpen(w.item(kItcEntryItem), changeAnEntry));
        // Without the sink a real QMessageBox shows. close() blocks in it, so a timer polls every
        // 10 ms for the modal box.
        w.window.setDialogSink(nullptr);
        QString defaultButton;
        QString text;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            answer.stop();
            text = box->text();
            // Notes whether No is the default before clicking it.
            defaultButton = box->defaultButton() == box->button(QMessageBox::No) ? "No" : "another";
            box->button(QMessageBox::No)->click();
        });
        answer.start(10);
        QVERIFY(!w.window.close());
        // The sink is restored for the rest of the test and for cleanup.
        w.window.setDialogSink(&w.dialogs);
        QCOMPARE(defaultButton, QString("No"));
        QCOMPARE(text, QString::fromStdString(question("ITC")));
        QVERIFY(w.window.isVisible());
    }

private:
    // Held by pointer so that init and cleanup can make them again for each row.
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<RecordedWindow> w_;
};

TARVIK_APP_TEST(UnsavedEntriesTest);

#include "unsaved_entries_test.moc"
