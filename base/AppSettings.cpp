/*
 * Keeps the user's settings in one properties file, with typed reads and writes over it. openStore
 * builds the store on the path from storeFile and hands ownership to the caller; AppSettings holds
 * a bare pointer to a store, so the store must outlive it. Reads give a default when the pointer
 * is null or the key is absent. Writes change the store in memory, and a save flushes whatever is
 * pending, including changes left by setters that do not save themselves.
 */
#include "base/AppSettings.h"

#include "base/Environment.h"

namespace elvane
{
namespace settings
{
juce::File storeFile()
{
    // JUCE's Linux default is a folder straight in the home folder; the desktop's place is ~/.config.
    juce::File base;
    // An unset or relative XDG_CONFIG_HOME fails this test and falls through to ~/.config;
    // /data/cfg gives /data/cfg/Elvanist/Elvanist.settings.
    if (const auto xdg = Environment::read().configHome; juce::File::isAbsolutePath (xdg))
        base = juce::File (xdg);
    else
        base = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config");
    return base.getChildFile ("Elvanist").getChildFile ("Elvanist.settings");
}

std::unique_ptr<juce::PropertiesFile> openStore()
{
    // The path is passed explicitly below, so the name, suffix and folder options do not choose
    // the location. Format and save delay keep JUCE's defaults.
    juce::PropertiesFile::Options o;
    o.applicationName = "Elvanist";
    o.filenameSuffix = "settings";
    o.folderName = "Elvanist";
    o.osxLibrarySubFolder = "Application Support";
    return std::make_unique<juce::PropertiesFile> (storeFile(), o);
}
} // namespace settings

bool AppSettings::flag (const char* key, bool fallback) const
{
    // Booleans are stored as text: true is written as "1", and getBoolValue takes a number above
    // zero as true.
    return props == nullptr ? fallback : props->getBoolValue (key, fallback);
}

void AppSettings::set (const char* key, const juce::var& value)
{
    if (props != nullptr)
        props->setValue (key, value);
}

void AppSettings::setAndSave (const char* key, const juce::var& value)
{
    set (key, value);
    save();
}

void AppSettings::save()
{
    if (props != nullptr)
        props->saveIfNeeded();
}

juce::StringArray AppSettings::lines (const juce::String& text)
{
    juce::StringArray l;
    l.addLines (text);
    // With true, lines of nothing but whitespace go too: "a\n\n  \nb" gives "a" and "b". Spaces
    // inside the kept lines stay.
    l.removeEmptyStrings (true);
    return l;
}

juce::String AppSettings::langCode() const
{
    return props == nullptr ? juce::String() : props->getValue (settings::lang);
}
Lang AppSettings::lang (Lang fallback) const { return langFromCode (langCode(), fallback); }
// The namespace is spelled out because the member langCode() would otherwise hide the free
// function.
void AppSettings::setLang (Lang l) { setAndSave (settings::lang, elvane::langCode (l)); }

bool AppSettings::hwEncode() const { return flag (settings::hwEncode, settings::hwEncodeDefault); }
void AppSettings::setHwEncode (bool on) { setAndSave (settings::hwEncode, on); }

double AppSettings::previewVolume() const
{
    return props == nullptr ? settings::previewVolumeDefault
                            : props->getDoubleValue (settings::previewVolume, settings::previewVolumeDefault);
}
void AppSettings::setPreviewVolume (double v) { setAndSave (settings::previewVolume, v); }

bool AppSettings::tooltips() const { return flag (settings::tooltips, settings::tooltipsDefault); }
void AppSettings::setTooltips (bool on) { setAndSave (settings::tooltips, on); }
bool AppSettings::notifyDone() const { return flag (settings::notifyDone, settings::notifyDoneDefault); }
void AppSettings::setNotifyDone (bool on) { setAndSave (settings::notifyDone, on); }

bool AppSettings::updateCheck() const { return flag (settings::updateCheck, settings::updateCheckDefault); }
void AppSettings::setUpdateCheck (bool on) { setAndSave (settings::updateCheck, on); }

juce::int64 AppSettings::updateLastCheck() const
{
    // Read as text and then converted, because getIntValue is 32-bit and milliseconds since 1970
    // exceed that range. Text that does not start with a number gives 0.
    const juce::String text = props == nullptr
                                  ? settings::updateLastCheckDefault
                                  : props->getValue (settings::updateLastCheck, settings::updateLastCheckDefault);
    return text.getLargeIntValue();
}
void AppSettings::setUpdateLastCheck (juce::int64 ms) { setAndSave (settings::updateLastCheck, juce::String (ms)); }

juce::String AppSettings::updateLatest() const
{
    return props == nullptr ? juce::String() : props->getValue (settings::updateLatest);
}
void AppSettings::setUpdateLatest (const juce::String& version) { set (settings::updateLatest, version); }
juce::String AppSettings::updatePage() const
{
    return props == nullptr ? juce::String() : props->getValue (settings::updatePage);
}
void AppSettings::setUpdatePage (const juce::String& url) { set (settings::updatePage, url); }

bool AppSettings::video() const { return flag (settings::video, settings::videoDefault); }
void AppSettings::setVideo (bool on) { set (settings::video, on); }
bool AppSettings::shorts() const { return flag (settings::shorts, settings::shortsDefault); }
void AppSettings::setShorts (bool on) { set (settings::shorts, on); }

juce::StringArray AppSettings::recentProjects() const
{
    return props == nullptr ? juce::StringArray() : lines (props->getValue (settings::recentProjects));
}
void AppSettings::setRecentProjects (const juce::StringArray& paths)
{
    // The inverse of lines(): a path must not contain a line break, or it would come back as two
    // entries.
    set (settings::recentProjects, paths.joinIntoString ("\n"));
}

juce::String AppSettings::outFolder (const juce::File& source) const
{
    // Each source has its own key made from its full path, such as "out:/music/a.wav", so a moved
    // or renamed source starts without an entry.
    return props == nullptr ? juce::String() : props->getValue (settings::outPrefix + source.getFullPathName());
}
void AppSettings::setOutFolder (const juce::File& source, const juce::File& folder)
{
    if (props != nullptr)
        props->setValue (settings::outPrefix + source.getFullPathName(), folder.getFullPathName());
}

juce::StringArray AppSettings::tabs() const
{
    return props == nullptr ? juce::StringArray() : lines (props->getValue (settings::tabs));
}
void AppSettings::setTabs (const juce::StringArray& sources) { set (settings::tabs, sources.joinIntoString ("\n")); }
int AppSettings::tabActive() const
{
    // The index is not checked against tabs() here; blank lines dropped there can make the list
    // shorter than the one saved.
    return props == nullptr ? settings::tabActiveDefault
                            : props->getIntValue (settings::tabActive, settings::tabActiveDefault);
}
void AppSettings::setTabActive (int index) { set (settings::tabActive, index); }

bool AppSettings::restoreOnce() const { return flag (settings::restoreOnce, settings::restoreOnceDefault); }
void AppSettings::setRestoreOnce (bool on)
{
    if (props == nullptr)
        return;
    // Removing the key reads back as the default, false. The save at the end makes the flag
    // survive the process ending, and it also writes a tab list or active index set just before,
    // so call those setters first.
    if (on)
        props->setValue (settings::restoreOnce, true);
    else
        props->removeValue (settings::restoreOnce);
    props->saveIfNeeded();
}

juce::String AppSettings::lastAlbum() const
{
    return props == nullptr ? juce::String() : props->getValue (settings::lastAlbum);
}
} // namespace elvane
