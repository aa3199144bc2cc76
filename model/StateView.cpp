/*
 * Turns the loosely typed state from the tool into plain fields that views can use without
 * checking types. StateView::read looks members up by name and tests their type before converting,
 * so a missing or wrong-typed one leaves its field at the default. Track lengths go into a private
 * map during that read, and duration() later looks them up there.
 */
#include "model/StateView.h"

#include "protocol/ConfigSchema.h"
#include "protocol/StateMembers.h"

namespace elvane
{
namespace member = protocol::state;

namespace
{
juce::String textOf (const juce::var& object, const char* name)
{
    const auto v = object.getProperty (name, {});
    return v.isString() ? v.toString() : juce::String();
}

juce::File fileOf (const juce::var& object, const char* name)
{
    const auto path = textOf (object, name);
    // juce::File expects an absolute path, so a relative or empty one becomes the empty File.
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}
} // namespace

StateView StateView::read (const juce::var& state)
{
    StateView s;
    const auto exists = state.getProperty (member::exists, {});
    // isBool comes first because a number such as 1 would convert to true as well.
    s.exists = exists.isBool() && (bool) exists;
    s.outputs = state.getProperty (member::outputs, {});
    s.demoWav = fileOf (s.outputs, member::outputWav);
    s.timestamps = textOf (state, member::timestamps);
    s.demoTimestamps = textOf (state, member::demoTimestamps);

    const auto cover = state.getProperty (protocol::key::cover, {});
    s.cover.kind = textOf (cover, member::coverKind);
    s.cover.path = fileOf (cover, member::coverPath);
    s.cover.preview = fileOf (cover, member::coverPreview);
    if (const auto problem = cover.getProperty (member::coverProblem, {}); problem.isString())
        s.cover.problem = problem.toString();

    // getDynamicObject gives null for anything but an object; the map then stays empty and
    // duration() returns 0.
    if (auto* d = state.getProperty (member::durations, {}).getDynamicObject())
        for (const auto& p : d->getProperties())
            if (p.value.isInt() || p.value.isInt64() || p.value.isDouble())
                s.durations[p.name.toString()] = (double) p.value;
    return s;
}

double StateView::duration (const juce::String& fileName) const
{
    // The tool names a track without a file name "_".
    const auto it = durations.find (fileName.isEmpty() ? juce::String ("_") : fileName);
    return it != durations.end() ? it->second : 0.0;
}
} // namespace elvane
