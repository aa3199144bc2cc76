#pragma once
// Album tabs, with and without their views, on a temporary home folder with the scripted tool of
// tests/fakes/tabcore_tool.

#include "support/MessageLoop.h"
#include "support/MouseEvents.h"
#include "support/TempHome.h"
#include "tab/MainComponent.h"
#include "tab/TrackList.h"
#include "tab/WaveformView.h"
#include "tests/app/HeadlessTab.h"
#include "ui/Shared.h"

#include <cstdlib>
#include <memory>

namespace elvane::test
{
/** A state object for n tracks named "NN Title k.wav" with three candidates each (none before the
    analysis: `exists` false). */
inline juce::var albumState (int n, bool exists = true)
{
    juce::Array<juce::var> tracks;
    auto* durations = new juce::DynamicObject();
    for (int k = 1; k <= n; ++k)
    {
        auto* t = new juce::DynamicObject();
        const auto file = juce::String (k).paddedLeft ('0', 2) + " Title " + juce::String (k) + ".wav";
        t->setProperty ("file", file);
        t->setProperty ("title", "Title " + juce::String (k));
        t->setProperty ("artist", "Artist " + juce::String (k));
        if (exists)
        {
            t->setProperty ("candidates", juce::Array<juce::var> { 10.0, 40.0, 70.0 });
            t->setProperty ("auto", true);
        }
        tracks.add (juce::var (t));
        durations->setProperty (file, 120.0);
    }
    auto* defaults = new juce::DynamicObject();
    defaults->setProperty ("seg_sec", 30);
    defaults->setProperty ("fade_sec", 2.5);
    defaults->setProperty ("first_fade_sec", 0.5);
    auto* config = new juce::DynamicObject();
    config->setProperty ("mode", "album");
    config->setProperty ("tracks", tracks);
    config->setProperty ("defaults", juce::var (defaults));
    auto* state = new juce::DynamicObject();
    state->setProperty ("exists", exists);
    state->setProperty ("durations", juce::var (durations));
    state->setProperty ("config", juce::var (config)); // last: the fake tool swaps it after an apply
    return juce::var (state);
}

inline juce::String oneLine (const juce::var& v) { return juce::JSON::toString (v, true, 15); }

/** The button showing `text` anywhere inside `parent`, or nullptr. */
inline juce::TextButton* buttonIn (juce::Component& parent, const juce::String& text)
{
    for (auto* c : parent.getChildren())
    {
        if (auto* b = dynamic_cast<juce::TextButton*> (c); b != nullptr && b->getButtonText() == text)
            return b;
        if (auto* inner = buttonIn (*c, text))
            return inner;
    }
    return nullptr;
}

/** Mono sine with a louder middle, written as a 16-bit WAV. */
inline bool writeTestWav (const juce::File& f, double seconds, double rate = 8000.0)
{
    f.deleteFile();
    std::unique_ptr<juce::FileOutputStream> out (f.createOutputStream());
    if (out == nullptr)
        return false;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (out.get(), rate, 1, 16, {}, 0));
    if (w == nullptr)
        return false;
    out.release();
    const int n = (int) (seconds * rate);
    juce::AudioBuffer<float> buf (1, n);
    for (int i = 0; i < n; ++i)
    {
        const double t = i / rate;
        const double env = 0.25 + 0.7 * std::pow (std::sin (juce::MathConstants<double>::pi * t / seconds), 2.0);
        buf.setSample (0,
                       i,
                       (float) (env * std::sin (2.0 * juce::MathConstants<double>::pi * 220.0 * t)
                                * (0.6 + 0.4 * std::sin (t * 3.0))));
    }
    return w->writeFromAudioSampleBuffer (buf, 0, n);
}

/** A temporary home with an album folder, an output folder and the scripted tool of
    tests/fakes/tabcore_tool, whose answers the test sets. */
struct TabcoreFixture
{
    TempHome temp;
    juce::File root, album, out;
    std::unique_ptr<Shared> shared;
    double now = 0.0; // the edit clock, in ms

    TabcoreFixture()
    {
        root = temp.folder();
        album = root.getChildFile ("Blue");
        out = root.getChildFile ("out");
        album.createDirectory();
        temp.setEnv ("ELVANE_CLI", FAKES_DIR "/tabcore_tool");
        for (auto* name : { "ELVANE_OUT_ROOT",
                            "TABCORE_APPLY_MS",
                            "TABCORE_APPLY_EXIT",
                            "TABCORE_STATE",
                            "TABCORE_ANALYZE_MS",
                            "TABCORE_ANALYZED",
                            "TABCORE_ANALYZE_UNTIL" })
            temp.setEnv (name, {});
        setStateFile (albumState (0));
        shared = std::make_unique<Shared> (false);
    }

    /** What the fake tool answers to `state`. */
    void setStateFile (const juce::var& state)
    {
        const auto f = root.getChildFile ("state.json");
        f.replaceWithText (oneLine (state));
        temp.setEnv ("TABCORE_STATE", f.getFullPathName());
    }

    /** What the fake tool's `state` answers once an `analyze` has run: its configuration replaces the
        tool's, as a real analysis changes it. */
    void setAnalysedState (const juce::var& state)
    {
        const auto f = root.getChildFile ("analysed.json");
        f.replaceWithText (oneLine (state));
        temp.setEnv ("TABCORE_ANALYZED", f.getFullPathName());
    }

    int count (const juce::String& command) const
    {
        juce::StringArray lines;
        lines.addLines (calls());
        int n = 0;
        for (auto& l : lines)
            n += l.startsWith (command + " ") ? 1 : 0;
        return n;
    }

    juce::String calls() const { return out.getChildFile (".elvane/tabcore_calls.log").loadFileAsString(); }
};

/** A tab (document and jobs, no views) on the fixture. */
struct HeadlessHarness : TabcoreFixture
{
    std::unique_ptr<HeadlessTab> tab;

    HeadlessHarness()
    {
        tab = std::make_unique<HeadlessTab> (*shared);
        tab->doc.clock = [this] { return now; };
    }

    ~HeadlessHarness() { tab.reset(); }

    /** Binds the tab to the album and loads a state. */
    void bindAndLoad (const juce::var& state)
    {
        setStateFile (state);
        tab->open (album, out);
        runUntil ([this] { return tab->isLoaded() && idle(); });
    }

    bool idle() const { return !tab->isBusy() && tab->getProgress() < 0; }

    /** Ticks of the tab's 20 Hz timer, as far as the automatic save is concerned. */
    void ticks (int n)
    {
        for (int i = 0; i < n; ++i)
            tab->autoSaveTick();
    }

    juce::var track (int i) const { return tab->doc.model().track (i); }
};

/** A real album tab on the fixture. */
struct TabHarness : TabcoreFixture
{
    std::unique_ptr<MainComponent> tab;

    TabHarness()
    {
        tab = std::make_unique<MainComponent> (*shared);
        tab->document().clock = [this] { return now; };
        tab->setAutoSaveOnTimer (false); // ticks() below stands in for the timer
        tab->setSize (1280, 820);
        if (auto* vp = list().findParentComponentOfClass<juce::Viewport>())
            vp->setBounds (0, 0, 700, 500);
    }

    ~TabHarness()
    {
        tab.reset();
        shared.reset();
    }

    /** Binds the tab to the album and loads a state without the tool. */
    void bindAndLoad (const juce::var& state)
    {
        setStateFile (state);
        tab->openTarget (album, {}, {}, out);
        runUntil ([this] { return tab->document().isLoaded() && idle(); });
    }

    /** No job runs or waits, and the last one's end has been handled. */
    bool idle() const { return !tab->jobList().isBusy() && tab->jobList().progress() < 0; }

    /** Ticks of the tab's 20 Hz timer, as far as the automatic save is concerned. */
    void ticks (int n)
    {
        for (int i = 0; i < n; ++i)
            tab->jobList().autoSaveTick();
    }

    /** The tab's button (in its body, header or status bar) that shows `text`, or nullptr. */
    juce::TextButton* button (const juce::String& text) const { return buttonIn (*tab, text); }

    TrackList& list() { return tab->trackViews().list(); }
    WaveformView& wave() { return tab->trackViews().waveform(); }
    juce::var track (int i) const { return tab->document().model().track (i); }
    juce::StringArray titles() const
    {
        juce::StringArray s;
        for (int i = 0; i < tab->document().model().numTracks(); ++i)
            s.add (track (i).getProperty ("title", "").toString());
        return s;
    }
};
} // namespace elvane::test
