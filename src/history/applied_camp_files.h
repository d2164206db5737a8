#pragma once
// The camp files whose exact bytes runs still in effect applied to a league:
// so that the check and a preview can say a file sent again (or left behind
// by a run that could not delete it) would be applied a second time. Nothing
// is refused for it: owners may send the same file every season.
#include <optional>
#include <string>
#include <vector>

#include "history/run_history.h"

namespace tarvik {

struct AppliedCampFile {
    CampFileRecord record;
    std::string runId;
    std::string started;  // as the manifest records it (UTC)
    std::string command;
};

class AppliedCampFiles {
public:
    // The camp files applied (or applied and deleted) by the league's runs
    // whose changes are in its files now. Read from the manifests alone: the
    // league's files are hashed, to tell which runs are in effect, only once
    // a file of a recorded name and size is asked about.
    static AppliedCampFiles of(const std::string& programFolder, const std::string& leaguePath);
    // The newest application of a file of this name (in any case) and these
    // exact bytes by a run in effect, or nullptr.
    const AppliedCampFile* find(const std::string& name, const Bytes& bytes) const;

private:
    std::string programFolder_, leaguePath_;
    std::vector<AppliedCampFile> recorded_;  // by every run of the league, in no order
    // Those of runs in effect, newest run first: worked out when first needed.
    mutable std::optional<std::vector<AppliedCampFile>> inEffect_;
};

// "applied in the run of 13 Dec 2026 09:03 (run-ptc)", in local time.
std::string appliedText(const AppliedCampFile& applied);

}  // namespace tarvik
