#pragma once

#include "base/Juce.h"
#include "base/i18n/Lang.h"

namespace elvane
{
namespace settings
{
// Keys and their defaults, in one place: AppSettings reads and writes every one of them.
inline constexpr const char* lang = "lang";
inline constexpr const char* hwEncode = "hwEncode";
inline constexpr bool hwEncodeDefault = true;
inline constexpr const char* previewVolume = "previewVolume";
inline constexpr double previewVolumeDefault = 0.7;
inline constexpr const char* tooltips = "tooltips";
inline constexpr bool tooltipsDefault = true;
inline constexpr const char* notifyDone = "notifyDone";
inline constexpr bool notifyDoneDefault = true;
inline constexpr const char* updateCheck = "updateCheck";
inline constexpr bool updateCheckDefault = true;
inline constexpr const char* updateLastCheck = "updateLastCheck";
inline constexpr const char* updateLastCheckDefault = "0";
inline constexpr const char* updateLatest = "updateLatest";
inline constexpr const char* updatePage = "updatePage";
inline constexpr const char* video = "video";
inline constexpr bool videoDefault = true;
inline constexpr const char* shorts = "shorts";
inline constexpr bool shortsDefault = false;
inline constexpr const char* recentProjects = "recentProjects";
inline constexpr const char* outPrefix = "out:";
inline constexpr const char* tabs = "tabs";
inline constexpr const char* tabActive = "tabActive";
inline constexpr int tabActiveDefault = 0;
inline constexpr const char* restoreOnce = "restoreOnce";
inline constexpr bool restoreOnceDefault = false;
inline constexpr const char* lastAlbum = "lastAlbum";

/** The settings file: Elvanist/Elvanist.settings under $XDG_CONFIG_HOME, else ~/.config. */
juce::File storeFile();
/** Opens the settings store with the application's options (XML, delayed saving). */
std::unique_ptr<juce::PropertiesFile> openStore();
} // namespace settings

/** Typed access to the settings store: a getter and a setter per key, each default from settings::.
    Setters of the preferences a user expects to stick at once (language, hardware encoding, volume,
    tooltips, notifications, update check) save the store; the others reach the disk with its delayed
    save or at exit. A handle over no store reads the defaults and ignores writes. Cheap to copy. */
class AppSettings
{
public:
    explicit AppSettings (juce::PropertiesFile* store) noexcept : props (store) { }

    /** The stored language code; empty while the user has chosen none. */
    juce::String langCode() const;
    /** The stored language, or `fallback` when none or an unknown one is stored. */
    Lang lang (Lang fallback) const;
    void setLang (Lang l);

    bool hwEncode() const;
    void setHwEncode (bool on);
    double previewVolume() const;
    void setPreviewVolume (double v);
    bool tooltips() const;
    void setTooltips (bool on);
    bool notifyDone() const;
    void setNotifyDone (bool on);

    bool updateCheck() const;
    void setUpdateCheck (bool on);
    /** Milliseconds since 1970 of the last successful update check; 0 when never. */
    juce::int64 updateLastCheck() const;
    void setUpdateLastCheck (juce::int64 ms);
    juce::String updateLatest() const;
    void setUpdateLatest (const juce::String& version);
    juce::String updatePage() const;
    void setUpdatePage (const juce::String& url);

    bool video() const;
    void setVideo (bool on);
    bool shorts() const;
    void setShorts (bool on);

    /** Project package paths, newest first; empty lines dropped. */
    juce::StringArray recentProjects() const;
    void setRecentProjects (const juce::StringArray& paths);

    /** The output folder chosen for a source, as stored; empty when none was chosen. */
    juce::String outFolder (const juce::File& source) const;
    void setOutFolder (const juce::File& source, const juce::File& folder);

    /** The tab list kept for a restart, one source per line; empty lines dropped. */
    juce::StringArray tabs() const;
    void setTabs (const juce::StringArray& sources);
    int tabActive() const;
    void setTabActive (int index);
    /** Set by an in-app restart so that the next start reopens the tabs; clearing removes the key. */
    bool restoreOnce() const;
    void setRestoreOnce (bool on);
    /** Never written by the application; the single tab to restore when "tabs" is empty. */
    juce::String lastAlbum() const;

    /** Writes pending changes now. */
    void save();

private:
    bool flag (const char* key, bool fallback) const;
    void setAndSave (const char* key, const juce::var& value);
    void set (const char* key, const juce::var& value);
    static juce::StringArray lines (const juce::String& text);

    juce::PropertiesFile* props;
};
} // namespace elvane
