#pragma once
// A temporary folder with an album of small files (their bytes stand in for audio: a package copies
// files, it never decodes them) and helpers to write packages by hand.

#include "project/Package.h"
#include "project/Save.h"
#include "support/TempHome.h"

namespace elvane::test
{
struct ProjectFixture
{
    TempHome temp;
    juce::File root = temp.folder();
    juce::File album = root.getChildFile ("Blue");
    juce::File out = root.getChildFile ("out");

    ProjectFixture()
    {
        album.createDirectory();
        out.createDirectory();
        for (int k = 1; k <= 3; ++k)
            write (album.getChildFile (trackName (k)), 1000 * k);
        write (album.getChildFile ("cover.jpg"), 300);
    }

    static juce::String trackName (int k) { return "0" + juce::String (k) + " Song.wav"; }

    static void write (const juce::File& f, int bytes, char fill = 'a')
    {
        f.getParentDirectory().createDirectory();
        juce::MemoryBlock block ((size_t) bytes);
        block.fillWith ((juce::uint8) fill);
        f.replaceWithData (block.getData(), block.getSize());
    }

    /** A configuration of the album's tracks with `video` set from `assets` (key → value). */
    static juce::var config (int tracks, const juce::StringPairArray& assets = {})
    {
        juce::Array<juce::var> list;
        for (int k = 1; k <= tracks; ++k)
        {
            auto* t = new juce::DynamicObject();
            t->setProperty ("file", trackName (k));
            t->setProperty ("title", "Song " + juce::String (k));
            list.add (juce::var (t));
        }
        auto* video = new juce::DynamicObject();
        for (const auto& key : assets.getAllKeys())
            video->setProperty (juce::Identifier (key), assets[key]);
        auto* c = new juce::DynamicObject();
        c->setProperty ("mode", "album");
        c->setProperty ("tracks", list);
        c->setProperty ("video", juce::var (video));
        return juce::var (c);
    }

    project::SaveInput input (const juce::File& target, int tracks = 3, const juce::StringPairArray& assets = {}) const
    {
        project::SaveInput in;
        in.target = target;
        in.sourceFolder = album;
        for (int k = 1; k <= tracks; ++k)
            in.audioNames.add (trackName (k));
        in.outDir = out;
        in.mode = project::albumMode;
        in.name = target.getFileNameWithoutExtension();
        in.config = config (tracks, assets);
        return in;
    }

    /** A package written by hand: project.json from `project` and an audio folder with one track. */
    juce::File handMade (const juce::String& name, const juce::var& project) const
    {
        const auto p = root.getChildFile (name);
        p.createDirectory();
        write (p.getChildFile ("audio").getChildFile (trackName (1)), 100);
        p.getChildFile ("project.json").replaceWithText (juce::JSON::toString (project));
        return p;
    }

    /** The object of a valid project.json, to be spoilt by a test. */
    static juce::var validProject()
    {
        auto* o = new juce::DynamicObject();
        o->setProperty ("format", "elvanist-project");
        o->setProperty ("version", 2);
        o->setProperty ("mode", "elvane");
        o->setProperty ("name", "Blue");
        o->setProperty ("source", "audio");
        o->setProperty ("config", config (1));
        return juce::var (o);
    }
};
} // namespace elvane::test
