#pragma once

#include <string>
#include <vector>

namespace elvane::cli
{
/** One option of the command line as --help lists it. */
struct OptionHelp
{
    const char* name;  // "--out"
    const char* value; // the value's placeholder ("DIR"), "" for a switch
    const char* text;  // what it does, one line
};

/** Every option the command line takes, in the order --help lists them. */
const std::vector<OptionHelp>& options();

/** The text of --help, line by line. It keeps the GNU layout (a "Usage:" line, sections headed "Name:",
    options and commands indented by two spaces) because the manual page is made from it by help2man. */
std::vector<std::string> helpLines();
} // namespace elvane::cli
