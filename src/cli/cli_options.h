#pragma once
// The command line, parsed, and the table of the options it takes.
#include <optional>
#include <string>
#include <vector>

#include "history/run_history.h"

namespace tarvik::cli {

// Every option, in the order the usage lists them.
enum class Option {
    Data,
    Backups,
    Min,
    Max,
    NoVerify,
    Computer,
    KeepFiles,
    FaZero,
    DryRun,
    Report,
    Html,
    Csv,
    Team,
    Run,
    Player,
    Force,
    KeepRuns,
    Help,
    Version,
};

struct Options {
    std::string command;
    std::vector<std::string> positional;  // LEAGUE.lge, DIR or FILE
    std::vector<Option> given;            // every option on the command line, in its order
    std::optional<std::string> dataFolder;
    std::optional<std::string> backupsFolder;
    int minCampPct = 0;
    int maxCampPct = 100;
    bool verify = true;
    bool computer = false;
    bool deleteFiles = true;
    bool faZero = false;
    bool dryRun = false;
    std::optional<std::string> reportCsv;
    std::optional<std::string> runPage;   // history --html FILE
    std::optional<std::string> checkCsv;  // check --csv FILE
    std::optional<int> team;
    std::optional<std::string> runId;  // a generation of the run history
    std::optional<int> playerNumber;   // history --player N
    bool force = false;
    int keepRuns = kDefaultKeepRuns;  // generations kept per league (0: all)
    bool help = false;

    bool has(Option option) const;
};

using OptionSetter = void (*)(Options& options, const std::string& text, int number);

struct OptionEntry {
    Option option;
    const char* flag;   // as typed; the run options' from the core's table
    const char* alias;  // a second spelling, or nullptr
    const char* value;  // what follows it ("DIR", "N"), or nullptr for a switch
    // A value that must be a whole number from `lowest` to `highest`.
    bool number;
    int lowest;
    int highest;
    // What it does, for the usage and the manual page: lower case, no full stop.
    std::string help;
    // The usage names the commands that take it after its help.
    bool namesCommands;
    // A command that does not take it refuses it (a usage error), saying
    // "`refusal` " and the commands that do; other options are ignored by
    // the commands that do not use them.
    const char* refusal;
    // Sets the option from the value's text (and number).
    OptionSetter set;
};

// The options, in the order the usage lists them.
const std::vector<OptionEntry>& optionTable();
const OptionEntry& optionEntry(Option option);
// The option typed as `arg` (its flag or its alias), or nullptr.
const OptionEntry* findOption(const std::string& arg);

// How a synopsis shows its literal words and its placeholders: as they
// are, or in the manual page's fonts.
struct SynopsisStyle {
    std::string (*literal)(const std::string& text);
    std::string (*placeholder)(const std::string& text);
};
std::string asIs(const std::string& text);
inline constexpr SynopsisStyle kPlainSynopsis{asIs, asIs};

// "--team N", "--dry-run".
std::string optionSynopsis(Option option, const SynopsisStyle& style = kPlainSynopsis);

// Parses the arguments; on a usage error returns false with the reason.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

}  // namespace tarvik::cli
