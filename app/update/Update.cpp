#include "app/update/Update.h"

#include "base/Environment.h"

#include <thread>

#ifndef ELVANIST_UPDATE_FEED
#define ELVANIST_UPDATE_FEED "https://releases.elvanist.app/elvanist/latest.json"
#endif
#ifndef ELVANIST_DOWNLOAD_PAGE
#define ELVANIST_DOWNLOAD_PAGE "https://releases.elvanist.app/elvanist/"
#endif

namespace elvane::update
{
namespace
{
juce::String feedFromEnvironment() { return Environment::read().updateUrl.trim(); }

bool isWebAddress (const juce::String& url)
{
    return url.startsWithIgnoreCase ("https://") || url.startsWithIgnoreCase ("http://");
}

/** Longer than any download page; a longer one is not taken. */
constexpr int maxPageLength = 2048;

/** What a host name is made of. */
constexpr const char* hostCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.";
/** What a page's path, query and fragment are made of: the unreserved characters and the delimiters a
    download page needs. A blank, a quote, "$", "`", ";", "|", a backslash, "<", ">", parentheses or a non-ASCII
    character must come percent-encoded, so what reaches the browser can't be read as more than an
    address. */
constexpr const char* pageCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~/?#&=+,:@";

/** Reads at most maxFeedBytes of `in` into `body`; false when there was more. */
bool readLimited (juce::InputStream& in, juce::String& body)
{
    juce::MemoryOutputStream out;
    out.writeFromInputStream (in, maxFeedBytes + 1);
    if (out.getDataSize() > (size_t) maxFeedBytes)
        return false;
    body = out.toUTF8();
    return true;
}

Info failed (const juce::String& why)
{
    Info i;
    i.error = why;
    return i;
}

juce::String withoutLeadingVs (juce::String v)
{
    v = v.trim();
    while (v.startsWithIgnoreCase ("v"))
        v = v.substring (1);
    return v;
}
} // namespace

juce::String currentVersion() { return ELVANIST_VERSION; }

int compare (const juce::String& a, const juce::String& b)
{
    const auto pa = juce::StringArray::fromTokens (withoutLeadingVs (a), ".", "");
    const auto pb = juce::StringArray::fromTokens (withoutLeadingVs (b), ".", "");
    for (int i = 0; i < juce::jmax (pa.size(), pb.size()); ++i)
    {
        const int x = pa[i].getIntValue(), y = pb[i].getIntValue(); // a missing part reads as ""
        if (x != y)
            return x > y ? 1 : -1;
    }
    return 0;
}

juce::String builtInFeed() { return ELVANIST_UPDATE_FEED; }
juce::String builtInPage() { return ELVANIST_DOWNLOAD_PAGE; }
bool feedOverridden() { return feedFromEnvironment().isNotEmpty(); }
juce::String feedUrl() { return feedOverridden() ? feedFromEnvironment() : builtInFeed(); }

bool isWellFormedPage (const juce::String& url)
{
    constexpr int schemeLength = 8; // "https://"
    if (!url.startsWithIgnoreCase ("https://") || url.length() > maxPageLength)
        return false;
    // The host and port run to the first "/", "?" or "#"; a user name before the host ("@") is no part
    // of a download page's address and only disguises where it leads.
    const auto rest = url.substring (schemeLength);
    const int hostEnd = [&]
    {
        const int i = rest.indexOfAnyOf ("/?#");
        return i < 0 ? rest.length() : i;
    }();
    const auto host = rest.substring (0, hostEnd);
    const auto name = host.upToFirstOccurrenceOf (":", false, false);
    const auto port = host.fromFirstOccurrenceOf (":", false, false);
    if (name.isEmpty() || name.startsWithChar ('.') || name.startsWithChar ('-') || !name.containsOnly (hostCharacters)
        || (host.containsChar (':') && (port.isEmpty() || !port.containsOnly ("0123456789"))))
        return false;
    const auto tail = rest.substring (hostEnd);
    for (int i = 0; i < tail.length(); ++i)
    {
        if (tail[i] != '%')
        {
            if (!juce::String (pageCharacters).containsChar (tail[i]))
                return false;
        }
        else if (i + 2 >= tail.length() || juce::CharacterFunctions::getHexDigitValue (tail[i + 1]) < 0
                 || juce::CharacterFunctions::getHexDigitValue (tail[i + 2]) < 0)
            return false;
        else
            i += 2;
    }
    return true;
}

juce::String webAddressOnly (const juce::String& url) { return isWellFormedPage (url) ? url : juce::String(); }

Info parse (const juce::String& body)
{
    const auto doc = juce::JSON::parse (body);
    Info i;
    if (doc.isObject())
    {
        i.version = doc["version"].toString().trim();
        i.url = webAddressOnly (doc["url"].toString().trim());
    }
    if (i.version.isEmpty() || compare (i.version, "0") <= 0)
        return failed ("bad response");
    i.ok = true;
    return i;
}

Info fetch (const juce::String& url, int timeout)
{
    const juce::URL address (url);
    juce::String body;
    if (address.isLocalFile())
    {
        juce::FileInputStream in (address.getLocalFile());
        if (address.getLocalFile().isDirectory() || !in.openedOk())
            return failed ("connection failed");
        if (!readLimited (in, body))
            return failed ("feed too large");
        return parse (body);
    }
    // Only web addresses go to the network: curl would follow any other scheme it knows.
    if (!isWebAddress (url))
        return failed ("unsupported address");

    int status = 0;
    const auto stream =
        address.createInputStream (juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inAddress)
                                       .withConnectionTimeoutMs (timeout)
                                       .withExtraHeaders ("User-Agent: Elvanist/" + currentVersion())
                                       .withStatusCode (&status));
    if (stream == nullptr)
        return failed (status != 0 && status != 200 ? "HTTP " + juce::String (status) : "connection failed");

    if (status != 0 && status != 200)
        return failed ("HTTP " + juce::String (status));
    if (!readLimited (*stream, body))
        return failed ("feed too large");
    return parse (body);
}

void fetchAsync (std::function<void (const Info&)> done)
{
    // Detached: a check may outlive whoever asked for it, and the answer finds its way back through
    // the message queue, where the caller's own guard decides whether anyone still listens.
    std::thread (
        [url = feedUrl(), done = std::move (done)]
        {
            const auto info = fetch (url);
            juce::MessageManager::callAsync (
                [info, done]
                {
                    if (done)
                        done (info);
                });
        })
        .detach();
}

juce::String pageFor (const juce::String& page, Lang lang)
{
    const auto base = isWellFormedPage (page) ? page : builtInPage();
    return base + (base.containsChar ('?') ? "&" : "?") + "lang=" + langCode (lang);
}

juce::String chipLabel (const juce::String& version) { return U ("새 버전") + " " + version; }
} // namespace elvane::update
