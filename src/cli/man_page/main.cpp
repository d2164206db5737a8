// Writes tarvik-cli's manual page: the page in TEMPLATE with the sections
// made from the command-line tool's own tables (see cli/man_page.h). The
// build runs it, so the page cannot drift from --help.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "cli/man_page.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "tarvik_cli_man_page") << " TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        std::cerr << argv[0] << ": could not read " << argv[1] << '\n';
        return 1;
    }
    std::string filled, error;
    if (!tarvik::cli::fillManPage(page, filled, error)) {
        std::cerr << argv[0] << ": " << argv[1] << ": " << error << '\n';
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << filled;
    out.close();
    if (!out) {
        std::cerr << argv[0] << ": could not write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
