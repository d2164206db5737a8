#include <filesystem>
#include <iostream>

#include "cli/cli.h"
#include "league/paths.h"

namespace {

// The folder that holds the running executable.
std::string programFolder(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(std::filesystem::u8path(argv0), ec);
    return self.parent_path().u8string();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return tarvik::cli::run(args, std::cout, std::cerr, programFolder(argc > 0 ? argv[0] : "."));
}
