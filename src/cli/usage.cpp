#include "cli/usage.h"

#include <sstream>

#include "cli/commands.h"

namespace tarvik::cli {

namespace {

// A terminal's width: no line of the usage is longer.
constexpr std::size_t kWidth = 80;
// Where the descriptions start, so that the longest synopsis fits before them.
constexpr std::size_t kCommandColumn = 28;
constexpr std::size_t kOptionColumn = 19;
constexpr std::size_t kExitColumn = 5;

// One entry: `lead` (indented by two blanks), then `text` from `column` on,
// its words wrapped to the width with each further line starting at `column`.
std::string entry(const std::string& lead, const std::string& text, std::size_t column) {
    std::string out = "  " + lead;
    out += std::string(out.size() + 2 > column ? 2 : column - out.size(), ' ');
    std::size_t lineLength = out.size();
    bool lineHasWords = false;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (lineHasWords && lineLength + 1 + word.size() > kWidth) {
            out += '\n' + std::string(column, ' ');
            lineLength = column;
            lineHasWords = false;
        }
        if (lineHasWords) {
            out += ' ';
            ++lineLength;
        }
        out += word;
        lineLength += word.size();
        lineHasWords = true;
    }
    return out + '\n';
}

std::string buildUsage() {
    std::string text = "Usage: tarvik-cli COMMAND LEAGUE.lge [options]\n\nCommands:\n";
    for (const Command& command : commandTable())
        text += entry(command.synopsis(), command.description, kCommandColumn);
    text += "\nOptions:\n";
    for (const OptionEntry& row : optionTable())
        text += entry(optionSynopsis(row.option), optionHelp(row), kOptionColumn);
    text += "\nExit status:\n";
    for (const ExitStatus& status : exitStatusTable())
        text += entry(std::to_string(status.code), status.meaning, kExitColumn);
    return text;
}

}  // namespace

std::string optionHelp(const OptionEntry& row) {
    return row.namesCommands ? row.help + " (" + commandsTaking(row.option, ", ") + ")" : row.help;
}

const std::string& usage() {
    static const std::string text = buildUsage();
    return text;
}

}  // namespace tarvik::cli
