/*
 * Edits the album's track list directly on the configuration's JSON tree. A juce::var shares its
 * arrays and objects by reference, so changes made through a const `config` reach the caller's
 * configuration. Removal and restoring meet in the exclusion list: remove adds a file's exact
 * pattern, removedNames turns such patterns back into names, and restore takes one out again
 * without putting the track back into `tracks`.
 */
#include "tab/TrackEdits.h"

#include "model/Model.h"
#include "protocol/ConfigSchema.h"

namespace elvane::trackedits
{
namespace key = protocol::key;

namespace
{
// The temporary var dies here, but the configuration holds the same reference-counted array, so
// the pointer stays valid until `tracks` is replaced. Null when the property is absent or no
// array.
juce::Array<juce::var>* tracksOf (const juce::var& config) { return config.getProperty (key::tracks, {}).getArray(); }

} // namespace

bool move (const juce::var& config, int from, int to)
{
    auto* tracks = tracksOf (config);
    // Checked here because Array::move would send a target out of range to the end of the list.
    if (tracks == nullptr || from == to || !juce::isPositiveAndBelow (from, tracks->size())
        || !juce::isPositiveAndBelow (to, tracks->size()))
        return false;
    tracks->move (from, to);
    return true;
}

int remove (const juce::var& config, const juce::Array<int>& rows)
{
    auto* tracks = tracksOf (config);
    auto* o = config.getDynamicObject();
    if (tracks == nullptr || o == nullptr)
        return -1;

    juce::Array<juce::var> excludes;
    if (auto* ex = config.getProperty (key::exclude, {}).getArray())
        excludes = *ex;
    else
        for (auto* pattern : protocol::defaultExclude)
            excludes.add (pattern);

    // A row named twice must not take a second, different track with it.
    juce::SortedSet<int> unique;
    for (auto r : rows)
        unique.add (r);

    int smallest = -1;
    // From the bottom up, so that a removal leaves the indices still to come unchanged: rows {5,
    // 2, 5} take out 5, then 2, and 2 is returned.
    for (int k = unique.size() - 1; k >= 0; --k)
    {
        const int r = unique[k];
        if (!juce::isPositiveAndBelow (r, tracks->size()))
            continue;
        // Read before the removal, while the index still names this track.
        const juce::var pattern (Model::exactPattern ((*tracks)[r].getProperty (key::file, "").toString()));
        if (!excludes.contains (pattern))
            excludes.add (pattern);
        tracks->remove (r);
        smallest = r;
    }
    o->setProperty (key::exclude, excludes);
    return smallest;
}

juce::StringArray removedNames (const juce::var& config)
{
    juce::StringArray names;
    if (auto* ex = config.getProperty (key::exclude, {}).getArray())
        for (auto& p : *ex)
        {
            const auto name = Model::nameOfExactPattern (p.toString());
            if (name.isNotEmpty())
                names.add (name);
        }
    return names;
}

bool restore (const juce::var& config, const juce::String& name)
{
    auto* ex = config.getProperty (key::exclude, {}).getArray();
    const int at = ex != nullptr ? ex->indexOf (juce::var (Model::exactPattern (name))) : -1;
    if (at < 0)
        return false;
    ex->remove (at);
    return true;
}

// A known order is simply reversed. Otherwise the first file decides: one to three digits, spaces,
// then "- " give title first. So "01 - Song" does, "01 Artist - Song" does not, and "1999 - Song"
// has too many digits and gives artist first.
juce::String swappedNameOrder (const juce::String& was, const juce::String& firstFile)
{
    const auto& [artistFirst, titleFirst] = protocol::values::nameOrder.names;
    if (was == artistFirst)
        return titleFirst;
    if (was == titleFirst)
        return artistFirst;
    const auto name = firstFile.trimStart(); // kept: the pointer walks through its text
    auto p = name.getCharPointer();
    int digits = 0;
    while (digits < 4 && juce::CharacterFunctions::isDigit (*p))
        ++digits, ++p;
    if (digits < 1 || digits > 3 || *p != ' ')
        return artistFirst;
    while (*p == ' ')
        ++p;
    // At worst `p + 1` is the terminating null, since the dash is tested first.
    return (*p == '-' && *(p + 1) == ' ') ? titleFirst : artistFirst;
}

void swapNames (const juce::var& config)
{
    auto* o = config.getDynamicObject();
    if (o == nullptr)
        return;
    if (auto* tracks = tracksOf (config))
        for (auto& t : *tracks)
            if (auto* track = t.getDynamicObject())
            {
                const auto artist = track->getProperty (key::artist);
                // Swapping a track without an artist would leave it with an empty title.
                if (artist.toString().isEmpty())
                    continue;
                track->setProperty (key::artist, track->getProperty (key::title));
                track->setProperty (key::title, artist);
            }

    auto defaults = config.getProperty (key::defaults, {});
    if (!defaults.isObject())
    {
        defaults = juce::var (new juce::DynamicObject());
        o->setProperty (key::defaults, defaults);
    }
    const auto first =
        tracksOf (config) != nullptr && !tracksOf (config)->isEmpty() ? tracksOf (config)->getFirst() : juce::var();
    // `defaults` shares its object with the configuration, whether found or just created, so this
    // write needs no storing back.
    defaults.getDynamicObject()->setProperty (key::nameOrder,
                                              swappedNameOrder (defaults.getProperty (key::nameOrder, {}).toString(),
                                                                first.getProperty (key::file, "").toString()));
}
} // namespace elvane::trackedits
