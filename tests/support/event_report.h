#pragma once
// A Report that keeps everything said as one sequence, so that tests can check
// the order of status texts, status report lines and message boxes together.
#include <string>
#include <vector>

#include "league/report.h"

namespace tarvik::test {

class EventReport : public Report {
public:
    // "status: text", "line: text", "message: [Title] text", "ask: [Title] text".
    std::vector<std::string> events;
    bool answer = true;

    void addLine(const std::string& text) override { events.push_back("line: " + text); }
    void setStatus(const std::string& text) override { events.push_back("status: " + text); }
    void message(const std::string& title, const std::string& text) override {
        events.push_back("message: [" + title + "] " + text);
    }
    bool ask(const std::string& title, const std::string& text) override {
        events.push_back("ask: [" + title + "] " + text);
        return answer;
    }
};

}  // namespace tarvik::test
