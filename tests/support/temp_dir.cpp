/*
 * Gives each object its own folder under the system temporary folder and deletes it, with
 * everything inside, when the object is destroyed. Folder names join a random number with a
 * process-wide counter, so two objects in one process get different names.
 */
#include "support/temp_dir.h"

#include <atomic>
#include <filesystem>
#include <random>
#include <string>

#include "league/paths.h"

namespace fs = std::filesystem;

namespace tarvik::test {

TempDir::TempDir() {
    // Atomic, so objects created on different threads still draw distinct numbers.
    static std::atomic<int> counter{0};
    std::random_device rd;
    const fs::path base =
        fs::temp_directory_path() / ("tarvik-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    fs::create_directories(base);
    path_ = withTrailingSeparator(base.u8string());
}

TempDir::~TempDir() {
    // The error_code overloads keep failures from throwing out of the destructor.
    std::error_code ec;
    // Folders made read-only by a test must be removable again.
    for (auto it = fs::recursive_directory_iterator(fs::u8path(path_), ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    // The iterator does not visit the root itself, so the root gets write access separately.
    fs::permissions(fs::u8path(path_), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(fs::u8path(path_), ec);
}

// `name` is appended as is and may contain separators; missing parents are created.
std::string TempDir::subdir(const std::string& name) const {
    fs::create_directories(fs::u8path(path_ + name));
    return withTrailingSeparator(path_ + name);
}

}  // namespace tarvik::test
