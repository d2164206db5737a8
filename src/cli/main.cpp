#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

#include "cli/cli.h"
#include "cli/cli_options.h"
#include "league/paths.h"
#include "league/program_folder.h"
#include "tarvik_version.h"

namespace {

// The folder that holds the running executable.
std::string executableFolder(const char* argv0) {
    std::error_code ec;
#ifdef _WIN32
    wchar_t buffer[32768];
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer, 32768);
    std::filesystem::path self = length > 0 && length < 32768
                                     ? std::filesystem::path(std::wstring(buffer, length))
                                     : std::filesystem::absolute(argv0, ec);
#else
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(std::filesystem::u8path(argv0), ec);
#endif
    return self.parent_path().u8string();
}

#ifdef _WIN32
// The output is UTF-8: a console shows it so ("0–100", not "0ΓÇô100") while
// the program runs, and gets its own code page back after; redirected, the
// bytes go out unchanged whatever the code page.
class Utf8Console {
public:
    Utf8Console() : before_(::GetConsoleOutputCP()) {
        if (before_ == 0) return;
        ::SetConsoleOutputCP(CP_UTF8);
        wholeWrites(stdout, STD_OUTPUT_HANDLE, std::cout);
        wholeWrites(stderr, STD_ERROR_HANDLE, std::cerr);
    }
    ~Utf8Console() {
        if (before_ == 0) return;
        std::cout.flush();
        std::fflush(stdout);
        std::fflush(stderr);
        ::SetConsoleOutputCP(before_);
    }
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    // A console decodes each write by itself, and the C library writes an
    // unbuffered stream byte by byte, which splits "–" into three bad
    // characters: a console's stream gets a buffer, emptied after each
    // piece of text.
    static void wholeWrites(std::FILE* file, DWORD handle, std::ostream& stream) {
        DWORD mode = 0;
        if (!::GetConsoleMode(::GetStdHandle(handle), &mode)) return;  // redirected
        std::setvbuf(file, nullptr, _IOFBF, 1 << 16);
        stream << std::unitbuf;
    }

    UINT before_;
};
#endif

}  // namespace

int main(int argc, char** argv) {
    // Nothing may end the program by an abort: whatever escapes a command is an "Error".
    return tarvik::cli::guarded(std::cout, std::cerr, [&] {
        std::vector<std::string> args(argv + 1, argv + argc);
#ifdef _WIN32
        // The same bytes on every system: lines end with a line feed, trailing blanks kept.
        _setmode(_fileno(stdout), _O_BINARY);
        _setmode(_fileno(stderr), _O_BINARY);
        const Utf8Console console;
        // Arguments as UTF-8 from the wide command line, so any file name works.
        int count = 0;
        if (wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
            args.clear();
            for (int i = 1; i < count; ++i) args.push_back(std::filesystem::path(wide[i]).u8string());
            ::LocalFree(wide);
        }
#endif
        // Answered before any other argument is looked at: with or without a league.
        if (std::find(args.begin(), args.end(),
                      tarvik::cli::optionEntry(tarvik::cli::Option::Version).flag) != args.end()) {
            std::cout << "tarvik-cli " << TARVIK_VERSION << "\n";
            return 0;
        }
        const std::string programFolder =
            tarvik::programFolderFor(executableFolder(argc > 0 ? argv[0] : ".")).folder;
        return tarvik::cli::run(args, std::cout, std::cerr, programFolder);
    });
}
