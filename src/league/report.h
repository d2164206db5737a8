#pragma once
// The one way the core speaks to a person: the status report list, status bar
// panel 1, OK message boxes and Yes/No questions. The GUI, the command-line
// tool and the tests each implement it.
#include <exception>
#include <new>
#include <string>
#include <vector>

namespace tarvik {

// The text of the "Error" message for an error that nothing else caught (a
// command of the command-line tool, an event of the program): what it was,
// so that the program can end with that message instead of an abort.
inline std::string unexpectedErrorText(const std::exception_ptr& error) {
    std::string why = "an unknown error";
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        why = "not enough memory";
    } catch (const std::exception& e) {
        why = e.what();
    } catch (...) {
    }
    return "Tarvik stopped because of an unexpected error: " + why + ".";
}

class Report {
public:
    virtual ~Report() = default;
    virtual void addLine(const std::string& text) = 0;
    virtual void setStatus(const std::string& text) = 0;
    virtual void message(const std::string& title, const std::string& text) = 0;
    virtual bool ask(const std::string& title, const std::string& text) = 0;
};

// Keeps everything said, in order; answers questions with a fixed answer.
class RecordingReport : public Report {
public:
    struct Message {
        std::string title;
        std::string text;
    };
    std::vector<std::string> lines;
    std::vector<std::string> statuses;
    std::vector<Message> messages;
    std::vector<Message> questions;
    bool answer = true;

    void addLine(const std::string& text) override { lines.push_back(text); }
    void setStatus(const std::string& text) override { statuses.push_back(text); }
    void message(const std::string& title, const std::string& text) override {
        messages.push_back({title, text});
    }
    bool ask(const std::string& title, const std::string& text) override {
        questions.push_back({title, text});
        return answer;
    }
};

}  // namespace tarvik
