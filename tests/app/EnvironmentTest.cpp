/*
 * Checks that Environment::read() brings each listed variable into its own member, and that the
 * export calls put values into the process environment. The table pairs a variable's name with a
 * function that fetches its member, and the first test walks it with one variable set at a time
 * and the others unset. The second test calls the exports and looks at the result through read()
 * or std::getenv. A variable without a row in the table is not covered by the first test.
 */
#include "base/Environment.h"

#include "SpineFixtures.h"

#include <gtest/gtest.h>

#include <functional>

using namespace elvane;

namespace
{
/** Every variable the app reads, with the member it lands in: a variable read under another name, or
    into another member, is a setting that silently does nothing. */
struct Variable
{
    // Exactly one of the two functions is filled. The test asks for `text` first and otherwise
    // calls `flag`, so a row with neither would throw.
    const char* name;
    std::function<juce::String (const Environment&)> text; // empty for a flag
    std::function<bool (const Environment&)> flag;         // empty for a text
};

const Variable variables[] = {
    { "ELVANE_LANG", [] (const Environment& e) { return e.lang; }, {} },
    { "ELVANE_LANG_FROM_APP", {}, [] (const Environment& e) { return e.langFromApp; } },
    { "ELVANE_LOG_DIR", [] (const Environment& e) { return e.logDir; }, {} },
    { "ELVANE_REPORT_DIR", [] (const Environment& e) { return e.reportDir; }, {} },
    { "ELVANE_NO_NOTIFY", {}, [] (const Environment& e) { return e.noNotify; } },
    { "ELVANE_NO_UPDATE", {}, [] (const Environment& e) { return e.noUpdate; } },
    { "ELVANE_UPDATE_URL", [] (const Environment& e) { return e.updateUrl; }, {} },
    { "ELVANE_CLI", [] (const Environment& e) { return e.cli; }, {} },
    { "ELVANE_IF_EXISTS", [] (const Environment& e) { return e.ifExists; }, {} },
    { "ELVANE_OUT_ROOT", [] (const Environment& e) { return e.outRoot; }, {} },
    { "ELVANE_PRESET_DIR", [] (const Environment& e) { return e.presetDir; }, {} },
    { "XDG_CONFIG_HOME", [] (const Environment& e) { return e.configHome; }, {} },
    { "XDG_DATA_HOME", [] (const Environment& e) { return e.dataHome; }, {} },
    { "XDG_STATE_HOME", [] (const Environment& e) { return e.stateHome; }, {} },
    { "XDG_RUNTIME_DIR", [] (const Environment& e) { return e.runtimeDir; }, {} },
    { "LC_ALL", [] (const Environment& e) { return e.localeAll; }, {} },
    { "LC_MESSAGES", [] (const Environment& e) { return e.localeMessages; }, {} },
    { "LANG", [] (const Environment& e) { return e.locale; }, {} },
    { "DISPLAY", [] (const Environment& e) { return e.display; }, {} },
    { "DBUS_SESSION_BUS_ADDRESS", {}, [] (const Environment& e) { return e.sessionBus; } },
};
} // namespace

TEST (Environment, EachVariableLandsInItsOwnMemberAsItIsNow)
{
    test::ScopedEnv env;
    // A desktop session normally has LANG, DISPLAY and others set; left in place, they would show
    // up in the check that no other member took the value.
    for (const auto& v : variables)
        env.unset (v.name);

    for (const auto& v : variables)
    {
        SCOPED_TRACE (v.name);
        // A value no other variable holds: read from the wrong variable, the member stays empty.
        const auto value = juce::String::fromUTF8 ("/tmp/élan ") + v.name;
        // For ELVANE_LANG this is "/tmp/élan ELVANE_LANG". The space and the accented letter must
        // arrive unchanged, and for a flag any such text counts as on.
        env.set (v.name, value);
        const auto e = Environment::read();
        if (v.text)
            EXPECT_EQ (v.text (e), value);
        else
            EXPECT_TRUE (v.flag (e));
        // No other member took it.
        for (const auto& other : variables)
            if (other.name != v.name)
            {
                // The row under test was skipped by comparing name pointers, which works because
                // both loops run over the same array.
                if (other.text)
                    EXPECT_TRUE (other.text (e).isEmpty()) << other.name;
                else
                    EXPECT_FALSE (other.flag (e)) << other.name;
            }

        // Read again after a change: nothing of the earlier value is kept.
        env.set (v.name, "");
        // A fresh read; `e` above keeps the values of its own moment.
        const auto cleared = Environment::read();
        if (v.text)
            EXPECT_TRUE (v.text (cleared).isEmpty());
        else
            EXPECT_FALSE (v.flag (cleared)) << "an empty value is no switch";
        env.unset (v.name);
    }
}

TEST (Environment, ExportsWhatTheToolAndARestartInherit)
{
    test::ScopedEnv env;
    // Starting from another language shows that the export replaces a value already there, and
    // with the marker unset only the export can turn it on.
    env.set ("ELVANE_LANG", "ko");
    env.unset ("ELVANE_LANG_FROM_APP");
    env.unset ("ELVANE_HW");

    Environment::exportLang ("ja");
    auto e = Environment::read();
    EXPECT_EQ (e.lang, "ja");
    EXPECT_TRUE (e.langFromApp);
    // Looked up directly, since the member tells only on from off and not the exact text.
    EXPECT_STREQ (std::getenv ("ELVANE_LANG_FROM_APP"), "1");

    // "off" comes first, so the second call also has to overwrite a value. EXPECT_STREQ takes a
    // null pointer, so an unset variable fails the check without a crash.
    Environment::exportHardwareEncoding (false);
    EXPECT_STREQ (std::getenv ("ELVANE_HW"), "off");
    Environment::exportHardwareEncoding (true);
    EXPECT_STREQ (std::getenv ("ELVANE_HW"), "auto");
}
