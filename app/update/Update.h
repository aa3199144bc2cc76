#pragma once

#include "base/Juce.h"
#include "base/i18n/Lang.h"

#include <functional>

/** The network side of the update check: one feed document on the release host says which version is
    the latest and where its download page is. Nothing is ever downloaded or run from it. */
namespace elvane::update
{
/** The answer of one check. `url` is empty unless the feed named a well-formed https page. */
struct Info
{
    bool ok = false;
    juce::String version, url, error;
};

/** How long a check waits for the release host before it gives up. */
inline constexpr int timeoutMs = 8000;
/** Feed documents are a few hundred bytes; a larger one, from the network or from disk, is refused
    unread past this. */
inline constexpr int maxFeedBytes = 64 * 1024;

/** The running application's version. */
juce::String currentVersion();

/** -1, 0 or 1 as version `a` is older than, equal to or newer than `b`. Leading "v"s go, parts split on
    "." count by their leading integer, missing parts are 0: v1.4 = 1.4.0 = 1.4.0-beta, 1.2.10 > 1.2.9. */
int compare (const juce::String& a, const juce::String& b);

/** The feed address built in at configuration time (an https address on the release host). */
juce::String builtInFeed();
/** The download page used when the feed named none. */
juce::String builtInPage();
/** ELVANE_UPDATE_URL when it is set (it may be a file:// address), else the built-in feed. */
juce::String feedUrl();
/** True when ELVANE_UPDATE_URL replaces the built-in feed. */
bool feedOverridden();

/** True for an https address with a host name and nothing but the characters of a plain web
    address: no blanks, quotes, shell characters, control or non-ASCII characters (those must be
    percent-encoded), no user name before the host. Only such a page is ever opened. */
bool isWellFormedPage (const juce::String& url);
/** `url` when it is a well-formed https page, else empty. */
juce::String webAddressOnly (const juce::String& url);
/** Reads a feed document: a version newer than "0" makes the answer ok; an url that is not a
    well-formed https page is dropped, the answer still counts. */
Info parse (const juce::String& body);
/** Reads the feed at `url` (file://, http:// or https://), waiting at most `timeout` ms for the host;
    blocking. A feed longer than maxFeedBytes is refused ("feed too large") wherever it comes from.
    Failures come back as an answer that is not ok, with a short English reason. */
Info fetch (const juce::String& url, int timeout = timeoutMs);
/** fetch() of feedUrl() on a thread of its own; `done` is called on the message thread. */
void fetchAsync (std::function<void (const Info&)> done);

/** The page the user is sent to: `page`, or the built-in page when it is empty or not a well-formed
    https page, with "lang=" and the language's code added to its query. */
juce::String pageFor (const juce::String& page, Lang lang);
/** The chip's text for a newer version: "New version" and the version as the feed wrote it. */
juce::String chipLabel (const juce::String& version);
} // namespace elvane::update
