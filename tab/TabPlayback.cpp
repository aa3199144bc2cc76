#include "tab/TabPlayback.h"

#include "base/i18n/Lang.h"
#include "tab/ElvanePlayer.h"
#include "tab/StatusColours.h"
#include "tab/TabDocument.h"
#include "tab/WaveformView.h"

namespace elvane
{
namespace
{
/** The playhead moves on screen only by more than this (seconds). */
constexpr double playheadStep = 0.02;
} // namespace

TabPlayback::TabPlayback (Shared& shared, const void* owner, const TabDocument& d, WaveformView& w, ElvanePlayer& p)
    : doc (d), waveform (w), demo (p), audio (shared, owner)
{
}

std::optional<juce::Range<double>> TabPlayback::sectionBounds (const juce::var& config, const juce::var& track)
{
    const double s = Model::startOf (track);
    if (s < 0.0)
        return std::nullopt;
    const double fade = Model::sectionFade (config);
    const double length = Model::sectionLength (config);
    // An album's section is heard to the end of its fade-out, a single file's highlight to its end.
    const double end = Model::isSingle (config) ? s + length : s + length + fade;
    return juce::Range<double> (juce::jmax (0.0, s - fade), end);
}

void TabPlayback::playFile (const juce::File& f, double start, double end)
{
    stop();
    if (!audio.load (f))
    {
        if (onStatus)
            onStatus (U ("재생 못 함: ") + f.getFileName(), status::failure);
        return;
    }
    endTime = end;
    // When another player takes the output, only this preview stops: that player may be the demo player.
    std::weak_ptr<bool> weak = alive;
    audio.play (start,
                [this, weak]
                {
                    if (!weak.expired())
                        stopPreview();
                });
    if (onStarted)
        onStarted();
}

void TabPlayback::stop()
{
    stopPreview();
    demo.stop();
}

void TabPlayback::stopPreview()
{
    audio.stop();
    endTime = -1.0;
    showPlayhead (-1.0);
}

void TabPlayback::showPlayhead (double seconds)
{
    if (std::abs (seconds - shownPlayhead) <= playheadStep && (seconds < 0.0) == (shownPlayhead < 0.0))
        return;
    shownPlayhead = seconds;
    waveform.setPlayhead (seconds);
}

juce::var TabPlayback::currentTrack() const
{
    // A single file has one track, current or not.
    return doc.model().track (doc.isSingle() ? juce::jmax (0, doc.current()) : doc.current());
}

void TabPlayback::playSection()
{
    const auto track = currentTrack();
    if (const auto bounds = sectionBounds (doc.model().config, track))
        playFile (doc.source().trackFile (track), bounds->getStart(), bounds->getEnd());
}

void TabPlayback::playWhole()
{
    const auto track = currentTrack();
    if (track.isObject())
        playFile (doc.source().trackFile (track), 0.0, -1.0);
}

void TabPlayback::toggle()
{
    if (isPlaying())
        stop();
    else if (doc.isLoaded())
        playSection();
}

bool TabPlayback::isPlaying() const { return audio.isPlaying() || audio.isLoaded() || demo.isPlaying(); }

void TabPlayback::tick()
{
    if (audio.isPlaying())
    {
        const double p = audio.position();
        showPlayhead (audio.file() == waveform.getFile() ? p : -1.0);
        if (endTime > 0.0 && p >= endTime)
            stop();
    }
    else if (audio.isLoaded() && audio.hasFinished())
        stop();
}
} // namespace elvane
