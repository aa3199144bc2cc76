// The update check's network side against a feed the test serves itself, on the loopback address
// and from a file, and the shell-independent rules of when a start checks and what an answer stores.
#include "app/update/Update.h"
#include "app/update/UpdateCheck.h"

#include "LoopbackFeed.h"
#include "SpineFixtures.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

using namespace elvane;

// Pins the order that `compare` gives: -1, 0 or 1, decided part by part as numbers. That is why
// 1.2.10 ranks above 1.2.9, where a plain text comparison would put it below.
TEST (Update, CompareReadsPartsByTheirLeadingNumber)
{
    struct Case
    {
        const char *a, *b;
        int want;
    };
    const Case cases[] = {
        { "1.2.10", "1.2.9", 1 }, { "1.2.9", "1.2.10", -1 }, { "v1.4", "1.4.0", 0 },  { "1.4.0-beta", "1.4.0", 0 },
        { "V1.5", "1.4.9", 1 },   { " 1.4.1 ", "1.4", 1 },   { "vv2", "1.9.9", 1 },   { "", "", 0 },
        { "", "0", 0 },           { "x", "0", 0 },           { "x", "1.4.0", -1 },    { "1.4.0", "", 1 },
        { "2", "10", -1 },        { "1.4.0.1", "1.4", 1 },   { "v1.10", "1.4.0", 1 }, { "-1", "0", -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (update::compare (c.a, c.b), c.want) << '"' << c.a << "\" vs \"" << c.b << '"';
}

// The two members fail differently. Without a usable version the whole document is refused as "bad
// response", while an unusable page only empties `url` and the version still counts.
TEST (Update, FeedDocumentsAreReadForVersionAndWebPage)
{
    struct Case
    {
        const char* body;
        bool ok;
        const char *version, *url;
    };
    // A bare number is accepted as a version, so 1.5 reads as "1.5", but "0" is refused like a
    // missing one. The javascript row needs the longer raw-string delimiter because its text
    // contains a parenthesis followed by a quote, which would end a plain raw literal early.
    const Case cases[] = {
        { R"({"version":"1.5.0","url":"https://example.org/dl"})", true, "1.5.0", "https://example.org/dl" },
        { R"({"version":" v1.10 ","url":" https://example.org/ ","notes":"x"})",
          true,
          "v1.10",
          "https://example.org/" },
        { R"({"version":"1.5.0","url":"http://example.org/dl"})", true, "1.5.0", "" },
        { R"({"version":"1.5.0","url":"https://example.org/dl x.html"})", true, "1.5.0", "" },
        { R"json({"version":"1.5.0","url":"javascript:alert(1)"})json", true, "1.5.0", "" },
        { R"({"version":"1.5.0","url":"file:///etc/passwd"})", true, "1.5.0", "" },
        { R"({"version":"1.5.0"})", true, "1.5.0", "" },
        { R"({"version":1.5})", true, "1.5", "" },
        { R"({"version":"0","url":"https://example.org/"})", false, "", "" },
        { R"({"url":"https://example.org/"})", false, "", "" },
        { R"({version: 1.5)", false, "", "" },
        { R"(["1.5.0"])", false, "", "" },
        { "", false, "", "" },
    };
    for (const auto& c : cases)
    {
        const auto info = update::parse (c.body);
        EXPECT_EQ (info.ok, c.ok) << c.body;
        // `version` and `url` are compared only for accepted documents; for a refused one just the
        // error text is part of the contract.
        if (c.ok)
        {
            EXPECT_EQ (info.version, c.version) << c.body;
            EXPECT_EQ (info.url, c.url) << c.body;
        }
        else
            EXPECT_EQ (info.error, "bad response") << c.body;
    }
}

// Covers the gate that decides whether a page address may be offered at all. It is a yes or no on
// the text as given: nothing is trimmed or repaired, so a single trailing newline is enough to
// refuse an address.
TEST (Update, OnlyAWellFormedHttpsPageIsTaken)
{
    struct Case
    {
        const char* url;
        bool ok;
    };
    // Scheme and host may be in either case, and a port must be present and numeric once the colon
    // is there. An @ is fine inside the path but refused before the host, where it would make the
    // part in front a user name. Each percent sign needs two hex digits after it, so %E2 passes
    // while %zz and %4 do not.
    const Case cases[] = {
        { "https://example.org/dl", true },
        { "HTTPS://Example.org/Dl/", true },
        { "https://example.org:8443/dl?ref=app&os=linux#top", true },
        { "https://releases.example-host.org/elvanist/%E2%9C%93/v1.5.0~rc+1,x=y@z", true },
        { "https://example.org", true },
        { "http://example.org/dl", false }, // a download page is never fetched in the clear
        { "ftp://example.org/dl", false },
        { "example.org/dl", false },
        { "https://", false },
        { "https:///dl", false },
        { "https://example.org:/dl", false },
        { "https://example.org:84a3/dl", false },
        { "https://user@evil.example/dl", false },
        { "https://-example.org/", false },
        { "https://exa mple.org/", false },
        { "https://example.org/a b", false },
        { "https://example.org/dl\n", false },
        { "https://example.org/$(touch x)", false },
        { "https://example.org/`id`", false },
        { "https://example.org/a;b|c", false },
        { "https://example.org/\"x\"", false },
        { "https://example.org/'x'", false },
        { "https://example.org/<x>", false },
        { "https://example.org/a\\b", false },
        { "https://example.org/%zz", false },
        { "https://example.org/%4", false },
        { "https://example.org/\xc3\xbc", false }, // must come percent-encoded
    };
    for (const auto& c : cases)
        EXPECT_EQ (update::isWellFormedPage (juce::String::fromUTF8 (c.url)), c.ok) << c.url;
    // Length is limited too. The prefix has 20 characters, so an address of 2020 characters must
    // pass and one of 3020 must fail; the exact limit in between is not pinned here.
    EXPECT_TRUE (update::isWellFormedPage ("https://example.org/" + juce::String::repeatedString ("a", 2000)));
    EXPECT_FALSE (update::isWellFormedPage ("https://example.org/" + juce::String::repeatedString ("a", 3000)));
    // 0x7f is the DEL control character, which lies just above the printable ASCII range and is
    // easily missed by a check that only refuses codes below the space.
    EXPECT_FALSE (update::isWellFormedPage (juce::String ("https://example.org/") + juce::String::charToString (0x7f)));
}

TEST (Update, OneSizeLimitForEveryFeed)
{
    // A feed document exactly `bytes` long, valid JSON whatever its length.
    auto feedOfSize = [] (int bytes)
    {
        // The padding goes into `notes`, which the reader does not need, so only the length
        // varies. For 200 bytes the 57-character head and the 2-character tail leave 141 x's.
        // `bytes` must be at least 59, or the subtraction goes negative and the cast turns it into
        // an enormous count.
        const std::string head = R"({"version":"9.9.9","url":"https://example.org/","notes":")", tail = "\"}";
        return head + std::string ((size_t) (bytes - (int) (head.size() + tail.size())), 'x') + tail;
    };
    test::TempHome home;
    struct Case
    {
        int bytes;
        const char* error;
    };
    // The limit is inclusive: a document of exactly `maxFeedBytes` is read, and one byte more is
    // refused with its own error instead of being cut off and failing as bad JSON.
    const Case cases[] = { { 200, "" }, { update::maxFeedBytes, "" }, { update::maxFeedBytes + 1, "feed too large" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bytes);
        const auto body = feedOfSize (c.bytes);
        // Checks the helper itself, because an off-by-one in the padding would move the boundary
        // and make the cases around the limit prove nothing.
        ASSERT_EQ (body.size(), (size_t) c.bytes);

        // The same bytes are offered over HTTP and from disk, so the expectations below hold both
        // paths to one limit.
        test::LoopbackFeed served (test::LoopbackFeed::http (200, body));
        const auto file = home.folder().getChildFile ("latest.json");
        ASSERT_TRUE (file.replaceWithData (body.data(), body.size()));
        // Both fetches finish while the list is being built, before the first expectation runs, so
        // the server has to outlive this line.
        for (const auto& info : { update::fetch (served.url()), update::fetch (juce::URL (file).toString (false)) })
        {
            // An empty error text marks the cases that must succeed, so `ok` is expected exactly
            // when the first character is the terminator.
            EXPECT_EQ (info.ok, *c.error == 0);
            EXPECT_EQ (info.error, juce::String (c.error));
        }
    }

    // A huge file is not read whole to find that out: a sparse one takes no room on disk.
    const auto huge = home.folder().getChildFile ("huge.json");
    // `truncate` only resizes a file that already exists, hence the creation first.
    ASSERT_TRUE (huge.create());
    ASSERT_EQ (::truncate (huge.getFullPathName().toRawUTF8(), 100 * 1024 * 1024), 0);
    EXPECT_EQ (update::fetch (juce::URL (huge).toString (false)).error, "feed too large");
    EXPECT_EQ (update::fetch (juce::URL (home.folder()).toString (false)).error, "connection failed") << "a folder";
}

// Every case gets its own server with one canned answer, so what `fetch` returns and what it sent
// can be checked together.
TEST (Update, FetchAsksTheHostAndReadsItsAnswer)
{
    using test::LoopbackFeed;
    struct Case
    {
        std::string response;
        bool ok;
        const char *version, *url, *error;
    };
    // The status is judged before the body: the 500 case carries a perfectly readable version and
    // still reports "HTTP 500". A 200 whose body is not a feed, such as a login page, is "bad
    // response". An unusable page keeps the answer ok with an empty `url`, as in the parser's own
    // test.
    const Case cases[] = {
        { LoopbackFeed::http (200, R"({"version":"1.5.0","url":"https://example.org/dl?ref=app"})"),
          true,
          "1.5.0",
          "https://example.org/dl?ref=app",
          "" },
        { LoopbackFeed::http (200, R"({"version":"1.4.0","url":"https://example.org/dl"})"),
          true,
          "1.4.0",
          "https://example.org/dl",
          "" },
        { LoopbackFeed::http (404, "not here"), false, "", "", "HTTP 404" },
        { LoopbackFeed::http (500, R"({"version":"1.5.0"})"), false, "", "", "HTTP 500" },
        { LoopbackFeed::http (200, "<html>captive portal</html>"), false, "", "", "bad response" },
        { LoopbackFeed::http (200, R"({"version":"9.9.9","url":"ftp://example.org/x.tar"})"), true, "9.9.9", "", "" },
        { LoopbackFeed::http (200, R"json({"version":"9.9.9","url":"https://example.org/$(reboot)"})json"),
          true,
          "9.9.9",
          "",
          "" },
    };
    for (const auto& c : cases)
    {
        LoopbackFeed feed (c.response);
        // Without a port there is nothing to ask, and the mismatches that followed would only hide
        // the real cause, so the test stops here.
        ASSERT_GT (feed.port(), 0);
        const auto info = update::fetch (feed.url());
        SCOPED_TRACE (c.response);
        EXPECT_EQ (info.ok, c.ok);
        EXPECT_EQ (info.version, c.version);
        EXPECT_EQ (info.url, c.url);
        EXPECT_EQ (info.error, c.error);

        const auto requests = feed.requests();
        // Exactly one request means that neither an error status nor an unreadable body leads to a
        // retry. It is an assertion because the next line indexes the list.
        ASSERT_EQ (requests.size(), 1u);
        const auto head = juce::String (requests[0]);
        // The minor HTTP version is left open, so a client that speaks 1.0 or 1.1 passes.
        EXPECT_TRUE (head.startsWith ("GET /elvanist/latest.json HTTP/1.")) << head;
        // The line breaks on both sides make this match the whole header and not just a part of a
        // longer one. The version is spelled out, so this expectation has to change together with
        // the one the app sends.
        EXPECT_TRUE (head.contains ("\r\nUser-Agent: Elvanist/1.4.0\r\n")) << head;
    }
}

TEST (Update, FetchGivesUpOnAHostThatNeverAnswersOrIsNotThere)
{
    test::LoopbackFeed silent; // accepts, reads the request, says nothing
    // The high-resolution counter is used for the elapsed time, so a change of the wall clock
    // during the wait cannot distort it.
    const auto started = juce::Time::getMillisecondCounterHiRes();
    const auto info = update::fetch (silent.url(), 1000);
    const auto waited = juce::Time::getMillisecondCounterHiRes() - started;
    EXPECT_FALSE (info.ok);
    EXPECT_EQ (info.error, "connection failed");
    // Tells a timeout apart from a refused connection: both give the same error text, but only
    // here did the request arrive.
    EXPECT_EQ (silent.requests().size(), 1u) << "the request reached the host";
    // Compares with the default limit and not with the 1000 ms passed in, which leaves slack for a
    // slow machine and still fails if the argument were ignored.
    EXPECT_LT (waited, (double) update::timeoutMs) << "the shortened timeout applies, not the default";

    int freePort = 0;
    {
        // The server exists only to be given a port number. It is gone at the end of this block,
        // so the fetch that follows asks an address where it no longer listens.
        test::LoopbackFeed gone (test::LoopbackFeed::http (200, "{}"));
        freePort = gone.port();
    }
    const auto refused = update::fetch ("http://127.0.0.1:" + juce::String (freePort) + "/elvanist/latest.json", 1000);
    EXPECT_FALSE (refused.ok);
    EXPECT_EQ (refused.error, "connection failed");

    // Nothing but the web and local files is asked: no other scheme reaches the network.
    EXPECT_EQ (update::fetch ("ftp://127.0.0.1:" + juce::String (silent.port()) + "/x").error, "unsupported address");
    // A bare file name has no scheme and is refused, not taken as a path relative to the working
    // directory.
    EXPECT_EQ (update::fetch ("latest.json").error, "unsupported address");
    // The ftp address above points at the server that is still listening, so any attempt to
    // contact it would have raised this count to 2.
    EXPECT_EQ (silent.requests().size(), 1u);
}

TEST (Update, AFileFeedIsReadFromDisk)
{
    test::TempHome home;
    // The space in the folder name is deliberate: the address then holds %20, and the fetch
    // succeeds only if it is turned back into a space before the file is opened.
    const auto dir = home.folder().getChildFile ("offline feed");
    dir.createDirectory();
    const auto feed = dir.getChildFile ("latest.json");
    feed.replaceWithText (R"({"version":"v1.10","url":"https://example.org/"})");

    const auto plain = update::fetch (juce::URL (feed).toString (false));
    EXPECT_TRUE (plain.ok) << plain.error;
    EXPECT_EQ (plain.version, "v1.10");
    EXPECT_TRUE (plain.url == "https://example.org/");
    EXPECT_TRUE (juce::URL (feed).toString (false).contains ("%20")) << "the space is written as %20";

    // A missing file gives the same error as an unreachable host, while a file that opens but
    // cannot be parsed, like the one below, gives "bad response".
    EXPECT_EQ (update::fetch ("file://" + dir.getChildFile ("missing.json").getFullPathName()).error,
               "connection failed");
    dir.getChildFile ("broken.json").replaceWithText ("{\"version\":");
    EXPECT_EQ (update::fetch (juce::URL (dir.getChildFile ("broken.json")).toString (false)).error, "bad response");
}

TEST (Update, TheFeedComesFromTheEnvironmentElseTheBuiltInHost)
{
    test::ScopedEnv env;
    // Cleared first because the environment the tests are started from may already name a feed,
    // which would hide the built-in one.
    env.unset ("ELVANE_UPDATE_URL");
    EXPECT_FALSE (update::feedOverridden());
    EXPECT_EQ (update::feedUrl(), update::builtInFeed());
    EXPECT_TRUE (update::builtInFeed().startsWith ("https://"));
    EXPECT_TRUE (update::builtInFeed().endsWith ("/elvanist/latest.json"));
    EXPECT_TRUE (update::builtInPage().startsWith ("https://"));
    EXPECT_TRUE (update::builtInPage().endsWith ("/elvanist/"));

    // Setting the variable after the first queries shows that it is read on each call and not
    // remembered from the start. The address comes back unchanged, and the file need not exist for
    // that.
    env.set ("ELVANE_UPDATE_URL", "file:///srv/feed.json");
    EXPECT_TRUE (update::feedOverridden());
    EXPECT_EQ (update::feedUrl(), "file:///srv/feed.json");
}

TEST (Update, FetchAsyncAnswersOnTheMessageThread)
{
    test::TempHome home;
    test::ScopedEnv env;
    const auto feed = home.folder().getChildFile ("latest.json");
    feed.replaceWithText (R"({"version":"2.0.0","url":"https://example.org/"})");
    // `fetchAsync` takes no address, so the environment is the way to point it at this file and
    // keep the test off the network.
    env.set ("ELVANE_UPDATE_URL", juce::URL (feed).toString (false));

    // Empty until the callback has run, so it serves both as the signal to stop waiting and as the
    // answer itself.
    std::optional<update::Info> got;
    bool onMessageThread = false;
    update::fetchAsync (
        [&] (const update::Info& info)
        {
            got = info;
            // Asked inside the callback, because afterwards the question would only describe the
            // thread the test runs on.
            onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
        });
    // The answer is due on the message thread, so the message loop has to keep running while the
    // test waits; simply sleeping here would hold the delivery back.
    ASSERT_TRUE (test::runUntil ([&] { return got.has_value(); }, 10000));
    EXPECT_TRUE (got->ok);
    EXPECT_EQ (got->version, "2.0.0");
    EXPECT_TRUE (onMessageThread);
}

TEST (Update, TheDownloadPageCarriesTheLanguage)
{
    struct Case
    {
        const char* page;
        Lang lang;
        // A `juce::String` and not a literal, since the fallback rows build their expected value
        // from `builtInPage` at run time.
        juce::String want;
    };
    // The language is joined with ? or, when the page already has a query, with &. A page that
    // fails the address check, including an empty one, is replaced as a whole by the built-in
    // page, so nothing of the rejected text ends up in the result.
    const Case cases[] = {
        { "https://example.org/dl", Lang::en, "https://example.org/dl?lang=en" },
        { "https://example.org/dl?ref=app", Lang::ja, "https://example.org/dl?ref=app&lang=ja" },
        { "https://example.org/dl/", Lang::ko, "https://example.org/dl/?lang=ko" },
        { "", Lang::ja, update::builtInPage() + "?lang=ja" },
        { "https://example.org/dl; rm -rf ~", Lang::en, update::builtInPage() + "?lang=en" },
        { "http://example.org/dl", Lang::en, update::builtInPage() + "?lang=en" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (update::pageFor (c.page, c.lang), c.want) << c.page;
}

TEST (UpdateCheck, AStartChecksAtMostOnceInTwentyHours)
{
    // Both values are in milliseconds. The current time is passed in as part of the input, which
    // lets the 20-hour edge be hit exactly.
    constexpr juce::int64 now = 1'700'000'000'000, hour = 3'600'000;
    struct Case
    {
        const char* what;
        UpdateCheck::Start start;
        bool showStored, check;
    };
    // Going by the rows, the flags in `start` are: a normal run, a feed given, checks turned on,
    // checks blocked by the environment; then come the last check and the current time. 20 hours
    // are 72,000,000 ms, and reaching that exactly is enough. A feed given makes an album run
    // check even though the last check was just now, but not when checks are off. A last check
    // lying in the future gives a negative age, so no check follows.
    const Case cases[] = {
        { "first start", { true, false, true, false, 0, now }, true, true },
        { "19 h after the last check", { true, false, true, false, now - 19 * hour, now }, true, false },
        { "exactly 20 h after", { true, false, true, false, now - 20 * hour, now }, true, true },
        { "checks turned off", { true, false, false, false, 0, now }, true, false },
        { "ELVANE_NO_UPDATE", { true, false, true, true, 0, now }, true, false },
        { "--album run", { false, false, true, false, 0, now }, false, false },
        { "--album run with a feed given", { false, true, true, false, now, now }, false, true },
        { "feed given but checks off", { false, true, false, false, 0, now }, false, false },
        { "clock set back", { true, false, true, false, now + hour, now }, true, false },
    };
    for (const auto& c : cases)
    {
        const auto plan = UpdateCheck::atStart (c.start);
        EXPECT_EQ (plan.showStored, c.showStored) << c.what;
        EXPECT_EQ (plan.check, c.check) << c.what;
    }
}

TEST (UpdateCheck, AnAnswerIsStoredOnlyWhenOkAndTheChipOnlyForANewerVersion)
{
    test::SpineHome home;
    auto store = settings::openStore();
    // Works on the same store that the end of the test writes to directly, so those values are
    // seen through `s`.
    AppSettings s (store.get());
    UpdateCheck check;

    // `begin` claims the single slot and `finish` frees it again, so every successful `begin`
    // below is paired with a `finish`.
    EXPECT_TRUE (check.begin());
    EXPECT_FALSE (check.begin()) << "one check at a time";
    // The arguments after the answer are the settings, whether this run may store, and the time of
    // the check. The return value is the version to show on the chip, or empty for none.
    EXPECT_EQ (check.finish ({ true, "1.5.0", "https://example.org/dl", {} }, s, true, 1234), "1.5.0");
    EXPECT_FALSE (check.inFlight());
    EXPECT_EQ (s.updateLatest(), "1.5.0");
    EXPECT_EQ (s.updatePage(), "https://example.org/dl");
    EXPECT_EQ (s.updateLastCheck(), 1234);
    EXPECT_EQ (UpdateCheck::storedChip (s),
               std::make_pair (juce::String ("1.5.0"), juce::String ("https://example.org/dl")));

    check.begin();
    EXPECT_EQ (check.finish ({ false, {}, {}, "HTTP 404" }, s, true, 9999), "");
    EXPECT_EQ (s.updateLastCheck(), 1234) << "a failed check is tried again at the next start";
    EXPECT_EQ (s.updateLatest(), "1.5.0");
    EXPECT_FALSE (check.lastOk());

    check.begin();
    // An ok answer is stored even if it offers nothing new: 1.4.0 replaces the earlier 1.5.0 and
    // the time moves to 5000, as the expectations after the next check show. That is what makes
    // the old chip disappear.
    EXPECT_EQ (check.finish ({ true, "1.4.0", "https://example.org/", {} }, s, true, 5000), "") << "not newer";
    EXPECT_EQ (UpdateCheck::storedChip (s).first, "");
    // Three rounds have been completed; the `begin` that was turned down while one was running
    // does not count.
    EXPECT_EQ (check.checks(), 3);
    EXPECT_TRUE (check.lastOk());

    check.begin();
    // Storing and showing are separate: with storing off the version is still returned for the
    // chip, but the settings keep the values of the check before.
    EXPECT_EQ (check.finish ({ true, "1.6.0", {}, {} }, s, false, 7000), "1.6.0");
    EXPECT_EQ (s.updateLatest(), "1.4.0") << "a run that keeps no settings stores nothing";
    EXPECT_EQ (s.updateLastCheck(), 5000);

    // A stored page that is not a web address is not offered.
    store->setValue ("updateLatest", "2.0");
    // Written past `finish`, as if the settings file had been edited. The page is therefore
    // checked again when it is read back, and the version is still offered, only without a page.
    store->setValue ("updatePage", "file:///etc/passwd");
    EXPECT_EQ (UpdateCheck::storedChip (s), std::make_pair (juce::String ("2.0"), juce::String()));
}
