#pragma once
// A league in use with every file a write on request must never replace, and
// the list of those files: the targets that tarvik-cli's and the desktop
// program's guard tests aim their writes at.
#include <functional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace tarvik::test {

// The sample league in its own folder, its camp files in the data folder,
// and in the program folder the backups and the run history of one PTC run
// (the PTC files it took are gone; the ITC and TCUpdate files stay).
class ProtectedFiles {
public:
    ProtectedFiles();

    TempDir root;
    const std::string leagueFolder = root.subdir("league");
    const std::string data = root.subdir("data");
    const std::string program = root.subdir("program");
    std::string leaguePath;  // Metro.lge
    std::string runId;       // the run the history holds
    std::string runFolder;   // its folder in the history, ending with a separator
};

// A file no write on request may replace, and why.
struct ProtectedTarget {
    const char* name;
    std::function<std::string(const ProtectedFiles&)> path;
    // The refusal's reason as it starts, after "... cannot be written to PATH: ".
    const char* reason;
};

// The league's three files (the free-agent file named in capitals), their
// backups, a copy and a manifest in the run history, and camp files of the
// data folder (one there, one another league's name would make).
const std::vector<ProtectedTarget>& protectedTargets();

}  // namespace tarvik::test
