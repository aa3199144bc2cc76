#include "video/presets/Presets.h"

#include "base/Environment.h"
#include "base/JsonText.h"
#include "model/ConfigJson.h"
#include "project/JsonFile.h"
#include "protocol/ConfigSchema.h"

namespace elvane::presets
{
namespace
{
namespace key = protocol::key;

constexpr int maxNameLength = 60;
constexpr const char* document = "preset.json";
constexpr const char* logoFile = "logo.png";
constexpr const char* bgLogoFile = "bg_logo.png";
/** Each picture a preset brought keeps a name of its own in the work folder: an undo names it again. */
constexpr int maxLogoCopies = 999;

/** The look a preset carries, in the order it is written. */
constexpr std::array<const char*, 10> videoKeys { key::videoTemplate, key::tplLogoBg, key::font,   key::background,
                                                  key::style,         key::logoBg,    key::artist, key::resolution,
                                                  key::fps,           key::aspect };
/** The YouTube inputs that do not depend on the album. */
constexpr std::array<const char*, 4> youtubeKeys { key::event, key::links, key::credits, key::tags };

/** A name that is a file of a folder itself: no separators, not "." or "..". */
bool isPlainName (const juce::String& name) { return isValid (name) && !name.containsAnyOf ("/\\"); }

/** `folder`'s child `name`, built by hand: getChildFile takes a name starting with "~" for a path of
    its own, the home folder ("~") or another user's ("~root"). */
juce::File childOf (const juce::File& folder, const juce::String& name)
{
    if (!isPlainName (name))
        return {};
    const juce::File child (folder.getFullPathName() + juce::File::getSeparatorString() + name);
    return child.getParentDirectory() == folder ? child : juce::File();
}

/** The folder a typed name saves to, or no file when the name does not make a valid one. */
juce::File folderOf (const juce::String& name) { return childOf (dir(), safeName (name)); }

/** The folder of a preset as listed, its name exactly as on disk. */
juce::File listedFolder (const juce::String& name) { return childOf (dir(), name); }

/** A preset's own folder: a real folder inside the preset folder, not a link that may lead anywhere. */
bool isOwnFolder (const juce::File& f) { return f != juce::File() && !f.isSymbolicLink() && f.isDirectory(); }

/** A regular file of its own (not a link to something elsewhere) of at most `maxBytes`. */
bool isOwnFile (const juce::File& f, juce::int64 maxBytes)
{
    return f != juce::File() && !f.isSymbolicLink() && f.existsAsFile() && f.getSize() <= maxBytes;
}

/** The preset document, or void when it is missing, too large, too deep, not JSON or not an object. */
juce::var readDocument (const juce::File& folder)
{
    const auto f = childOf (folder, document);
    if (!isOwnFile (f, maxDocumentBytes))
        return {};
    const auto text = f.loadFileAsString();
    if (!project::JsonFile::shallow (text, maxNesting))
        return {};
    juce::var doc;
    if (jsontext::parse (text, doc).failed() || doc.getDynamicObject() == nullptr)
        return {};
    return doc;
}

bool isPng (const juce::MemoryBlock& bytes)
{
    juce::MemoryInputStream in (bytes, false);
    return juce::PNGImageFormat().canUnderstand (in);
}

/** A style value as a preset may hold it: text, a number or a switch; anything else reads as null. */
juce::var styleValue (const juce::var& v)
{
    return v.isString() || v.isInt() || v.isInt64() || v.isDouble() || v.isBool() ? v : juce::var();
}

/** Saving: the tab's logo at an absolute path, copied into the preset as `fileName`. */
bool keepLogo (const juce::var& path, const juce::File& folder, const char* fileName)
{
    if (!path.isString() || !juce::File::isAbsolutePath (path.toString()))
        return false;
    const juce::File from (path.toString());
    return from.existsAsFile() && from.copyFileTo (folder.getChildFile (fileName));
}

/** Applying: the preset's logo named `name` inside its folder, copied into the work folder as `stem`,
    a name of its content and ".png"; no file when the preset names none, or names anything but a PNG file
    of its own. The tab's own logo files are never written over, so an undo finds them as they were. */
juce::File takeLogo (const juce::var& name, const juce::File& folder, const juce::File& workDir, const char* stem)
{
    if (!name.isString())
        return {};
    const auto from = childOf (folder, name.toString());
    juce::MemoryBlock bytes;
    if (!isOwnFile (from, maxLogoBytes) || !from.loadFileAsData (bytes) || !isPng (bytes) || !workDir.createDirectory())
        return {};
    for (int n = 1; n <= maxLogoCopies; ++n)
    {
        const auto copy = workDir.getChildFile (juce::String (stem) + "_" + juce::String (n) + ".png");
        if (!copy.exists())
            return copy.replaceWithData (bytes.getData(), bytes.getSize()) ? copy : juce::File();
        juce::MemoryBlock old;
        if (copy.existsAsFile() && !copy.isSymbolicLink() && copy.loadFileAsData (old) && old == bytes)
            return copy; // the same picture, applied before
    }
    return {};
}
} // namespace

juce::File dir()
{
    const auto env = Environment::read();
    if (env.presetDir.isNotEmpty() && juce::File::isAbsolutePath (env.presetDir))
        return juce::File (env.presetDir);
    auto data = env.dataHome;
    if (!data.startsWithChar ('/'))
        data = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName() + "/.local/share";
    return juce::File (data).getChildFile ("Elvanist").getChildFile ("presets");
}

juce::String safeName (const juce::String& name)
{
    auto s = name.trim();
    for (auto c : juce::String ("\\/:*?\"<>|"))
        s = s.replaceCharacter (c, '_');
    return s.substring (0, maxNameLength);
}

bool isValid (const juce::String& safe) { return safe.isNotEmpty() && safe != "." && safe != ".."; }

juce::StringArray names()
{
    // Only what apply and remove can act on by the very name shown: folders of their own (no links),
    // whose names read back as the same folder (no separators, ".", ".." or bytes that are not text).
    juce::StringArray out;
    for (const auto& f : dir().findChildFiles (juce::File::findDirectories, false))
        if (isOwnFolder (f) && listedFolder (f.getFileName()) == f
            && isOwnFile (childOf (f, document), maxDocumentBytes))
            out.add (f.getFileName());
    out.sortNatural();
    return out;
}

bool exists (const juce::String& name)
{
    const auto folder = folderOf (name);
    return folder != juce::File() && folder.getChildFile (document).existsAsFile();
}

bool save (const juce::String& name, const juce::var& config)
{
    const auto folder = folderOf (name);
    if (folder == juce::File())
        return false;
    folder.deleteRecursively();
    if (!folder.createDirectory())
        return false;

    const auto tabVideo = config.getProperty (key::video, {});
    auto* video = new juce::DynamicObject();
    juce::var videoVar (video);
    for (auto* k : videoKeys)
        video->setProperty (k, tabVideo.getProperty (k, {}));
    if (keepLogo (tabVideo.getProperty (key::logo, {}), folder, logoFile))
        video->setProperty (key::logo, logoFile);
    if (keepLogo (tabVideo.getProperty (key::bgLogo, {}), folder, bgLogoFile))
        video->setProperty (key::bgLogo, bgLogoFile);

    const auto tabYoutube = config.getProperty (key::youtube, {});
    auto* youtube = new juce::DynamicObject();
    juce::var youtubeVar (youtube);
    for (auto* k : youtubeKeys)
        youtube->setProperty (k, tabYoutube.getProperty (k, {}));

    auto* doc = new juce::DynamicObject();
    juce::var docVar (doc);
    doc->setProperty (key::video, videoVar);
    doc->setProperty (key::youtube, youtubeVar);
    return configjson::write (folder.getChildFile (document), docVar);
}

bool apply (const juce::String& name, juce::var& config, const juce::File& workDir, bool keepArtist)
{
    const auto folder = listedFolder (name);
    if (!isOwnFolder (folder) || config.getDynamicObject() == nullptr)
        return false;
    const auto doc = readDocument (folder);
    if (doc.getDynamicObject() == nullptr)
        return false;

    const auto from = doc.getProperty (key::video, {});
    auto* video = configjson::objectIn (config, key::video);
    for (auto* k : videoKeys)
        if (!(keepArtist && juce::String (k) == key::artist))
            video->setProperty (k, styleValue (from.getProperty (k, {})));
    // A logo the preset cannot give back leaves the tab on the default mark, never on its old logo.
    const auto logo = takeLogo (from.getProperty (key::logo, {}), folder, workDir, "preset_logo");
    video->setProperty (key::logo, logo == juce::File() ? juce::var() : juce::var (logo.getFullPathName()));
    const auto bgLogo = takeLogo (from.getProperty (key::bgLogo, {}), folder, workDir, "preset_bg_logo");
    video->setProperty (key::bgLogo, bgLogo == juce::File() ? juce::var() : juce::var (bgLogo.getFullPathName()));

    const auto texts = doc.getProperty (key::youtube, {});
    auto* youtube = configjson::objectIn (config, key::youtube);
    for (auto* k : youtubeKeys)
    {
        const auto v = texts.getProperty (k, {});
        youtube->setProperty (k, v.isString() ? v.toString() : juce::String());
    }
    return true;
}

bool remove (const juce::String& name)
{
    const auto folder = listedFolder (name);
    return folder != juce::File() && folder.isDirectory() && folder.deleteRecursively();
}
} // namespace elvane::presets
