#include <filesystem>

#include "camps/sample_league.h"
#include "cli/commands.h"
#include "league/paths.h"

namespace tarvik::cli {

int runSampleLeague(Context& context) {
    const std::string folder = context.options.positional.front();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::u8path(folder), ec);
    if (ec) return context.fail("could not create the folder " + nativePath(folder) + ": " + ec.message());
    std::string leaguePath;
    const IoResult result = writeSampleLeague(folder, leaguePath);
    if (!result)
        return context.fail("could not write the sample league into " + nativePath(folder) + ": " +
                            result.error);
    context.out << "Sample league written: " << nativePath(leaguePath) << '\n';
    return kExitOk;
}

}  // namespace tarvik::cli
