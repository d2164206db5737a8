#pragma once
// Runs a program as a user does from a shell, its output caught in files.
#include <string>
#include <vector>

namespace tarvik::test {

struct ProcessResult {
    int status = -1;  // exit status, -1 when it did not exit normally
    std::string out;
    std::string err;
};

// `folder` (ending with a separator) receives the captured output files.
ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& folder);

}  // namespace tarvik::test
