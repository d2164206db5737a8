#include "history/applied_camp_files.h"

#include "history/run_time.h"
#include "history/runs_in_effect.h"
#include "league/file_system.h"
#include "league/sha256.h"

namespace tarvik {

AppliedCampFiles AppliedCampFiles::of(const std::string& programFolder, const std::string& leaguePath) {
    AppliedCampFiles applied;
    FileStatesNow now;
    const HistoryListing listing = listGenerations(programFolder, leaguePath, now);
    const std::vector<bool> inEffect = runsInEffect(listing.generations, now);
    for (std::size_t i = 0; i < listing.generations.size(); ++i) {
        if (!inEffect[i]) continue;
        const RunManifest& m = listing.generations[i].manifest;
        for (const CampFileRecord& record : m.campFiles)
            if (record.use != CampFileUse::Read)
                applied.files_.push_back({record, m.id, m.started, m.command});
    }
    return applied;
}

const AppliedCampFile* AppliedCampFiles::find(const std::string& name, const Bytes& bytes) const {
    std::string hash;  // only once a name and size match: most files were never applied
    for (const AppliedCampFile& file : files_) {
        if (file.record.state.size != bytes.size() || !sameNameNoCase(file.record.name, name)) continue;
        if (hash.empty()) hash = sha256Hex(bytes);
        if (!hash.empty() && file.record.state.sha256 == hash) return &file;
    }
    return nullptr;
}

std::string appliedText(const AppliedCampFile& applied) {
    return "applied in the run of " + localRunTime(applied.started) + " (" + applied.command + ")";
}

}  // namespace tarvik
