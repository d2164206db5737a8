#pragma once
// The --help text, made from the command, option and exit-status tables.
#include <string>

#include "cli/cli_options.h"

namespace tarvik::cli {

const std::string& usage();

// What the usage and the manual page say of an option: its help, and for
// an option that only some commands take, which ones.
std::string optionHelp(const OptionEntry& row);

}  // namespace tarvik::cli
