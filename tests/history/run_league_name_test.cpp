// The league's name on a run's page: the league's own while it loads, else
// the one in the run's copy of the league file, else the league file's name.
#include "history/run_league_name.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/camp_files.h"
#include "support/fixtures.h"
#include "support/temp_dir.h"

namespace tarvik {
namespace {

Bytes leagueFileNamed(const std::string& name) {
    LeagueSpec blueprint = test::smallLeague();
    blueprint.name = name;
    return buildLeague(blueprint).leagueFile;
}

// The first `length` bytes.
Bytes cut(Bytes bytes, std::size_t length) {
    bytes.resize(length);
    return bytes;
}

TEST(RunLeagueName, IsTheLeaguesWhileItLoadsThenTheRunsCopysThenTheFileName) {
    enum class Now { Loads, NoPlayerFile };
    const struct {
        const char* what;
        std::string nameNow;
        Now now;
        std::optional<std::string> copyName;  // none: no copy kept
        Bytes copyBytes;                      // when no name: what the copy holds instead
        std::string shown;
    } cases[] = {
        {"the league loads", "  Metro Now  ", Now::Loads, "Metro Then", {}, "Metro Now"},
        {"its name is blank", "", Now::Loads, "Metro Then", {}, "Metro Then"},
        {"no player file", "Metro Now", Now::NoPlayerFile, "Metro Then", {}, "Metro Then"},
        {"no copy either", "Metro Now", Now::NoPlayerFile, std::nullopt, {}, "Metro"},
        {"a copy that is no league file", "Metro Now", Now::NoPlayerFile, std::nullopt, Bytes(4000, 'L'),
         "Metro"},
        {"a copy cut inside its header", "Metro Now", Now::NoPlayerFile, std::nullopt,
         cut(leagueFileNamed("Metro Then"), 40), "Metro"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const test::TempDir root;
        LeagueSpec blueprint = test::smallLeague();
        blueprint.name = c.nameNow;
        const std::string base = root.subdir("league") + "Metro";
        ASSERT_TRUE(writeLeague(blueprint, base));
        if (c.now == Now::NoPlayerFile) std::filesystem::remove(std::filesystem::u8path(base + ".pyr"));
        Generation run;
        run.folder = root.subdir("run");
        if (c.copyName) test::putFile(run.leagueCopy(), leagueFileNamed(*c.copyName));
        if (!c.copyBytes.empty()) test::putFile(run.leagueCopy(), c.copyBytes);
        EXPECT_EQ(runLeagueName(base + ".lge", run), c.shown);
    }
}

}  // namespace
}  // namespace tarvik
