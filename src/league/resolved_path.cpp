#include "league/resolved_path.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace tarvik {

std::string resolvedPath(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(fs::u8path(path), ec);
    if (ec) p = fs::u8path(path);
    // Follow a last component that is a link by hand: weakly_canonical keeps
    // a dangling one as it is. A loop of links ends after a bounded number.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code linkEc;
        if (!fs::is_symlink(fs::symlink_status(p, linkEc))) break;
        const fs::path target = fs::read_symlink(p, linkEc);
        if (linkEc) break;
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    fs::path resolved = fs::weakly_canonical(p, ec);
    if (ec) resolved = p.lexically_normal();
    return resolved.u8string();
}

bool samePath(const std::string& a, const std::string& b) {
#ifdef _WIN32
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if ((x == '/' ? '\\' : x) != (y == '/' ? '\\' : y)) return false;
    }
    return true;
#else
    return a == b;
#endif
}

}  // namespace tarvik
