#pragma once

#include "base/Juce.h"
#include "support/TempHome.h"

#include <cstdlib>
#include <map>
#include <string>

namespace elvane::test
{
/** Sets environment variables for one test and puts the old values back afterwards. */
class ScopedEnv
{
public:
    ScopedEnv() = default;
    ScopedEnv (const ScopedEnv&) = delete;
    ~ScopedEnv()
    {
        for (auto& [name, old] : saved)
        {
            if (old.first)
                ::setenv (name.c_str(), old.second.c_str(), 1);
            else
                ::unsetenv (name.c_str());
        }
    }

    void set (const char* name, const juce::String& value)
    {
        remember (name);
        ::setenv (name, value.toRawUTF8(), 1);
    }

    void unset (const char* name)
    {
        remember (name);
        ::unsetenv (name);
    }

private:
    void remember (const char* name)
    {
        if (saved.count (name) != 0)
            return;
        const char* v = std::getenv (name);
        saved[name] = { v != nullptr, v != nullptr ? std::string (v) : std::string() };
    }

    std::map<std::string, std::pair<bool, std::string>> saved;
};

/** The shared temporary home (settings, logs and reports stay out of the user's own) with the
    language variables cleared and a Korean desktop locale, so language resolution is predictable. */
class SpineHome
{
public:
    SpineHome() : dir (home.folder())
    {
        home.setEnv ("ELVANE_LOG_DIR", dir.getChildFile ("logs").getFullPathName());
        home.setEnv ("ELVANE_LANG", {});
        home.setEnv ("ELVANE_LANG_FROM_APP", {});
        home.setEnv ("LC_MESSAGES", {});
        home.setEnv ("LC_ALL", "ko_KR.UTF-8");
    }

    juce::File settingsFile() const { return dir.getChildFile (".config/Elvanist/Elvanist.settings"); }

    /** Writes settings before Shared opens them. */
    void writeSettings (const juce::StringPairArray& values) const
    {
        juce::PropertiesFile::Options o;
        juce::PropertiesFile p (settingsFile(), o);
        for (const auto& key : values.getAllKeys())
            p.setValue (key, values[key]);
        p.saveIfNeeded();
    }

    TempHome home;
    const juce::File dir;
};
} // namespace elvane::test
