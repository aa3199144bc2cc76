// The shell's update check against a feed the test serves on the loopback address: the automatic
// check at start, the manual check and its answer box, the chip and the download page.
#include "app/Shell.h"

#include "LoopbackFeed.h"
#include "SpineFixtures.h"
#include "support/MessageLoop.h"
#include "support/OpenQuestion.h"

#include <gtest/gtest.h>

using namespace elvane;
using test::LoopbackFeed;

namespace
{
/** A clean home whose shells check the given feed. */
struct UpdateHome
{
    // Must be built before the Shell that is to use the feed. The empty ELVANE_NO_UPDATE lets the
    // automatic check run; tests that want only manual checks set it to "1" afterwards.
    explicit UpdateHome (const juce::String& feedUrl)
    {
        home.home.setEnv ("ELVANE_NO_UPDATE", {});
        home.home.setEnv ("ELVANE_UPDATE_URL", feedUrl);
    }
    test::SpineHome home;
};

// The arguments go into the JSON unescaped, so they must not hold quotes or backslashes.
std::string feedOf (const char* version, const char* url)
{
    return LoopbackFeed::http (200, std::string ("{\"version\":\"") + version + "\",\"url\":\"" + url + "\"}");
}

/** The question on screen, once it is there; its accessible text is "title. message". */
juce::AlertWindow* waitForBox()
{
    // The result of the wait is dropped on purpose: after a timeout openQuestion() gives null,
    // which the callers assert on.
    test::runUntil ([] { return test::openQuestion() != nullptr; }, 10000);
    return test::openQuestion();
}

// Builds the settings to write before a shell starts. A key given twice keeps its last value.
juce::StringPairArray values (std::initializer_list<std::pair<const char*, juce::String>> list)
{
    juce::StringPairArray v;
    for (const auto& [key, value] : list)
        v.set (key, value);
    return v;
}

void closeBoxes()
{
    // Ending the modal state takes effect through later messages, so the loop pumps before it
    // looks again. It goes on until no box is left, in case several are open.
    while (auto* box = test::openQuestion())
    {
        box->exitModalState (0);
        test::pump (20);
    }
}
} // namespace

// The shells run one after another on one home, so each finds the answer and check time its
// predecessor stored. The feed outlives them all and its request count runs on, whereas checks()
// starts from zero in each shell.
TEST (ShellUpdate, TwoStartsWithinTwentyHoursAskTheHostOnceAndTheChipComesBackAtOnce)
{
    LoopbackFeed feed (feedOf ("1.5.0", "https://example.org/dl"));
    UpdateHome h (feed.url());
    {
        Shell shell (true);
        EXPECT_EQ (shell.updateLabel(), "") << "nothing known before the first answer";
        ASSERT_TRUE (test::runUntil ([&] { return shell.updateState().checks() == 1; }, 10000));
        EXPECT_EQ (shell.updateLabel(), U ("새 버전") + " 1.5.0");
        // Gives a box the time to appear, since looking at once would prove nothing.
        test::pump (50);
        EXPECT_EQ (test::openQuestion(), nullptr) << "an automatic check asks nothing";
        EXPECT_EQ (shell.shared.settings().updateLatest(), "1.5.0");
        EXPECT_GT (shell.shared.settings().updateLastCheck(), 0);
    }
    EXPECT_EQ (feed.requests().size(), 1u);
    {
        Shell shell (true);
        // Read before any message is pumped, so the label can only come from the stored settings.
        EXPECT_EQ (shell.updateLabel(), U ("새 버전") + " 1.5.0") << "the stored answer shows without the network";
        juce::StringArray opened;
        // Set before the chip is clicked, so the address is recorded and no real browser starts.
        shell.openInBrowser = [&] (const juce::String& a) { opened.add (a); };
        test::pump (400);
        EXPECT_EQ (feed.requests().size(), 1u) << "the second start within 20 hours asks nobody";
        EXPECT_FALSE (shell.updateState().inFlight());
        shell.openUpdatePage(); // the chip's click
        // The language is ko because SpineHome sets a Korean locale and clears the other language
        // variables.
        EXPECT_EQ (opened, juce::StringArray ("https://example.org/dl?lang=ko"));
    }

    // Twenty hours later the next start asks again.
    {
        // Safe to edit here because both earlier shells are gone and cannot write their own values
        // over it. The block matters too: the file is saved when p is destroyed, before the next
        // shell reads it.
        juce::PropertiesFile p (h.home.settingsFile(), {});
        // Exactly one interval old when written, and no younger by the time the next shell
        // compares it.
        p.setValue ("updateLastCheck", juce::String (juce::Time::currentTimeMillis() - UpdateCheck::intervalMs));
    }
    Shell later (true);
    ASSERT_TRUE (test::runUntil ([&] { return later.updateState().checks() == 1; }, 10000));
    EXPECT_EQ (feed.requests().size(), 2u);
}

// Each case starts with a chip for 1.9.0 and a known check time, then makes one manual check, so
// it shows both what an answer changes and what a failure leaves alone.
TEST (ShellUpdate, AManualCheckAnswersInABoxAndTheChipFollowsTheAnswer)
{
    struct Case
    {
        const char* what;
        std::string response;
        juce::String message, chip;
        int buttons;
    };
    // 1.4.0 is the version the running program reports, against which the feed's versions are
    // compared.
    const auto latest = U ("최신 버전을 쓰는 중") + " (1.4.0)";
    const auto failed = U ("업데이트를 확인하지 못함 — 인터넷 연결을 확인");
    // A chip of "keep" marks a check that must fail, and "" one that must remove the chip. The
    // first case needs a comparison by number, since 1.10 is newer than 1.4.0 although it sorts
    // before it as text; its "v" stays in the message and the chip. Version 0 arrives as
    // well-formed JSON with status 200 and still counts as a failure.
    const Case cases[] = {
        { "newer, as written",
          feedOf ("v1.10", "https://example.org/dl"),
          U ("새 버전이 있음") + ": v1.10\n" + U ("지금 버전") + ": 1.4.0",
          U ("새 버전") + " v1.10",
          2 },
        { "the same version", feedOf ("1.4.0", "https://example.org/dl"), latest, "", 1 },
        { "version 0", feedOf ("0", "https://example.org/dl"), failed, "keep", 1 },
        { "not found", LoopbackFeed::http (404, "no"), failed, "keep", 1 },
        { "malformed", LoopbackFeed::http (200, "{\"version\":"), failed, "keep", 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        LoopbackFeed feed (c.response);
        UpdateHome h (feed.url());
        h.home.home.setEnv ("ELVANE_NO_UPDATE", "1"); // only the manual check asks
        Shell shell (true);
        shell.setUpdate ("1.9.0", "https://example.org/old");
        // A value no real check would store, as those are milliseconds since 1970, so any change
        // from 42 shows that a check was recorded.
        shell.shared.settings().setUpdateLastCheck (42);

        shell.checkUpdate (true);
        // Read before any message is pumped: the status line is set by the call itself, not by the
        // answer.
        EXPECT_EQ (shell.activeTab()->getStatusBar().statusText(), U ("업데이트 확인 중…"));
        auto* box = waitForBox();
        ASSERT_NE (box, nullptr);
        EXPECT_EQ (box->getDescription(), U ("업데이트 확인") + ". " + c.message);
        EXPECT_EQ (box->getNumButtons(), c.buttons);
        EXPECT_EQ (shell.activeTab()->getStatusBar().statusText(), "") << "the box replaces the status";
        // The same-version case expects an empty label, so a valid answer takes away the older
        // 1.9.0 chip.
        EXPECT_EQ (shell.updateLabel(), c.chip == "keep" ? U ("새 버전") + " 1.9.0" : c.chip)
            << "a failed check leaves the chip as it was";
        const bool ok = c.chip != "keep";
        EXPECT_EQ (shell.shared.settings().updateLastCheck() != 42, ok) << "only an answer counts as a check";
        EXPECT_EQ (shell.updateState().lastOk(), ok);
        EXPECT_EQ (feed.requests().size(), 1u);
        // Closed while the shell is alive, and so that the next case's waitForBox() cannot pick up
        // this box.
        closeBoxes();
    }
}

TEST (ShellUpdate, TheDownloadPageOpensInTheRunsLanguage)
{
    LoopbackFeed feed (feedOf ("2.0.0", "https://example.org/dl?ref=app"));
    UpdateHome h (feed.url());
    h.home.home.setEnv ("ELVANE_NO_UPDATE", "1");
    h.home.home.setEnv ("ELVANE_LANG", "ja");
    Shell shell (false);
    ASSERT_EQ (currentLang(), Lang::ja);
    juce::StringArray opened;
    shell.openInBrowser = [&] (const juce::String& a) { opened.add (a); };

    shell.openUpdatePage(); // nothing known yet: the built-in page
    shell.checkUpdate (true);
    auto* box = waitForBox();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (shell.updateLabel(), juce::String::fromUTF8 ("新しいバージョン 2.0.0"));
    box->triggerButtonClick (U ("다운로드 페이지 열기"));
    // The button's click is handled through the message loop, so the second address arrives later
    // than the call.
    ASSERT_TRUE (test::runUntil ([&] { return opened.size() == 2; }, 5000));
    // The built-in page has no query, so the language starts one with "?". The feed's address
    // already has "?ref=app", so it is joined with "&".
    EXPECT_EQ (opened[0], update::builtInPage() + "?lang=ja");
    EXPECT_EQ (opened[1], "https://example.org/dl?ref=app&lang=ja");
    closeBoxes();
}

TEST (ShellUpdate, ASecondRequestWhileOneRunsIsIgnored)
{
    // Given no response, this feed takes the request and leaves it unanswered, which keeps the
    // first check in flight for the whole test.
    LoopbackFeed silent;
    UpdateHome h (silent.url());
    h.home.home.setEnv ("ELVANE_NO_UPDATE", "1");
    Shell shell (false);
    shell.checkUpdate (true);
    // The first request must have reached the feed before the others are tried, or the count of 1
    // below could not tell them apart.
    ASSERT_TRUE (test::runUntil ([&] { return silent.requests().size() == 1; }, 5000));
    shell.checkUpdate (true);
    shell.checkUpdate (false);
    test::pump (300);
    EXPECT_EQ (silent.requests().size(), 1u);
    EXPECT_TRUE (shell.updateState().inFlight());
    // checks() counts finished checks, so it stays 0 while the only one is still waiting.
    EXPECT_EQ (shell.updateState().checks(), 0);
}

// Covers three starts: no persistence and no feed, no persistence with a feed, and a persistent
// one with the check switched off.
TEST (ShellUpdate, RunsThatKeepNoSettingsAskOnlyAFeedTheyWereGiven)
{
    {
        test::SpineHome home;
        home.home.setEnv ("ELVANE_NO_UPDATE", {});
        home.writeSettings (values ({ { "updateLatest", "3.0.0" } }));
        Shell shell (false); // an --album run, with the built-in feed
        test::pump (200);
        EXPECT_FALSE (shell.updateState().inFlight());
        EXPECT_EQ (shell.updateState().checks(), 0);
        EXPECT_EQ (shell.updateLabel(), "") << "nor shows what a persistent run stored";
    }

    LoopbackFeed feed (feedOf ("1.5.0", "https://example.org/"));
    UpdateHome h (feed.url());
    // A check time of just now would hold back a persistent shell, as the second start in the
    // first test shows, so a request here proves that the interval is not applied.
    h.home.writeSettings (values (
        { { "updateLastCheck", juce::String (juce::Time::currentTimeMillis()) }, { "updateLatest", "1.0.0" } }));
    Shell shell (false);
    ASSERT_TRUE (test::runUntil ([&] { return shell.updateState().checks() == 1; }, 10000))
        << "a given feed is asked whatever the interval";
    EXPECT_EQ (shell.updateLabel(), U ("새 버전") + " 1.5.0");
    EXPECT_EQ (shell.shared.settings().updateLatest(), "1.0.0") << "and nothing is stored";

    // The setting turns the automatic check off.
    LoopbackFeed other (feedOf ("1.5.0", "https://example.org/"));
    UpdateHome off (other.url());
    // No check time is stored, so a persistent shell would ask at once. Only the setting can
    // explain the missing request.
    off.home.writeSettings (values ({ { "updateCheck", "0" } }));
    Shell quiet (true);
    test::pump (300);
    EXPECT_EQ (other.requests().size(), 0u);
}

TEST (ShellUpdate, ACraftedDownloadPageIsNeverOpenedAndNoShellReadsIt)
{
    // The page comes from the network: one that holds what a shell would run is not a well-formed
    // address, so the built-in page opens instead, as one argument of the browser opener.
    test::SpineHome home;
    const auto bin = home.dir.getChildFile ("bin");
    bin.createDirectory();
    const auto seen = home.dir.getChildFile ("opened.txt");
    const auto opener = bin.getChildFile ("xdg-open");
    opener.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$1\" > '" + seen.getFullPathName() + ".tmp'\nmv '"
                                + seen.getFullPathName() + ".tmp' '" + seen.getFullPathName() + "'\n",
                            false,
                            false,
                            "\n");
    ASSERT_TRUE (opener.setExecutePermission (true));
    home.home.setEnv ("PATH", bin.getFullPathName() + ":/usr/bin:/bin");

    const auto marker = home.dir.getChildFile ("ran");
    // Three ways a shell would run a command from inside text: $(...), a closing quote followed by
    // a semicolon, and backticks. Each would create the marker file.
    const juce::String pages[] = {
        "https://example.org/dl/$(touch " + marker.getFullPathName() + ")",
        "https://example.org/dl/\"; touch " + marker.getFullPathName() + "; \"",
        "https://example.org/dl/`touch " + marker.getFullPathName() + "`",
    };
    Shell shell (false);
    for (const auto& page : pages)
    {
        SCOPED_TRACE (page);
        // Removes the previous page's result, so the wait below ends only on this page's own
        // opening.
        seen.deleteFile();
        shell.setUpdate ("2.0.0", page);
        shell.openUpdatePage();
        ASSERT_TRUE (test::runUntil ([&] { return seen.existsAsFile(); }, 5000));
        // trimEnd() drops the newline that printf adds. Equality shows that the whole address
        // arrived as a single argument.
        EXPECT_EQ (seen.loadFileAsString().trimEnd(), update::builtInPage() + "?lang=ko");
        EXPECT_FALSE (marker.exists()) << "part of the page ran as a command";
    }
}
