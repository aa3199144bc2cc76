#include "app/update/Update.h"

#include <cstdlib>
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
juce::String envValue (const char* name)
{
    const char* v = std::getenv (name);
    return v == nullptr ? juce::String() : juce::String::fromUTF8 (v).trim();
}

bool isWebAddress (const juce::String& url)
{
    return url.startsWithIgnoreCase ("https://") || url.startsWithIgnoreCase ("http://");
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
bool feedOverridden() { return envValue ("ELVANE_UPDATE_URL").isNotEmpty(); }
juce::String feedUrl() { return feedOverridden() ? envValue ("ELVANE_UPDATE_URL") : builtInFeed(); }

juce::String webAddressOnly (const juce::String& url) { return isWebAddress (url) ? url : juce::String(); }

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
    if (address.isLocalFile())
    {
        const auto file = address.getLocalFile();
        if (!file.existsAsFile())
            return failed ("connection failed");
        return parse (file.loadFileAsString());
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

    juce::MemoryOutputStream body;
    body.writeFromInputStream (*stream, maxFeedBytes);
    if (status != 0 && status != 200)
        return failed ("HTTP " + juce::String (status));
    return parse (body.toUTF8());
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
    const auto base = page.isNotEmpty() ? page : builtInPage();
    return base + (base.containsChar ('?') ? "&" : "?") + "lang=" + langCode (lang);
}

juce::String chipLabel (const juce::String& version) { return U ("새 버전") + " " + version; }
} // namespace elvane::update
