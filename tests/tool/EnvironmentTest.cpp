// The tool reads its environment in one place: what each variable gives, and what its absence gives.
#include "core/Environment.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace elvane;
using protocol::Lang;

namespace
{
/** Sets (or, with nullptr, unsets) a variable for the scope, then puts back what was there. */
class ScopedVariable
{
public:
    ScopedVariable (const char* name, const char* value) : name (name)
    {
        // Copied before the change, since setenv and unsetenv may invalidate the pointer getenv
        // gave.
        if (const char* was = std::getenv (name))
            before = was;
        if (value != nullptr)
            ::setenv (name, value, 1);
        else
            ::unsetenv (name);
    }
    ~ScopedVariable()
    {
        if (before)
            ::setenv (name, before->c_str(), 1);
        else
            ::unsetenv (name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as the literals used here do.
    const char* name;
    // Empty when the variable was not set at all, which the destructor keeps apart from one set to
    // an empty string.
    std::optional<std::string> before;
};
} // namespace

TEST (Environment, EachVariableGivesItsSettingAndAbsenceTheDefault)
{
    {
        // Unset explicitly, so that values from the shell running the tests cannot leak in. They
        // stay so until the block ends, hence the read inside it.
        ScopedVariable a ("ELVANE_IF_EXISTS", nullptr), b ("ELVANE_HW", nullptr), c ("ELVANE_FONT_DIR", nullptr),
            d ("ELVANE_LANG", nullptr);
        const auto e = Environment::read();
        EXPECT_EQ (e.ifExists, "");
        EXPECT_EQ (e.hardware, "auto");
        EXPECT_EQ (e.fontDir, "");
        EXPECT_EQ (e.lang, Lang::en);
    }
    {
        ScopedVariable a ("ELVANE_IF_EXISTS", "skip"), b ("ELVANE_HW", "off"), c ("ELVANE_FONT_DIR", "/opt/fonts"),
            d ("ELVANE_LANG", "ja_JP.UTF-8");
        const auto e = Environment::read();
        EXPECT_EQ (e.ifExists, "skip");
        EXPECT_EQ (e.hardware, "off");
        EXPECT_EQ (e.fontDir, "/opt/fonts");
        // The language part decides; country and encoding are ignored.
        EXPECT_EQ (e.lang, Lang::ja);
    }
    // Leading space and letter case do not matter; an unknown or empty value falls back to
    // English.
    const struct
    {
        const char* value;
        Lang lang;
    } langs[] = {
        { "ko", Lang::ko }, { " KO_kr", Lang::ko }, { "en_GB", Lang::en }, { "fr", Lang::en }, { "", Lang::en }
    };
    for (const auto& l : langs)
    {
        ScopedVariable v ("ELVANE_LANG", l.value);
        EXPECT_EQ (Environment::read().lang, l.lang) << "'" << l.value << "'";
    }
}
