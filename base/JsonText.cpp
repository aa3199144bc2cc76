#include "base/JsonText.h"

namespace elvane::jsontext
{
namespace
{
bool isHigh (juce::juce_wchar c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLow (juce::juce_wchar c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool hasSurrogate (const juce::String& s)
{
    for (auto t = s.getCharPointer(); !t.isEmpty(); ++t)
        if (isHigh (*t) || isLow (*t))
            return true;
    return false;
}

juce::var repaired (juce::var v)
{
    if (v.isString())
        return hasSurrogate (v.toString()) ? juce::var (joinSurrogates (v.toString())) : v;
    if (auto* array = v.getArray())
    {
        for (auto& item : *array)
            item = repaired (item);
        return v;
    }
    if (auto* object = v.getDynamicObject())
    {
        // Names need mending too (the durations are keyed by file name), which means a new object
        // whenever one of them does; the members keep their order.
        bool renamed = false;
        for (const auto& p : object->getProperties())
            renamed = renamed || hasSurrogate (p.name.toString());
        if (!renamed)
        {
            auto& props = object->getProperties();
            for (int i = 0; i < props.size(); ++i)
                *props.getVarPointerAt (i) = repaired (*props.getVarPointerAt (i));
            return v;
        }
        auto* copy = new juce::DynamicObject();
        for (const auto& p : object->getProperties())
            copy->setProperty (juce::Identifier (joinSurrogates (p.name.toString())), repaired (p.value));
        return juce::var (copy);
    }
    return v;
}
} // namespace

juce::String joinSurrogates (const juce::String& text)
{
    juce::String out;
    out.preallocateBytes (text.getNumBytesAsUTF8());
    for (auto t = text.getCharPointer(); !t.isEmpty();)
    {
        const auto c = t.getAndAdvance();
        if (isHigh (c) && isLow (*t))
        {
            const auto low = t.getAndAdvance();
            out += juce::String::charToString (0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
        }
        else
            out += juce::String::charToString (c);
    }
    return out;
}

juce::Result parse (const juce::String& text, juce::var& result)
{
    const auto r = juce::JSON::parse (text, result);
    // Only an escaped surrogate can have made one: a text without such an escape is left as parsed.
    if (r.wasOk() && text.containsIgnoreCase ("\\uD"))
        result = repaired (result);
    return r;
}

juce::var parse (const juce::String& text)
{
    juce::var result;
    return parse (text, result).wasOk() ? result : juce::var();
}
} // namespace elvane::jsontext
