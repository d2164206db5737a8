// A restore while another program (the game) holds one of the league's
// files open: on Windows such a file cannot be replaced, so the restore
// changes neither file, names the one in use and says what to do.
#include <gtest/gtest.h>

#include "league/file_io.h"
#include "league/paths.h"
#include "support/camp_files.h"
#include "support/fixtures.h"
#include "support/process.h"
#include "support/sample_for_runs.h"
#include "support/temp_dir.h"

namespace tarvik {
namespace {

TEST(RestoreHeldOpen, ChangesNeitherFileAndNamesTheOneInUse) {
#ifndef _WIN32
    GTEST_SKIP() << "only Windows keeps other programs from replacing a file held open";
#endif
    test::TempDir dir;
    const std::string folder = dir.subdir("league");
    const std::string backups = dir.subdir("program");
    const std::string league = test::writeSampleForRuns(folder, folder, dir.subdir("old"));
    const std::string players = league.substr(0, league.size() - 4) + ".pyr";
    auto cli = [&](const std::vector<std::string>& args) {
        std::vector<std::string> all = args;
        // Without the closing separator: before a closing quote, Windows reads it as an escape.
        for (const std::string& more : {std::string("--data"), folder.substr(0, folder.size() - 1),
                                        std::string("--backups"), backups.substr(0, backups.size() - 1)})
            all.push_back(more);
        return all;
    };
    const test::ProcessResult ran = test::runProgram(TARVIK_CLI_PATH, cli({"run-ptc", league}), dir.path());
    ASSERT_EQ(ran.status, 0) << ran.out << ran.err;
    const Bytes leagueAfterRun = test::fileBytes(league);
    const Bytes playersAfterRun = test::fileBytes(players);

    for (const std::string& held : {players, league}) {
        SCOPED_TRACE(held);
        std::vector<std::string> args{held, TARVIK_CLI_PATH};
        for (const std::string& arg : cli({"restore", league, "--force"})) args.push_back(arg);
        const test::ProcessResult restore = test::runProgram(TARVIK_HOLD_OPEN_PATH, args, dir.path());
        EXPECT_EQ(restore.status, 1) << restore.out << restore.err;
        EXPECT_NE(restore.err.find(inUseText(held)), std::string::npos) << restore.err;
        EXPECT_EQ(test::fileBytes(league), leagueAfterRun);
        EXPECT_EQ(test::fileBytes(players), playersAfterRun);
    }
    // Once the game lets go, the same restore goes through.
    const test::ProcessResult restore =
        test::runProgram(TARVIK_CLI_PATH, cli({"restore", league, "--force"}), dir.path());
    EXPECT_EQ(restore.status, 0) << restore.out << restore.err;
    EXPECT_NE(test::fileBytes(players), playersAfterRun);
}

}  // namespace
}  // namespace tarvik
