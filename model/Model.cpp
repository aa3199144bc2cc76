/*
 * Answers questions about a tab's tracks and album-wide lengths. entry() and duration() use the
 * typed copies that refresh() makes, while numTracks(), track() and activeIndexOf() look into
 * `config` directly; after an edit the two groups agree only once refresh() has run. The static
 * functions need no Model and work on the configuration handed to them.
 */
#include "model/Model.h"

#include "protocol/ConfigSchema.h"
#include "protocol/ExactPattern.h"
#include "protocol/StateMembers.h"

namespace elvane
{
namespace key = protocol::key;

void Model::refresh()
{
    entries = TrackEntry::readAll (config);
    cards = Cards::read (config);
    facts = StateView::read (state);
}

const TrackEntry& Model::entry (int i) const
{
    // Static because a reference to it is returned and must outlive the call.
    static const TrackEntry none;
    return juce::isPositiveAndBelow (i, (int) entries.size()) ? entries[(size_t) i] : none;
}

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

double Model::startOf (const juce::var& entry) { return TrackEntry::read (entry).startTime(); }

double Model::duration (const juce::String& fileName) const { return facts.duration (fileName); }

// The row's place among the tracks that are not skipped, counted from 1; 0 for a skipped or absent
// row. With the second of four rows skipped, the results are 1, 0, 2 and 3.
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
    // Only an absent value, or a JSON null, which JUCE parses as void, gives the fallback. Others
    // are converted: the string "8" becomes 8, and text without a number becomes 0.
    return v.isVoid() || v.isUndefined() ? fallback : (double) v;
}

double Model::sectionLength (const juce::var& config)
{
    // The mode picks the default only; a stored length is used as it is in both modes.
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
    // Depends on the mode and not on a row, unlike fadeOfRow(): the first track of an album gets
    // the crossfade here but the first fade there.
    return isSingle (config) ? firstFade (config) : crossfade (config);
}
} // namespace elvane
