#include "camps/sample_league.h"
#include "cli/commands.h"
#include "league/file_io.h"
#include "league/paths.h"

namespace tarvik::cli {

// Never over a league that is there (its files would be replaced, with
// nothing kept in the history) unless --force says so, and never a chain of
// folders made from a mistyped path: at most the one folder named.
int runSampleLeague(Context& context) {
    const std::string folder = context.options.positional.front();
    if (!folderExists(folder)) {
        if (pathExists(folder)) return context.fail(nativePath(folder) + " is a file, not a folder");
        std::string bare = normalPath(folder);
        while (bare.size() > 1 && (bare.back() == '/' || bare.back() == '\\')) bare.pop_back();
        const std::string parent = folderOf(bare);
        if (!parent.empty() && !folderExists(parent))
            return context.fail("the folder " + nativePath(parent) + " does not exist");
        const IoResult made = makeFolders(folder);
        if (!made)
            return context.fail("could not create the folder " + nativePath(folder) + ": " + made.error);
    } else if (!context.options.force) {
        const std::vector<std::string> present = sampleFilesIn(folder);
        if (!present.empty())
            return context.fail("the folder " + nativePath(folder) + " already holds " +
                                joinedNames(present) + "; give " + optionEntry(Option::Force).flag +
                                " to replace them");
    }
    std::string leaguePath;
    const IoResult result = writeSampleLeague(folder, leaguePath);
    if (!result)
        return context.fail("could not write the sample league into " + nativePath(folder) + ": " +
                            result.error);
    context.out << "Sample league written: " << nativePath(leaguePath) << '\n';
    return kExitOk;
}

}  // namespace tarvik::cli
