/*
 * Runs album tabs in a temporary home, with a scripted tool answering their calls and a fake audio
 * device. A test hands a script to the fixture, which binds a tab to a folder or file, waits until
 * the state has loaded and empties the call log, so that later calls can be checked alone. Tabs of
 * one test share a single Shared object and have to be destroyed before it. The free functions
 * build the fake's state lines and inspect the resulting component tree and menus.
 */
#pragma once

// The whole album tab against the scripted tool: the fixture and helpers its tests share.
#include "FakeAudioDevice.h"
#include "tab/AudioPanel.h"
#include "tab/ElvanePlayer.h"
#include "tab/HighlightPanel.h"
#include "tab/MainComponent.h"
#include "tab/StatusBar.h"
#include "tab/TabHeader.h"
#include "tab/TabMenu.h"
#include "tab/WaveformView.h"
#include "tests/support/FakeTool.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/MouseEvents.h"
#include "tests/support/OpenQuestion.h"
#include "ui/InspectorTabs.h"
#include "ui/Shared.h"

#include <gtest/gtest.h>
#include <map>
#include <typeinfo>

namespace elvane::tabfull
{
/** A short mono sine WAV. */
inline bool writeWav (const juce::File& f, double seconds)
{
    f.getParentDirectory().createDirectory();
    // A juce::FileOutputStream on an existing file appends to it, so the old file has to go first.
    f.deleteFile();
    std::unique_ptr<juce::FileOutputStream> out (f.createOutputStream());
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> w (out != nullptr ? wav.createWriterFor (out.get(), 8000.0, 1, 16, {}, 0)
                                                               : nullptr);
    if (w == nullptr)
        return false;
    // On success the writer owns the stream, so it is released here to avoid a second delete. When
    // no writer was made, the function has already returned and the unique_ptr still frees the
    // stream.
    out.release();
    juce::AudioBuffer<float> b (1, (int) (seconds * 8000.0));
    // A step of 0.17 rad per sample at 8000 Hz gives a tone of about 216 Hz.
    for (int i = 0; i < b.getNumSamples(); ++i)
        b.setSample (0, i, 0.3f * std::sin ((float) i * 0.17f));
    return w->writeFromAudioSampleBuffer (b, 0, b.getNumSamples());
}

/** The state line the fake prints: tracks 01.wav… with one candidate each; `skipped` rows are left out. */
inline juce::String albumState (int n, std::initializer_list<int> skipped = {}, const juce::String& wav = {})
{
    juce::String tracks;
    for (int i = 0; i < n; ++i)
    {
        // The skipped numbers are rows counted from 0, so { 1 } marks 02.wav. Such a row is still
        // printed, with skip set to true.
        bool skip = false;
        for (int s : skipped)
            skip = skip || s == i;
        // The file name is a 0 followed by the number: row 0 is 01.wav and row 9 is 010.wav. Each
        // row has its own candidate, 10 for the first, 11 for the second.
        tracks << (i > 0 ? "," : "") << "{\"file\":\"0" << (i + 1) << ".wav\",\"title\":\"Track " << (i + 1)
               << "\",\"artist\":\"Artist\",\"candidates\":[" << (10 + i) << "],\"skip\":" << (skip ? "true" : "false")
               << "}";
    }
    // The whole state must stay on one line, so the line break in the timestamps is left as a JSON
    // escape. The real line feed at the end lets a caller append another script section. The wav
    // path goes in as it is and must need no escaping.
    return "out {\"config\":{\"mode\":\"album\",\"tracks\":[" + tracks
           + "],\"defaults\":{\"seg_sec\":30,\"fade_sec\":2.5},\"loudness\":{\"mode\":\"preserve\"},\"output\":{"
             "\"target\":\"original\"}},"
             "\"exists\":true,\"durations\":{\"01.wav\":120},\"outputs\":{\"wav\":\""
           + wav + "\"},\"timestamps\":\"0:00 01. Track 1\\n0:30 02. Track 2\"}\n";
}

inline const juce::String singleState =
    "out "
    "{\"config\":{\"mode\":\"single\",\"tracks\":[{\"file\":\"Song.flac\",\"title\":\"Song\",\"candidates\":[20,50]}],"
    "\"defaults\":{\"first_fade_sec\":0.5},\"output\":{}},\"exists\":true,\"durations\":{\"Song.flac\":180}}\n";

class TabFull : public ::testing::Test
{
protected:
    TabFull()
    {
        // The environment is set before Shared and the tabs exist, so whatever they read from it
        // while starting already points into the temporary home.
        home.setEnv ("ELVANE_LOG_DIR", home.folder().getChildFile ("logs").getFullPathName());
        home.setEnv ("ELVANE_IF_EXISTS", {});
        home.setEnv ("ELVANE_NO_NOTIFY", "1");
        shared = std::make_unique<Shared> (false);
        test::useFakeAudio (shared->devices); // no waiting on a sound card that is not there
        album.createDirectory();
        song.replaceWithText ("not really audio");
    }

    ~TabFull() override
    {
        // The tabs hold a reference to *shared, so they have to go first.
        tabs.clear();
        shared.reset();
    }

    MainComponent& newTab()
    {
        // Held by pointer, so a reference returned earlier stays valid when the vector grows with
        // the next tab.
        tabs.push_back (std::make_unique<MainComponent> (*shared));
        return *tabs.back();
    }

    /** A new tab bound to `src`, once its first state has loaded. */
    MainComponent& open (const juce::File& src, const juce::String& script)
    {
        // The script must be in place before openTarget, which already calls the tool. A failed
        // wait is an EXPECT because ASSERT cannot be used in a function that returns a value; the
        // test then runs on with an unloaded tab.
        fake.script (script);
        auto& t = newTab();
        t.openTarget (src, {}, {}, out);
        EXPECT_TRUE (test::runUntil ([&] { return t.document().isLoaded() && idle (t); }));
        fake.callLog().deleteFile();
        return t;
    }

    bool idle (const MainComponent& t) const
    {
        // The slot belongs to Shared, so a job in another tab also keeps this one from counting as
        // idle.
        return !t.jobList().isRunning() && !t.jobList().isQueued() && t.jobList().progress() < 0
               && shared->slotOwner() == nullptr;
    }

    /** Calls since the last open, with the folders written short and tabs as blanks. */
    juce::StringArray calls() const
    {
        juce::StringArray out2;
        for (auto c : fake.calls())
            out2.add (c.replace (album.getFullPathName(), "ALBUM")
                          .replace (out.getFullPathName(), "OUT")
                          .replace ("\t", " "));
        return out2;
    }

    // The order matters: fake and the three paths are initialised from home, so home has to come
    // first.
    test::TempHome home;
    test::FakeTool fake { home };
    std::unique_ptr<Shared> shared;
    std::vector<std::unique_ptr<MainComponent>> tabs;
    juce::File album = home.folder().getChildFile ("Blue Album");
    juce::File song = home.folder().getChildFile ("Song.flac");
    juce::File out = home.folder().getChildFile ("out");
};

inline juce::String describe (juce::Component* c)
{
    if (auto* b = dynamic_cast<juce::Button*> (c))
        return "button \"" + b->getButtonText() + "\"";
    return typeid (*c).name();
}

/** Visible direct children of `parent` lie inside it and do not overlap one another. */
inline void expectTidy (juce::Component& parent, const juce::String& where)
{
    // Hidden and empty children are left out, because they take no room on the screen.
    juce::Array<juce::Component*> shown;
    for (auto* c : parent.getChildren())
        if (c->isVisible() && !c->getBounds().isEmpty())
            shown.add (c);
    for (int i = 0; i < shown.size(); ++i)
    {
        EXPECT_TRUE (parent.getLocalBounds().contains (shown[i]->getBounds()))
            << where << ": " << describe (shown[i]) << " at " << shown[i]->getBounds().toString()
            << " leaves its parent";
        // Starting at i + 1 checks each pair once. Shared edges are allowed: spans 0 to 10 and 10
        // to 20 do not intersect.
        for (int k = i + 1; k < shown.size(); ++k)
            EXPECT_FALSE (shown[i]->getBounds().intersects (shown[k]->getBounds()))
                << where << ": " << describe (shown[i]) << " " << shown[i]->getBounds().toString() << " overlaps "
                << describe (shown[k]) << " " << shown[k]->getBounds().toString();
    }
}

// Looks at direct children only and returns the first match, hidden or not.
template <typename T>
inline T* findChild (juce::Component& parent)
{
    for (auto* c : parent.getChildren())
        if (auto* t = dynamic_cast<T*> (c))
            return t;
    return nullptr;
}

/** The button showing `text` anywhere inside `parent`, or nullptr. */
inline juce::TextButton* buttonWithText (juce::Component& parent, const juce::String& text)
{
    // Searches depth first and ignores visibility, so a test that cares has to ask isVisible
    // itself.
    for (auto* c : parent.getChildren())
    {
        if (auto* b = dynamic_cast<juce::TextButton*> (c); b != nullptr && b->getButtonText() == text)
            return b;
        if (auto* inner = buttonWithText (*c, text))
            return inner;
    }
    return nullptr;
}

/** The buttons inside `parent` that are visible, with every component between. */
inline juce::Array<juce::Button*> shownButtons (juce::Component& parent)
{
    juce::Array<juce::Button*> out;
    for (auto* c : parent.getChildren())
    {
        // A hidden component ends the search below it, so a button marked visible inside a hidden
        // panel is not listed.
        if (!c->isVisible())
            continue;
        if (auto* b = dynamic_cast<juce::Button*> (c))
            out.add (b);
        out.addArray (shownButtons (*c));
    }
    return out;
}

inline void saveSnapshot (juce::Component& c, const juce::String& name)
{
    // The picture is rendered and its width checked on each call; a file is written only when the
    // environment names a folder.
    const auto image = c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
    ASSERT_EQ (image.getWidth(), c.getWidth());
    if (const char* dir = std::getenv ("ELVANIST_SNAPSHOT_DIR"))
    {
        const auto f = juce::File (dir).getChildFile (name + ".png");
        f.deleteFile();
        juce::FileOutputStream stream (f);
        juce::PNGImageFormat().writeImageToStream (image, stream);
    }
}

/** Every entry of a menu and its submenus by its text: whether it can be chosen. */
inline std::map<juce::String, bool> menuEnabled (const juce::PopupMenu& m)
{
    // Entries with the same text share one key, and the last one wins.
    std::map<juce::String, bool> out;
    for (juce::PopupMenu::MenuItemIterator it (m, true); it.next();)
        if (!it.getItem().isSeparator)
            out[it.getItem().text] = it.getItem().isEnabled;
    return out;
}

// Unlike menuEnabled, this keeps the menu's order and repeated texts.
inline juce::StringArray menuTexts (const juce::PopupMenu& m)
{
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator it (m, true); it.next();)
        if (!it.getItem().isSeparator)
            texts.add (it.getItem().text);
    return texts;
}
} // namespace elvane::tabfull
