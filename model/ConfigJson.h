#pragma once

#include "base/Juce.h"

namespace elvane::configjson
{
/** The configuration as one line of JSON with at most 15 decimal places: how undo steps and the
    baseline compare two configurations. */
juce::String snapshot (const juce::var& config);

/** The one-member object {"config": config} that the tool reads. */
juce::var wrap (const juce::var& config);

/** Writes `wrapper` where the tool reads it: several lines, at most 15 decimal places, CR LF line ends,
    UTF-8 without byte-order mark; creates the folder. False when nothing could be written. */
bool write (const juce::File& f, const juce::var& wrapper);

/** A copy with every number cut to 15 decimal places: the JSON writer prints the shortest text that
    reads back as the same double, which can run to 17 digits (0.1 + 0.2). */
juce::var limitDecimals (const juce::var& v);

/** The object member `name` of `config`, put there empty when it is missing or anything but an object
    (JUCE counts an array as an object too); nullptr only when `config` itself is no object. */
juce::DynamicObject* objectIn (const juce::var& config, const juce::Identifier& name);
} // namespace elvane::configjson
