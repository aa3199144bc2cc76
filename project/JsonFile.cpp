#include "project/JsonFile.h"

#include "base/JsonText.h"
#include "project/Utf8.h"

namespace elvane::project
{
bool JsonFile::shallow (const juce::String& text, int limit)
{
    int depth = 0;
    bool inString = false, escaped = false;
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > limit)
                return false;
        }
        else if (c == ']' || c == '}')
            --depth;
    }
    return true;
}

juce::var JsonFile::readObject (const juce::File& f)
{
    if (!f.existsAsFile() || f.getSize() > maxBytes)
        return {};
    juce::MemoryBlock bytes;
    if (!f.loadFileAsData (bytes))
        return {};
    // Read as a JUCE string, bytes that are not UTF-8 would become unrelated letters (a name's 0xFF an
    // "ÿ"), and a folder made from such a name would carry them: they read as U+FFFD instead.
    auto* data = static_cast<const char*> (bytes.getData());
    auto size = bytes.getSize();
    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (data))
    {
        data += 3;
        size -= 3;
    }
    const auto text = Utf8::toText (data, size);
    if (!shallow (text, maxDepth))
        return {};
    juce::var parsed;
    // isObject() holds for arrays too; only a JSON object has a DynamicObject.
    if (jsontext::parse (text, parsed).failed() || parsed.getDynamicObject() == nullptr)
        return {};
    return parsed;
}

juce::var JsonFile::limitDecimals (const juce::var& v)
{
    if (v.isDouble())
    {
        const double d = (double) v;
        if (!std::isfinite (d))
            return v;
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

juce::String JsonFile::format (const juce::var& v)
{
    return juce::JSON::toString (limitDecimals (v), false, 15).replace ("\r\n", "\n");
}
} // namespace elvane::project
