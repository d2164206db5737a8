#include "cli/cli.h"

#include <filesystem>
#include <ostream>

#include "cli/commands.h"
#include "cli/usage.h"
#include "league/league_loader.h"
#include "league/league_lock.h"

namespace tarvik::cli {

namespace {

std::string currentFolder() {
    std::error_code ec;
    auto path = std::filesystem::current_path(ec);
    return ec ? std::string(".") : path.u8string();
}

int runUnguarded(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const std::string& programFolder) {
    Options options;
    std::string error;
    if (!parseOptions(args, options, error)) return usageError(err, error);
    if (options.help) {
        out << usage();
        return kExitOk;
    }
    const Command* command = findCommand(options.command);
    if (!command)
        return usageError(err, options.command.empty() ? std::string("no command given")
                                                       : "unknown command " + options.command);
    if (options.positional.size() != 1)
        return usageError(err, std::string(command->name) + " needs exactly one " +
                                   (command->needs == Needs::Nothing ? "file or folder" : "league file"));
    for (const CommandOption& needed : command->options)
        if (needed.use == Use::Required && !options.has(needed.option))
            return usageError(err, std::string(command->name) + " needs " + optionSynopsis(needed.option));

    // Folders as absolute paths, so messages say where files lie.
    auto absoluteFolder = [](const std::string& folder) {
        std::error_code ec;
        auto path = std::filesystem::absolute(std::filesystem::u8path(folder), ec);
        return ec ? folder : path.u8string();
    };
    Session session(options.backupsFolder ? absoluteFolder(*options.backupsFolder) : programFolder);
    session.setDataFolder(options.dataFolder ? absoluteFolder(*options.dataFolder) : currentFolder());
    session.minCampPct = options.minCampPct;
    session.maxCampPct = options.maxCampPct;
    session.options.verify = options.verify;
    session.options.computer = options.computer;
    session.options.deleteFiles = options.deleteFiles;
    session.options.faZero = options.faZero;
    session.options.preview = options.dryRun;

    CliReport report(out);
    Context context{options, out, err, session, report};
    session.keepRuns = options.keepRuns;
    if (command->writesLeague && !options.dryRun) {
        // Locked before anything is read: the command writes what it computes
        // from these files, so no other run may change them meanwhile.
        IoResult why;
        session.lock = LeagueLock::tryAcquire(leagueArgument(options), why);
        if (!session.lock) {
            report.message(kErrorTitle, why.error);
            return context.fail(why.error);
        }
    }
    if (command->needs == Needs::League || command->needs == Needs::RunnableLeague) {
        // Messages show where the league lies, whatever folder the command ran in.
        const std::string path = leagueArgument(options);
        const OpenOutcome outcome = session.openLeague(path, report);
        if (outcome != OpenOutcome::Loaded) return context.fail(outcome.reason);
        if (command->needs == Needs::RunnableLeague && !session.runsAllowed())
            return context.fail("the camp runs are disabled: this league's potential ratings are masked");
        if (command->needsOption(Option::Team) && *options.team > session.league->teamCount)
            return context.fail("this league has no team " + std::to_string(*options.team) + " (it has " +
                                std::to_string(session.league->teamCount) + " teams)");
    }
    // Loading selects the first team, as the program does; --team chooses another.
    if (options.team) session.selectedTeam = *options.team;
    const int status = command->run(context);
    // Done and written, but not all kept: a script must not run the command again.
    if (status == kExitOk && !session.historyProblem.empty()) {
        context.fail(session.historyProblem);
        return kExitNotAllKept;
    }
    return status;
}

}  // namespace

int guarded(std::ostream& out, std::ostream& err, const std::function<int()>& body) {
    try {
        return body();
    } catch (...) {
        const std::string text = unexpectedErrorText(std::current_exception());
        // Writing the message may itself fail (no memory); the exit status still says it.
        try {
            out << '[' << kErrorTitle << "] " << text << std::endl;
            err << "tarvik-cli: " << text << std::endl;
        } catch (...) {
        }
        return kExitFailed;
    }
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const std::string& programFolder) {
    return guarded(out, err, [&] { return runUnguarded(args, out, err, programFolder); });
}

}  // namespace tarvik::cli
