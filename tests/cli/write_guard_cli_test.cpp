// Every file tarvik-cli and the entry forms write on request goes through one
// guard: a --csv, --report or --html that names a file of the league, its backups,
// the run history or a camp file, and a camp file saved where it would lie in
// the history or replace a league file, is refused before anything is
// written. And history --report copies a run's change report of any length.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>

#include "campfiles/camp_file_names.h"
#include "camps/camp_fixture.h"
#include "camps/folder_snapshot.h"
#include "cli/cli_capture.h"
#include "forms/itc_entry_form.h"
#include "forms/position_entry_form.h"
#include "history/run_history.h"
#include "league/file_io.h"
#include "league/paths.h"
#include "support/protected_files.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace tarvik::campstest {
namespace {

using test::ProtectedFiles;
using test::ProtectedTarget;
using test::runCli;

// What one write on request did: its exit status (a form's Save: 1 when it
// said "Error") and everything it said.
struct Attempt {
    int status = -1;
    std::string said;
};

Attempt cli(const ProtectedFiles& files, std::vector<std::string> args) {
    const test::Cli result = runCli(args, files.program);
    return {result.status, result.out + result.err};
}

// An entry form on the league, team 3 selected, saving into `dataFolder`;
// `save` presses its Save. A camp file there is not loaded.
Attempt formSave(const ProtectedFiles& files, const std::string& dataFolder,
                 const std::function<void(Session&, Report&)>& save) {
    Session session(files.program);
    session.setDataFolder(dataFolder);
    RecordingReport report;
    report.answer = false;
    if (session.openLeague(files.leaguePath, report) != OpenOutcome::Loaded)
        return {-1, "the league did not open"};
    session.selectedTeam = 3;
    report.messages.clear();
    save(session, report);
    Attempt attempt{0, ""};
    for (const RecordingReport::Message& message : report.messages) {
        if (message.title == kErrorTitle) attempt.status = 1;
        attempt.said += message.text + "\n";
    }
    return attempt;
}

void savePositionForm(Session& session, Report& report, const PositionFormProfile& profile) {
    PositionEntryForm form(session, report, profile);
    form.load();
    form.save();
}

// Writes that name their file on request: aimed at each protected file.
struct PathWriter {
    const char* name;
    std::function<Attempt(const ProtectedFiles&, const std::string& target)> write;
};

// Writes that save their own camp file in the data folder: aimed by the data
// folder they are given.
struct CampWriter {
    const char* name;
    std::function<std::string(const std::string& dataFolder)> ownFile;
    std::function<Attempt(const ProtectedFiles&, const std::string& dataFolder)> save;
};

// Where a camp writer's data folder puts its file: the folder (made here;
// "" where the system makes no links) and how the refusal starts (nullptr:
// the file is its own and is saved).
struct Placement {
    const char* name;
    std::function<std::string(const ProtectedFiles&, const CampWriter&, std::size_t writer)> dataFolder;
    const char* reason;
};

// A link, or "" where the system makes none.
std::string linked(const std::string& target, const std::string& link) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(fs::u8path(link), ec)))
        fs::create_symlink(fs::u8path(target), fs::u8path(link), ec);
    return ec ? std::string() : link;
}

TEST(WriteGuard, EveryWriteOnRequestRefusesEveryFileTheLeagueKeeps) {
    const PathWriter pathWriters[] = {
        {"check --csv",
         [](const ProtectedFiles& f, const std::string& target) {
             return cli(f, {"check", f.leaguePath, "--data", f.data, "--csv", target});
         }},
        {"run-ptc --report",
         [](const ProtectedFiles& f, const std::string& target) {
             return cli(f, {"run-ptc", f.leaguePath, "--data", f.data, "--report", target});
         }},
        {"history --run --report",
         [](const ProtectedFiles& f, const std::string& target) {
             // The data folder is the current one unless named: named here.
             return cli(f, {"history", f.leaguePath, "--data", f.data, "--run", f.runId, "--report", target});
         }},
        {"history --run --html",
         [](const ProtectedFiles& f, const std::string& target) {
             return cli(f, {"history", f.leaguePath, "--data", f.data, "--run", f.runId, "--html", target});
         }},
    };
    const CampWriter campWriters[] = {
        {"tcupdate-create",
         [](const std::string& data) { return campFilePath(data, "Metro", kTcUpdateLetter, 3); },
         [](const ProtectedFiles& f, const std::string& data) {
             return cli(f, {"tcupdate-create", f.leaguePath, "--data", data, "--team", "3"});
         }},
        {"the PTC form's Save",
         [](const std::string& data) { return campFilePath(data, "Metro", kPtcLetter, 3); },
         [](const ProtectedFiles& f, const std::string& data) {
             return formSave(f, data, [](Session& s, Report& r) { savePositionForm(s, r, kPtcFormProfile); });
         }},
        {"the FA form's Save", [](const std::string& data) { return faCampFilePath(data, "Metro"); },
         [](const ProtectedFiles& f, const std::string& data) {
             return formSave(f, data, [](Session& s, Report& r) { savePositionForm(s, r, kFaFormProfile); });
         }},
        {"the ITC form's Save",
         [](const std::string& data) { return campFilePath(data, "Metro", kItcLetter, 3); },
         [](const ProtectedFiles& f, const std::string& data) {
             return formSave(f, data, [](Session& s, Report& r) {
                 ItcEntryForm form(s, r);
                 form.load();
                 form.save();
             });
         }},
    };
    const Placement placements[] = {
        {"the data folder is a run's folder in the history",
         [](const ProtectedFiles& f, const CampWriter&, std::size_t) { return f.runFolder; },
         "it lies in the run history ("},
        {"the data folder is the history folder",
         [](const ProtectedFiles& f, const CampWriter&, std::size_t) { return historyFolder(f.program); },
         "it lies in the run history ("},
        {"the data folder is a link to the history folder",
         [](const ProtectedFiles& f, const CampWriter&, std::size_t) {
             const std::string link = linked(historyFolder(f.program), f.root.file("history-link"));
             return link.empty() ? link : withTrailingSeparator(link);
         },
         "it lies in the run history ("},
        {"its camp file is a link to the player file",
         [](const ProtectedFiles& f, const CampWriter& w, std::size_t i) {
             const std::string folder = f.root.subdir("aimed-" + std::to_string(i));
             return linked(f.leagueFolder + "Metro.pyr", w.ownFile(folder)).empty() ? std::string() : folder;
         },
         "it is the player file ("},
        {"its own camp file in the data folder",
         [](const ProtectedFiles& f, const CampWriter&, std::size_t) { return f.data; }, nullptr},
    };

    const ProtectedFiles files;
    for (const PathWriter& writer : pathWriters) {
        for (const ProtectedTarget& target : test::protectedTargets()) {
            SCOPED_TRACE(std::string(writer.name) + " to " + target.name);
            const std::string path = target.path(files);
            const FolderSnapshot before = snapshotFolder(files.root.path());
            const Attempt attempt = writer.write(files, path);
            EXPECT_EQ(attempt.status, 1) << attempt.said;
            EXPECT_NE(attempt.said.find(" cannot be written to " + nativePath(path) + ": " + target.reason),
                      std::string::npos)
                << attempt.said;
            EXPECT_TRUE(sameFolder(snapshotFolder(files.root.path()), before));
        }
    }
    for (std::size_t i = 0; i < std::size(campWriters); ++i) {
        const CampWriter& writer = campWriters[i];
        for (const Placement& placement : placements) {
            SCOPED_TRACE(std::string(writer.name) + ": " + placement.name);
            const std::string data = placement.dataFolder(files, writer, i);
            if (data.empty()) continue;  // no symbolic links on this system
            const std::string own = writer.ownFile(data);
            const FolderSnapshot before = snapshotFolder(files.root.path());
            const Attempt attempt = writer.save(files, data);
            if (!placement.reason) {
                EXPECT_EQ(attempt.status, 0) << attempt.said;
                EXPECT_TRUE(fileExists(own)) << own;
                continue;
            }
            EXPECT_EQ(attempt.status, 1) << attempt.said;
            EXPECT_NE(attempt.said.find("The camp file cannot be written to " + nativePath(own) + ": " +
                                        placement.reason),
                      std::string::npos)
                << attempt.said;
            EXPECT_TRUE(sameFolder(snapshotFolder(files.root.path()), before));
        }
    }
}

TEST(WriteGuard, HistoryReportCopiesAChangeReportOfManyBlocksByteForByte) {
    const ProtectedFiles files;
    // Longer than the blocks it is copied in, and not a whole number of them.
    Bytes csv(3 * 65536 + 1234);
    for (std::size_t i = 0; i < csv.size(); ++i) csv[i] = static_cast<std::uint8_t>((i * 131 + i / 7) % 256);
    putFile(files.runFolder + kChangeReportName, csv);
    test::TempDir out;
    const std::string report = out.file("changes.csv");
    putFile(report, Bytes(csv.size() + 5000, 'x'));  // a longer file is replaced whole

    const test::Cli result =
        runCli({"history", files.leaguePath, "--run", files.runId, "--report", report}, files.program);

    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(fileBytes(report), csv);
    EXPECT_EQ(snapshotFolder(out.path()).size(), 1u) << "nothing left beside it";
}

}  // namespace
}  // namespace tarvik::campstest
