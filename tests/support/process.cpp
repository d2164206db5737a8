/*
 * Runs a program through std::system with each argument quoted for the shell and stdout and stderr
 * redirected into two files in the given folder, then reads both files back with the exit status.
 */
#include "support/process.h"

#include <cstdlib>

#include "support/fixtures.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace tarvik::test {

namespace {

// On POSIX each single quote becomes '\'' (close, escaped quote, reopen), so it's becomes
// 'it'\''s'. On Windows the text is only wrapped in double quotes.
std::string quoted(const std::string& text) {
#ifdef _WIN32
    return "\"" + text + "\"";
#else
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
#endif
}

}  // namespace

ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& folder) {
    // The file names are fixed, so each run overwrites the previous run's output. The folder must
    // end with a separator.
    const std::string outFile = folder + "process-out.txt";
    const std::string errFile = folder + "process-err.txt";
    std::string command = quoted(program);
    for (const std::string& arg : args) command += " " + quoted(arg);
    command += " >" + quoted(outFile) + " 2>" + quoted(errFile);
#ifdef _WIN32
    command = "\"" + command + "\"";  // cmd.exe strips one pair of outer quotes
#endif
    const int raw = std::system(command.c_str());
    ProcessResult result;
#ifdef _WIN32
    result.status = raw;
#else
    // A process ended by a signal reports -1.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
    result.out = readText(outFile);
    result.err = readText(errFile);
    return result;
}

}  // namespace tarvik::test
