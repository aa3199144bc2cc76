#pragma once

#include "settings/Settings.h"

#include <string>
#include <vector>

namespace elvane::video::cards
{
/** One credit: "Mix: Name" gives the role "Mix" and the name; a line without a colon is a name alone. */
struct CreditLine
{
    std::string role, name;
};

/** The credit lines of a text, one per non-blank line; a full-width colon counts as a colon. */
std::vector<CreditLine> parseCredits (const std::string& text);

/** The credits card's lines: `credits_text`, else the YouTube credits, else one composer line from the
    artists of the tracks that play. */
std::vector<CreditLine> creditsFor (const Settings& settings);

/** Every http(s) address in a text, in order. */
std::vector<std::string> urlsIn (const std::string& text);

/** An address as it reads on screen: without its scheme, "www." and a final slash. */
std::string shownUrl (const std::string& url);

/** What the shop's QR code encodes: `qr_url`, else the first address of the YouTube links; "" for none. */
std::string qrTarget (const Settings& settings);

/** The shop's name: `shop`, else the first line of the links (its address alone reads as the address). */
std::string shopLine (const Settings& settings);

/** The website and social line: `web`, else the addresses of the links other than the shop's. */
std::string webLine (const Settings& settings);

/** A calendar day (month or day 0 when the text names only a year or a month). */
struct Day
{
    int year = 0, month = 0, day = 0;
};

/** Reads "2026.12.30", "2026-12", "2026/1/5", "2026年12月30日", "2026년 12월" and the like. */
bool parseDay (const std::string& text, Day& out);

/** Today, in the machine's local time. */
Day today();

/** The release card's wording: the typed text, else "WILL BE OUT ON" before the date and "OUT NOW" from it on
    (a date naming only a month or a year counts from its first day). A date that can't be read gives
    "RELEASE", so nothing wrong is claimed. dateLine is the date as typed (trimmed). */
struct ReleaseWording
{
    std::string heading, dateLine;
};
ReleaseWording releaseWording (const std::string& releaseText, const std::string& date, const Day& now);

/** Trims blanks, tabs and line ends at both ends. */
std::string trimmedText (const std::string& s);
} // namespace elvane::video::cards
