/*
 * Turns the window benchmark's results into a Markdown table and puts that table into a page of
 * benchmark results. guiTableText converts each row's figure into its bound's unit with judged,
 * tests it against the enforced bound, gives it a verdict and formats the cells with figureText
 * and boundText. writePageSection reads the page, cuts it at the given heading and appends the new
 * section before writing the whole file back.
 */
#include "gui_bench_table.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "bench_options.h"

namespace tarvik::bench {

namespace {

// Text longer than the 48-character buffer is cut short by snprintf.
std::string format(const char* pattern, double value) {
    char text[48];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// A figure in its row's unit: "12.34 ms", "61.2 MiB".
std::string figureText(Figure figure, double value) {
    // Memory values arrive in KiB and times in seconds: 62669 KiB gives "61.2 MiB", and 0.01234 s
    // gives "12.34 ms".
    if (figure == Figure::Memory) return format("%.1f MiB", value / 1024);
    return format("%.2f ms", value * 1e3);
}

// A bound in its row's unit: "100 ms", "80 MiB", "1.15x".
std::string boundText(Figure figure, double bound) {
    switch (figure) {
        case Figure::Time:
            return format("%.0f ms", bound);
        case Figure::Memory:
            return format("%.0f MiB", bound);
        case Figure::TimeRatio:
            break;
    }
    // Only one trailing zero is dropped: 1.50 gives "1.5x", 1.15 stays "1.15x", and 2.00 gives
    // "2.0x".
    std::string text = format("%.2f", bound);
    if (text.back() == '0') text.pop_back();
    return text + "x";
}

// The number a row's bounds apply to, in the bounds' unit.
double judged(const GuiResult& row) {
    switch (row.bound.figure) {
        case Figure::Time:
            return row.value * 1e3;
        case Figure::Memory:
            return row.value / 1024;
        case Figure::TimeRatio:
            break;
    }
    // A ratio row with nothing beside it is judged as 0, so it passes any bound.
    return row.beside > 0 ? row.value / row.beside : 0;
}

}  // namespace

bool guiTableText(const std::vector<GuiResult>& rows, std::string& out) {
    bool ok = true;
    out += "| work item | measured | beside | ratio | target | enforced | | work |\n";
    out += "|---|---:|---:|---:|---:|---:|---|---|\n";
    for (const GuiResult& row : rows) {
        const double figure = judged(row);
        // The CPU ratio decides pass or fail only when both processor times are positive; the
        // target verdict still uses the wall-clock figure.
        const bool onCpu = row.cpuValue > 0 && row.cpuBeside > 0;
        const bool pass = (onCpu ? row.cpuValue / row.cpuBeside : figure) <= row.bound.enforced;
        ok = ok && pass;
        const Figure unit = row.bound.figure;
        const std::string beside = row.beside > 0 ? figureText(unit, row.beside) : "-";
        const std::string ratio =
            unit == Figure::TimeRatio && row.beside > 0 ? format("%.2fx", row.value / row.beside) : "-";
        // For a time row with target 100 and enforced bound 250, a value of 0.180 s is judged as
        // 180, passes, and is marked "over target".
        const char* verdict = !pass ? (unit == Figure::Memory ? "TOO LARGE" : "TOO SLOW")
                              : figure <= row.bound.target ? "ok"
                                                           : "over target";
        out += "| " + row.item + " | " + figureText(unit, row.value) + " | " + beside + " | " + ratio +
               " | " + boundText(unit, row.bound.target) + " | " + boundText(unit, row.bound.enforced) +
               " | " + verdict + " | " + row.work;
        if (onCpu)
            out += "; CPU " + figureText(unit, row.cpuValue) + " beside " + figureText(unit, row.cpuBeside) +
                   format(" (%.2fx, enforced)", row.cpuValue / row.cpuBeside);
        out += " |\n";
    }
    return ok;
}

bool writePageSection(const std::string& path, const std::string& heading, const std::string& section) {
    std::string page;
    {
        std::ifstream in(path, std::ios::binary);
        page.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The leading newline means the heading is found only at the start of a line after the first.
    // Erasing from at+1 keeps that newline but removes the heading and everything after it,
    // including any later sections.
    const std::string marker = "\n" + heading + "\n";
    const std::size_t at = page.find(marker);
    if (at != std::string::npos) page.erase(at + 1);
    // A missing or unreadable file reads as empty and starts with a title.
    if (page.empty()) page = "# Benchmark results\n";
    if (page.back() != '\n') page += '\n';
    page += "\n" + section;
    return replaceWholeFile(path, page);
}

}  // namespace tarvik::bench
