/*
 * Runs a program as a child through posix_spawn, collects its standard output through a pipe,
 * sends its standard error to /dev/null, and times it on the wall clock and by the processor time
 * that wait4 reports. runProgram builds the child's environment so that each "NAME=value" setting
 * overrides the inherited variable of the same name. It then reads the pipe to its end before it
 * reaps the child. If no pipe can be had, the program cannot start, or it ends other than by a
 * zero exit, this process ends with status 2. statusKib reads one figure from this process's /proc
 * status.
 */
#include "gui_processes.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

extern char** environ;

namespace tarvik::bench {

namespace {

// Prints the program path and what went wrong to standard error, then exits with status 2; it
// never returns, so callers need no error path after it.
[[noreturn]] void fail(const std::vector<std::string>& args, const char* what) {
    std::fprintf(stderr, "%s %s\n", args.front().c_str(), what);
    std::exit(2);
}

// Everything before the first '='; a string without '=' is its own whole name.
std::string nameOf(const std::string& setting) { return setting.substr(0, setting.find('=')); }

}  // namespace

ProgramRun runProgram(const std::vector<std::string>& args, const std::vector<std::string>& settings) {
    std::vector<std::string> environment(settings);
    for (char** entry = environ; *entry; ++entry) {
        bool replaced = false;
        // An inherited entry is dropped when any setting shares its name, and the settings were
        // copied in first to take its place; e.g. "LANG=C" with an inherited "LANG=de_DE.UTF-8"
        // leaves only "LANG=C".
        for (const std::string& setting : settings) replaced = replaced || nameOf(setting) == nameOf(*entry);
        if (!replaced) environment.emplace_back(*entry);
    }
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    int pipeEnds[2];
    // O_CLOEXEC keeps both ends out of the child as stray descriptors; the dup2 onto descriptor 1
    // makes a copy without the flag, so the child still writes into the pipe.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) fail(args, "could not get a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ProgramRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // argv[0] must be a path, since posix_spawn does not search PATH.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) fail(args, "could not start");
    char buffer[4096];
    for (;;) {
        // Reads until end of file or a real error, retrying interruptions; the output is drained
        // before waiting, so the child cannot block on a full pipe.
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    // wait4 reaps the child and fills usage with the child's user and system times; it is retried
    // when a signal interrupts it.
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail(args, "failed");
    return run;
}

// Finds the line that starts with "field:" (e.g. "VmRSS:   12345 kB") and parses the number after
// it; strtol skips the blanks and stops at " kB". Returns 0 when the file or the line is missing.
long statusKib(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    return 0;
}

}  // namespace tarvik::bench
