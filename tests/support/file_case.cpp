/*
 * Finds out by a probe file whether a folder keeps names that differ only in case apart, and
 * compares names ignoring ASCII case for tests that must pass either way.
 */
#include "support/file_case.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace tarvik::test {
namespace {

// Each char is cast to unsigned char because std::tolower is undefined for negative values. UTF-8
// bytes of non-ASCII letters are left as they are.
std::string lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

}  // namespace

// Creates a lowercase probe and looks for its uppercase name. Finding it means the system folds
// case, so the answer is false. Errors from exists and remove go to ec.
bool holdsNamesDifferingOnlyInCase(const std::string& folder) {
    const fs::path probe = fs::u8path(folder) / "case-probe.tmp";
    std::ofstream(probe).put('x');
    std::error_code ec;
    const bool apart = !fs::exists(fs::u8path(folder) / "CASE-PROBE.TMP", ec);
    fs::remove(probe, ec);
    return apart;
}

// Without an error code the directory iterator throws for a missing folder. Sorting makes the
// order independent of the order the directory lists its entries.
std::vector<std::string> namesIgnoringCase(const std::string& folder, const std::string& name) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::u8path(folder))) {
        const std::string found = entry.path().filename().u8string();
        if (lower(found) == lower(name)) names.push_back(found);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) { return lower(a) == lower(b); }

bool containsIgnoringCase(const std::string& text, const std::string& part) {
    return lower(text).find(lower(part)) != std::string::npos;
}

}  // namespace tarvik::test
