#pragma once
// The command-line face of Report: status report lines as they are, message
// boxes as "[Title] text", on standard output in the order they happen.
#include <ostream>

#include "camps/session.h"
#include "league/report.h"

namespace tarvik::cli {

class CliReport : public Report {
public:
    explicit CliReport(std::ostream& out) : out_(out) {}
    void addLine(const std::string& text) override { out_ << text << '\n'; }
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
