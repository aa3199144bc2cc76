/*
 * Turns configurations into JSON text for comparing and for the tool, with numbers cut the same
 * way in both, and finds or creates object members inside them.
 */
#include "model/ConfigJson.h"

#include "project/JsonFile.h"
#include "protocol/Commands.h"

namespace elvane::configjson
{
juce::var limitDecimals (const juce::var& v) { return project::JsonFile::limitDecimals (v); }

juce::String snapshot (const juce::var& config) { return juce::JSON::toString (limitDecimals (config), true, 15); }

juce::var wrap (const juce::var& config)
{
    auto* o = new juce::DynamicObject();
    o->setProperty (protocol::editFileConfig, config);
    return juce::var (o);
}

bool write (const juce::File& f, const juce::var& wrapper)
{
    if (!f.getParentDirectory().createDirectory())
        return false;
    // Line ends are first reduced to a single LF, so that the CR LF conversion on writing starts
    // from one form.
    const auto text = juce::JSON::toString (limitDecimals (wrapper), false, 15).replace ("\r\n", "\n");
    return f.replaceWithText (text, false, false, "\r\n");
}
juce::DynamicObject* objectIn (const juce::var& config, const juce::Identifier& name)
{
    auto* c = config.getDynamicObject();
    if (c == nullptr)
        return nullptr;
    if (c->getProperty (name).getDynamicObject() == nullptr)
        c->setProperty (name, juce::var (new juce::DynamicObject()));
    // The object belongs to `config`; the pointer is valid only while that member stays in place.
    return c->getProperty (name).getDynamicObject();
}
} // namespace elvane::configjson
