/*
 * Reads track entries into typed values and edits the same entries in place. read() copies what
 * has the right type and keeps the defaults otherwise, and startTime() resolves that copy to one
 * position. The edits write through the DynamicObject behind the var, so every var sharing that
 * object sees the change, while a TrackEntry read earlier does not. Edits that make a choice also
 * call manual(); resetName() and backToCandidate() leave the automatic flag alone.
 */
#include "model/TrackEntry.h"

namespace elvane
{
namespace key = protocol::key;

namespace
{
// A bool or a numeric string would convert to a number too, so the type is tested rather than the
// conversion.
bool isNumber (const juce::var& v) { return v.isInt() || v.isInt64() || v.isDouble(); }

juce::String textOf (const juce::var& entry, const char* name)
{
    const auto v = entry.getProperty (name, {});
    return v.isString() ? v.toString() : juce::String();
}

bool flagOf (const juce::var& entry, const char* name, bool fallback)
{
    const auto v = entry.getProperty (name, {});
    return v.isBool() ? (bool) v : fallback;
}

void manual (juce::DynamicObject& entry) { entry.setProperty (key::autoPick, false); }
} // namespace

TrackEntry TrackEntry::read (const juce::var& entry)
{
    TrackEntry t;
    t.file = textOf (entry, key::file);
    t.title = textOf (entry, key::title);
    t.artist = textOf (entry, key::artist);
    t.renamed = entry.hasProperty (key::origTitle);
    // One wrong item drops the whole list; leaving out just that item would shift the numbers that
    // picks refer to.
    if (const auto* list = entry.getProperty (key::candidates, {}).getArray())
        if (std::all_of (list->begin(), list->end(), isNumber)) // the tool refuses a list of anything else
            for (const auto& c : *list)
                t.candidates.push_back ((double) c);
    // A pick stored as a double is cut to an integer, 2.7 to 2.
    if (const auto pick = entry.getProperty (key::pick, {}); isNumber (pick))
        t.pick = (int) pick;
    if (const auto start = entry.getProperty (key::start, {}); isNumber (start))
        t.start = (double) start;
    t.skip = flagOf (entry, key::skip, protocol::defaults::skip);
    t.autoPick = flagOf (entry, key::autoPick, protocol::defaults::autoPick);
    if (const auto intro = entry.getProperty (key::introSec, {}); isNumber (intro) && (double) intro > 0.0)
        t.introSec = (double) intro;
    return t;
}

std::vector<TrackEntry> TrackEntry::readAll (const juce::var& config)
{
    std::vector<TrackEntry> out;
    if (const auto* tracks = config.getProperty (key::tracks, {}).getArray())
        for (const auto& t : *tracks)
            out.push_back (read (t));
    return out;
}

double TrackEntry::startTime() const
{
    // Tests whether a start exists, not its value, so a start of 0.0 still wins over the pick.
    if (start)
        return *start;
    // With candidates 30.0 and 75.5, pick 2 gives 75.5, while picks 0 and 3 fall through to -1.
    if (pick > 0 && pick <= (int) candidates.size())
        return candidates[(size_t) pick - 1];
    return -1.0;
}

bool TrackEntry::rename (const juce::var& track, const juce::String& title, const juce::String& artist)
{
    auto* o = track.getDynamicObject();
    if (o == nullptr)
        return false;
    const auto oldTitle = track.getProperty (key::title, "").toString();
    const auto oldArtist = track.getProperty (key::artist, "").toString();
    // Returns before any write, so unchanged names neither create the original members nor turn
    // the automatic choice off.
    if (title == oldTitle && artist == oldArtist)
        return false;
    // Renaming A to B and then to C keeps A here, so resetName() goes back to A and not to B.
    if (!o->hasProperty (key::origTitle))
        o->setProperty (key::origTitle, oldTitle);
    if (!o->hasProperty (key::origArtist))
        o->setProperty (key::origArtist, oldArtist);
    o->setProperty (key::title, title);
    o->setProperty (key::artist, artist);
    manual (*o);
    return true;
}

bool TrackEntry::resetName (const juce::var& track)
{
    auto* o = track.getDynamicObject();
    if (o == nullptr || !o->hasProperty (key::origTitle))
        return false;
    // The title alone marks a renamed track, so the original artist may be absent; its void value
    // then becomes an empty string.
    const auto artist = o->getProperty (key::origArtist);
    o->setProperty (key::title, o->getProperty (key::origTitle));
    o->setProperty (key::artist, artist.isVoid() ? juce::var ("") : artist);
    // With both gone, read() no longer reports a rename and the next rename() stores fresh
    // originals.
    o->removeProperty (key::origTitle);
    o->removeProperty (key::origArtist);
    return true;
}

void TrackEntry::toggleSkip (const juce::var& track)
{
    if (auto* o = track.getDynamicObject())
    {
        // An absent member is void and converts to false, so the first toggle sets it to true.
        o->setProperty (key::skip, !(bool) o->getProperty (key::skip));
        manual (*o);
    }
}

bool TrackEntry::setIntro (const juce::var& track, double seconds)
{
    auto* o = track.getDynamicObject();
    if (o == nullptr)
        return false;
    const auto old = o->getProperty (key::introSec);
    // With 4 stored, setting 4 returns false, setting 0 removes the member, and a second 0 returns
    // false again.
    if (seconds > 0 ? (!old.isVoid() && (double) old == seconds) : old.isVoid())
        return false;
    if (seconds > 0)
        o->setProperty (key::introSec, seconds);
    else
        o->removeProperty (key::introSec);
    manual (*o);
    return true;
}

void TrackEntry::pickCandidate (const juce::var& track, int number)
{
    if (auto* o = track.getDynamicObject())
    {
        o->setProperty (key::pick, number);
        // startTime() prefers a stored start, so the new pick would have no effect if it stayed.
        o->removeProperty (key::start);
        manual (*o);
    }
}

void TrackEntry::setStart (const juce::var& track, double seconds)
{
    if (auto* o = track.getDynamicObject())
    {
        // 73.456 becomes 7345.6, rounds to 7346 and is stored as 73.46. The pick is left in place
        // for backToCandidate().
        o->setProperty (key::start, std::round (seconds * 100.0) / 100.0);
        manual (*o);
    }
}

bool TrackEntry::backToCandidate (const juce::var& track)
{
    auto* o = track.getDynamicObject();
    if (o == nullptr || !o->hasProperty (key::start))
        return false;
    o->removeProperty (key::start);
    return true;
}
} // namespace elvane
