#pragma once
// The command table: one small function per command.
#include <ostream>
#include <string>
#include <vector>

#include "camps/session.h"
#include "cli/cli_options.h"
#include "cli/cli_report.h"

namespace tarvik::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
// The command was done and written, but something it must keep could not be
// written: its --report file, or its record in the run history.
inline constexpr int kExitNotAllKept = 3;
// `check` found a camp file that a run would reject or skip.
inline constexpr int kExitCheckFound = 4;

// A usage error: the problem on one line, then where the help is; exit status 2.
int usageError(std::ostream& err, const std::string& problem);

struct ExitStatus {
    int code;
    std::string meaning;  // for the usage and the manual page: lower case, no full stop
};
// Every exit status, in the order of their codes.
const std::vector<ExitStatus>& exitStatusTable();

struct Context {
    const Options& options;
    std::ostream& out;
    std::ostream& err;
    Session& session;
    CliReport& report;
    // Reports a failure on standard error and gives the exit status 1.
    int fail(const std::string& reason) const;
};

enum class Needs {
    Nothing,         // works on its own argument (a file or a folder)
    LeagueFile,      // works on the league file's path, whether or not the league loads
    League,          // the league is loaded first
    RunnableLeague,  // as League, and stops when the potentials are masked
};

// How a command takes an option.
enum class Use {
    Taken,     // it uses the option when given
    Shown,     // as Taken, and its synopsis shows it: "[--run ID]"
    Required,  // it cannot run without it; its synopsis shows it: "--team N"
};

struct CommandOption {
    Option option;
    Use use = Use::Taken;
};

struct Command {
    const char* name;
    const char* argument;     // what it works on instead of LEAGUE.lge ("FILE", "DIR"), or nullptr
    const char* description;  // one line for the usage and the manual page: lower case, no full stop
    Needs needs;
    bool writesLeague;  // writes the league or player file: locks the league before loading it
    // The options it uses, in the usage's order; it ignores any other
    // (but refuses those that say so, such as --dry-run).
    std::vector<CommandOption> options;
    int (*run)(Context&);

    bool takes(Option option) const;
    bool needsOption(Option option) const;
    // The name, its argument and the options its synopsis shows:
    // "roster --team N", "restore [--run ID]", "camp-show FILE".
    std::string synopsis(const SynopsisStyle& style = kPlainSynopsis) const;
};

// Every command, in the order the usage lists them.
const std::vector<Command>& commandTable();
const Command* findCommand(const std::string& name);
// The names of the commands that take `option`, in table order, each but
// the last followed by ", " and the last but one by `lastSeparator`.
std::string commandsTaking(Option option, const char* lastSeparator);

int runInfo(Context& context);
int runSampleLeague(Context& context);
int runItcCommand(Context& context);
int runPtcCommand(Context& context);
int runFaCommand(Context& context);
int runVerify(Context& context);
int runTcUpdateCreate(Context& context);
int runTcUpdateApply(Context& context);
int runRestore(Context& context);
int runHistory(Context& context);
// The league file named on the command line, as an absolute path.
std::string leagueArgument(const Options& options);
int runRoster(Context& context);
int runCampShow(Context& context);
int runCheck(Context& context);

}  // namespace tarvik::cli
