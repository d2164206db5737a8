// Where backups and the run history go: the program's own folder where the
// user owns it, his own data folder where the program is installed for the
// system, or the folder the environment names.
#include "league/program_folder.h"

#include <gtest/gtest.h>

#include "league/paths.h"
#include "support/temp_dir.h"

namespace tarvik {
namespace {

#ifndef _WIN32
// Compiled only off Windows, since every case uses POSIX paths. Each case feeds the executable's
// folder, whether it can be written, the folder named by the environment and XDG_DATA_HOME, and
// expects the kind, the folder and the data folder.
TEST(ProgramFolder, DecidedByWhereTheProgramIsAndWhoMayWriteThere) {
    struct Case {
        const char* what;
        ProgramFolderInputs inputs;
        ProgramFolder::Kind kind;
        const char* folder;
        const char* dataFolder;
    };
    // Every case shares one fixed home folder, so the per-user results differ only through the
    // other four inputs.
    auto inputs = [](const char* exe, bool writable, const char* named, const char* xdg) {
        ProgramFolderInputs in;
        in.executableFolder = exe;
        in.executableFolderWritable = writable;
        in.named = named;
        in.xdgDataHome = xdg;
        in.home = "/home/jörg";
        return in;
    };
    // The table pins down these rules. A folder under /usr gives PerUser even when writable, so
    // root running the package still gets a per-user folder. A named folder wins over everything
    // else. An absolute XDG_DATA_HOME replaces home/.local/share, and a relative one is ignored. A
    // trailing separator is dropped, so /work/build/src/app/ gives /work/build/src/app. /usrdata
    // only shares a prefix with /usr and stays Own.
    const Case cases[] = {
        {"an unzipped copy", inputs("/home/jörg/tarvik", true, "", ""), ProgramFolder::Kind::Own,
         "/home/jörg/tarvik", "/home/jörg/tarvik"},
        {"a build tree, trailing separator", inputs("/work/build/src/app/", true, "", ""),
         ProgramFolder::Kind::Own, "/work/build/src/app", "/work/build/src/app"},
        {"the package, as a user", inputs("/usr/bin", false, "", ""), ProgramFolder::Kind::PerUser,
         "/home/jörg/.local/share/tarvik", "/home/jörg"},
        {"the package, as root (who could write there)", inputs("/usr/bin", true, "", ""),
         ProgramFolder::Kind::PerUser, "/home/jörg/.local/share/tarvik", "/home/jörg"},
        {"under /usr/local", inputs("/usr/local/bin", true, "", ""), ProgramFolder::Kind::PerUser,
         "/home/jörg/.local/share/tarvik", "/home/jörg"},
        {"a prefix the user cannot write", inputs("/opt/tarvik/bin", false, "", "/data/xdg"),
         ProgramFolder::Kind::PerUser, "/data/xdg/tarvik", "/home/jörg"},
        {"a relative XDG_DATA_HOME is ignored", inputs("/usr/bin", false, "", "xdg"),
         ProgramFolder::Kind::PerUser, "/home/jörg/.local/share/tarvik", "/home/jörg"},
        {"named by the environment", inputs("/usr/bin", false, "/srv/league-office/", ""),
         ProgramFolder::Kind::Named, "/srv/league-office", "/srv/league-office"},
        {"a folder not named /usr…", inputs("/usrdata/tarvik", true, "", ""), ProgramFolder::Kind::Own,
         "/usrdata/tarvik", "/usrdata/tarvik"},
    };
    // Each case runs under its own trace, so a failure names its case and the loop goes on to the
    // rest.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramFolder decided = decideProgramFolder(c.inputs);
        EXPECT_EQ(decided.kind, c.kind);
        EXPECT_EQ(decided.folder, c.folder);
        EXPECT_EQ(decided.dataFolder, c.dataFolder);
    }
}
#endif

// programFolderFor reads the real environment. A fresh temporary folder, which this process can
// write, stands for the executable's folder.
TEST(ProgramFolder, ThisProcessTakesTheNamedFolderOrItsOwnWritableOne) {
    test::TempDir own;
    const std::string exe = own.path();
    // The tests run with or without the variable set (the desktop tests set it).
    const ProgramFolder decided = programFolderFor(exe);
    // A set variable takes precedence, and its value is not known here, so only its non-emptiness
    // is checked.
    if (decided.kind == ProgramFolder::Kind::Named) {
        EXPECT_FALSE(decided.folder.empty());
    } else {
        EXPECT_EQ(decided.kind, ProgramFolder::Kind::Own);
        // Both sides get a trailing separator because the decided folder is kept without one,
        // while the temporary path may carry one.
        EXPECT_EQ(withTrailingSeparator(decided.folder), withTrailingSeparator(exe));
    }
    // The text shown to the user must contain the folder in the platform's native spelling.
    EXPECT_NE(programFolderText(decided).find(nativePath(decided.folder)), std::string::npos);
}

}  // namespace
}  // namespace tarvik
