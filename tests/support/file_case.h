#pragma once
// Names that differ only in case: Linux file systems keep such files side by
// side, Windows' keep one file under either name. Tests of what the program
// does with two such files run only where a folder can hold them; tests of a
// single file in another case check what holds on both.
#include <string>
#include <vector>

namespace tarvik::test {

inline constexpr const char* kOneFilePerNameInAnyCase =
    "this file system keeps one file per name whatever its case, so two names differing only in case "
    "cannot be set up";

// Whether `folder` can hold two files whose names differ only in case.
bool holdsNamesDifferingOnlyInCase(const std::string& folder);

// The names in `folder` equal to `name` ignoring ASCII case, in byte order.
std::vector<std::string> namesIgnoringCase(const std::string& folder, const std::string& name);

// Whether `a` and `b` are equal ignoring ASCII case.
bool sameIgnoringCase(const std::string& a, const std::string& b);

// Whether `text` contains `part` ignoring ASCII case.
bool containsIgnoringCase(const std::string& text, const std::string& part);

}  // namespace tarvik::test
