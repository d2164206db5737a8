// The desktop Report: status report lines, status panel text, messages routed to a
// recorder, and messages held back until the window shows an outcome.
#include "app/qt_report.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QtTest>

#include "app_test_support.h"

using tarvik::RecordingReport;
using tarvik::app::DeferredMessages;
using tarvik::app::QtReport;

// Checks QtReport against a real list widget and label, and checks DeferredMessages against a
// RecordingReport target.
class QtReportTest : public QObject {
    Q_OBJECT

private slots:
    void linesAppendInOrderAndTheLastStaysInView() {
        QListWidget list;
        QLabel status;
        // The third constructor argument stays null in every test here.
        QtReport report(&list, &status, nullptr);
        // Giving the list a small fixed size and showing it lets 51 lines overflow the viewport,
        // so the scroll bar gets a nonzero range to check against.
        list.resize(300, 120);
        list.show();
        for (int i = 0; i < 50; ++i) report.addLine("line " + std::to_string(i));
        // The trailing spaces are kept on purpose: the exact comparison below shows that addLine
        // stores the text without trimming it.
        report.addLine("Successful camp run for Team  ");
        QCOMPARE(list.count(), 51);
        QCOMPARE(list.item(0)->text(), QString("line 0"));
        QCOMPARE(list.item(50)->text(), QString("Successful camp run for Team  "));
        // Pending layout events must run before the scroll bar's maximum and value reflect all 51
        // items.
        QCoreApplication::processEvents();
        QVERIFY(list.verticalScrollBar()->maximum() > 0);
        // A value equal to the maximum means the list is scrolled to the bottom, with the newest
        // line in view.
        QCOMPARE(list.verticalScrollBar()->value(), list.verticalScrollBar()->maximum());
    }

    void statusGoesToThePanel() {
        QListWidget list;
        QLabel status("Status");
        QtReport report(&list, &status, nullptr);
        report.setStatus("Loading League Info");
        QCOMPARE(status.text(), QString("Loading League Info"));
        // A status goes only to the label and adds no line to the list.
        QCOMPARE(list.count(), 0);
    }

    // Each row runs the test once, with the sink answering yes or no.
    void sinkRecordsMessagesAndAnswersQuestions_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void sinkRecordsMessagesAndAnswersQuestions() {
        QFETCH(bool, answer);
        QListWidget list;
        QLabel status;
        QtReport report(&list, &status, nullptr);
        RecordingReport sink;
        sink.answer = answer;
        // From here on, message and ask go to the recorder instead of real boxes.
        report.setDialogSink(&sink);
        report.message("Finished", "done");
        // The answer comes straight from the sink, so both data rows must round-trip.
        QCOMPARE(report.ask("Team", "Replace?"), answer);
        QCOMPARE(sink.messages.size(), std::size_t{1});
        QCOMPARE(sink.messages[0].title, std::string("Finished"));
        QCOMPARE(sink.messages[0].text, std::string("done"));
        QCOMPARE(sink.questions.size(), std::size_t{1});
        QCOMPARE(sink.questions[0].title, std::string("Team"));
        QCOMPARE(list.count(), 0);
    }

    void deferredMessagesWaitForFlushInOrder() {
        RecordingReport target;
        DeferredMessages deferred(target);
        deferred.addLine("a line");
        deferred.setStatus("a status");
        deferred.message("Warning", "first");
        deferred.message("Error", "second");
        // Lines and statuses pass through to the target at once; only messages are held.
        QCOMPARE(target.lines, std::vector<std::string>{"a line"});
        QCOMPARE(target.statuses, std::vector<std::string>{"a status"});
        QVERIFY(target.messages.empty());
        deferred.flush();
        QCOMPARE(target.messages.size(), std::size_t{2});
        QCOMPARE(target.messages[0].text, std::string("first"));
        QCOMPARE(target.messages[1].text, std::string("second"));
        // A second flush adds nothing, so the first one emptied the queue.
        deferred.flush();
        QCOMPARE(target.messages.size(), std::size_t{2});
    }

    void deferredMessagesShowBeforeAQuestionAndAtTheEnd() {
        RecordingReport target;
        {
            // The inner scope ends the object's lifetime, so the destructor's flush can be checked
            // below.
            DeferredMessages deferred(target);
            deferred.message("Warning", "before the question");
            target.answer = false;
            // Before the question goes to the target, the held warning is released; the question's
            // answer passes back unchanged.
            QVERIFY(!deferred.ask("Team", "Sure?"));
            QCOMPARE(target.messages.size(), std::size_t{1});
            deferred.message("Finished", "held to the end");
            // A message sent after the question is held again until the end.
            QCOMPARE(target.messages.size(), std::size_t{1});
        }
        // Destroying the deferred object released the last held message.
        QCOMPARE(target.messages.size(), std::size_t{2});
        QCOMPARE(target.messages[1].text, std::string("held to the end"));
    }
};

TARVIK_APP_TEST(QtReportTest);

#include "qt_report_test.moc"
