#pragma once
// Runs a piece of a test as an unprivileged user. The tests may run as root
// (CI does), and root reads and lists anything: a test of "Permission
// denied" must give up that power to mean anything.
#include <functional>
#include <string>

namespace tarvik::test {

struct UnprivilegedRun {
    std::string skipped;  // why it could not run; empty when it ran
    std::string result;   // what `body` returned
};

// Runs `body` in a child process under the user "nobody" when the tests run
// as root, or in this process when they already run unprivileged. `body`
// returns an empty text for success or what went wrong (gtest checks cannot
// cross a process boundary). Files it should reach must be open to others.
UnprivilegedRun runUnprivileged(const std::function<std::string()>& body);

}  // namespace tarvik::test
