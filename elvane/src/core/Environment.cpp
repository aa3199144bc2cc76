/*
 * Collects the tool's environment variables into one value, keeping the struct's defaults for
 * `hardware` and `lang` when theirs are not set.
 */
#include "core/Environment.h"

#include <cstdlib>

namespace elvane
{
namespace
{
/** The variable's value; "" when it is not set. */
std::string variable (const char* name)
{
    const char* v = std::getenv (name);
    // A std::string must not be built from a null pointer.
    return v != nullptr ? v : "";
}
} // namespace

Environment Environment::read()
{
    Environment e;
    e.ifExists = variable ("ELVANE_IF_EXISTS");
    // A variable set to an empty text still replaces "auto".
    if (const char* hw = std::getenv ("ELVANE_HW"); hw != nullptr)
        e.hardware = hw;
    e.fontDir = variable ("ELVANE_FONT_DIR");
    if (const char* lang = std::getenv ("ELVANE_LANG"); lang != nullptr)
        e.lang = protocol::parseLangCode (lang, protocol::Lang::en);
    return e;
}
} // namespace elvane
