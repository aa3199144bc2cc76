#pragma once

#include <juce_core/juce_core.h>

namespace elvane
{
/** The environment variables the application reads, each in one typed member, and the ones it sets
    for the companion tool. This is the only place that touches the process environment.

    read() takes the environment as it is at the call; nothing is kept. The application changes what
    its children inherit while it runs (the language, the hardware-encoding switch), and whoever starts
    it, a test among them, sets a variable just before making what depends on it: so each user reads
    when it acts, or when it is made. What each variable does is said where it is used; the README
    lists them. */
struct Environment
{
    // ---- the application's own -------------------------------------------------------------------
    juce::String lang;        // ELVANE_LANG: the interface language asked for
    bool langFromApp = false; // ELVANE_LANG_FROM_APP set: ELVANE_LANG was inherited from this app
    juce::String logDir;      // ELVANE_LOG_DIR: the log folder instead of the default
    juce::String reportDir;   // ELVANE_REPORT_DIR: where problem reports go instead of the desktop
    bool noNotify = false;    // ELVANE_NO_NOTIFY set: no notifications, no file manager opened unasked
    bool noUpdate = false;    // ELVANE_NO_UPDATE set: no automatic update check
    juce::String updateUrl;   // ELVANE_UPDATE_URL: the update feed instead of the built-in one
    juce::String cli;         // ELVANE_CLI: the companion tool, one executable
    juce::String ifExists;    // ELVANE_IF_EXISTS: the answer when outputs exist, for the whole run
    juce::String outRoot;     // ELVANE_OUT_ROOT: the folder default output folders go in
    juce::String presetDir;   // ELVANE_PRESET_DIR: the style presets' folder

    // ---- the desktop's ---------------------------------------------------------------------------
    juce::String configHome, dataHome, stateHome;   // XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_STATE_HOME
    juce::String runtimeDir;                        // XDG_RUNTIME_DIR
    juce::String localeAll, localeMessages, locale; // LC_ALL, LC_MESSAGES, LANG
    juce::String display;                           // DISPLAY
    bool sessionBus = false;                        // DBUS_SESSION_BUS_ADDRESS set

    /** The process environment as it is now. */
    static Environment read();

    /** Hands the companion tool, and an instance this one starts again, the interface language
        ("ko", "ja" or "en"), marked as set by the application so that a restart uses its setting. */
    static void exportLang (const char* code);
    /** Tells the tool runs started from now on whether to try hardware video encoding (ELVANE_HW "auto"
        or "off"); runs already started keep what they inherited. */
    static void exportHardwareEncoding (bool on);
};
} // namespace elvane
