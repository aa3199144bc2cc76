#pragma once

#include "base/Juce.h"

namespace elvane::cmdline
{
/** One token of a command line; `quoted` when it was written in quotes (its quotes are removed). */
struct Token
{
    juce::String text;
    bool quoted = false;
};

/** Splits at unquoted white space; quoted strings stay one token ("…" or '…'). The bytes of every
    token are kept as they are, also where they are not UTF-8. */
juce::Array<Token> tokenise (const juce::String& commandLine);

/** The unquoted argument after every "--album", in order. */
juce::StringArray albumPaths (const juce::String& commandLine);

/** Unquoted tokens that are absolute paths of existing projects. */
juce::StringArray projectPaths (const juce::String& commandLine);

/** Unquoted or quoted tokens that are absolute paths of existing album folders or audio files (not projects,
    not the argument of "--album"): what a file manager passes when a folder is opened with the app. */
juce::StringArray sourcePaths (const juce::String& commandLine);

/** Absolute paths whose bytes are not UTF-8 text (not the arguments of "--album", which open as
    albums): they can be named to the user but not opened. */
juce::StringArray unreadablePaths (const juce::String& commandLine);

/** A project: a name with the package extension, or a folder holding "project.json". */
bool looksLikeProject (const juce::File& f);
} // namespace elvane::cmdline
