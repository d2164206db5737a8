#pragma once
// Where the program keeps the league's backups, the run history and the
// scratch file, and where the data folder starts: one decision for both the
// desktop program and tarvik-cli.
#include <string>

namespace tarvik {

// Names a folder that replaces the program folder (tests, several setups).
inline constexpr const char* kProgramFolderVariable = "TARVIK_PROGRAM_FOLDER";

struct ProgramFolder {
    enum class Kind {
        Named,    // the environment variable names it
        Own,      // the executable's own folder (an unzipped copy, a build tree)
        PerUser,  // the user's data folder: the program is installed for the system
    };
    std::string folder;  // ends without a separator
    Kind kind = Kind::Own;
    std::string dataFolder;  // where the data folder starts
};

// What the decision looks at, gathered by programFolderFor().
struct ProgramFolderInputs {
    std::string executableFolder;
    bool executableFolderWritable = true;
    std::string named;        // the environment variable's value
    std::string xdgDataHome;  // XDG_DATA_HOME (elsewhere than Windows)
    std::string home;         // HOME, or USERPROFILE on Windows
    std::string appData;      // APPDATA (Windows)
};

// The executable's folder stays the program folder where it is the user's:
// where he can write and, elsewhere than Windows, it is not under /usr (a
// package's place, which root could write but no run should). Otherwise the
// per-user folder: $XDG_DATA_HOME/tarvik (~/.local/share/tarvik) or
// %APPDATA%\Tarvik, with the data folder starting in the home folder.
ProgramFolder decideProgramFolder(const ProgramFolderInputs& inputs);

// The decision for this process, from its environment and the file system.
ProgramFolder programFolderFor(const std::string& executableFolder);

// How the decision is said to the user (the About box, `tarvik-cli --help`).
std::string programFolderText(const ProgramFolder& folder);

}  // namespace tarvik
