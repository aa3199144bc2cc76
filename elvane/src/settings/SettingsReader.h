#pragma once

#include "core/Json.h"
#include "protocol/Choice.h"
#include "settings/Settings.h"

#include <functional>
#include <string>
#include <vector>

namespace elvane
{
/** Reads a configuration into Settings in one pass. Every value is checked for its type (and, for a
    choice, for being one of its values); what can't be used reads as its default, and a value of the
    wrong type is reported in Settings::warnings, since the user (or a damaged file) meant something by it.
    An absent or null value is simply the default. Never throws. */
class SettingsReader
{
public:
    /** single: the source is one audio file (its section default differs). */
    static Settings read (const Json& config, bool single);

    /** The same, with each warning handed to warn as it is found. */
    static Settings read (const Json& config, bool single, const std::function<void (const std::string&)>& warn);

private:
    explicit SettingsReader (std::vector<std::string>& warnings) : warnings (warnings) { }

    const Json& group (const Json& parent, const char* key, const std::string& where);
    /** Member `key` of obj when usable, else fallback (reported when it was there but unusable). */
    template <typename T>
    T member (const Json& obj, const char* key, T fallback, const std::string& where, bool (*usable) (const Json&));
    double number (const Json& obj, const char* key, double fallback, const std::string& where);
    bool flag (const Json& obj, const char* key, bool fallback, const std::string& where);
    std::string text (const Json& obj, const char* key, const std::string& fallback, const std::string& where);
    std::vector<std::string> texts (const Json& obj, const char* key, const std::string& where);
    /** The choice stored under `key`: its fallback when absent, unknown or of the wrong type. */
    template <typename E, size_t N>
    E choice (const Json& obj, const char* key, const protocol::Choice<E, N>& table, const std::string& where);
    void wrongType (const std::string& where, const char* key, const Json& value);

    void readTracks (const Json& config, Settings& s);
    void readAudio (const Json& config, bool single, AudioChoices& a);
    void readVideo (const Json& config, const Json& video, VideoSettings& v);
    void readCards (const Json& video, const VideoSettings& v, CardSettings& c);
    void readYoutube (const Json& config, YoutubeFields& y);

    std::vector<std::string>& warnings;
};
} // namespace elvane
