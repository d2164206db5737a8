#pragma once
// What both benchmarks take on their command line, and how they write their
// page of results.
#include <string>

namespace tarvik::bench {

struct BenchOptions {
    int rounds;                   // --rounds N (at least 3)
    const char* only = nullptr;   // --only TEXT: only the rows whose name holds it are measured
    const char* table = nullptr;  // --table FILE: the table is also written to this Markdown file
};

// Reads --rounds, --only and --table; other arguments are left to the caller.
BenchOptions readBenchOptions(int argc, char** argv, int defaultRounds);

// Writes `text` as the whole of `path` (its folder made if need be): a new
// file renamed over the old, so that a reader never finds half a page. Says
// on standard error why not.
bool replaceWholeFile(const std::string& path, const std::string& text);

}  // namespace tarvik::bench
