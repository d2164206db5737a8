// Replays fuzz inputs (files, or every file of folders) through a target,
// so an ordinary build runs the corpora as a test.
#include <cstdint>
#include <filesystem>
#include <iostream>

#include "league/file_io.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<std::filesystem::path> inputs;
        if (std::filesystem::is_directory(argv[i])) {
            for (const auto& entry : std::filesystem::directory_iterator(argv[i]))
                inputs.push_back(entry.path());
        } else {
            inputs.emplace_back(argv[i]);
        }
        for (const auto& input : inputs) {
            tarvik::Bytes bytes;
            if (!tarvik::readFile(input.string(), bytes)) continue;
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++count;
        }
    }
    std::cout << "replayed " << count << " inputs\n";
    return 0;
}
