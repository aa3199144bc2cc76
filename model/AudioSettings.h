#pragma once

#include "base/Juce.h"
#include "protocol/ConfigSchema.h"

namespace elvane
{
/** The album-wide audio settings as the audio panel reads them from a configuration and writes them
    back: section and crossfade lengths, fade curve, level matching, output target, ending, bass swap and
    limiter, beat-matched joins. A list's value that is absent, wrong-typed or not one the tool knows reads as its first
   one, a switch as the tool's default. A write changes only these members, and only inside the objects the
    configuration already holds (`defaults`, `loudness`, `output`): it creates none. */
struct AudioSettings
{
    double sectionSec = protocol::defaults::segSecAlbum, fadeSec = protocol::defaults::fadeSec;
    juce::String curve, level, target, ending, beatMatch;
    bool bassSwap = protocol::defaults::bassSwap, limiter = protocol::defaults::limiter;

    static AudioSettings read (const juce::var& config);
    void write (const juce::var& config) const;

    // The stored values of each list, in the panel's item order.
    static const juce::StringArray& curves();
    static const juce::StringArray& levels();
    static const juce::StringArray& targets();
    static const juce::StringArray& endings();
    static const juce::StringArray& beatMatches();
    /** `stored` when it is one of `values`, else the first of them. */
    static juce::String oneOf (const juce::StringArray& values, const juce::String& stored);
};
} // namespace elvane
