#pragma once
// The command line, parsed.
#include <optional>
#include <string>
#include <vector>

#include "history/run_history.h"

namespace tarvik::cli {

struct Options {
    std::string command;
    std::vector<std::string> positional;  // LEAGUE.lge, DIR or FILE
    std::optional<std::string> dataFolder;
    std::optional<std::string> backupsFolder;
    int minCampPct = 0;
    int maxCampPct = 100;
    bool verify = true;
    bool computer = false;
    bool deleteFiles = true;
    bool faZero = false;
    bool dryRun = false;
    std::optional<std::string> reportCsv;
    std::optional<std::string> checkCsv;  // check --csv FILE
    std::optional<int> team;
    std::optional<std::string> runId;  // a generation of the run history
    bool force = false;
    int keepRuns = kDefaultKeepRuns;  // generations kept per league (0: all)
    bool help = false;
};

// Parses the arguments; on a usage error returns false with the reason.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

// The --help text.
const std::string& usage();

}  // namespace tarvik::cli
