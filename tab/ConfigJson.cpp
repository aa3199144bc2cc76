/*
 * Turns configurations into JSON text, on one line for a snapshot or over several lines for a
 * file; both first go through limitDecimals, which rounds doubles in a copy and leaves the input
 * as it was.
 */
#include "tab/ConfigJson.h"

namespace elvane::configjson
{
juce::var limitDecimals (const juce::var& v)
{
    if (v.isDouble())
    {
        const double d = (double) v;
        if (!std::isfinite (d))
            return v;
        // Holds the longest finite double, 309 digits before the point. Rounding goes through
        // text: 0.30000000000000004 prints as 0.300000000000000 and reads back as 0.3.
        char text[400];
        std::snprintf (text, sizeof (text), "%.15f", d);
        return std::strtod (text, nullptr);
    }
    if (auto* a = v.getArray())
    {
        juce::Array<juce::var> copy;
        copy.ensureStorageAllocated (a->size());
        for (auto& e : *a)
            copy.add (limitDecimals (e));
        return copy;
    }
    if (auto* o = v.getDynamicObject())
    {
        auto* copy = new juce::DynamicObject();
        for (auto& p : o->getProperties())
            copy->setProperty (p.name, limitDecimals (p.value));
        return juce::var (copy);
    }
    return v;
}

juce::String snapshot (const juce::var& config) { return juce::JSON::toString (limitDecimals (config), true, 15); }

juce::var wrap (const juce::var& config)
{
    auto* o = new juce::DynamicObject();
    o->setProperty ("config", config);
    return juce::var (o);
}

// Creates the parent folder first; false means that the folder or the file could not be written.
bool write (const juce::File& f, const juce::var& wrapper)
{
    if (!f.getParentDirectory().createDirectory())
        return false;
    const auto text = juce::JSON::toString (limitDecimals (wrapper), false, 15).replace ("\r\n", "\n");
    return f.replaceWithText (text, false, false, "\r\n");
}
} // namespace elvane::configjson
