// The README's tarvik-cli section against the tool's own tables: every
// command and option it names exists, and it names every command.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/commands.h"

namespace tarvik::cli {
namespace {

struct Section {
    std::vector<std::string> lines;
    std::string text;  // outside fenced code blocks, whose '#' lines are no headings
};

// The first heading that names tarvik-cli, up to the next heading of its
// level or above.
Section cliSection(const std::string& readme) {
    Section section;
    std::istringstream in(readme);
    std::size_t level = 0;
    bool fenced = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("```", 0) == 0) fenced = !fenced;
        if (fenced || line.rfind("```", 0) == 0) continue;
        const std::size_t hashes = line.find_first_not_of('#');
        const bool heading = hashes > 0 && hashes != std::string::npos && line[hashes] == ' ';
        if (level == 0) {
            if (heading && line.find("tarvik-cli") != std::string::npos) level = hashes;
            continue;
        }
        if (heading && hashes <= level) break;
        section.lines.push_back(line);
        section.text += line + '\n';
    }
    return section;
}

// The inline code spans of a markdown text (they may run across a line end).
std::vector<std::string> codeSpans(const std::string& text) {
    std::vector<std::string> spans;
    for (std::size_t open = text.find('`'); open != std::string::npos;) {
        const std::size_t close = text.find('`', open + 1);
        if (close == std::string::npos) break;
        spans.push_back(text.substr(open + 1, close - open - 1));
        open = text.find('`', close + 1);
    }
    return spans;
}

// The commands of the command table: the first word of each code span in
// the first cell of a table row ("| `roster --team N` | ..." names roster).
std::vector<std::string> tableCommands(const Section& section) {
    std::vector<std::string> names;
    for (const std::string& line : section.lines) {
        if (line.rfind('|', 0) != 0) continue;
        const std::string cell = line.substr(1, line.find('|', 1) - 1);
        for (const std::string& span : codeSpans(cell)) names.push_back(span.substr(0, span.find(' ')));
    }
    return names;
}

// Every "--name" in the section's code spans: the options line, the
// synopses and the prose alike.
std::set<std::string> namedOptions(const Section& section) {
    std::set<std::string> options;
    const std::regex option("--[A-Za-z][A-Za-z0-9-]*");
    for (const std::string& span : codeSpans(section.text))
        for (std::sregex_iterator it(span.begin(), span.end(), option), end; it != end; ++it)
            options.insert(it->str());
    return options;
}

class Readme : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(TARVIK_README_PATH, std::ios::binary);
        ASSERT_TRUE(in) << "cannot read " << TARVIK_README_PATH;
        std::ostringstream text;
        text << in.rdbuf();
        section = cliSection(text.str());
        ASSERT_FALSE(section.lines.empty()) << TARVIK_README_PATH << " has no tarvik-cli section";
    }
    Section section;
};

TEST_F(Readme, NamesOnlyCommandsTheToolHasAndEveryOneOfThem) {
    const std::vector<std::string> named = tableCommands(section);
    ASSERT_FALSE(named.empty()) << "no command table found in the tarvik-cli section";
    for (const std::string& name : named)
        EXPECT_NE(findCommand(name), nullptr)
            << "the README names the command " << name << ", which tarvik-cli does not have";
    const std::set<std::string> inReadme(named.begin(), named.end());
    for (const Command& command : commandTable())
        EXPECT_EQ(inReadme.count(command.name), 1u)
            << "the README's command table does not name " << command.name;
}

TEST_F(Readme, NamesOnlyOptionsTheToolHas) {
    const std::set<std::string> named = namedOptions(section);
    ASSERT_FALSE(named.empty()) << "no option found in the tarvik-cli section";
    for (const std::string& option : named)
        EXPECT_NE(findOption(option), nullptr)
            << "the README names the option " << option << ", which tarvik-cli does not have";
}

// The reading above finds what it must, so that a README it cannot read
// fails rather than passes.
TEST(ReadmeReading, FindsTheSectionsCommandsAndOptions) {
    const std::string readme =
        "# Tool\n"
        "## tarvik-cli\n"
        "| command | does |\n"
        "|---|---|\n"
        "| `info` | facts |\n"
        "| `run-itc`, `run-fa` | runs |\n"
        "| `roster --team N` | list |\n"
        "| 2 | usage error with `--report` |\n"
        "```\n"
        "# not a heading\n"
        "`--inside-a-fence`\n"
        "```\n"
        "### Options\n"
        "Options: `--data DIR` (data), `--min N`, and `[--csv\n"
        "FILE]`.\n"
        "## Building\n"
        "| `make` | builds |\n"
        "`--elsewhere`\n";
    const Section section = cliSection(readme);
    EXPECT_EQ(tableCommands(section), (std::vector<std::string>{"info", "run-itc", "run-fa", "roster"}));
    EXPECT_EQ(namedOptions(section),
              (std::set<std::string>{"--team", "--report", "--data", "--min", "--csv"}));
}

}  // namespace
}  // namespace tarvik::cli
