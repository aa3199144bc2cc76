/*
 * Turns the settings' free text into the words the cards show: credits, addresses, shop and web
 * lines, and the release heading. Typed card text wins; where it is blank, credits fall back to
 * the YouTube credits and then the track artists, and the shop, QR and web values to the YouTube
 * links. urlsIn finds the addresses for those three, and webLine asks qrTarget which address to
 * leave out. The release heading comes from comparing a day read by parseDay with a day the caller
 * passes in.
 */
#include "video/cards/CardTexts.h"

#include "core/Messages.h"

#include <algorithm>
#include <ctime>
#include <sstream>

namespace elvane::video::cards
{
namespace
{
constexpr int firstYear = 1900, lastYear = 2200;

// Trimming also removes the "\r" that getline leaves on text with Windows line ends, so such a
// blank line still counts as blank.
std::vector<std::string> linesOf (const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in (text);
    std::string line;
    while (std::getline (in, line))
        if (auto t = trimmedText (line); !t.empty())
            out.push_back (t);
    return out;
}

bool isUrlEnd (char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' || c == '<' || c == '>'; }
} // namespace

std::string trimmedText (const std::string& s)
{
    const char* ws = " \t\r\n";
    const auto b = s.find_first_not_of (ws);
    if (b == std::string::npos)
        return {};
    return s.substr (b, s.find_last_not_of (ws) - b + 1);
}

std::vector<CreditLine> parseCredits (const std::string& text)
{
    static const std::string wideColon = "\xef\xbc\x9a"; // U+FF1A
    std::vector<CreditLine> out;
    for (const auto& line : linesOf (text))
    {
        // skip is the colon's length in bytes: 1 for ":", 3 for the full-width one in UTF-8. A
        // wrong length would leave part of a character at the head of the name.
        size_t at = line.find (':'), skip = 1;
        if (const size_t wide = line.find (wideColon);
            wide != std::string::npos && (at == std::string::npos || wide < at))
        {
            at = wide;
            skip = wideColon.size();
        }
        // "https://..." is a name (a link), not a role "https".
        const bool link = at != std::string::npos && line.compare (at, 3, "://") == 0;
        if (at == std::string::npos || link)
            out.push_back ({ {}, line });
        else
        {
            CreditLine c { trimmedText (line.substr (0, at)), trimmedText (line.substr (at + skip)) };
            if (c.name.empty())
                std::swap (c.role, c.name); // "Thanks:" alone reads as a line of its own
            if (!c.name.empty())
                out.push_back (std::move (c));
        }
    }
    return out;
}

// A source counts as blank when parseCredits finds no line in it, so text of spaces alone falls
// through to the next source.
std::vector<CreditLine> creditsFor (const Settings& s)
{
    if (auto typed = parseCredits (s.cards.creditsText); !typed.empty())
        return typed;
    if (auto youtube = parseCredits (s.youtube.credits); !youtube.empty())
        return youtube;
    std::vector<std::string> names;
    // Each artist is listed once, in the order of first appearance: A, B, A gives "A, B".
    for (const auto& t : s.tracks)
        if (!t.skip && !t.artist.empty() && std::find (names.begin(), names.end(), t.artist) == names.end())
            names.push_back (t.artist);
    if (names.empty())
        return {};
    std::string joined;
    for (const auto& n : names)
        joined += (joined.empty() ? "" : ", ") + n;
    return { { tr ("Composer"), joined } };
}

std::vector<std::string> urlsIn (const std::string& text)
{
    std::vector<std::string> out;
    // find gives npos, the largest size_t, when nothing is found, so min picks the nearer address
    // and yields npos only when both schemes are absent.
    for (size_t at = 0; (at = std::min (text.find ("http://", at), text.find ("https://", at))) != std::string::npos;)
    {
        size_t end = at;
        while (end < text.size() && !isUrlEnd (text[end]))
            ++end;
        std::string url = text.substr (at, end - at);
        // Sentence punctuation after an address is not part of it.
        while (!url.empty() && std::string (".,;)]").find (url.back()) != std::string::npos)
            url.pop_back();
        if (url.find ("://") + 3 < url.size())
            out.push_back (url);
        at = end;
    }
    return out;
}

std::string shownUrl (const std::string& url)
{
    std::string s = url;
    if (const auto p = s.find ("://"); p != std::string::npos)
        s = s.substr (p + 3);
    // Checked after the scheme is gone, because the test looks only at the very start.
    if (s.rfind ("www.", 0) == 0)
        s = s.substr (4);
    while (!s.empty() && s.back() == '/')
        s.pop_back();
    return s;
}

std::string qrTarget (const Settings& s)
{
    if (auto typed = trimmedText (s.cards.release.qrUrl); !typed.empty())
        return typed;
    const auto urls = urlsIn (s.youtube.links);
    return urls.empty() ? std::string() : urls.front();
}

std::string shopLine (const Settings& s)
{
    if (auto typed = trimmedText (s.cards.release.shop); !typed.empty())
        return typed;
    const auto lines = linesOf (s.youtube.links);
    if (lines.empty())
        return {};
    std::string line = lines.front();
    const auto urls = urlsIn (line);
    if (urls.empty())
        return line;
    // "BOOTH https://..." names the shop before its address; an address alone is shown as the address.
    std::string rest = line;
    // The address from urlsIn has already lost its closing punctuation, so that stays behind here:
    // "Shop: ", the address and "." leave "Shop: .", which the loops below cut to "Shop".
    rest.erase (rest.find (urls.front()), urls.front().size());
    // What stands around the address, less the punctuation that joined them ("Shop: ...", "... .").
    const auto joiner = [] (char ch) { return std::string (" \t:-|.,;()[]").find (ch) != std::string::npos; };
    while (!rest.empty() && joiner (rest.back()))
        rest.pop_back();
    while (!rest.empty() && joiner (rest.front()))
        rest.erase (rest.begin());
    return rest.empty() ? shownUrl (urls.front()) : rest;
}

std::string webLine (const Settings& s)
{
    if (auto typed = trimmedText (s.cards.release.web); !typed.empty())
        return typed;
    const auto urls = urlsIn (s.youtube.links);
    const std::string shop = qrTarget (s);
    constexpr size_t most = 3;
    std::string line;
    size_t n = 0;
    for (const auto& u : urls)
    {
        // Addresses are compared as written, so a typed QR address that is not among the links
        // removes none of them. Of four links whose first is the QR target, the other three are
        // shown.
        if (u == shop || n == most)
            continue;
        line += (line.empty() ? "" : "   \xc2\xb7   ") + shownUrl (u);
        ++n;
    }
    return line;
}

// Reads up to three runs of digits as year, month and day; other bytes, including those of the
// characters for year and month, merely separate them. Reading stops after the third, so a time of
// day behind the date does no harm. out is written only on success.
bool parseDay (const std::string& text, Day& out)
{
    int parts[3] = { 0, 0, 0 };
    int count = 0;
    size_t i = 0;
    while (i < text.size() && count < 3)
    {
        if (text[i] >= '0' && text[i] <= '9')
        {
            long v = 0;
            size_t digits = 0;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            {
                // Digits past the ninth are counted but not added, which keeps v within the range
                // of int.
                v = digits < 9 ? v * 10 + (text[i] - '0') : v;
                ++digits;
                ++i;
            }
            // The year has to come first with four digits, so "5/1/2026" is refused and not
            // misread.
            if (count == 0 && digits != 4)
                return false;
            parts[count++] = (int) v;
        }
        else
            ++i;
    }
    if (count == 0 || parts[0] < firstYear || parts[0] > lastYear)
        return false;
    if (count >= 2 && (parts[1] < 1 || parts[1] > 12))
        return false;
    if (count >= 3 && (parts[2] < 1 || parts[2] > 31))
        return false;
    out = { parts[0], parts[1], parts[2] };
    return true;
}

Day today()
{
    const std::time_t now = std::time (nullptr);
    std::tm local {};
    localtime_r (&now, &local);
    return { local.tm_year + 1900, local.tm_mon + 1, local.tm_mday };
}

// A typed text settles the heading before the date is looked at, so it also stands over a date
// that can't be read.
ReleaseWording releaseWording (const std::string& releaseText, const std::string& date, const Day& now)
{
    ReleaseWording w;
    w.dateLine = trimmedText (date);
    if (auto typed = trimmedText (releaseText); !typed.empty())
    {
        w.heading = typed;
        return w;
    }
    if (w.dateLine.empty())
    {
        w.heading = "OUT NOW";
        return w;
    }
    Day d;
    if (!parseDay (w.dateLine, d))
    {
        w.heading = "RELEASE";
        return w;
    }
    // Packs a day into one number that sorts by date, a missing month or day counting as 1:
    // "2026-12" gives 20261201, so the heading turns to "OUT NOW" on 1 December.
    const auto key = [] (const Day& x) { return x.year * 10000L + std::max (1, x.month) * 100L + std::max (1, x.day); };
    w.heading = key (now) < key (d) ? "WILL BE OUT ON" : "OUT NOW";
    return w;
}
} // namespace elvane::video::cards
