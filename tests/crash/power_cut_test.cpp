// A power cut right after a command said it was done: the league lives on
// a loop-mounted XFS or ext4 image, the command runs, and the file system is
// shut down at once without writing out its log (what was not flushed is
// lost, as in a power cut). Mounted again, the league's files are what the
// command left, byte for byte, its backups and history copies are whole, and
// restore brings back the league as it was before the command. Needs root
// and loop devices; where they are missing the test says so and is skipped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "camps/sample_league.h"
#include "crash/crash_support.h"
#include "history/run_history.h"
#include "support/camp_files.h"

namespace fs = std::filesystem;

namespace tarvik {
namespace {

using namespace crashtest;
using test::fileBytes;

// The shutdown request both file systems take (XFS_IOC_GOINGDOWN, which
// ext4 answers as EXT4_IOC_SHUTDOWN), and its "do not flush the log" flag.
constexpr unsigned long kGoingDown = _IOR('X', 125, std::uint32_t);
constexpr std::uint32_t kNoLogFlush = 0x2;

Outcome shell(const std::string& command, const std::string& folder) {
    return runProcess({"sh", "-c", command}, folder);
}

// A file system image mounted at a folder for the length of one case.
class LoopMount {
public:
    LoopMount(const std::string& type, const test::TempDir& dir) : mountPoint_(dir.subdir("mnt")) {
        const std::string image = dir.file(type + ".img");
        const std::string mkfs = type == "xfs" ? "mkfs.xfs -q -f " : "mkfs.ext4 -q -F ";
        // XFS takes no image below 300 MB; the file is sparse.
        const Outcome made = shell(
            "truncate -s " + std::string(type == "xfs" ? "320M " : "64M ") + image + " && " + mkfs + image,
            dir.path());
        if (!made.exited || made.code != 0) {
            problem_ = "cannot make a " + type + " image here: " + made.err;
            return;
        }
        mountCommand_ = "mount -t " + type + " -o loop " + image + " " + mountPoint_;
        const Outcome mounted = shell(mountCommand_, dir.path());
        if (!mounted.exited || mounted.code != 0) {
            problem_ = "cannot loop-mount a " + type + " image here: " + mounted.err;
            return;
        }
        mounted_ = true;
    }
    ~LoopMount() {
        if (mounted_) shell("umount " + mountPoint_, "/tmp/");
    }
    const std::string& problem() const { return problem_; }
    const std::string& folder() const { return mountPoint_; }

    // The power cut: the file system stops at once, its unwritten log lost;
    // then it is mounted again, which replays what the log holds.
    ::testing::AssertionResult cutPowerAndRemount(const std::string& scratch) {
        const int fd = ::open(mountPoint_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return ::testing::AssertionFailure() << "cannot open the mount point";
        std::uint32_t flag = kNoLogFlush;
        const int shut = ::ioctl(fd, kGoingDown, &flag);
        ::close(fd);
        if (shut != 0) return ::testing::AssertionFailure() << "the file system cannot be shut down";
        if (shell("umount " + mountPoint_, scratch).code != 0)
            return ::testing::AssertionFailure() << "cannot unmount after the shutdown";
        mounted_ = false;
        const Outcome again = shell(mountCommand_, scratch);
        if (again.code != 0) return ::testing::AssertionFailure() << "cannot mount again: " << again.err;
        mounted_ = true;
        return ::testing::AssertionSuccess();
    }

private:
    std::string mountPoint_;
    std::string mountCommand_;
    std::string problem_;
    bool mounted_ = false;
};

struct CutCase {
    const char* name;
    std::vector<std::string> command;
    bool before;   // a camp run is made first (restore needs one to undo)
    bool backups;  // the command makes .tbf backups
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

struct Place {
    std::string league, backups, leaguePath, playerPath;
};

Place prepare(const std::string& root) {
    Place p{root + "league/", root + "backups/", "", ""};
    fs::create_directories(p.league);
    fs::create_directories(p.backups);
    if (!writeSampleLeague(p.league, p.leaguePath)) throw std::runtime_error("no sample league");
    p.playerPath = p.leaguePath.substr(0, p.leaguePath.size() - 4) + ".pyr";
    return p;
}

std::vector<std::string> cli(const Place& p, const std::vector<std::string>& commandLine) {
    return cliArguments(p.leaguePath, p.league, p.backups, commandLine);
}

const std::vector<std::string> kPtc = {"run-ptc", "--computer"};

class PowerCut : public ::testing::TestWithParam<std::tuple<std::string, CutCase>> {};

TEST_P(PowerCut, RightAfterACommandSaidDoneLosesNothing) {
    const std::string& type = std::get<0>(GetParam());
    const CutCase& c = std::get<1>(GetParam());
    if (::geteuid() != 0)
        GTEST_SKIP() << "a power cut is simulated on a loop-mounted image, which needs root";
    test::TempDir dir;
    LoopMount mount(type, dir);
    if (!mount.problem().empty()) GTEST_SKIP() << mount.problem();
    const std::string scratch = dir.subdir("scratch");

    // What the command leaves, on an ordinary folder.
    const Place reference = prepare(dir.subdir("reference"));
    if (c.before) {
        ASSERT_EQ(runProcess(cli(reference, kPtc), scratch).code, 0);
    }
    const Outcome referenceRun = runProcess(cli(reference, c.command), scratch);
    ASSERT_EQ(referenceRun.code, 0) << referenceRun.out << referenceRun.err;

    const Place place = prepare(mount.folder());
    if (c.before) {
        ASSERT_EQ(runProcess(cli(place, kPtc), scratch).code, 0);
    }
    ::sync();  // all before the command is safe: only its own writes are at stake
    const Bytes leagueBefore = fileBytes(place.leaguePath), playersBefore = fileBytes(place.playerPath);
    const Outcome run = runProcess(cli(place, c.command), scratch);
    ASSERT_TRUE(run.exited && run.code == 0) << run.out << run.err;
    ASSERT_TRUE(mount.cutPowerAndRemount(scratch));

    EXPECT_TRUE(sameBytes(fileBytes(place.leaguePath), fileBytes(reference.leaguePath))) << "league file";
    EXPECT_TRUE(sameBytes(fileBytes(place.playerPath), fileBytes(reference.playerPath))) << "player file";
    if (c.backups) {
        EXPECT_TRUE(sameBytes(fileBytes(place.backups + "Metro.tbf1"), leagueBefore)) << "league backup";
        EXPECT_TRUE(sameBytes(fileBytes(place.backups + "Metro.tbf2"), playersBefore)) << "player backup";
    }
    const HistoryListing history = listGenerations(place.backups, place.leaguePath);
    ASSERT_FALSE(history.generations.empty());
    const Generation& newest = history.generations.front();
    EXPECT_EQ(newest.manifest.command, c.command.front());
    EXPECT_EQ(newest.manifest.outcome, RunOutcome::Finished) << "the history says how the command ended";
    EXPECT_TRUE(verifyGeneration(newest)) << "the history's copies are whole";

    // And the command can be undone: a restore after a restore undoes that one.
    const Outcome undo = runProcess(cli(place, {"restore"}), scratch);
    EXPECT_TRUE(undo.exited && undo.code == 0) << undo.out << undo.err;
    EXPECT_TRUE(sameBytes(fileBytes(place.leaguePath), leagueBefore));
    EXPECT_TRUE(sameBytes(fileBytes(place.playerPath), playersBefore));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PowerCut,
    ::testing::Combine(::testing::Values("xfs", "ext4"),
                       ::testing::Values(CutCase{"RunItc", {"run-itc"}, false, true},
                                         CutCase{"RunPtc", {"run-ptc", "--computer"}, false, true},
                                         CutCase{"RunFa", {"run-fa"}, false, true},
                                         CutCase{"TcUpdate", {"tcupdate-apply", "--no-verify"}, false, false},
                                         CutCase{"Restore", {"restore"}, true, false})),
    [](const ::testing::TestParamInfo<PowerCut::ParamType>& info) {
        return std::get<0>(info.param) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace tarvik
