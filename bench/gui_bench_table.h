#pragma once
// The window benchmark's table: each figure beside its bound, as Markdown,
// and its section of the benchmark page (docs/benchmarks.md), which
// tarvik_bench writes first.
#include <string>
#include <vector>

namespace tarvik::bench {

// What a row measures and how its bound reads.
enum class Figure {
    Time,       // seconds; bounds in milliseconds
    Memory,     // KiB; bounds in MiB
    TimeRatio,  // seconds beside seconds; bounds on the ratio
};

struct GuiBound {
    Figure figure = Figure::Time;
    double target = 0;    // where the program should be
    double enforced = 0;  // above this the benchmark fails: the target with room for a busy machine
};

struct GuiResult {
    std::string item;
    GuiBound bound;
    double value = 0;   // the median over the rounds
    double beside = 0;  // what it is set beside (0: nothing)
    // Whole programs set beside each other: their processor times. When
    // given, the enforced bound applies to their ratio, which a busy machine
    // moves far less than the wall clock's; the target stays on the wall clock.
    double cpuValue = 0;
    double cpuBeside = 0;
    std::string work;  // what was done, and figures shown without a bound
};

// The table as Markdown onto `out`; false when a figure is above its enforced bound.
bool guiTableText(const std::vector<GuiResult>& rows, std::string& out);

// Puts `section`, which starts with the line `heading`, at the end of the page
// at `path` in place of the one there (a page without one keeps the rest).
bool writePageSection(const std::string& path, const std::string& heading, const std::string& section);

}  // namespace tarvik::bench
