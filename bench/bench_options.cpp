/*
 * Parses the flags both benchmarks share and writes a result page. The page is written to a
 * sibling ".new" file that is then renamed over the target, and any failure is reported on
 * standard error.
 */
#include "bench_options.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace tarvik::bench {

BenchOptions readBenchOptions(int argc, char** argv, int defaultRounds) {
    BenchOptions options{defaultRounds};
    // Each flag is read together with the argument after it, so a flag in last place is ignored. A
    // later repeat of a flag overrides an earlier one.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--rounds") == 0)
            options.rounds = std::max(3, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--only") == 0)
            options.only = argv[i + 1];
        else if (std::strcmp(argv[i], "--table") == 0)
            options.table = argv[i + 1];
    return options;
}

bool replaceWholeFile(const std::string& path, const std::string& text) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path);
    // The folder is made first, and its error is not checked, because a failure shows up in the
    // write below.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string fresh = path + ".new";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            std::fprintf(stderr, "could not write %s\n", fresh.c_str());
            return false;
        }
    }
    fs::rename(fresh, target, ec);
    if (ec) {
        std::fprintf(stderr, "could not write %s: %s\n", path.c_str(), ec.message().c_str());
        // When the rename fails, the leftover ".new" file is removed so that only the old page
        // stays.
        fs::remove(fresh, ec);
        return false;
    }
    return true;
}

}  // namespace tarvik::bench
