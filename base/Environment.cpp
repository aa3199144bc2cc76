/*
 * Takes a snapshot of the environment variables into plain members, and sets the few that child
 * processes inherit; a later export shows up in the next read(), not in a snapshot already taken.
 */
#include "base/Environment.h"

#include <cstdlib>

namespace elvane
{
namespace
{
juce::String value (const char* name)
{
    // getenv returns null for an unset name. The text is copied into a String at once, since a
    // later setenv may invalidate the pointer.
    const char* v = std::getenv (name);
    return v == nullptr ? juce::String() : juce::String::fromUTF8 (v);
}

// Tests for non-empty text, not for truth: "0" counts as set, an empty value does not.
bool set (const char* name) { return value (name).isNotEmpty(); }
} // namespace

Environment Environment::read()
{
    Environment e;
    e.lang = value ("ELVANE_LANG");
    e.langFromApp = set ("ELVANE_LANG_FROM_APP");
    e.logDir = value ("ELVANE_LOG_DIR");
    e.reportDir = value ("ELVANE_REPORT_DIR");
    e.noNotify = set ("ELVANE_NO_NOTIFY");
    e.noUpdate = set ("ELVANE_NO_UPDATE");
    e.updateUrl = value ("ELVANE_UPDATE_URL");
    e.cli = value ("ELVANE_CLI");
    e.ifExists = value ("ELVANE_IF_EXISTS");
    e.outRoot = value ("ELVANE_OUT_ROOT");
    e.presetDir = value ("ELVANE_PRESET_DIR");
    e.configHome = value ("XDG_CONFIG_HOME");
    e.dataHome = value ("XDG_DATA_HOME");
    e.stateHome = value ("XDG_STATE_HOME");
    e.runtimeDir = value ("XDG_RUNTIME_DIR");
    e.localeAll = value ("LC_ALL");
    e.localeMessages = value ("LC_MESSAGES");
    e.locale = value ("LANG");
    e.display = value ("DISPLAY");
    e.sessionBus = set ("DBUS_SESSION_BUS_ADDRESS");
    return e;
}

void Environment::exportLang (const char* code)
{
    ::setenv ("ELVANE_LANG", code, 1);
    ::setenv ("ELVANE_LANG_FROM_APP", "1", 1);
}

void Environment::exportHardwareEncoding (bool on) { ::setenv ("ELVANE_HW", on ? "auto" : "off", 1); }
} // namespace elvane
