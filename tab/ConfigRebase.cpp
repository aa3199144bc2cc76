#include "tab/ConfigRebase.h"
#include "protocol/ConfigSchema.h"

#include <optional>

namespace elvane::configrebase
{
namespace
{
using Value = std::optional<juce::var>; // empty: the key is not there

const juce::Identifier trackKey (protocol::key::file);

/** A whole configuration that is void is none at all. */
Value present (const juce::var& v) { return v.isVoid() || v.isUndefined() ? Value() : Value (v); }

Value member (const juce::var& object, const juce::Identifier& key)
{
    auto* o = object.getDynamicObject();
    return o != nullptr && o->hasProperty (key) ? Value (o->getProperty (key)) : Value();
}

bool sameValue (const Value& a, const Value& b)
{
    if (!a || !b)
        return !a && !b;
    return same (*a, *b);
}

/** A JSON object; var::isObject() holds for arrays too. */
bool isMap (const juce::var& v) { return v.getDynamicObject() != nullptr; }

bool isNumber (const juce::var& v) { return v.isInt() || v.isInt64() || v.isDouble(); }

/** The `file` names of a list of tracks in list order, or nothing when the array is not one: an element
    without its own name cannot be matched to its counterpart on the other side. */
std::optional<juce::StringArray> trackNames (const juce::var& list)
{
    auto* a = list.getArray();
    if (a == nullptr)
        return std::nullopt;
    juce::StringArray names;
    for (auto& e : *a)
    {
        const auto name = isMap (e) ? e.getProperty (trackKey, {}) : juce::var();
        if (!name.isString() || name.toString().isEmpty() || names.contains (name.toString()))
            return std::nullopt;
        names.add (name.toString());
    }
    return names;
}

juce::var trackNamed (const juce::var& list, const juce::String& name)
{
    for (auto& e : *list.getArray())
        if (e.getProperty (trackKey, {}).toString() == name)
            return e;
    return {};
}

/** The names of `names` that `others` also holds, in the order of `names`. */
juce::StringArray keptOf (const juce::StringArray& names, const juce::StringArray& others)
{
    juce::StringArray kept;
    for (auto& n : names)
        if (others.contains (n))
            kept.add (n);
    return kept;
}

Value merge (const Value& base, const Value& mine, const Value& theirs);

/** A track's `pick` and `start` are one choice (a start overrides the pick): when the user made it, both
    keys are the user's, so that a start the tool found meanwhile does not hide the user's pick. */
void keepStartChoice (const Value& base, const juce::var& mine, juce::var& merged)
{
    static const juce::Identifier keys[] = { protocol::key::pick, protocol::key::start };
    bool chosen = false;
    for (auto& key : keys)
        chosen = chosen || !sameValue (base ? member (*base, key) : Value(), member (mine, key));
    auto* o = merged.getDynamicObject();
    if (!chosen || o == nullptr)
        return;
    for (auto& key : keys)
    {
        if (auto v = member (mine, key))
            o->setProperty (key, v->clone());
        else
            o->removeProperty (key);
    }
}

juce::var mergeObjects (const juce::var& base, const juce::var& mine, const juce::var& theirs)
{
    juce::Array<juce::Identifier> keys;
    for (auto& p : theirs.getDynamicObject()->getProperties())
        keys.add (p.name);
    for (auto& p : mine.getDynamicObject()->getProperties())
        keys.addIfNotAlreadyThere (p.name);

    auto* merged = new juce::DynamicObject();
    for (auto& key : keys)
        if (auto v = merge (member (base, key), member (mine, key), member (theirs, key)))
            merged->setProperty (key, *v);
    return juce::var (merged);
}

juce::var mergeTracks (const juce::var& base,
                       const juce::StringArray& baseNames,
                       const juce::var& mine,
                       const juce::StringArray& mineNames,
                       const juce::var& theirs,
                       const juce::StringArray& theirNames)
{
    // Which tracks stay: those on both sides, and those one side added; a removal by either side holds.
    juce::StringArray kept;
    for (auto& n : mineNames)
        if (theirNames.contains (n) || !baseNames.contains (n))
            kept.add (n);
    for (auto& n : theirNames)
        if (!mineNames.contains (n) && !baseNames.contains (n))
            kept.add (n);

    // Removing tracks is no reorder: only the order of the tracks the user kept tells.
    const bool userReordered = keptOf (mineNames, baseNames) != keptOf (baseNames, mineNames);
    const auto& lead = userReordered ? mineNames : theirNames;
    const auto& other = userReordered ? theirNames : mineNames;

    juce::StringArray order = keptOf (lead, kept);
    int at = 0; // where the next track that only `other` has goes: after its predecessor there
    for (auto& n : other)
    {
        if (const int i = order.indexOf (n); i >= 0)
            at = i + 1;
        else if (kept.contains (n))
            order.insert (at++, n);
    }

    juce::Array<juce::var> tracks;
    for (auto& n : order)
    {
        const auto baseTrack = baseNames.contains (n) ? Value (trackNamed (base, n)) : Value();
        const auto mineTrack = mineNames.contains (n) ? Value (trackNamed (mine, n)) : Value();
        const auto theirTrack = theirNames.contains (n) ? Value (trackNamed (theirs, n)) : Value();
        if (auto v = merge (baseTrack, mineTrack, theirTrack))
        {
            if (mineTrack)
                keepStartChoice (baseTrack, *mineTrack, *v);
            tracks.add (*v);
        }
    }
    return tracks;
}

Value merge (const Value& base, const Value& mine, const Value& theirs)
{
    if (sameValue (mine, base))
        return theirs ? Value (theirs->clone()) : Value();
    if (sameValue (theirs, base) || sameValue (mine, theirs) || !mine || !theirs)
        return mine ? Value (mine->clone()) : Value();

    // Both changed the value and both still have it.
    if (isMap (*mine) && isMap (*theirs))
        return mergeObjects (base && isMap (*base) ? *base : juce::var(), *mine, *theirs);

    const auto mineNames = trackNames (*mine), theirNames = trackNames (*theirs);
    const auto baseNames = base ? trackNames (*base) : std::optional<juce::StringArray> (juce::StringArray());
    if (mineNames && theirNames && baseNames)
        return mergeTracks (base ? *base : juce::var(), *baseNames, *mine, *mineNames, *theirs, *theirNames);

    return mine->clone();
}
} // namespace

bool same (const juce::var& a, const juce::var& b)
{
    if (isNumber (a) && isNumber (b))
        return (double) a == (double) b;
    if (a.isString() && b.isString())
        return a.toString() == b.toString();
    if (a.isBool() && b.isBool())
        return (bool) a == (bool) b;
    if (auto* x = a.getArray(), *y = b.getArray(); x != nullptr && y != nullptr)
    {
        if (x->size() != y->size())
            return false;
        for (int i = 0; i < x->size(); ++i)
            if (!same (x->getReference (i), y->getReference (i)))
                return false;
        return true;
    }
    auto* x = a.getDynamicObject();
    auto* y = b.getDynamicObject();
    if (x != nullptr && y != nullptr)
    {
        auto& px = x->getProperties();
        auto& py = y->getProperties();
        if (px.size() != py.size())
            return false;
        for (auto& p : px)
            if (!py.contains (p.name) || !same (p.value, py[p.name]))
                return false;
        return true;
    }
    if ((a.isVoid() && b.isVoid()) || (a.isUndefined() && b.isUndefined()))
        return true;
    return false;
}

juce::var rebase (const juce::var& base, const juce::var& mine, const juce::var& theirs)
{
    const auto merged = merge (present (base), present (mine), present (theirs));
    return merged ? *merged : juce::var();
}
} // namespace elvane::configrebase
