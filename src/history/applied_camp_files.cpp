/*
 * Tells whether a camp file's exact bytes were already applied by a run still in effect. The
 * records of every applying run are read from the manifests once. The narrower in-effect list
 * needs the league's current file states, so it is built lazily. That happens on the first lookup
 * whose name and size match a record, and the bytes are hashed only then.
 */
#include "history/applied_camp_files.h"

#include <algorithm>

#include "history/run_time.h"
#include "history/runs_in_effect.h"
#include "league/file_system.h"
#include "league/sha256.h"

namespace tarvik {

namespace {

// Size is compared first as the cheaper test; names match in any case.
bool sameFile(const CampFileRecord& record, const std::string& name, std::uint64_t size) {
    return record.state.size == size && sameNameNoCase(record.name, name);
}

}  // namespace

AppliedCampFiles AppliedCampFiles::of(const std::string& programFolder, const std::string& leaguePath) {
    AppliedCampFiles applied;
    applied.programFolder_ = programFolder;
    applied.leaguePath_ = leaguePath;
    // Records whose use is Read are skipped, so they can never match.
    for (const Generation& generation : leagueGenerationsInAnyOrder(programFolder, leaguePath).generations) {
        const RunManifest& m = generation.manifest;
        for (const CampFileRecord& record : m.campFiles)
            if (record.use != CampFileUse::Read)
                applied.recorded_.push_back({record, m.id, m.started, m.command});
    }
    return applied;
}

const AppliedCampFile* AppliedCampFiles::find(const std::string& name, const Bytes& bytes) const {
    // Most files were never applied: no hash of anything for them.
    if (std::none_of(recorded_.begin(), recorded_.end(),
                     [&](const AppliedCampFile& file) { return sameFile(file.record, name, bytes.size()); }))
        return nullptr;
    // Filled once and never rebuilt, so later calls reuse it and a pointer returned earlier still
    // points into the same list.
    if (!inEffect_) {
        inEffect_.emplace();
        FileStatesNow now;
        const HistoryListing listing = listGenerations(programFolder_, leaguePath_, now);
        const std::vector<bool> effect = runsInEffect(listing.generations, now);
        for (std::size_t i = 0; i < listing.generations.size(); ++i) {
            if (!effect[i]) continue;
            const RunManifest& m = listing.generations[i].manifest;
            for (const CampFileRecord& record : m.campFiles)
                if (record.use != CampFileUse::Read)
                    inEffect_->push_back({record, m.id, m.started, m.command});
        }
    }
    const std::string hash = sha256Hex(bytes);
    // A hash that could not be made matches nothing.
    if (hash.empty()) return nullptr;
    // The first match in the list's order is the one returned.
    for (const AppliedCampFile& file : *inEffect_)
        if (sameFile(file.record, name, bytes.size()) && file.record.state.sha256 == hash) return &file;
    return nullptr;
}

std::string appliedText(const AppliedCampFile& applied) {
    return "applied in the run of " + localRunTime(applied.started) + " (" + applied.command + ")";
}

}  // namespace tarvik
