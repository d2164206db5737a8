#pragma once
// The command-line face of Report: status report lines as they are, message
// boxes as "[Title] text", on standard output in the order they happen.
#include <ostream>
#include <string_view>

#include "camps/camp_run.h"
#include "camps/session.h"
#include "league/report.h"

namespace tarvik::cli {

class CliReport : public Report {
public:
    explicit CliReport(std::ostream& out) : out_(out) {}
    void addLine(const std::string& text) override {
        // The "[Error]" line just before says why the run stopped, and
        // standard error says it too: a third copy would only be noise.
        const std::string_view stopped = kRunStoppedText;
        if (text.compare(0, stopped.size(), stopped) == 0) {
            out_ << stopped.substr(0, stopped.find(':')) << ".\n";
            return;
        }
        out_ << text << '\n';
    }
    void setStatus(const std::string&) override {}
    void message(const std::string& title, const std::string& text) override {
        out_ << '[' << title << "] " << text << '\n';
    }
    // A question is printed and answered by `answer` (No unless a command
    // that asks, such as restore, says otherwise).
    bool ask(const std::string& title, const std::string& text) override {
        message(title, text);
        return answer;
    }
    bool answer = false;

private:
    std::ostream& out_;
};

}  // namespace tarvik::cli
