/*
 * The constructor writes the sample league, opens it in a Session that uses the data folder, runs
 * PTC once, and requires exactly one history generation, whose id and folder it keeps.
 * protectedTargets then maps such a fixture to each file a requested write must refuse, together
 * with the start of the expected reason.
 */
#include "support/protected_files.h"

#include <stdexcept>

#include "camps/position_runs.h"
#include "camps/session.h"
#include "history/run_history.h"
#include "league/report.h"
#include "support/sample_for_runs.h"

namespace tarvik::test {

// leaguePath is initialised from leagueFolder, data and program. This works only because those
// members are declared before it and are therefore initialised first.
ProtectedFiles::ProtectedFiles() : leaguePath(writeSampleForRuns(leagueFolder, data, program)) {
    Session session(program);
    session.setDataFolder(data);
    RecordingReport quiet;
    // A constructor cannot use test assertions, so any failed step throws and the fixture is never
    // half built.
    if (session.openLeague(leaguePath, quiet) != OpenOutcome::Loaded)
        throw std::runtime_error("the sample league does not open");
    if (runPtc(session, quiet) != RunResult::Finished) throw std::runtime_error("the PTC run stopped");
    const HistoryListing history = listGenerations(program, leaguePath);
    // A count other than one means the run left no history, or left history that runFolder could
    // not name unambiguously.
    if (history.generations.size() != 1) throw std::runtime_error("the PTC run kept no history");
    runId = history.generations.front().manifest.id;
    runFolder = history.generations.front().folder;
}

// Built once on the first call. Each path is a lambda over a fixture, so one list serves every
// fixture's temporary folders.
const std::vector<ProtectedTarget>& protectedTargets() {
    static const std::vector<ProtectedTarget> targets = {
        {"the league file", [](const ProtectedFiles& f) { return f.leaguePath; }, "it is the league file ("},
        {"the player file", [](const ProtectedFiles& f) { return f.leagueFolder + "Metro.pyr"; },
         "it is the player file ("},
        // The write would replace the file of that name in any case.
        {"the free-agent file in capitals",
         [](const ProtectedFiles& f) { return f.leagueFolder + "METRO.PYF"; }, "it is the free-agent file ("},
        {"the league file's backup", [](const ProtectedFiles& f) { return f.program + "Metro.tbf1"; },
         "it is the league file's backup ("},
        {"the player file's backup", [](const ProtectedFiles& f) { return f.program + "Metro.tbf2"; },
         "it is the player file's backup ("},
        {"a league copy in the history",
         [](const ProtectedFiles& f) { return f.runFolder + kLeagueCopyName; },
         "it lies in the run history ("},
        {"a run's manifest", [](const ProtectedFiles& f) { return f.runFolder + kManifestFileName; },
         "it lies in the run history ("},
        {"a camp file in the data folder", [](const ProtectedFiles& f) { return f.data + "Metro.C06"; },
         "it is a camp file in the data folder ("},
        {"another league's camp file name in the data folder",
         [](const ProtectedFiles& f) { return f.data + "Rival.P12"; },
         "it is a camp file in the data folder ("},
    };
    return targets;
}

}  // namespace tarvik::test
