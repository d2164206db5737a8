// The hash library is loaded only when a command needs it: without it, the
// commands that only read still work, and a run stops before it writes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "camps/sample_league.h"
#include "support/camp_files.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace tarvik::test {
namespace {

#ifndef _WIN32
// Points the dynamic loader at a broken libcrypto for the programs it starts.
class BrokenHashLibrary {
public:
    explicit BrokenHashLibrary(const TempDir& dir) {
        const char* before = std::getenv("LD_LIBRARY_PATH");
        if (before) before_ = before;
        had_ = before != nullptr;
        writeFromStart(dir.file("libcrypto.so.3"), Bytes{'n', 'o', 't', ' ', 'E', 'L', 'F'});
        ::setenv("LD_LIBRARY_PATH", dir.path().c_str(), 1);
    }
    ~BrokenHashLibrary() {
        if (had_)
            ::setenv("LD_LIBRARY_PATH", before_.c_str(), 1);
        else
            ::unsetenv("LD_LIBRARY_PATH");
    }

private:
    std::string before_;
    bool had_ = false;
};

TEST(HashLibrary, WithoutItReadingWorksAndARunStopsBeforeWriting) {
    TempDir dir;
    std::string league;
    ASSERT_TRUE(writeSampleLeague(dir.path(), league));
    const std::string playerFile = league.substr(0, league.size() - 4) + ".pyr";
    const Bytes before = fileBytes(playerFile);
    TempDir broken;
    const BrokenHashLibrary guard(broken);

    const ProcessResult info = runProgram(TARVIK_CLI_PATH, {"info", league}, dir.path());
    EXPECT_EQ(info.status, 0) << info.err;

    const ProcessResult run = runProgram(
        TARVIK_CLI_PATH, {"run-ptc", league, "--data", dir.path(), "--backups", dir.path()}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the platform's SHA-256 (libcrypto.so.3) could not be loaded"), std::string::npos)
        << run.err;
    EXPECT_EQ(fileBytes(playerFile), before);
}
#endif

}  // namespace
}  // namespace tarvik::test
