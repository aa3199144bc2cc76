// Preview playback of a tab: sections, whole tracks and rendered joins.
#include "tab/MainComponent.h"

#include "app/Shared.h"
#include "tab/ElvanePlayer.h"
#include "tab/WaveformView.h"

namespace elvane
{
namespace
{
double numberOr (const juce::var& object, const char* key, double fallback)
{
    // Only a missing value takes the fallback. A stored 0 is kept, so a fade_sec of 0 means no
    // fade rather than 2.5.
    const auto v = object.getProperty (key, {});
    return v.isVoid() || v.isUndefined() ? fallback : (double) v;
}
} // namespace

std::optional<juce::Range<double>>
MainComponent::sectionBounds (const juce::var& config, const juce::var& track, bool single)
{
    // A negative start gives no bounds. For a start of 60 with the fallback values, an album
    // section runs from 57.5 to 92.5, fades included on both sides, while a single runs from 59.5
    // to 90. A start of 1 in an album would begin at -1.5 and is held at 0.
    const double s = Model::startOf (track);
    if (s < 0.0)
        return std::nullopt;
    const auto defaults = config.getProperty ("defaults", {});
    const double fade = single ? numberOr (defaults, "first_fade_sec", 0.5) : numberOr (defaults, "fade_sec", 2.5);
    const double length = numberOr (defaults, "seg_sec", 30.0);
    const double end = single ? s + length : s + length + fade;
    return juce::Range<double> (juce::jmax (0.0, s - fade), end);
}

// Pads to two digits: 3 gives "preview_03.wav" and 120 gives "preview_120.wav". playPreview looks
// for this name after the render, so it must match what the tool writes.
juce::String MainComponent::previewFileName (int n)
{
    return "preview_" + juce::String (n).paddedLeft ('0', 2) + ".wav";
}

void MainComponent::playFile (const juce::File& f, double start, double end)
{
    // Detaches the transport from the old readerSource before that is replaced below.
    stopPlayback();

    std::unique_ptr<juce::AudioFormatReader> reader;
    if (f.existsAsFile())
        reader.reset (shared.formats.createReaderFor (f));
    if (reader == nullptr)
    {
        setStatus (U ("재생 못 함: ") + f.getFileName(), red);
        return;
    }

    // The rate is read first because release() empties the pointer. The reader source then owns
    // the reader, and the transport uses the rate to convert to the device's own.
    const double rate = reader->sampleRate;
    readerSource = std::make_unique<juce::AudioFormatReaderSource> (reader.release(), true);
    transport.setSource (readerSource.get(), 0, nullptr, rate, 2);
    transport.setPosition (juce::jmax (0.0, start));
    // playWhole and playPreview pass -1, the value stopPreview also leaves here, when there is no
    // end point to observe.
    endTime = end;
    playingFile = f;

    juce::Component::SafePointer<MainComponent> self (this);
    // When another player takes the output, only this preview stops: that player may be the demo player.
    shared.claimAudio (this,
                       &transport,
                       [self]
                       {
                           if (self != nullptr)
                               self->stopPreview();
                       });
    transport.start();
    ensureTimer();
}

void MainComponent::stopPlayback()
{
    stopPreview();
    if (player != nullptr)
        player->stop();
}

void MainComponent::stopPreview()
{
    transport.stop();
    // Releases the output only while this tab holds it, so a player that has just taken over keeps
    // its claim.
    if (shared.holdsAudio (this))
        shared.releaseAudio (this);
    // Must come before the reset below: the transport keeps a plain pointer to readerSource.
    transport.setSource (nullptr);
    readerSource.reset();
    playingFile = juce::File();
    endTime = -1.0;
    showPlayhead (-1.0);
}

void MainComponent::showPlayhead (double seconds)
{
    // Moves of up to 0.02 s are skipped to save redraws, unless the sign changes. Going from 0.01
    // to -0.005 is a small step but still gets through.
    if (std::abs (seconds - shownPlayhead) <= 0.02 && (seconds < 0.0) == (shownPlayhead < 0.0))
        return;
    shownPlayhead = seconds;
    if (waveform != nullptr)
        waveform->setPlayhead (seconds);
}

void MainComponent::playSegment()
{
    // openTarget leaves current at -1. A single has just one track to mean, so -1 becomes row 0
    // there.
    const int row = mode == Mode::single ? juce::jmax (0, current) : current;
    const auto track = model.track (row);
    const auto bounds = sectionBounds (model.config, track, mode == Mode::single);
    if (!bounds)
        return;
    playFile (browseDir.getChildFile (track.getProperty ("file", "").toString()), bounds->getStart(), bounds->getEnd());
}

void MainComponent::playWhole()
{
    const int row = mode == Mode::single ? juce::jmax (0, current) : current;
    const auto track = model.track (row);
    if (!track.isObject())
        return;
    playFile (browseDir.getChildFile (track.getProperty ("file", "").toString()), 0.0, -1.0);
}

void MainComponent::playPreview()
{
    const int n = model.activeIndexOf (current);
    if (n < 1)
        return;
    // The same n gives the same file name, so an earlier render must not still be playing while
    // the tool writes it again.
    stopPlayback();
    juce::Component::SafePointer<MainComponent> self (this);
    // Three steps in sequence: save the edits, render the join, play the result. The tab may go
    // away in between, so both callbacks test self.
    saveThen (
        [self, n]
        {
            if (self == nullptr)
                return;
            auto args = juce::StringArray { "preview" };
            args.addArray (self->common());
            args.add ("--at");
            args.add (juce::String (n));
            self->runCli (
                args,
                U ("이음매 렌더"),
                [self, n] (bool ok)
                {
                    if (self != nullptr && ok)
                        self->playFile (self->workDir().getChildFile (previewFileName (n)), 0.0, -1.0);
                },
                false);
        });
}

void MainComponent::togglePlay()
{
    // playingFile stays set from playFile until stopPreview, so a loaded preview counts as playing
    // even if the transport has halted. isPlaying uses the same test and must change with it.
    if (transport.isPlaying() || playingFile != juce::File() || (player != nullptr && player->isPlaying()))
        stopPlayback();
    else if (isLoaded())
        playSegment();
}

bool MainComponent::isPlaying() const
{
    return transport.isPlaying() || playingFile != juce::File() || (player != nullptr && player->isPlaying());
}
} // namespace elvane
