#pragma once
// What the tests that run the built tarvik-cli as processes share: the
// sample league in a folder of its own, a way to run a program and catch
// its output, and strace for slowing or failing its system calls. Linux only.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "league/file_io.h"
#include "support/temp_dir.h"

namespace tarvik::crashtest {

inline const std::string kCli = TARVIK_CLI_PATH;

std::string fileText(const std::string& path);

struct Outcome {
    bool exited = false;
    int code = -1;   // exit status when it exited
    int signal = 0;  // the signal that ended it otherwise
    std::string out;
    std::string err;
};

// Runs a program with its output caught in files of `folder`. A sanitized
// build's leak check cannot work under ptrace, so it is left off.
Outcome runProcess(const std::vector<std::string>& args, const std::string& folder);

// Why strace cannot be used here, or "" when it can.
std::string straceUnusable();

// COMMAND under strace with only its writes to `path` traced (into `trace`),
// counted, and with `inject` made to fail ("" for none).
std::vector<std::string> underStrace(const std::string& trace, const std::string& path,
                                     const std::string& inject, const std::vector<std::string>& command);

::testing::AssertionResult sameBytes(const Bytes& actual, const Bytes& expected);

// tarvik-cli COMMAND LEAGUE --data FOLDER --backups FOLDER and then the rest
// of `commandLine` (its command first).
std::vector<std::string> cliArguments(const std::string& leaguePath, const std::string& data,
                                      const std::string& backups,
                                      const std::vector<std::string>& commandLine);

// The sample league with its camp files in one folder, backups in another.
struct World {
    test::TempDir root;
    const std::string league = root.subdir("league");
    const std::string backups = root.subdir("backups");
    const std::string reports = root.subdir("reports");
    const std::string scratch = root.subdir("scratch");
    std::string leaguePath;
    std::string playerPath;

    explicit World(const std::function<void(World&)>& prepare);
    // tarvik-cli COMMAND on this league, with its data and backup folders.
    std::vector<std::string> cli(const std::string& command, const std::vector<std::string>& extra) const;
    // Files whose names say they were left over by a write.
    std::vector<std::string> leftovers() const;
};

}  // namespace tarvik::crashtest
