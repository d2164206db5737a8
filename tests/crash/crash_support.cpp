// What the tests that run the built tarvik-cli as processes share.
#include "crash/crash_support.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "camps/sample_league.h"
#include "support/camp_files.h"

namespace fs = std::filesystem;

namespace tarvik::crashtest {

using test::fileBytes;

// Gives the file's bytes back unchanged as a string; runProcess uses it to collect the caught
// output once the child has ended.
std::string fileText(const std::string& path) {
    const Bytes bytes = fileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Runs a program with its output caught in files of `folder`. A sanitized
// build's leak check cannot work under ptrace, so it is left off.
Outcome runProcess(const std::vector<std::string>& args, const std::string& folder) {
    // Joined by plain concatenation, so `folder` must end in a separator; each run truncates both
    // files, so a later run in the same folder replaces the earlier run's output.
    const std::string outPath = folder + "process.out";
    const std::string errPath = folder + "process.err";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // In the child, 126 means an output file could not be opened, and the 127 after execvp
        // means the program could not be started, since execvp returns only on failure.
        if (out < 0 || err < 0) ::_exit(126);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        // The pointers come from `args`, which the child keeps until execvp replaces it; the list
        // must end with a null pointer.
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    // When fork or waitpid fails, the default Outcome comes back (exited false, code -1, no
    // output) and the test is marked failed without being stopped.
    Outcome outcome;
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "cannot run " << args.front();
        return outcome;
    }
    // A normal exit fills code and leaves signal 0; a killing signal fills signal and leaves code
    // at -1.
    outcome.exited = WIFEXITED(status);
    if (outcome.exited) outcome.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
    // Read only after waitpid has returned, so the child has written all it will.
    outcome.out = fileText(outPath);
    outcome.err = fileText(errPath);
    return outcome;
}

// Why strace cannot be used here, or "" when it can.
std::string straceUnusable() {
    test::TempDir folder;
    const Outcome probe = runProcess({"strace", "-f", "-qq", "-o", "/dev/null", "true"}, folder.path());
    // 127 comes from the child's failed execvp, so strace could not be started at all.
    if (probe.exited && probe.code == 127) return "strace is not installed";
    // Any other nonzero exit, or a signal, means strace started but could not trace; its error
    // output is added to the reason.
    if (!probe.exited || probe.code != 0)
        return "strace cannot trace here (ptrace not permitted?): " + probe.err;
    return "";
}

// COMMAND under strace with only its writes to `path` traced (into `trace`),
// counted, and with `inject` made to fail ("" for none).
std::vector<std::string> underStrace(const std::string& trace, const std::string& path,
                                     const std::string& inject, const std::vector<std::string>& command) {
    // -f follows child processes, -qq drops strace's own notices, -o sends the trace to `trace`,
    // and -P with trace=pwrite64 keeps only pwrite64 calls on `path`.
    std::vector<std::string> args = {"strace", "-f", "-qq", "-o", trace, "-P", path, "-e", "trace=pwrite64"};
    // The `inject` text follows "inject=" as it is, so it must be in strace's own syntax; an empty
    // one adds no option.
    if (!inject.empty()) args.insert(args.end(), {"-e", "inject=" + inject});
    args.insert(args.end(), command.begin(), command.end());
    return args;
}

::testing::AssertionResult sameBytes(const Bytes& actual, const Bytes& expected) {
    // Sizes are compared first so the loop can index both; e.g. 10 bytes against 12 fails with
    // "size 10, expected 12".
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "size " << actual.size() << ", expected " << expected.size();
    // Only the first differing offset is reported, not how many differ.
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i])
            return ::testing::AssertionFailure() << "first difference at offset " << i;
    return ::testing::AssertionSuccess();
}

// root, then league, backups, reports and scratch are made before this body runs, in declaration
// order, so the folders exist when the sample league is written into `league`.
World::World(const std::function<void(World&)>& prepare) {
    if (!writeSampleLeague(league, leaguePath)) throw std::runtime_error("no sample league");
    // fs::canonical needs the file to exist and throws otherwise; it makes leaguePath absolute
    // with links resolved.
    leaguePath = fs::canonical(fs::u8path(leaguePath)).u8string();
    // Swaps the last four characters, e.g. Metro.lge becomes Metro.pyr, so the league file must
    // have a four-character extension.
    playerPath = leaguePath.substr(0, leaguePath.size() - 4) + ".pyr";
    // Called last, so it sees every path and can change the files before a test runs.
    prepare(*this);
}

std::vector<std::string> cliArguments(const std::string& leaguePath, const std::string& data,
                                      const std::string& backups,
                                      const std::vector<std::string>& commandLine) {
    // commandLine needs at least its command, since front() and begin() + 1 read it; e.g.
    // {"run-ptc", "--computer"} gives kCli run-ptc LEAGUE --data DATA --backups BACKUPS
    // --computer.
    std::vector<std::string> args{kCli, commandLine.front(), leaguePath, "--data",
                                  data, "--backups",         backups};
    args.insert(args.end(), commandLine.begin() + 1, commandLine.end());
    return args;
}

std::vector<std::string> World::cli(const std::string& command, const std::vector<std::string>& extra) const {
    std::vector<std::string> commandLine{command};
    commandLine.insert(commandLine.end(), extra.begin(), extra.end());
    // The league folder doubles as the data folder, so camp files sit beside the league files.
    return cliArguments(leaguePath, league, backups, commandLine);
}

std::vector<std::string> World::leftovers() const {
    std::vector<std::string> found;
    // Only league and backups are searched, one level deep; directory_iterator throws if either is
    // missing. Matching is case-sensitive and anywhere in the name.
    for (const std::string& folder : {league, backups})
        for (const auto& entry : fs::directory_iterator(fs::u8path(folder))) {
            const std::string name = entry.path().filename().u8string();
            if (name.find("tarvik") != std::string::npos || name.find("itctemp") != std::string::npos)
                found.push_back(name);
        }
    return found;
}

}  // namespace tarvik::crashtest
