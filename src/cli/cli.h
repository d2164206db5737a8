#pragma once
// tarvik-cli: the core's commands for scripts and terminals.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace tarvik::cli {

// Runs one command line (without the program name). Exit status 0 when the
// command did everything asked, 1 when it could not, 2 for a usage error, 3
// when a run was done but its --report file could not be written.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const std::string& programFolder);

// Runs `body` and gives its exit status; an exception escaping it becomes an
// "[Error] " line on `out`, the reason on `err` and exit status 1.
int guarded(std::ostream& out, std::ostream& err, const std::function<int()>& body);

}  // namespace tarvik::cli
