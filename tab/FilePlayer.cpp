/*
 * Connects a file's reader to a transport and keeps the claim on the shared output in step with
 * it. load must succeed before play does anything; stop undoes both, and load and the destructor
 * go through it.
 */
#include "tab/FilePlayer.h"

#include "ui/Shared.h"

namespace elvane
{
namespace
{
/** The transport mixes a file down to at most this many channels. */
constexpr int maxChannels = 2;
} // namespace

FilePlayer::FilePlayer (Shared& s, const void* o) : shared (s), owner (o) { }

FilePlayer::~FilePlayer() { stop(); }

bool FilePlayer::load (const juce::File& f)
{
    // The previous file goes first, so after a failed load nothing is loaded.
    stop();
    std::unique_ptr<juce::AudioFormatReader> reader;
    if (f.existsAsFile())
        reader.reset (shared.formats.createReaderFor (f));
    if (reader == nullptr)
        return false;
    // The file's own rate, so that the transport resamples to the device's; no read-ahead thread.
    const double rate = reader->sampleRate;
    // The source takes over the released reader and deletes it along with itself.
    readerSource = std::make_unique<juce::AudioFormatReaderSource> (reader.release(), true);
    transport.setSource (readerSource.get(), 0, nullptr, rate, maxChannels);
    loaded = f;
    return true;
}

double FilePlayer::length() const { return readerSource != nullptr ? transport.getLengthInSeconds() : 0.0; }

void FilePlayer::play (double seconds, std::function<void()> onTaken)
{
    if (readerSource == nullptr)
        return;
    transport.setPosition (juce::jmax (0.0, seconds));
    // The output is claimed before the transport starts, so the sound begins with this owner in
    // place.
    shared.claimAudio (owner, &transport, std::move (onTaken));
    transport.start();
}

void FilePlayer::pause() { transport.stop(); }

void FilePlayer::stop()
{
    transport.stop();
    if (shared.holdsAudio (owner))
        shared.releaseAudio (owner);
    // The transport must let go of the source before the source is destroyed, or it would keep a
    // dangling pointer.
    transport.setSource (nullptr);
    readerSource.reset();
    loaded = juce::File();
}

double FilePlayer::lengthOf (juce::AudioFormatManager& formats, const juce::File& f)
{
    if (f == juce::File())
        return 0.0;
    std::unique_ptr<juce::AudioFormatReader> r (formats.createReaderFor (f));
    // 441000 samples at 44100 Hz give 10 seconds; a rate of 0 is caught before the division.
    return r != nullptr && r->sampleRate > 0 ? (double) r->lengthInSamples / r->sampleRate : 0.0;
}
} // namespace elvane
