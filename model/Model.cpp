#include "model/Model.h"

#include "protocol/ConfigSchema.h"
#include "protocol/ExactPattern.h"
#include "protocol/StateMembers.h"

namespace elvane
{
namespace key = protocol::key;

int Model::numTracks() const
{
    if (auto* a = config.getProperty (key::tracks, {}).getArray())
        return a->size();
    return 0;
}

juce::var Model::track (int i) const
{
    if (auto* a = config.getProperty (key::tracks, {}).getArray())
        if (juce::isPositiveAndBelow (i, a->size()))
            return (*a)[i];
    return {};
}

double Model::startOf (const juce::var& entry)
{
    const auto start = entry.getProperty (key::start, {});
    if (!start.isVoid() && !start.isUndefined())
        return (double) start;

    const auto pickVar = entry.getProperty (key::pick, {});
    const int pick = pickVar.isVoid() || pickVar.isUndefined() ? protocol::defaults::pick : (int) pickVar;
    if (auto* c = entry.getProperty (key::candidates, {}).getArray())
        if (pick > 0 && pick <= c->size())
            return (double) (*c)[pick - 1];
    return -1.0;
}

double Model::duration (const juce::String& fileName) const
{
    const auto d = state.getProperty (protocol::state::durations, {})
                       .getProperty (juce::Identifier (fileName.isEmpty() ? "_" : fileName), {});
    return d.isVoid() ? 0.0 : (double) d;
}

int Model::activeIndexOf (int i) const
{
    if (!juce::isPositiveAndBelow (i, numTracks()))
        return 0;
    if ((bool) track (i).getProperty (key::skip, false))
        return 0;
    int n = 0;
    for (int k = 0; k <= i; ++k)
        if (!(bool) track (k).getProperty (key::skip, false))
            ++n;
    return n;
}

juce::String Model::exactPattern (const juce::String& name)
{
    return juce::String::fromUTF8 (protocol::exactPattern (name.toStdString()).c_str());
}

juce::String Model::nameOfExactPattern (const juce::String& pattern)
{
    return juce::String::fromUTF8 (protocol::nameOfExactPattern (pattern.toStdString()).c_str());
}

bool Model::isSingle (const juce::var& config)
{
    return config.getProperty (key::mode, {}).toString() == protocol::singleMode;
}

double Model::number (const juce::var& object, const char* name, double fallback)
{
    const auto v = object.getProperty (name, {});
    return v.isVoid() || v.isUndefined() ? fallback : (double) v;
}

double Model::sectionLength (const juce::var& config)
{
    return number (config.getProperty (key::defaults, {}), key::segSec, protocol::defaults::segSec (isSingle (config)));
}

double Model::crossfade (const juce::var& config)
{
    return number (config.getProperty (key::defaults, {}), key::fadeSec, protocol::defaults::fadeSec);
}

double Model::firstFade (const juce::var& config)
{
    return number (config.getProperty (key::defaults, {}), key::firstFadeSec, protocol::defaults::firstFadeSec);
}

double Model::fadeOfRow (const juce::var& config, int row)
{
    return row == 0 ? firstFade (config) : crossfade (config);
}

double Model::sectionFade (const juce::var& config)
{
    return isSingle (config) ? firstFade (config) : crossfade (config);
}
} // namespace elvane
