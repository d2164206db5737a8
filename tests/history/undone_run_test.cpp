// How a list of a league's runs names the run a restore undid, the same in
// the restore window and in `tarvik-cli history`.
#include "history/undone_run.h"

#include <gtest/gtest.h>

#include "history/run_commands.h"

namespace tarvik {
namespace {

// Only the manifest is filled; "started <id>" makes the expected text show whose start time was
// used.
Generation run(const std::string& id, const std::string& command, const std::string& options = "") {
    Generation g;
    g.manifest.id = id;
    g.manifest.command = command;
    g.manifest.options = options;
    g.manifest.started = "started " + id;
    return g;
}

// The angle brackets show where listedCommand put the formatted time in its text.
std::string timeOf(const std::string& utc) { return "<" + utc + ">"; }

struct Case {
    const char* name;
    std::vector<Generation> newestFirst;
    // Position in newestFirst of the entry being listed.
    std::size_t index;
    std::string listed;
    const char* undoneId;  // nullptr: none
};

// A restore with --run finds the run with that id anywhere in the list; without --run it takes the
// next older entry, and none if it is the oldest.
TEST(UndoneRun, ARestoreNamesTheRunItUndid) {
    const Generation ptc = run("A", kPtcCommand);
    const Generation fa = run("B", kFaCommand);
    const Case cases[] = {
        {"by its --run id, an older run",
         {run("R", kRestoreCommand, "--run A --force"), fa, ptc},
         0,
         "restore: undid run-ptc of <started A>",
         "A"},
        {"by its --run id, the newest",
         {run("R", kRestoreCommand, "--run B"), fa, ptc},
         0,
         "restore: undid run-fa of <started B>",
         "B"},
        {"a restore of a restore",
         {run("S", kRestoreCommand, "--run R"), run("R", kRestoreCommand, "--run B"), fa},
         0,
         "restore: undid restore of <started R>",
         "R"},
        {"a restore lower in the list",
         {fa, run("R", kRestoreCommand, "--run A"), ptc},
         1,
         "restore: undid run-ptc of <started A>",
         "A"},
        {"a run the list no longer holds",
         {run("R", kRestoreCommand, "--run GONE"), fa},
         0,
         "restore: undid the run GONE",
         nullptr},
        {"from the backups: the run listed after it",
         {run("R", kRestoreCommand), fa, ptc},
         0,
         "restore: undid run-fa of <started B>",
         "B"},
        {"from the backups, nothing before it",
         {fa, run("R", kRestoreCommand)},
         1,
         "restore: from the backups",
         nullptr},
        {"another command as recorded", {fa, ptc}, 1, "run-ptc", nullptr},
        {"a command of a hand-edited manifest, escaped",
         {run("X", "run-\x1b[2J")},
         0,
         "run-\\x1B[2J",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An unknown --run id is still named in the text though undoneRun finds nothing; other
        // commands are listed as recorded, with a control byte written out as \x1B text.
        EXPECT_EQ(listedCommand(c.newestFirst, c.index, timeOf), c.listed);
        // Checked for every case, so the text and the run found must agree.
        const Generation* undone = undoneRun(c.newestFirst, c.index);
        if (!c.undoneId) {
            EXPECT_EQ(undone, nullptr);
            continue;
        }
        ASSERT_NE(undone, nullptr);
        EXPECT_EQ(undone->manifest.id, c.undoneId);
    }
}

}  // namespace
}  // namespace tarvik
