#include "cli/Cli.h"

#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

namespace elvane::cli
{
int run (int argc, char** argv)
{
    if (argc > 1 && (std::strcmp (argv[1], "--version") == 0))
    {
        std::printf ("elvane %s\n", ELVANE_VERSION);
        return 0;
    }

    nlohmann::json err = { { "event", "error" }, { "msg", "not implemented yet" } };
    std::printf ("%s\n", err.dump().c_str());
    return 2;
}
} // namespace elvane::cli
