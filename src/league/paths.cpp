#include "league/paths.h"

#include <filesystem>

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

std::string nativePath(const std::string& path) {
    return std::filesystem::u8path(path).make_preferred().u8string();
}

std::string upperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

int teamNumberFromName(const std::string& name) {
    if (name.size() < 2) return 0;
    int number = 0;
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
