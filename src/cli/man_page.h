#pragma once
// tarvik-cli's manual page: the sections made from the command, option and
// exit-status tables, in roff, and the page filled with them. The build
// fills packaging/tarvik-cli.1 with them, so the page says what --help says.
#include <string>

namespace tarvik::cli {

// The body of each section, after its .SH line.
std::string manCommands();
std::string manOptions();
std::string manExitStatus();

// `page` with each marker line replaced by its section's body: the line
// `.\" generated: COMMANDS` (or OPTIONS, EXIT STATUS). False with the
// reason when a marker names no such section, or a section has no marker
// or more than one.
bool fillManPage(const std::string& page, std::string& out, std::string& error);

}  // namespace tarvik::cli
