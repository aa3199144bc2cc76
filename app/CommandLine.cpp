#include "app/CommandLine.h"

#include "project/Package.h"

namespace elvane::cmdline
{
juce::Array<Token> tokenise (const juce::String& commandLine)
{
    juce::Array<Token> out;
    Token current;
    bool inToken = false;
    juce::juce_wchar quote = 0;

    for (auto p = commandLine.getCharPointer(); !p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (quote != 0)
        {
            if (c == quote)
                quote = 0;
            else
                current.text += juce::String::charToString (c);
            continue;
        }
        if (c == '"' || c == '\'')
        {
            quote = c;
            current.quoted = true;
            inToken = true;
            continue;
        }
        if (juce::CharacterFunctions::isWhitespace (c))
        {
            if (inToken)
                out.add (current);
            current = {};
            inToken = false;
            continue;
        }
        current.text += juce::String::charToString (c);
        inToken = true;
    }
    if (inToken)
        out.add (current);
    return out;
}

juce::StringArray albumPaths (const juce::String& commandLine)
{
    // The path is taken as given: a quoted path is as good as a bare one, since quoting only kept its spaces.
    juce::StringArray out;
    const auto tokens = tokenise (commandLine);
    for (int i = 0; i + 1 < tokens.size(); ++i)
        if (!tokens[i].quoted && tokens[i].text == "--album")
            out.add (tokens[++i].text);
    return out;
}

bool isSelfCheck (const juce::String& commandLine)
{
    for (const auto& t : tokenise (commandLine))
        if (!t.quoted && (t.text.startsWith ("--selftest") || t.text.startsWith ("--snapshot")))
            return true;
    return false;
}

bool looksLikeProject (const juce::File& f) { return project::looksLikeProject (f); }

juce::StringArray projectPaths (const juce::String& commandLine)
{
    juce::StringArray out;
    for (const auto& t : tokenise (commandLine))
    {
        if (!juce::File::isAbsolutePath (t.text))
            continue;
        const juce::File f (t.text);
        if (f.exists() && looksLikeProject (f))
            out.add (f.getFullPathName());
    }
    return out;
}
} // namespace elvane::cmdline
