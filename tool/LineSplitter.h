#pragma once

#include <juce_core/juce_core.h>

namespace elvane
{
/** Cuts a byte stream of UTF-8 text into trimmed, non-empty lines; a line split across
    chunks comes out once, whole. */
class LineSplitter
{
public:
    void feed (const char* data, int size) { buffer.append (data, (size_t) size); }
    /** The complete lines so far; with `flush`, also the text after the last line feed. */
    juce::StringArray take (bool flush);

private:
    juce::MemoryBlock buffer;
    size_t scanned = 0; // bytes already known to hold no line feed, so a long line is searched once
};
} // namespace elvane
