#pragma once
// The desktop face of Report: status report lines go to the status report
// list, status text to the status bar's first panel, messages and questions to message boxes owned by the
// main window.
#include <QPointer>
#include <QString>

#include "league/report.h"

class QLabel;
class QListWidget;
class QWidget;

namespace tarvik::app {

// The button a question's box starts on: Yes, or No where a slip of the Enter
// key would change the user's files.
enum class DefaultAnswer { Yes, No };

class QtReport : public Report {
public:
    QtReport(QListWidget* list, QLabel* statusPanel, QWidget* dialogParent,
             DefaultAnswer defaultAnswer = DefaultAnswer::Yes);

    void addLine(const std::string& text) override;
    void setStatus(const std::string& text) override;
    // An OK message box with this title and text (or the dialog sink's record).
    void message(const std::string& title, const std::string& text) override;
    // A Yes/No message box; true for Yes (or the dialog sink's answer).
    bool ask(const std::string& title, const std::string& text) override;
    // A message box with OK and one more button, `offer` (object name
    // `offerName`); true when that one was chosen. A dialog sink is asked
    // instead, as a question of this title and text: its Yes chooses `offer`.
    bool messageOffering(const std::string& title, const std::string& text, const QString& offer,
                         const QString& offerName);

    // Sends messages and questions to `sink` instead of modal message boxes,
    // so that tests can record them; nullptr brings the message boxes back.
    void setDialogSink(Report* sink) { dialogSink_ = sink; }
    Report* dialogSink() const { return dialogSink_; }

private:
    QPointer<QListWidget> list_;
    QPointer<QLabel> statusPanel_;
    QPointer<QWidget> dialogParent_;
    DefaultAnswer defaultAnswer_;
    Report* dialogSink_ = nullptr;
};

// What an open form reports through. Lines and status text go to the main
// window as ever. Message boxes and questions come up over the form while it
// is shown; before it is shown (a question at opening) and when the window
// records them, they go on to the window as well.
class BoxesOverForm : public Report {
public:
    BoxesOverForm(Report& target, QWidget* form, DefaultAnswer defaultAnswer = DefaultAnswer::Yes);

    void addLine(const std::string& text) override { target_.addLine(text); }
    void setStatus(const std::string& text) override { target_.setStatus(text); }
    void message(const std::string& title, const std::string& text) override;
    bool ask(const std::string& title, const std::string& text) override;

private:
    bool overForm() const;

    Report& target_;
    QPointer<QWidget> form_;
    QtReport overForm_;
};

// Passes lines and status text straight on but holds messages back until
// flush(), so that a window can show what an operation changed before the
// operation's closing message box comes up. Questions are asked at once.
class DeferredMessages : public Report {
public:
    explicit DeferredMessages(Report& target) : target_(target) {}
    ~DeferredMessages() override { flush(); }

    void addLine(const std::string& text) override { target_.addLine(text); }
    void setStatus(const std::string& text) override { target_.setStatus(text); }
    void message(const std::string& title, const std::string& text) override {
        held_.push_back({title, text});
    }
    bool ask(const std::string& title, const std::string& text) override {
        flush();
        return target_.ask(title, text);
    }
    // Shows the held messages in the order they came.
    void flush();

private:
    Report& target_;
    std::vector<RecordingReport::Message> held_;
};

}  // namespace tarvik::app
