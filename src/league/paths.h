#pragma once
// Path texts as the program shows and builds them.
#include <string>
#include <vector>

namespace tarvik {

#ifdef _WIN32
inline constexpr char kSeparator = '\\';
#else
inline constexpr char kSeparator = '/';
#endif

// Adds the platform separator when the folder does not end with one.
std::string withTrailingSeparator(const std::string& folder);

// The last component of a path (text after the last separator).
std::string lastComponent(const std::string& path);

// The folder part of a path, ending with a separator ("" when none).
std::string folderOf(const std::string& path);

// A path without "." components or doubled separators ("/a/./b//c" is
// "/a/b/c"). ".." stays: behind a link it does not lead where the text says.
std::string normalPath(const std::string& path);

// The platform's native spelling of a path, normalised, for messages.
std::string nativePath(const std::string& path);

// Names as a message lists them: "Metro.C01, Metro.C02".
std::string joinedNames(const std::vector<std::string>& names);

// ASCII upper case, for messages that show a path in capital letters.
std::string upperCase(std::string text);

// Whether the file system takes a name in any case to be the same file
// (Windows); where it does not, a path in capitals names another file.
#ifdef _WIN32
inline constexpr bool kCaseInsensitiveFileSystem = true;
#else
inline constexpr bool kCaseInsensitiveFileSystem = false;
#endif

// A path shown in capital letters where that still names the file (a
// case-insensitive file system), and as it is elsewhere.
std::string pathInCapitals(const std::string& path);

// Team number from the last two characters of a camp file name: decimal
// digits read until the first non-digit ("7x" is 7, "x7" is 0).
int teamNumberFromName(const std::string& name);

// Two-digit team number with a leading zero below 10.
std::string twoDigits(int number);

}  // namespace tarvik
