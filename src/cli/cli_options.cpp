#include "cli/cli_options.h"

#include "cli/commands.h"
#include "league/league.h"

namespace tarvik::cli {

const std::string& usage() {
    static const std::string text =
        "Usage: tarvik-cli COMMAND LEAGUE.lge [options]\n"
        "\n"
        "Commands:\n"
        "  info                      league name, version, teams and free agents\n"
        "  roster --team N           the ITC entry form's player list of team N\n"
        "  verify                    actual ratings above their potentials\n"
        "  run-itc                   run the Individual Training Camp\n"
        "  run-ptc                   run the Positional Training Camp\n"
        "  run-fa                    run the Free Agent mini-camp\n"
        "  tcupdate-create --team N  create team N's TCUpdate file\n"
        "  tcupdate-apply            apply every TCUpdate file in the data folder\n"
        "  check                     what the next runs would do with each camp file in the\n"
        "                            data folder (exit 4 when one would be rejected or skipped)\n"
        "  restore [--run ID]        put back the league and player files as they were before\n"
        "                            a run (default: the league's newest run in the history)\n"
        "  history [--run ID]        the league's runs in the history, newest first\n"
        "  camp-show FILE            show a camp data file (no league needed)\n"
        "  sample-league DIR         write a sample league and camp files into DIR\n"
        "\n"
        "Options:\n"
        "  --data DIR       data folder (default: the current directory)\n"
        "  --backups DIR    folder for backups, the run history and the scratch file\n"
        "                   (default: the program folder)\n"
        "  --min N          minimum camp percentage (default 0)\n"
        "  --max N          maximum camp percentage (default 100)\n"
        "  --no-verify      do not check camp percentages against the limits\n"
        "  --computer       computer training for teams without a camp file\n"
        "  --keep-files     keep processed ITC camp files\n"
        "  --fa-zero        FA stat reduction for 0%\n"
        "  --dry-run        preview a run: every line, but no file is changed\n"
        "                   (" +
        commandsWith(&Command::previews, ", ") +
        ")\n"
        "  --report FILE    write the players a camp run trained to FILE (CSV;\n"
        "                   " +
        commandsWith(&Command::writesReport, ", ") +
        ")\n"
        "  --csv FILE       check: also write the table to FILE as CSV\n"
        "  --team N         team number\n"
        "  --run ID         a run of the history (restore, history)\n"
        "  --force          restore a run of another league file, or one that loses later work\n"
        "  --keep-runs N    runs kept in the history per league (default 20; 0 keeps all)\n"
        "  --help           this text\n"
        "  --version        the program's version\n"
        "\n"
        "Exit status:\n"
        "  0  the command did everything asked\n"
        "  1  it could not (the reason on standard error; nothing changed, or the\n"
        "     run history says what did)\n"
        "  2  usage error\n"
        "  3  the run was done and written, but its --report file could not be written\n"
        "  4  check found a file that a run would reject or skip\n";
    return text;
}

namespace {

// A preview of a command that cannot preview would change files after all,
// and a report that only a camp run writes would silently never appear: both
// are usage errors elsewhere. (An unknown or missing command is said as such.)
bool optionsFitCommand(const Options& options, std::string& error) {
    if (options.help) return true;
    const Command* command = findCommand(options.command);
    if (!command) return true;
    if (options.dryRun && !command->previews) {
        error = "--dry-run does not work with " + options.command + " (it previews " +
                commandsWith(&Command::previews, " and ") + ")";
        return false;
    }
    if (options.reportCsv && !command->writesReport) {
        error = "--report does not work with " + options.command + " (it works with " +
                commandsWith(&Command::writesReport, " and ") + ")";
        return false;
    }
    return true;
}

}  // namespace

bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        auto number = [&](int lo, int hi, int& out) {
            std::string text;
            if (!value(text)) return false;
            if (!parseBoundedNumber(text, 4, lo, hi, out)) {
                error =
                    arg + " needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
                return false;
            }
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--data") {
            std::string v;
            if (!value(v)) return false;
            options.dataFolder = v;
        } else if (arg == "--backups") {
            std::string v;
            if (!value(v)) return false;
            options.backupsFolder = v;
        } else if (arg == "--min") {
            if (!number(0, 100, options.minCampPct)) return false;
        } else if (arg == "--max") {
            if (!number(0, 100, options.maxCampPct)) return false;
        } else if (arg == "--team") {
            int team = 0;
            if (!number(1, 30, team)) return false;
            options.team = team;
        } else if (arg == "--run") {
            std::string v;
            if (!value(v)) return false;
            options.runId = v;
        } else if (arg == "--force") {
            options.force = true;
        } else if (arg == "--keep-runs") {
            if (!number(0, 9999, options.keepRuns)) return false;
        } else if (arg == "--no-verify") {
            options.verify = false;
        } else if (arg == "--computer") {
            options.computer = true;
        } else if (arg == "--keep-files") {
            options.deleteFiles = false;
        } else if (arg == "--fa-zero") {
            options.faZero = true;
        } else if (arg == "--dry-run") {
            options.dryRun = true;
        } else if (arg == "--report") {
            std::string v;
            if (!value(v)) return false;
            options.reportCsv = v;
        } else if (arg == "--csv") {
            std::string v;
            if (!value(v)) return false;
            options.checkCsv = v;
        } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
            error = "unknown option " + arg;
            return false;
        } else if (options.command.empty()) {
            options.command = arg;
        } else {
            options.positional.push_back(arg);
        }
    }
    return optionsFitCommand(options, error);
}

}  // namespace tarvik::cli
