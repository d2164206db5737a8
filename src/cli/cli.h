#pragma once
// tarvik-cli: the core's commands for scripts and terminals.
#include <iosfwd>
#include <string>
#include <vector>

namespace tarvik::cli {

// Runs one command line (without the program name). Exit status 0 when the
// command ran, 1 when it could not, 2 for a usage error.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const std::string& programFolder);

}  // namespace tarvik::cli
