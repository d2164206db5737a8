#include "cli/man_page.h"

#include <sstream>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/usage.h"

namespace tarvik::cli {

namespace {

constexpr const char* kMarker = ".\\\" generated: ";

// Text as roff prints it as typed: a hyphen as a minus sign (so that an
// option copied from the page works), a backslash as itself, and a line
// that would start with a request's period or apostrophe kept as text.
std::string roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

// Words and placeholders of a synopsis, never broken at a hyphen.
std::string bold(const std::string& text) { return "\\fB\\%" + roff(text) + "\\fR"; }
std::string italic(const std::string& text) { return "\\fI\\%" + roff(text) + "\\fR"; }
constexpr SynopsisStyle kManSynopsis{bold, italic};

// A tagged paragraph: the tag on its own line, then the text.
std::string tagged(const std::string& tag, const std::string& text) {
    return ".TP\n" + tag + "\n" + roff(text) + "\n";
}

std::string joined(const std::vector<std::string>& items, const char* separator) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : separator) + item;
    return text;
}

}  // namespace

std::string manCommands() {
    std::string text;
    for (const Command& command : commandTable()) {
        text += tagged(command.synopsis(kManSynopsis), command.description);
        // Those its synopsis does not already show.
        std::vector<std::string> options;
        for (const CommandOption& o : command.options)
            if (o.use == Use::Taken) options.push_back(bold(optionEntry(o.option).flag));
        if (!options.empty()) text += ".br\nOptions: " + joined(options, ", ") + "\n";
    }
    return text;
}

std::string manOptions() {
    std::vector<std::string> refused;
    for (const OptionEntry& row : optionTable())
        if (row.refusal) refused.push_back(bold(row.flag));
    std::string text = "Every command accepts every option and ignores those it does not use";
    if (!refused.empty())
        text += "; a command that does not take " + joined(refused, " or ") + " refuses it as a usage error";
    text += ".\n";
    for (const OptionEntry& row : optionTable()) {
        std::string tag = optionSynopsis(row.option, kManSynopsis);
        if (row.alias) tag += ", " + bold(row.alias);
        text += tagged(tag, optionHelp(row));
    }
    return text;
}

std::string manExitStatus() {
    std::string text;
    for (const ExitStatus& status : exitStatusTable())
        text += tagged(bold(std::to_string(status.code)), status.meaning);
    return text;
}

bool fillManPage(const std::string& page, std::string& out, std::string& error) {
    const std::vector<std::pair<std::string, std::string>> sections = {
        {"COMMANDS", manCommands()}, {"OPTIONS", manOptions()}, {"EXIT STATUS", manExitStatus()}};
    std::vector<int> filled(sections.size(), 0);
    out.clear();
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(kMarker, 0) != 0) {
            out += line + '\n';
            continue;
        }
        const std::string name = line.substr(std::string(kMarker).size());
        std::size_t k = 0;
        while (k < sections.size() && sections[k].first != name) ++k;
        if (k == sections.size()) {
            error = "no section called " + name;
            return false;
        }
        out += sections[k].second;
        ++filled[k];
    }
    for (std::size_t k = 0; k < sections.size(); ++k) {
        if (filled[k] != 1) {
            error = "the page must have one line \"" + std::string(kMarker) + sections[k].first + "\", not " +
                    std::to_string(filled[k]);
            return false;
        }
    }
    return true;
}

}  // namespace tarvik::cli
