#pragma once
// A file's one true name: absolute, every symbolic link followed, "." and
// ".." gone. Two paths name the same league exactly when these agree.
#include <string>

namespace tarvik {

// The absolute path with every symbolic link resolved, also a dangling last
// link (so that a file behind a link is re-created where the link points).
// Parts that do not exist are kept as given.
std::string resolvedPath(const std::string& path);

// Whether two resolved paths name the same file: compared ignoring ASCII case
// where the file system does (Windows), byte for byte elsewhere.
bool samePath(const std::string& a, const std::string& b);

}  // namespace tarvik
