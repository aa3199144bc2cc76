#include "app/CommandLine.h"

#include "project/Package.h"
#include "project/Utf8.h"
#include "protocol/AudioFiles.h"

#include <string>

namespace elvane::cmdline
{
juce::Array<Token> tokenise (const juce::String& commandLine)
{
    // Byte by byte: the delimiters are ASCII, which never occurs inside a longer UTF-8 sequence, and a
    // path whose name is not UTF-8 keeps its bytes, so that it can be recognised and refused by name
    // instead of turning into a path of other characters that does not exist.
    juce::Array<Token> out;
    std::string current;
    bool quoted = false, inToken = false;
    char quote = 0;
    auto finish = [&]
    {
        const auto* start = current.data();
        out.add (
            { juce::String (juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (start + current.size())), quoted });
        current.clear();
        quoted = inToken = false;
    };

    for (const char* p = commandLine.toRawUTF8(); *p != 0; ++p)
    {
        const char c = *p;
        if (quote != 0)
        {
            if (c == quote)
                quote = 0;
            else
                current += c;
            continue;
        }
        if (c == '"' || c == '\'')
        {
            quote = c;
            quoted = inToken = true;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f')
        {
            if (inToken)
                finish();
            continue;
        }
        current += c;
        inToken = true;
    }
    if (inToken)
        finish();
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

bool looksLikeProject (const juce::File& f) { return project::looksLikeProject (f); }

juce::StringArray projectPaths (const juce::String& commandLine)
{
    juce::StringArray out;
    for (const auto& t : tokenise (commandLine))
    {
        if (!juce::File::isAbsolutePath (t.text) || !project::Utf8::isValid (t.text))
            continue;
        const juce::File f (t.text);
        if (f.exists() && looksLikeProject (f))
            out.add (f.getFullPathName());
    }
    return out;
}
juce::StringArray sourcePaths (const juce::String& commandLine)
{
    juce::StringArray out;
    const auto tokens = tokenise (commandLine);
    for (int i = 0; i < tokens.size(); ++i)
    {
        const auto& t = tokens[i];
        if (!t.quoted && t.text == "--album")
        {
            ++i;
            continue;
        }
        if (!juce::File::isAbsolutePath (t.text) || !project::Utf8::isValid (t.text))
            continue;
        const juce::File f (t.text);
        if (looksLikeProject (f))
            continue;
        if (f.isDirectory() || (f.existsAsFile() && protocol::isAudioFileName (f.getFileName().toStdString())))
            out.add (f.getFullPathName());
    }
    return out;
}

juce::StringArray unreadablePaths (const juce::String& commandLine)
{
    juce::StringArray out;
    const auto tokens = tokenise (commandLine);
    for (int i = 0; i < tokens.size(); ++i)
    {
        if (!tokens[i].quoted && tokens[i].text == "--album")
        {
            ++i; // opened (and refused) as an album
            continue;
        }
        if (juce::File::isAbsolutePath (tokens[i].text) && !project::Utf8::isValid (tokens[i].text))
            out.add (tokens[i].text);
    }
    return out;
}
} // namespace elvane::cmdline
