// A second process for the league lock's tests:
//   lock_probe try LEAGUE    exit 0 when it got the lock, 3 when the league is
//                            busy (the busy text on standard output), 1 else
//   lock_probe die LEAGUE    takes the lock and ends at once without letting go
#include <cstdlib>
#include <iostream>
#include <string>

#include "league/league_lock.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const std::string mode = argv[1];
    tarvik::IoResult why;
    auto lock = tarvik::LeagueLock::tryAcquire(argv[2], why);
    if (!lock) {
        std::cout << why.error << "\n";
        return why.error == tarvik::kLeagueBusyText ? 3 : 1;
    }
    if (mode == "die") std::_Exit(0);  // no destructor: the system must drop the lock
    return 0;
}
