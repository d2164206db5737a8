#pragma once
// tarvik-cli run in this process, what it prints kept for the test to read.
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace tarvik::test {

struct Cli {
    int status = -1;
    std::string out;
    std::string err;
};

inline Cli runCli(const std::vector<std::string>& args, const std::string& programFolder) {
    std::ostringstream out, err;
    Cli result;
    result.status = cli::run(args, out, err, programFolder);
    result.out = out.str();
    result.err = err.str();
    return result;
}

}  // namespace tarvik::test
