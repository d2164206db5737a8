// The --help text and the manual page, both made from the command and
// option tables: what they show of each, and that the page is sound roff.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/man_page.h"
#include "cli/usage.h"

namespace tarvik::cli {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Usage, FitsATerminalAndListsEveryCommandAndOptionOnItsOwnLine) {
    for (const std::string& line : linesOf(usage())) EXPECT_LE(line.size(), 80u) << line;
    // A synopsis shows what a command works on instead of a league, the
    // options it needs, and in brackets those it shows as choices.
    for (const char* synopsis : {"camp-show FILE", "roster --team N", "restore [--run ID]"})
        EXPECT_NE(usage().find("\n  " + std::string(synopsis) + "  "), std::string::npos) << synopsis;
    for (const Command& command : commandTable())
        EXPECT_NE(usage().find("\n  " + command.synopsis() + "  "), std::string::npos) << command.name;
    for (const OptionEntry& row : optionTable())
        EXPECT_NE(usage().find("\n  " + optionSynopsis(row.option) + "  "), std::string::npos) << row.flag;
}

TEST(ManPage, IsFilledAtItsMarkersAndRefusesAPageWithoutThem) {
    const std::string commands = ".\\\" generated: COMMANDS\n";
    const std::string options = ".\\\" generated: OPTIONS\n";
    const std::string exits = ".\\\" generated: EXIT STATUS\n";
    struct Case {
        const char* what;
        std::string page;
        bool fills;
    } const cases[] = {
        {"every marker once", ".TH X 1\n.SH COMMANDS\n" + commands + ".SH OPTIONS\n" + options + exits, true},
        {"a marker missing", commands + options, false},
        {"a marker twice", commands + options + exits + commands, false},
        {"a marker of no section", commands + options + exits + ".\\\" generated: FILES\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string page, error;
        EXPECT_EQ(fillManPage(c.page, page, error), c.fills);
        if (!c.fills) {
            EXPECT_NE(error, "");
            continue;
        }
        EXPECT_EQ(page, ".TH X 1\n.SH COMMANDS\n" + manCommands() + ".SH OPTIONS\n" + manOptions() +
                            manExitStatus());
    }
}

// Each command, option and exit status has its tagged paragraph, with its
// name in bold in the tag.
TEST(ManPage, HasAParagraphForEveryEntryOfTheTables) {
    const auto bold = [](const std::string& text) {
        std::string out = "\\fB\\%";
        for (char c : text) out += c == '-' ? std::string("\\-") : std::string(1, c);
        return out + "\\fR";
    };
    const std::string commands = manCommands();
    for (const Command& command : commandTable())
        EXPECT_NE(commands.find(".TP\n" + bold(command.name)), std::string::npos) << command.name;
    const std::string options = manOptions();
    for (const OptionEntry& row : optionTable())
        EXPECT_NE(options.find(".TP\n" + bold(row.flag)), std::string::npos) << row.flag;
    for (const ExitStatus& status : exitStatusTable())
        EXPECT_NE(manExitStatus().find(".TP\n" + bold(std::to_string(status.code)) + "\n"),
                  std::string::npos);
}

// roff reads a line that starts with a period or an apostrophe as a
// request, and prints a bare hyphen as a hyphen sign that a shell does not
// take for the minus of an option.
TEST(ManPage, TextIsNeverReadAsARequestAndEveryMinusIsEscaped) {
    for (const std::string& section : {manCommands(), manOptions(), manExitStatus()}) {
        for (const std::string& line : linesOf(section)) {
            if (line == ".TP" || line == ".br") continue;
            EXPECT_NE(line.front(), '.') << line;
            EXPECT_NE(line.front(), '\'') << line;
            for (std::size_t i = 0; i < line.size(); ++i) {
                if (line[i] == '-') {
                    EXPECT_TRUE(i > 0 && line[i - 1] == '\\') << line;
                }
            }
        }
    }
}

}  // namespace
}  // namespace tarvik::cli
