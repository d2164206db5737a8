#pragma once
// Path texts as the program shows and builds them.
#include <string>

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

// The platform's native spelling of a path, for messages.
std::string nativePath(const std::string& path);

// ASCII upper case, for messages that show a path in capital letters.
std::string upperCase(std::string text);

// Team number from the last two characters of a camp file name: decimal
// digits read until the first non-digit ("7x" is 7, "x7" is 0).
int teamNumberFromName(const std::string& name);

// Two-digit team number with a leading zero below 10.
std::string twoDigits(int number);

}  // namespace tarvik
