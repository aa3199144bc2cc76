/*
 * Reads values out of the two loosely typed trees, `config` and `state`, giving defaults where a
 * property is missing, and turns file names into wildcard patterns and back. Nothing is cached, so
 * each call sees the trees as they stand. The track counting rests on the bounds check in track().
 */
#include "tab/Model.h"

namespace elvane
{
int Model::numTracks() const
{
    if (auto* a = config.getProperty ("tracks", {}).getArray())
        return a->size();
    return 0;
}

juce::var Model::track (int i) const
{
    if (auto* a = config.getProperty ("tracks", {}).getArray())
        if (juce::isPositiveAndBelow (i, a->size()))
            return (*a)[i];
    return {};
}

// An explicit start wins, even 0; otherwise the 1-based `pick`, 1 when absent, selects a
// candidate. With candidates 12.5 and 40, pick 2 gives 40 and pick 3 gives -1.
double Model::startOf (const juce::var& entry)
{
    const auto start = entry.getProperty ("start", {});
    if (! start.isVoid() && ! start.isUndefined())
        return (double) start;

    const auto pickVar = entry.getProperty ("pick", {});
    const int pick = pickVar.isVoid() || pickVar.isUndefined() ? 1 : (int) pickVar;
    if (auto* c = entry.getProperty ("candidates", {}).getArray())
        if (pick > 0 && pick <= c->size())
            return (double) (*c)[pick - 1];
    return -1.0;
}

double Model::duration (const juce::String& fileName) const
{
    // An Identifier may not be empty, hence the "_" key for an empty name.
    const auto d = state.getProperty ("durations", {}).getProperty (juce::Identifier (fileName.isEmpty() ? "_" : fileName), {});
    return d.isVoid() ? 0.0 : (double) d;
}

// Gives the 1-based position among tracks not skipped, 0 for a skipped or out-of-range one. With
// the middle of three skipped, index 2 gives 2.
int Model::activeIndexOf (int i) const
{
    if (! juce::isPositiveAndBelow (i, numTracks()))
        return 0;
    if ((bool) track (i).getProperty ("skip", false))
        return 0;
    int n = 0;
    for (int k = 0; k <= i; ++k)
        if (! (bool) track (k).getProperty ("skip", false))
            ++n;
    return n;
}

juce::String Model::exactPattern (const juce::String& name)
{
    juce::String out;
    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c == '*')
            out << "[*]";
        else if (c == '?')
            out << "[?]";
        else if (c == '[')
            out << "[[]";
        else
            out << juce::String::charToString (c);
    }
    return out;
}

juce::String Model::nameOfExactPattern (const juce::String& pattern)
{
    juce::Array<juce::juce_wchar> chars;
    for (auto p = pattern.getCharPointer(); ! p.isEmpty(); ++p)
        chars.add (*p);

    juce::String out;
    for (int i = 0; i < chars.size(); ++i)
    {
        const auto c = chars[i];
        // A bare wildcard could match several names, so there is no single name to return.
        if (c == '*' || c == '?')
            return {};
        if (c == '[')
        {
            // Just one character may stand in brackets: "[*]" gives "*", while "[ab]" gives an
            // empty result.
            if (i + 2 >= chars.size() || chars[i + 2] != ']')
                return {};
            out << juce::String::charToString (chars[i + 1]);
            i += 2;
            continue;
        }
        out << juce::String::charToString (c);
    }
    return out;
}
} // namespace elvane
