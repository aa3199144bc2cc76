// The inline preview as a user feels it, against the real tool on a real album:
//   1. from the end of the wait after an edit (the redraw starts) until the new still is painted on screen, and
//      the same with the wait, what a user feels after the last keystroke;
//   2. how long the message thread stands still when a redraw has to kill the still before it, killed at
//      points spread over that still's life;
//   3. how long reading the tool's PNG takes once it is there (a part of 1, done off the message thread,
//      since it is longer than a frame of typing may wait).
// Needs a display (run under Xvfb: `xvfb-run -a build/bench/app_preview_latency`).
// Usage: app_preview_latency [album folder=build/demo-album] [runs=20] [kind=elvane]
#include "model/ConfigJson.h"
#include "tests/support/MessageLoop.h"
#include "tool/CliProcess.h"
#include "video/PreviewPane.h"
#include "video/PreviewRules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <vector>

using namespace elvane;

namespace
{
double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }

/** Without a window manager X lacks the atoms JUCE reads of every new window; made here first. */
void createWindowManagerAtoms()
{
    void* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    using Open = void* (*) (const char*);
    using Intern = unsigned long (*) (void*, const char*, int);
    if (x11 == nullptr)
        return;
    auto open = (Open) dlsym (x11, "XOpenDisplay");
    auto intern = (Intern) dlsym (x11, "XInternAtom");
    if (open != nullptr && intern != nullptr)
        if (void* display = open (nullptr))
            for (auto* name : { "WM_STATE", "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "WM_CHANGE_STATE" })
                intern (display, name, 0);
}

/** The last JSON line the tool prints for `args`. */
juce::var toolLast (const juce::StringArray& args)
{
    auto argv = cliPrefix();
    argv.addArray (args);
    juce::ChildProcess p;
    if (!p.start (argv, juce::ChildProcess::wantStdOut))
        return {};
    juce::StringArray lines;
    lines.addLines (p.readAllProcessOutput());
    lines.removeEmptyStrings();
    return juce::JSON::parse (lines[lines.size() - 1]);
}

/** A pane that notes when a new image first reaches the screen. */
struct TimedPane : PreviewPane
{
    void paint (juce::Graphics& g) override
    {
        PreviewPane::paint (g);
        if (image().isValid() && image().getPixelData() != shown)
        {
            shown = image().getPixelData();
            paintedAt = nowMs();
        }
    }
    const void* shown = nullptr;
    double paintedAt = 0;
};

void report (const char* what, std::vector<double> v)
{
    if (v.empty())
        return;
    std::sort (v.begin(), v.end());
    std::printf ("%-44s median %7.1f ms   p90 %7.1f ms   max %7.1f ms   (%zu runs)\n",
                 what,
                 v[v.size() / 2],
                 v[(v.size() * 9) / 10],
                 v.back(),
                 v.size());
}
} // namespace

int main (int argc, char** argv)
{
    createWindowManagerAtoms();
    juce::ScopedJuceInitialiser_GUI gui;
    const juce::File album =
        juce::File::getCurrentWorkingDirectory().getChildFile (argc > 1 ? argv[1] : "build/demo-album");
    const int runs = argc > 2 ? std::max (3, std::atoi (argv[2])) : 20;
    const juce::String kind = argc > 3 ? argv[3] : "elvane";
    ::setenv ("ELVANE_LOG_DIR", "/tmp/elvanist-bench-logs", 1);
    if (cliPrefix().isEmpty() || !album.isDirectory())
    {
        std::fprintf (stderr, "needs the tool and an album folder (make demo)\n");
        return 1;
    }

    const auto out = juce::File::createTempFile ("preview-bench");
    toolLast ({ "analyze", album.getFullPathName(), "--out", out.getFullPathName(), "--progress", "json" });
    auto config = toolLast ({ "state", album.getFullPathName(), "--out", out.getFullPathName() })["config"];
    if (!config.isObject())
    {
        std::fprintf (stderr, "the tool gave no configuration\n");
        return 1;
    }

    TimedPane pane;
    int edit = 0;
    TabSource source;
    source.source = source.browseDir = album;
    source.outDir = out;
    source.mode = TabMode::album;
    pane.still().subject = [&]() -> std::optional<StillPreview::Subject>
    {
        // Each redraw shows an edit: the subtitle changes, as typing does.
        config["video"].getDynamicObject()->setProperty ("subtitle", "Edit " + juce::String (++edit));
        return StillPreview::Subject { source, configjson::wrap (config), 1 };
    };
    pane.setKinds ({ { kind, kind } });
    pane.setBounds (0, 0, 432, 278);
    pane.addToDesktop (0);
    pane.setVisible (true);
    test::pump (300);

    auto drawOnce = [&]() -> double
    {
        const auto before = pane.shown;
        const double t0 = nowMs();
        pane.redraw();
        if (!test::runUntil ([&] { return pane.shown != before && pane.paintedAt > t0; }, 20000))
            return -1;
        return pane.paintedAt - t0;
    };
    for (int i = 0; i < 2; ++i)
        drawOnce(); // warm-up: fonts and the decoder's files in the cache

    std::vector<double> onScreen, stall;
    for (int i = 0; i < runs; ++i)
        if (const double ms = drawOnce(); ms >= 0)
            onScreen.push_back (ms);

    // A still killed by the next edit's redraw, somewhere between its start and its end.
    const double typical = onScreen.empty() ? 300.0 : onScreen[onScreen.size() / 2];
    juce::Random random (42);
    for (int i = 0; i < runs; ++i)
    {
        pane.redraw();
        test::pump ((int) (10 + random.nextDouble() * typical * 0.8));
        const double t0 = nowMs();
        pane.redraw();
        stall.push_back (nowMs() - t0);
        test::runUntil ([&] { return !pane.isDrawing(); }, 20000);
    }

    // The new still's PNG, read as the pane reads it.
    std::vector<double> reading;
    for (int i = 0; i < runs; ++i)
    {
        const double t0 = nowMs();
        const auto loaded = juce::ImageFileFormat::loadFrom (pane.pngFile());
        if (loaded.isValid())
            reading.push_back (nowMs() - t0);
    }

    std::printf ("inline preview of \"%s\" at 1080p on %s\n", kind.toRawUTF8(), album.getFileName().toRawUTF8());
    report ("edit to new still on screen (wait excluded)", onScreen);
    // What a user waits for after the last keystroke: the pane's wait after an edit, then the redraw.
    std::vector<double> afterEdit;
    for (double ms : onScreen)
        afterEdit.push_back (ms + PreviewRules::paneDelayMs (PreviewRules::Event::edited));
    report ("edit to new still on screen (wait included)", afterEdit);
    report ("message thread stalled by killing a still", stall);
    report ("reading the still's PNG (off the message thread)", reading);
    pane.removeFromDesktop();
    out.deleteRecursively();
    return 0;
}
