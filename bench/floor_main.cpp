// tarvik-floor: the plainest program that does what a tarvik-cli command
// must do, so that whole runs of the two (start-up, page faults and all) can
// be set side by side.
//   tarvik-floor COMMAND LEAGUE.lge [--data DIR] [--backups DIR] [--computer]
#include <cstdio>
#include <cstring>
#include <string>

#include "floor.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::puts("usage: tarvik-floor info|verify|run-itc|run-ptc|run-fa|tcupdate-apply|check LEAGUE.lge");
        return argc == 2 && std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
    }
    const std::string command = argv[1];
    floorwork::RunPlaces places{"./", "./"};
    bool computer = false;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--data" || arg == "--backups") && i + 1 < argc) {
            std::string folder = argv[++i];
            if (folder.back() != '/') folder += '/';
            (arg == "--data" ? places.data : places.backups) = folder;
        } else if (arg == "--computer") {
            computer = true;
        }
    }
    floorwork::League league;
    if (!floorwork::loadLeague(argv[2], league)) {
        std::fprintf(stderr, "not a league: %s\n", argv[2]);
        return 1;
    }
    std::string out = "Loaded " + league.name + "\n";
    if (command == "info") {
        out += "League: " + league.name + "\nTeams: " + std::to_string(league.teamCount) +
               "\nFree agents: " + std::to_string(league.freeAgents.size()) + "\n";
        for (int t = 1; t <= league.teamCount; ++t)
            out += std::to_string(t) + " " + league.teamNames[t] + "\n";
    } else if (command == "verify") {
        for (const std::string& line : floorwork::verifyLines(league)) out += line + "\n";
    } else {
        int written = 0;
        if (command == "run-itc")
            written = floorwork::runItc(league, places, computer);
        else if (command == "run-ptc")
            written = floorwork::runPtc(league, places, computer);
        else if (command == "run-fa")
            written = floorwork::runFa(league, places);
        else if (command == "tcupdate-apply")
            written = floorwork::applyTcUpdate(league, places);
        else if (command == "check")
            written = floorwork::checkFiles(league, places);
        else
            return 2;
        out += "Written: " + std::to_string(written) + "\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
