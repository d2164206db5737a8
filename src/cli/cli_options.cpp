/*
 * Builds the table of command-line options and parses arguments against it. buildTable makes one
 * OptionEntry per option through small helpers, and the run options take their flag and value
 * words from runOptionSpelling. optionTable builds that table once, and optionEntry, findOption
 * and optionSynopsis all walk it in usage order. parseOptions reads the arguments left to right:
 * each matched row's setter fills Options and the option is appended to given. The first bare word
 * becomes the command and later bare words become positional. Last, it checks the camp limits
 * against each other and, through optionsFitCommand, the options the command refuses.
 */
#include "cli/cli_options.h"

#include <algorithm>
#include <utility>

#include "camps/run_options.h"
#include "cli/commands.h"
#include "history/change_report.h"
#include "league/league.h"

namespace tarvik::cli {

namespace {

// Rows of the table, by what follows the flag.
OptionEntry aSwitch(Option option, const char* flag, std::string help, OptionSetter set) {
    // The braces fill OptionEntry's fields by position, so a change to the struct's field order
    // must be matched in all three of these helpers: no alias, no value, not a number, bounds 0
    // and 0, no command naming, no refusal.
    return {option, flag, nullptr, nullptr, false, 0, 0, std::move(help), false, nullptr, set};
}
OptionEntry withText(Option option, const char* flag, const char* value, std::string help, OptionSetter set) {
    // With number false, parseOptions only refuses a missing or empty value; any other text
    // reaches the setter unchanged.
    return {option, flag, nullptr, value, false, 0, 0, std::move(help), false, nullptr, set};
}
OptionEntry withNumber(Option option, const char* flag, const char* value, int lowest, int highest,
                       std::string help, OptionSetter set) {
    // With number true, parseOptions accepts only a whole number from lowest to highest inclusive
    // and passes it to the setter as `number`.
    return {option, flag, nullptr, value, true, lowest, highest, std::move(help), false, nullptr, set};
}
// The run options are spelled as the history records them.
OptionEntry runSwitch(Option option, RunOption run, std::string help, OptionSetter set) {
    // Only the spelling's flag is used here, so a switch has no value placeholder even if its
    // spelling carries one.
    return aSwitch(option, runOptionSpelling(run).flag, std::move(help), set);
}
OptionEntry runWithText(Option option, RunOption run, std::string help, OptionSetter set) {
    const RunOptionSpelling& spelling = runOptionSpelling(run);
    return withText(option, spelling.flag, spelling.value, std::move(help), set);
}
OptionEntry runWithNumber(Option option, RunOption run, int lowest, int highest, std::string help,
                          OptionSetter set) {
    const RunOptionSpelling& spelling = runOptionSpelling(run);
    return withNumber(option, spelling.flag, spelling.value, lowest, highest, std::move(help), set);
}

// The usage names the commands that take it; with a refusal, the others
// refuse it.
OptionEntry namingCommands(OptionEntry row, const char* refusal = nullptr) {
    // Called without a refusal, as for --run and --player, the row only names its commands in the
    // usage; optionsFitCommand skips rows whose refusal is null.
    row.namesCommands = true;
    row.refusal = refusal;
    return row;
}
OptionEntry alsoSpelled(OptionEntry row, const char* alias) {
    // findOption matches the alias as well as the flag; in this table only --help has one, "-h".
    row.alias = alias;
    return row;
}

std::vector<OptionEntry> buildTable() {
    // A default-constructed Options lets the help texts quote the struct's own defaults, so
    // changing a default in Options also changes the usage text.
    const Options defaults;
    return {
        runWithText(Option::Data, RunOption::DataFolder, "data folder (default: the current directory)",
                    [](Options& o, const std::string& text, int) { o.dataFolder = text; }),
        withText(Option::Backups, "--backups", "DIR",
                 "folder for backups, the run history and the scratch file (default: the program folder)",
                 [](Options& o, const std::string& text, int) { o.backupsFolder = text; }),
        runWithNumber(Option::Min, RunOption::MinCampPct, 0, 100,
                      "minimum camp percentage (default " + std::to_string(defaults.minCampPct) + ")",
                      [](Options& o, const std::string&, int n) { o.minCampPct = n; }),
        runWithNumber(Option::Max, RunOption::MaxCampPct, 0, 100,
                      "maximum camp percentage (default " + std::to_string(defaults.maxCampPct) + ")",
                      [](Options& o, const std::string&, int n) { o.maxCampPct = n; }),
        runSwitch(Option::NoVerify, RunOption::NoVerify, "do not check camp percentages against the limits",
                  [](Options& o, const std::string&, int) { o.verify = false; }),
        runSwitch(Option::Computer, RunOption::Computer, "computer training for teams without a camp file",
                  [](Options& o, const std::string&, int) { o.computer = true; }),
        runSwitch(Option::KeepFiles, RunOption::KeepFiles, "keep processed ITC camp files",
                  [](Options& o, const std::string&, int) { o.deleteFiles = false; }),
        runSwitch(Option::FaZero, RunOption::FaZero, "FA stat reduction for 0%",
                  [](Options& o, const std::string&, int) { o.faZero = true; }),
        // A preview of a command that cannot preview would change files
        // after all, and a report that only some commands write would
        // silently never appear: the commands that do not take them refuse them.
        namingCommands(
            aSwitch(Option::DryRun, "--dry-run", "preview a run: every line, but no file is changed",
                    [](Options& o, const std::string&, int) { o.dryRun = true; }),
            "it previews"),
        namingCommands(withText(Option::Report, "--report", "FILE",
                                "write the players a camp run trained to FILE as CSV",
                                [](Options& o, const std::string& text, int) { o.reportCsv = text; }),
                       "it works with"),
        namingCommands(withText(Option::Html, "--html", "FILE",
                                "write a run's changes to FILE as a web page, or with --team N one team's",
                                [](Options& o, const std::string& text, int) { o.runPage = text; }),
                       "it works with"),
        withText(Option::Csv, "--csv", "FILE", "check: also write the table to FILE as CSV",
                 [](Options& o, const std::string& text, int) { o.checkCsv = text; }),
        withNumber(Option::Team, "--team", "N", 1, kMaxTeams, "team number",
                   [](Options& o, const std::string&, int n) { o.team = n; }),
        namingCommands(runWithText(Option::Run, RunOption::Run, "a run of the history",
                                   [](Options& o, const std::string& text, int) { o.runId = text; })),
        namingCommands(withNumber(Option::Player, "--player", "N", 1, kMaxPlayerNumber,
                                  "a player's number: his runs in the history as CSV",
                                  [](Options& o, const std::string&, int n) { o.playerNumber = n; })),
        runSwitch(Option::Force, RunOption::Force,
                  "restore a run of another league file, or one that loses later work; sample-league: "
                  "replace the sample's files in DIR",
                  [](Options& o, const std::string&, int) { o.force = true; }),
        withNumber(Option::KeepRuns, "--keep-runs", "N", 0, 9999,
                   "runs kept in the history per league (default " + std::to_string(defaults.keepRuns) +
                       "; 0 keeps all)",
                   [](Options& o, const std::string&, int n) { o.keepRuns = n; }),
        alsoSpelled(aSwitch(Option::Help, "--help", "print the usage",
                            [](Options& o, const std::string&, int) { o.help = true; }),
                    "-h"),
        // Answered by the program before the command line is parsed, with
        // or without a command: nothing is left for the parser to do.
        aSwitch(Option::Version, "--version", "print the program's version",
                [](Options&, const std::string&, int) {}),
    };
}

// The options that a command refuses unless it takes them, in table order.
// (An unknown or missing command is said as such.)
bool optionsFitCommand(const Options& options, std::string& error) {
    // With --help, no command is refused anything, so the usage is printed even for a combination
    // that would otherwise be a usage error.
    if (options.help) return true;
    const Command* command = findCommand(options.command);
    // When findCommand finds nothing, no refusal message is produced, and the unknown or missing
    // command is reported on its own.
    if (!command) return true;
    for (const OptionEntry& row : optionTable()) {
        // A row is skipped when it has no refusal, was not given, or is taken by this command;
        // only the first offending option in table order is reported.
        if (!row.refusal || !options.has(row.option) || command->takes(row.option)) continue;
        // The message reads, for example, "--report does not work with X (it works with A and B)",
        // where the command list comes from commandsTaking joined with " and ".
        error = std::string(row.flag) + " does not work with " + options.command + " (" + row.refusal + " " +
                commandsTaking(row.option, " and ") + ")";
        return false;
    }
    return true;
}

}  // namespace

bool Options::has(Option option) const {
    // A linear search of the options as typed, so neither their order nor repeats affect the
    // answer.
    return std::find(given.begin(), given.end(), option) != given.end();
}

const std::vector<OptionEntry>& optionTable() {
    // A function-local static is built on the first call, and C++ guarantees that initialisation
    // happens once; the row pointers that findOption returns stay valid for the rest of the
    // program.
    static const std::vector<OptionEntry> table = buildTable();
    return table;
}

const OptionEntry& optionEntry(Option option) {
    for (const OptionEntry& row : optionTable())
        if (row.option == option) return row;
    return optionTable().front();  // unreachable: every option has its row
}

const OptionEntry* findOption(const std::string& arg) {
    for (const OptionEntry& row : optionTable())
        if (arg == row.flag || (row.alias && arg == row.alias)) return &row;
    return nullptr;
}

// The identity function, used for both parts of kPlainSynopsis.
std::string asIs(const std::string& text) { return text; }

std::string optionSynopsis(Option option, const SynopsisStyle& style) {
    const OptionEntry& row = optionEntry(option);
    // The flag always goes through style.literal; a row with a value adds a space and the
    // placeholder, so Team gives "--team N" and a switch gives its flag alone.
    std::string text = style.literal(row.flag);
    if (row.value) text += " " + style.placeholder(row.value);
    return text;
}

bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
    // The loop index is also moved forward inside the body when an option takes the next argument
    // as its value.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (const OptionEntry* row = findOption(arg)) {
            std::string text;
            int number = 0;
            if (row->value) {
                // A valued option given as the last argument has nothing left to take.
                if (i + 1 >= args.size()) {
                    error = arg + " needs a value";
                    return false;
                }
                // The next argument is taken as the value whatever it looks like, so "--backups
                // --dry-run" sets the backups folder to "--dry-run".
                text = args[++i];
                // An empty name would mean the current or the program's folder
                // (or "/"): never what was meant.
                if (!row->number && text.empty()) {
                    error = arg + " needs a value, not an empty one";
                    return false;
                }
                // Up to five digits: a player's number goes up to 65535.
                if (row->number && !parseBoundedNumber(text, 5, row->lowest, row->highest, number)) {
                    error = arg + " needs a whole number from " + std::to_string(row->lowest) + " to " +
                            std::to_string(row->highest);
                    return false;
                }
            }
            // A switch's setter receives an empty text and 0, which it ignores.
            row->set(options, text, number);
            // A repeated option is recorded twice in given, and its later value overwrites the
            // earlier one.
            options.given.push_back(row->option);
        } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
            error = "unknown option " + arg;
            return false;
        } else if (arg.empty()) {
            error = "an empty file or folder name";
            return false;
        } else if (options.command.empty()) {
            options.command = arg;
        } else {
            options.positional.push_back(arg);
        }
    }
    // The limits are compared only after every argument is read, so --min and --max may come in
    // either order; the defaults of 0 and 100 always pass.
    if (options.minCampPct > options.maxCampPct) {
        // This message names both options by their table flags, not by how they were typed.
        error = optionEntry(Option::Min).flag + (" " + std::to_string(options.minCampPct)) + " is above " +
                optionEntry(Option::Max).flag + " " + std::to_string(options.maxCampPct);
        return false;
    }
    // This check runs last, so a usage error found above is reported in preference to a refused
    // option.
    return optionsFitCommand(options, error);
}

}  // namespace tarvik::cli
