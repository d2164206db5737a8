#pragma once
// A fresh folder under the system's temporary folder, removed afterwards.
#include <string>

namespace tarvik::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // The folder, ending with a separator.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }
    // A sub-folder (created), ending with a separator.
    std::string subdir(const std::string& name) const;

private:
    std::string path_;
};

}  // namespace tarvik::test
