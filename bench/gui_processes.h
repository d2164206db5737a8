#pragma once
// Whole programs for the window benchmark: started without copying this
// process (posix_spawn), timed to their end.
#include <string>
#include <vector>

namespace tarvik::bench {

struct ProgramRun {
    double seconds = 0;     // from the start to the end, on the wall clock
    double cpuSeconds = 0;  // its processor time, user and system
    std::string output;     // its standard output
};

// Runs `args` (the program first) with this process's environment, in which
// each of `settings` ("NAME=value") replaces its variable; its errors go
// nowhere. Ends the benchmark when the program cannot start or fails.
ProgramRun runProgram(const std::vector<std::string>& args, const std::vector<std::string>& settings = {});

// A figure of this process's /proc status in KiB ("VmRSS", "VmHWM"); 0 when unknown.
long statusKib(const char* field);

}  // namespace tarvik::bench
