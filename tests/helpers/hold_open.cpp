// Another program holding a file open, as the game holds its league files:
//   hold_open FILE PROGRAM [ARGS...]
// opens FILE for reading and writing, sharing reading and writing but not
// deleting (so it cannot be replaced or removed meanwhile), runs PROGRAM
// with ARGS while it holds it, and exits with PROGRAM's exit status (2 when
// FILE cannot be opened). Only Windows has such sharing; elsewhere it only
// runs PROGRAM.
#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>

#include "league/windows_api.h"
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

int main(int argc, char** argv) {
    if (argc < 3) return 2;
#ifdef _WIN32
    const HANDLE held = CreateFileA(argv[1], GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "hold_open: cannot open %s\n", argv[1]);
        return 2;
    }
    // The C runtime joins the arguments into one command line: each quoted.
    std::vector<std::string> quoted;
    for (int i = 2; i < argc; ++i) quoted.push_back("\"" + std::string(argv[i]) + "\"");
    std::vector<const char*> args;
    for (const std::string& arg : quoted) args.push_back(arg.c_str());
    args.push_back(nullptr);
    std::fflush(nullptr);
    const intptr_t status = _spawnv(_P_WAIT, argv[2], args.data());
    CloseHandle(held);
    return status < 0 ? 2 : static_cast<int>(status);
#else
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) < 0) return 2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
#endif
}
