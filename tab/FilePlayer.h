#pragma once

#include "base/Juce.h"

#include <functional>
#include <memory>

namespace elvane
{
class Shared;

/** Plays one audio file through the application's single output: the transport, the reader source and
    the claim and release of the output in one place. Whoever plays takes the output; the previous
    owner's callback runs. Message thread only; the audio thread reads through the transport. */
class FilePlayer
{
public:
    /** `owner` is who holds the output while this plays (the tab, the demo player). */
    FilePlayer (Shared& shared, const void* owner);
    ~FilePlayer();

    /** Opens `f` for playing (the previous file goes); false when it cannot be read. */
    bool load (const juce::File& f);
    bool isLoaded() const noexcept { return readerSource != nullptr; }
    const juce::File& file() const noexcept { return loaded; }
    /** The loaded file's length in seconds, 0 when none is loaded. */
    double length() const;

    /** Takes the output and plays from `seconds`; `onTaken` runs when another owner takes it later. */
    void play (double seconds, std::function<void()> onTaken);
    /** Stops where it is and keeps the file and the output. */
    void pause();
    /** Stops, gives the output back and lets go of the file. */
    void stop();

    bool isPlaying() const { return transport.isPlaying(); }
    bool hasFinished() const { return transport.hasStreamFinished(); }
    double position() const { return transport.getCurrentPosition(); }
    void setPosition (double seconds) { transport.setPosition (seconds); }

    /** The length of a file in seconds, 0 when it cannot be read. */
    static double lengthOf (juce::AudioFormatManager& formats, const juce::File& f);

private:
    Shared& shared;
    const void* owner;
    juce::AudioTransportSource transport;
    std::unique_ptr<juce::AudioFormatReaderSource> readerSource;
    juce::File loaded;

    JUCE_DECLARE_NON_COPYABLE (FilePlayer)
};
} // namespace elvane
