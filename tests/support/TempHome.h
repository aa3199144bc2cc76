#pragma once

#include "base/Juce.h"

#include <cstdlib>
#include <map>
#include <string>

namespace elvane::test
{
/** A unique temporary folder that stands in for the user's home while it lives: HOME and the
    XDG folders point into it, so settings, logs and reports never touch the real ones.
    Further variables set through setEnv() are restored too. */
class TempHome
{
public:
    TempHome()
        : root (juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getChildFile ("elvanist-test-"
                                   + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64())))
    {
        root.createDirectory();
        setEnv ("HOME", root.getFullPathName());
        setEnv ("XDG_CONFIG_HOME", root.getChildFile (".config").getFullPathName());
        setEnv ("XDG_STATE_HOME", root.getChildFile (".local/state").getFullPathName());
        setEnv ("XDG_DATA_HOME", root.getChildFile (".local/share").getFullPathName());
        setEnv ("XDG_DESKTOP_DIR", root.getChildFile ("Desktop").getFullPathName());
        setEnv ("ELVANE_LOG_DIR", {}); // logs and reports follow the temporary home
        setEnv ("ELVANE_REPORT_DIR", {});
    }

    ~TempHome()
    {
        for (auto& [name, old] : saved)
        {
            if (old.first)
                ::setenv (name.c_str(), old.second.c_str(), 1);
            else
                ::unsetenv (name.c_str());
        }
        root.deleteRecursively();
    }

    /** Sets (or with an empty value, clears) a variable until this object goes. */
    void setEnv (const std::string& name, const juce::String& value)
    {
        if (saved.find (name) == saved.end())
        {
            const char* old = std::getenv (name.c_str());
            saved[name] = { old != nullptr, old != nullptr ? std::string (old) : std::string() };
        }
        if (value.isEmpty())
            ::unsetenv (name.c_str());
        else
            ::setenv (name.c_str(), value.toRawUTF8(), 1);
    }

    const juce::File& folder() const noexcept { return root; }

private:
    juce::File root;
    std::map<std::string, std::pair<bool, std::string>> saved;

    JUCE_DECLARE_NON_COPYABLE (TempHome)
};
} // namespace elvane::test
