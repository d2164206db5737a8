/*
 * String helpers for path texts and the small names built from them. Each function walks the text
 * with isSeparator, which accepts both slashes on Windows and only '/' elsewhere. lastComponent
 * and folderOf split at the last separator, and normalPath rebuilds a path from its non-empty,
 * non-"." components. The rest serve messages and camp file names: upper case, comma-joined lists,
 * and two-digit team numbers.
 */
#include "league/paths.h"

#include <filesystem>
#include <vector>

namespace tarvik {

namespace {
bool isSeparator(char c) {
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}
}  // namespace

std::string withTrailingSeparator(const std::string& folder) {
    if (!folder.empty() && isSeparator(folder.back())) return folder;
    return folder + kSeparator;
}

std::string lastComponent(const std::string& path) {
    for (std::size_t i = path.size(); i > 0; --i)
        if (isSeparator(path[i - 1])) return path.substr(i);
    return path;
}

std::string folderOf(const std::string& path) {
    for (std::size_t i = path.size(); i > 0; --i)
        if (isSeparator(path[i - 1])) return path.substr(0, i);
    return "";
}

std::string normalPath(const std::string& path) {
    // The leading separators stay as they are: two of them start a network path on Windows.
    std::size_t start = 0;
    while (start < path.size() && isSeparator(path[start])) ++start;
    // The leading separators are copied as they stand, so "//srv/x" keeps both of its slashes.
    std::string result = path.substr(0, start);
    const bool endsWithSeparator = path.size() > start && isSeparator(path.back());
    std::vector<std::string> parts;
    // The loop runs through i == path.size(), so the last component is read even without a
    // trailing separator; j + 1 then ends the loop.
    for (std::size_t i = start; i <= path.size();) {
        std::size_t j = i;
        while (j < path.size() && !isSeparator(path[j])) ++j;
        const std::string part = path.substr(i, j - i);
        if (!part.empty() && part != ".") parts.push_back(part);
        i = j + 1;
    }
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k > 0) result += kSeparator;
        result += parts[k];
    }
    // With no components left, only the leading separators are returned ("///" stays "///"). An
    // empty path stays empty, and "./." becomes ".".
    if (parts.empty()) return result.empty() ? std::string(path.empty() ? "" : ".") : result;
    // A run of trailing separators becomes one, so "a//b//" gives "a/b/" on a platform using '/'.
    if (endsWithSeparator) result += kSeparator;
    return result;
}

std::string nativePath(const std::string& path) {
    return std::filesystem::u8path(normalPath(path)).make_preferred().u8string();
}

std::string pathInCapitals(const std::string& path) {
    return kCaseInsensitiveFileSystem ? upperCase(path) : path;
}

std::string joinedNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

std::string upperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

int teamNumberFromName(const std::string& name) {
    if (name.size() < 2) return 0;
    int number = 0;
    // Only the last two characters are read, so "Metro.C12" gives 12 and "Metro.C07" gives 7.
    for (std::size_t i = name.size() - 2; i < name.size(); ++i) {
        char c = name[i];
        if (c < '0' || c > '9') break;
        number = number * 10 + (c - '0');
    }
    return number;
}

std::string twoDigits(int number) {
    std::string text = std::to_string(number);
    return number < 10 ? "0" + text : text;
}

}  // namespace tarvik
