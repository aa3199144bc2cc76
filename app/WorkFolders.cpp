/*
 * Decides whether an opening goes to a tab that already works on it or gets an output folder of
 * its own. place first looks for a matching tab, and only when there is none asks userOf whether
 * the wanted folder is taken and freeBeside for another.
 */
#include "app/WorkFolders.h"

#include "model/TabSource.h"

namespace elvane
{
namespace
{
/** The package was saved from the album the tab shows, and both would work in one output folder. */
bool savedFrom (const WorkFolders::Entry& package, const WorkFolders::Entry& album)
{
    return package.package != juce::File() && album.package == juce::File()
           && WorkFolders::same (package.origin, album.source) && WorkFolders::same (package.outDir, album.outDir);
}
} // namespace

bool WorkFolders::same (const juce::File& a, const juce::File& b)
{
    return a != juce::File() && b != juce::File() && TabSource::canonical (a) == TabSource::canonical (b);
}

int WorkFolders::userOf (const std::vector<Entry>& open, const juce::File& outDir)
{
    for (size_t i = 0; i < open.size(); ++i)
        if (open[i].source != juce::File() && same (open[i].outDir, outDir))
            return (int) i;
    return -1;
}

juce::File WorkFolders::freeBeside (const juce::File& dir, const std::vector<Entry>& open)
{
    const auto parent = dir.getParentDirectory();
    const auto name = dir.getFileName();
    for (int k = 2;; ++k)
    {
        const auto candidate = parent.getChildFile (name + " (" + juce::String (k) + ")");
        // A tab's folder counts as taken even before it exists on disk: with "Blue (2)" on disk
        // and "Blue (3)" used by a tab, the result is "Blue (4)".
        if (!candidate.exists() && userOf (open, candidate) < 0)
            return candidate;
    }
}

WorkFolders::Placement WorkFolders::place (const std::vector<Entry>& open, const Entry& wanted)
{
    for (size_t i = 0; i < open.size(); ++i)
    {
        const auto& t = open[i];
        if (t.source == juce::File())
            continue;
        // Two plain sources both have an empty package, which same never matches, so they meet
        // only by source.
        if (same (t.source, wanted.source) || same (t.package, wanted.package))
            return { (int) i, t.outDir, false, false };
        if (savedFrom (wanted, t) || savedFrom (t, wanted))
            return { (int) i, t.outDir, false, true };
    }
    if (userOf (open, wanted.outDir) >= 0)
        return { -1, freeBeside (wanted.outDir, open), true, false };
    return { -1, wanted.outDir, false, false };
}
} // namespace elvane
