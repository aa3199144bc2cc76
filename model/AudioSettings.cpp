/*
 * Carries the album-wide audio settings between a configuration and a plain struct. Each string
 * list is built once from the protocol's table and serves both as the set of accepted values and,
 * through its first entry, as the fallback, so reordering a table changes a default. read() takes
 * the two lengths through Model, which holds their default rules, and filters the rest itself;
 * write() stores the members as they are, without checking them again.
 */
#include "model/AudioSettings.h"

#include "model/Model.h"

namespace elvane
{
namespace key = protocol::key;

namespace
{
template <typename E, size_t N>
juce::StringArray arrayOf (const protocol::Choice<E, N>& values)
{
    juce::StringArray out;
    for (auto* v : values)
        out.add (v);
    return out;
}

// A number or boolean is not turned into its text but reads as empty, which leaves the choice to
// oneOf().
juce::String textOf (const juce::var& object, const char* name)
{
    const auto v = object.getProperty (name, {});
    return v.isString() ? v.toString() : juce::String();
}

// Numbers count as switches too: 0 is off, 1 is on. A string such as "false" gives the fallback.
bool flagOf (const juce::var& object, const char* name, bool fallback)
{
    const auto v = object.getProperty (name, {});
    if (v.isBool() || v.isInt() || v.isInt64() || v.isDouble())
        return (bool) v;
    return fallback;
}

void put (const juce::var& object, const char* name, const juce::var& value)
{
    if (auto* o = object.getDynamicObject())
        o->setProperty (name, value);
}
} // namespace

const juce::StringArray& AudioSettings::curves()
{
    static const auto v = arrayOf (protocol::values::curve);
    return v;
}
const juce::StringArray& AudioSettings::levels()
{
    static const auto v = arrayOf (protocol::values::loudnessMode);
    return v;
}
const juce::StringArray& AudioSettings::targets()
{
    static const auto v = arrayOf (protocol::values::target);
    return v;
}
const juce::StringArray& AudioSettings::endings()
{
    static const auto v = arrayOf (protocol::values::ending);
    return v;
}

const juce::StringArray& AudioSettings::beatMatches()
{
    static const auto v = arrayOf (protocol::values::beatMatch);
    return v;
}

juce::String AudioSettings::oneOf (const juce::StringArray& values, const juce::String& stored)
{
    // The comparison is case-sensitive.
    return values.contains (stored) ? stored : values[0];
}

AudioSettings AudioSettings::read (const juce::var& c)
{
    AudioSettings a;
    const auto defaults = c.getProperty (key::defaults, {});
    const auto loudness = c.getProperty (key::loudness, {});
    const auto output = c.getProperty (key::output, {});
    // The default for an absent length depends on whether the configuration is for a single file,
    // so it can differ from the member's initial value.
    a.sectionSec = Model::sectionLength (c);
    a.fadeSec = Model::crossfade (c);
    a.curve = oneOf (curves(), textOf (defaults, key::curve));
    a.level = oneOf (levels(), textOf (loudness, key::loudnessMode));
    a.target = oneOf (targets(), textOf (output, key::target));
    a.ending = oneOf (endings(), textOf (c, key::ending));
    a.beatMatch = oneOf (beatMatches(), textOf (defaults, key::beatMatch));
    a.bassSwap = flagOf (defaults, key::bassSwap, protocol::defaults::bassSwap);
    a.limiter = flagOf (loudness, key::limiter, protocol::defaults::limiter);
    return a;
}

void AudioSettings::write (const juce::var& c) const
{
    // A juce::var shares its object by reference, so setting members through these copies changes
    // `c` itself although it is const.
    const auto defaults = c.getProperty (key::defaults, {});
    const auto loudness = c.getProperty (key::loudness, {});
    const auto output = c.getProperty (key::output, {});
    put (defaults, key::segSec, sectionSec);
    put (defaults, key::fadeSec, fadeSec);
    put (defaults, key::curve, curve);
    put (defaults, key::bassSwap, bassSwap);
    put (defaults, key::beatMatch, beatMatch);
    put (loudness, key::loudnessMode, level);
    put (loudness, key::limiter, limiter);
    put (output, key::target, target);
    // The ending sits at the top level, so it is written even when the three nested objects are
    // absent.
    put (c, key::ending, ending);
}
} // namespace elvane
