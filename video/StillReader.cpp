/*
 * Decodes an image on a background thread and delivers it on the message thread. Each read or
 * cancel moves the generation on, so a result carrying an older number is dropped. The token is
 * shared and outlives the reader, so late callbacks can still check it.
 */
#include "video/StillReader.h"

namespace elvane
{
StillReader::StillReader() = default;

StillReader::~StillReader() { token->alive = false; }

void StillReader::cancel()
{
    ++token->generation;
    reading = false;
}

void StillReader::read (const juce::File& png)
{
    const int gen = ++token->generation;
    reading = true;
    auto t = token;
    auto decoder = decode ? decode : [] (const juce::File& f) { return juce::ImageFileFormat::loadFrom (f); };
    const bool launched = juce::Thread::launch (
        [this, t, gen, png, decoder]
        {
            if (t->generation != gen)
                return;
            auto image = decoder (png);
            juce::MessageManager::callAsync (
                [this, t, gen, image]
                {
                    // Tested before any member is touched: the reader may be gone by now.
                    if (!t->alive || t->generation != gen)
                        return;
                    reading = false;
                    if (onRead)
                        onRead (image);
                });
        });
    if (!launched)
    {
        reading = false;
        if (onRead)
            onRead (decoder (png));
    }
}
} // namespace elvane
