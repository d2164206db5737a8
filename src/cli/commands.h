#pragma once
// The command table: one small function per command.
#include <ostream>
#include <string>

#include "camps/session.h"
#include "cli/cli_options.h"
#include "cli/cli_report.h"

namespace tarvik::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
// The run was done and written, but its --report file could not be written.
inline constexpr int kExitReportFailed = 3;
// `check` found a camp file that a run would reject or skip.
inline constexpr int kExitCheckFound = 4;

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

struct Command {
    const char* name;
    Needs needs;
    bool needsTeam;
    bool previews;      // takes --dry-run: it can do its work without changing a file
    bool writesReport;  // takes --report: a camp run, which leaves a change report
    bool writesLeague;  // writes the league or player file: locks the league before loading it
    int (*run)(Context&);
};

// Every command, in the order the usage lists them.
const Command* findCommand(const std::string& name);
// The names of the commands that have `flag`, in table order, each but the
// last followed by ", " and the last but one by `lastSeparator`.
std::string commandsWith(bool Command::*flag, const char* lastSeparator);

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
