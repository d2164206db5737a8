/*
 * Holds the table of every command, built once on first use, and the lookups the rest of the tool
 * makes on it: finding a command by name, listing the commands that take an option, and rendering
 * a command's synopsis from how it takes each option. Also holds the exit-status table, and the
 * two helpers that print an error line and return its exit code.
 */
#include "cli/commands.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>

namespace tarvik::cli {

namespace {

// What the three camp runs use, with each run's own options among them.
std::vector<CommandOption> campRunOptions(std::initializer_list<Option> own) {
    // Shared options come first, then the run's own, then DryRun, Report and KeepRuns, so run-itc
    // gets Data, Backups, Min, Max, NoVerify, Computer, KeepFiles, DryRun, Report, KeepRuns, in
    // the order the usage shows.
    std::vector<CommandOption> options = {
        {Option::Data}, {Option::Backups}, {Option::Min}, {Option::Max}, {Option::NoVerify}};
    for (Option option : own) options.push_back({option});
    options.insert(options.end(), {{Option::DryRun}, {Option::Report}, {Option::KeepRuns}});
    return options;
}

// name, argument, description, needs, writes the league, options, run
std::vector<Command> buildTable() {
    // The rows are in the order the usage and the manual page list the commands; only run-itc,
    // run-ptc, run-fa, tcupdate-apply and restore set writesLeague, so only they lock the league
    // before loading it.
    return {
        {"info", nullptr, "league name, version, teams and free agents", Needs::League, false, {}, runInfo},
        {"roster",
         nullptr,
         "the ITC entry form's player list of team N",
         Needs::League,
         false,
         {{Option::Team, Use::Required}},
         runRoster},
        {"verify", nullptr, "actual ratings above their potentials", Needs::League, false, {}, runVerify},
        {"run-itc", nullptr, "run the Individual Training Camp", Needs::RunnableLeague, true,
         campRunOptions({Option::Computer, Option::KeepFiles}), runItcCommand},
        {"run-ptc", nullptr, "run the Positional Training Camp", Needs::RunnableLeague, true,
         campRunOptions({Option::Computer}), runPtcCommand},
        {"run-fa", nullptr, "run the Free Agent mini-camp", Needs::RunnableLeague, true,
         campRunOptions({Option::FaZero}), runFaCommand},
        {"tcupdate-create",
         nullptr,
         "create team N's TCUpdate file",
         Needs::League,
         false,
         {{Option::Data}, {Option::Team, Use::Required}},
         runTcUpdateCreate},
        {"tcupdate-apply",
         nullptr,
         "apply every TCUpdate file in the data folder",
         Needs::League,
         true,
         {{Option::Data},
          {Option::Backups},
          {Option::Min},
          {Option::Max},
          {Option::NoVerify},
          {Option::DryRun},
          {Option::KeepRuns}},
         runTcUpdateApply},
        // Reads the data folder and changes nothing, so a preview is the check itself.
        {"check",
         nullptr,
         "what the next runs would do with each camp file in the data folder (exit 4 when one would be "
         "rejected or skipped)",
         Needs::League,
         false,
         {{Option::Data},
          {Option::Min},
          {Option::Max},
          {Option::NoVerify},
          {Option::Computer},
          {Option::KeepFiles},
          {Option::DryRun},
          {Option::Csv}},
         runCheck},
        {"restore",
         nullptr,
         "put back the league and player files as they were before a run (default: the league's newest run "
         "in the history)",
         Needs::LeagueFile,
         true,
         {{Option::Backups},
          {Option::DryRun},
          {Option::Run, Use::Shown},
          {Option::Force},
          {Option::KeepRuns}},
         runRestore},
        {"history",
         nullptr,
         "the league's runs in the history, newest first; with --player N, the runs that trained that "
         "player, as CSV",
         Needs::LeagueFile,
         false,
         {{Option::Backups},
          {Option::Report},
          {Option::Html},
          {Option::Team},
          {Option::Run, Use::Shown},
          {Option::Player, Use::Shown}},
         runHistory},
        {"camp-show",
         "FILE",
         "show a camp data file (no league needed)",
         Needs::Nothing,
         false,
         {},
         runCampShow},
        {"sample-league",
         "DIR",
         "write a sample league and camp files into DIR (a new folder, or one without them)",
         Needs::Nothing,
         false,
         {{Option::Force}},
         runSampleLeague},
    };
}

}  // namespace

const std::vector<ExitStatus>& exitStatusTable() {
    // Built once, on the first call; the Report option's flag is read from the option table, so
    // the text for status 3 names the flag as it is spelled there.
    static const std::vector<ExitStatus> table = {
        {kExitOk, "the command did everything asked"},
        {kExitFailed,
         "it could not (the reason on standard error; nothing changed, or the run history says what did)"},
        {kExitUsage, "usage error"},
        {kExitNotAllKept, std::string("the command was done and written, but its ") +
                              optionEntry(Option::Report).flag +
                              " file or its record in the run history could not be written"},
        {kExitCheckFound, "check found a file that a run would reject or skip"},
    };
    return table;
}

// True for any Use of the option: Taken, Shown or Required.
bool Command::takes(Option option) const {
    return std::any_of(options.begin(), options.end(),
                       [option](const CommandOption& o) { return o.option == option; });
}

bool Command::needsOption(Option option) const {
    // Only a Required entry counts; a Shown option such as restore's --run stays optional.
    return std::any_of(options.begin(), options.end(), [option](const CommandOption& o) {
        return o.option == option && o.use == Use::Required;
    });
}

std::string Command::synopsis(const SynopsisStyle& style) const {
    std::string text = style.literal(name);
    if (argument) text += " " + style.placeholder(argument);
    // Taken options stay out of the synopsis, Shown ones go in brackets and Required ones bare:
    // roster gives "roster --team N" and restore gives "restore [--run ID]".
    for (const CommandOption& o : options) {
        if (o.use == Use::Required) text += " " + optionSynopsis(o.option, style);
        if (o.use == Use::Shown) text += " [" + optionSynopsis(o.option, style) + "]";
    }
    return text;
}

const std::vector<Command>& commandTable() {
    // A function-local static built on the first call; findCommand hands out pointers into it,
    // which stay valid because the table is never changed.
    static const std::vector<Command> table = buildTable();
    return table;
}

const Command* findCommand(const std::string& name) {
    // A linear search with an exact, case-sensitive match; an unknown name gives nullptr.
    for (const Command& command : commandTable())
        if (name == command.name) return &command;
    return nullptr;
}

std::string commandsTaking(Option option, const char* lastSeparator) {
    std::vector<const char*> names;
    for (const Command& command : commandTable())
        if (command.takes(option)) names.push_back(command.name);
    std::string text;
    // Only restore and sample-league take Option::Force, so with " or " this gives "restore or
    // sample-league"; one match gives just its name, and none gives an empty string.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? lastSeparator : ", ";
        text += names[i];
    }
    return text;
}

std::string leagueArgument(const Options& options) {
    std::error_code ec;
    // Expects at least one positional argument, read as UTF-8; if absolute fails, the argument
    // comes back as given, possibly still relative.
    auto absolute = std::filesystem::absolute(std::filesystem::u8path(options.positional.front()), ec);
    return ec ? options.positional.front() : absolute.u8string();
}

int usageError(std::ostream& err, const std::string& problem) {
    // Goes to err only, with the same prefix as Context::fail, and the status is always 2.
    err << "tarvik-cli: " << problem << "\nTry 'tarvik-cli --help'.\n";
    return kExitUsage;
}

int Context::fail(const std::string& reason) const {
    // Callers return this value, so the reason is printed and status 1 is given in one step.
    err << "tarvik-cli: " << reason << '\n';
    return kExitFailed;
}

}  // namespace tarvik::cli
