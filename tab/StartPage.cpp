/*
 * Lays out, paints and hit-tests the page an empty tab shows. layout() computes every rectangle
 * from the page size and the number of recent rows; resized() keeps the result in `hits`, which
 * both the painting and the mouse code read, so what is drawn and what can be clicked stay in
 * step. hitCard() turns a position into one number: mouseMove() keeps it in `hover` for the
 * highlights, and mouseUp() picks a callback by it. Whenever the recent list changes, the layout
 * has to be computed again before the next paint.
 */
#include "tab/StartPage.h"

#include "base/brand/Brand.h"
#include "base/brand/Palette.h"
#include "base/brand/TextDrawing.h"
#include "base/brand/WrappedText.h"

namespace elvane
{
namespace
{
namespace colours = brand::colours;

// Offsets count from the top of the centred block and are not derived from each other, so a new
// height means moving what lies below it: the cards end at 64 + 200 = 264, the drop hint runs from
// 280 to 300, the heading from 328 to 356, and the rows start at 362. `blockBase` leaves 44 pixels
// under the last row.
constexpr int titleHeight = 40, noticeOffset = 30, cardsOffset = 64, cardHeight = 200;
constexpr int dropOffset = 280, dropHeight = 20, headingOffset = 328, headingHeight = 28, linkWidth = 200;
constexpr int rowsOffset = 362, rowHeight = 30, blockBase = 406;
constexpr int chipWidth = 64, chipHeight = 24, chipPitch = 78, chipsBand = 44;
constexpr int cardPadding = 22;

// The order must match chipText() and the hit numbers, as `firstLang` + i stands for entry i in
// both.
const Lang chipLangs[3] = { Lang::ko, Lang::ja, Lang::en };

juce::String chipText (int i)
{
    static const char* texts[3] = { "한국어", "日本語", "English" };
    return juce::String::fromUTF8 (texts[i]);
}
} // namespace

// The page takes the clicks itself and lets no child have them, since all its parts are painted
// areas and not components.
StartPage::StartPage() { setInterceptsMouseClicks (true, false); }

void StartPage::setNotice (const juce::String& text)
{
    noticeText = text;
    repaint();
}

void StartPage::refreshRecent()
{
    recentFiles.clear();
    // Entries that are not absolute paths are passed over and do not use up one of the `maxRecent`
    // places. Without a `recent` callback the list stays empty.
    if (recent)
        for (const auto& path : recent())
            if (recentFiles.size() < maxRecent && juce::File::isAbsolutePath (path))
                recentFiles.add (juce::File (path));
    // Called by hand because the bounds have not changed, yet the row rectangles depend on the
    // number of files.
    resized();
    repaint();
}

// For a page of 1000 by 700 at the origin with two rows: f = 924 - 64 = 860, x = 70, the block is
// 406 + 60 = 466 high, and y = 117. An empty list still reserves one row, for the line that says
// so.
StartPage::Layout StartPage::layout (juce::Rectangle<int> size, int recentCount)
{
    Layout l;
    const int w = size.getWidth(), h = size.getHeight();
    const int f = juce::jmin (w, maxContentWidth) - margin;
    const int x = size.getX() + (w - f) / 2;
    const int blockHeight = blockBase + rowHeight * juce::jmax (1, recentCount);
    // A block taller than the page starts at the top edge, so the title stays in view and the
    // lower end is what runs out of room.
    const int y = size.getY() + juce::jmax (0, (h - blockHeight) / 2);

    l.title = { x, y, f, titleHeight };
    l.notice = { x, y + noticeOffset, f, titleHeight };
    // Two cards of one width with a gap between them.
    const int gap = juce::jmin (cardGap, juce::jmax (0, f / 10));
    // With f = 860 the gap is 20 and each card is 420 wide. An odd pixel goes to the second card,
    // and the limits at 0 keep a very narrow page from giving negative widths.
    const int first = juce::jmax (0, (f - gap) / 2);
    l.cards[0] = { x, y + cardsOffset, first, cardHeight };
    l.cards[1] = { x + first + gap, y + cardsOffset, juce::jmax (0, f - first - gap), cardHeight };
    l.dropHint = { x, y + dropOffset, f, dropHeight };
    l.recentHeading = { x, y + headingOffset, f, headingHeight };
    l.link = { x + f - juce::jmin (f, linkWidth), y + headingOffset, juce::jmin (f, linkWidth), headingHeight };
    l.none = { x, y + rowsOffset, f, rowHeight };
    for (int i = 0; i < recentCount; ++i)
        l.rows.push_back ({ x, y + rowsOffset + i * rowHeight, f, rowHeight });

    // The chips hang from the bottom of the page, not from the block, with their centre 22 pixels
    // above the edge.
    const int cy = size.getBottom() - chipsBand / 2;
    const int cx = size.getX() + w / 2;
    for (int i = 0; i < 3; ++i)
        l.chips[i] = juce::Rectangle<int> (chipWidth, chipHeight).withCentre ({ cx + (i - 1) * chipPitch, cy });
    // Each dot sits midway between two chip centres, at 39 pixels left and right of the middle.
    for (int i = 0; i < 2; ++i)
        l.dots[i] = { (float) (cx + (i - 1) * chipPitch) + chipPitch / 2.0f, (float) cy };
    return l;
}

void StartPage::resized() { hits = layout (getLocalBounds(), recentFiles.size()); }

void StartPage::visibilityChanged()
{
    // The list is read again each time the page appears, so projects used meanwhile show up.
    if (isVisible())
        refreshRecent();
}

// The first match wins. On a page too short for the block the chips can lie over the rows, and
// they are tested before them. The rows are numbered last, from 30 up, so that their count cannot
// run into another area's number.
int StartPage::hitCard (juce::Point<int> p) const
{
    for (int i = 0; i < 2; ++i)
        if (hits.cards[i].contains (p))
            return albumCard + i;
    for (int i = 0; i < 3; ++i)
        if (hits.chips[i].contains (p))
            return firstLang + i;
    if (hits.link.contains (p))
        return openLink;
    for (int i = 0; i < (int) hits.rows.size(); ++i)
        if (hits.rows[(size_t) i].contains (p))
            return firstRecent + i;
    return -1;
}

Lang StartPage::marked() const { return markedLang ? markedLang() : currentLang(); }

// ---- mouse ------------------------------------------------------------------------------------------

void StartPage::mouseMove (const juce::MouseEvent& e)
{
    const int h = hitCard (e.getPosition());
    setMouseCursor (h >= 0 ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    // Repaints only when the pointer crosses into another area, not on every move.
    if (h != hover)
    {
        hover = h;
        repaint();
    }
}

void StartPage::mouseExit (const juce::MouseEvent&)
{
    if (hover != -1)
    {
        hover = -1;
        repaint();
    }
}

void StartPage::mouseUp (const juce::MouseEvent& e)
{
    // The position at release decides, not `hover`.
    const int h = hitCard (e.getPosition());
    auto call = [] (const std::function<void()>& f)
    {
        if (f)
            f();
    };
    if (h == albumCard)
        call (onChooseAlbum);
    else if (h == fileCard)
        call (onChooseFile);
    else if (h >= firstLang && h < firstLang + 3)
    {
        if (onChooseLang)
            onChooseLang (chipLangs[h - firstLang]);
        // paint() asks marked() again, so the bold chip follows a language the callback has
        // changed.
        repaint();
    }
    else if (h == openLink)
        call (onOpenProject);
    else if (h >= firstRecent && h - firstRecent < recentFiles.size())
    {
        // The list may change under the callback (a failed opening takes the entry out): copy first.
        const auto f = recentFiles[h - firstRecent];
        if (onOpenRecent)
            onOpenRecent (f);
    }
}

// ---- painting -----------------------------------------------------------------------------------------

void StartPage::card (juce::Graphics& g,
                      juce::Rectangle<int> r,
                      bool hovered,
                      const juce::String& title,
                      const juce::String& subtitle,
                      const juce::String& description)
{
    const auto box = r.toFloat();
    g.setColour (hovered ? colours::control : colours::surface);
    g.fillRoundedRectangle (box, 10.0f);
    g.setColour (hovered ? colours::line.brighter (0.4f) : colours::line);
    // Half a pixel inward keeps the one-pixel outline inside the card's bounds.
    g.drawRoundedRectangle (box.reduced (0.5f), 10.0f, 1.0f);
    if (hovered)
    {
        // The inset equals the corner radius, so the bar covers just the straight part of the top
        // edge.
        const auto bar = box.reduced (10.0f, 0.0f).withHeight (3.0f);
        g.setGradientFill (brand::gradient (bar.getTopLeft(), bar.getTopRight()));
        g.fillRect (bar);
    }

    auto inner = r.reduced (cardPadding, 0);
    int y = r.getY() + cardPadding;
    g.setColour (colours::dimmed);
    g.setFont (juce::Font (12.5f));
    g.drawText (subtitle, inner.getX(), y, inner.getWidth(), 18, juce::Justification::centredLeft, true);
    y += 24;
    g.setColour (colours::text);
    g.setFont (juce::Font (22.0f, juce::Font::bold));
    g.drawText (title, inner.getX(), y, inner.getWidth(), 30, juce::Justification::centredLeft, true);
    y += 40;
    g.setColour (colours::secondary);
    g.setFont (juce::Font (13.5f));
    // In a card 200 high the description starts at 22 + 24 + 40 = 86 and may reach down to 156,
    // which leaves 4 pixels before the last line at 160.
    brand::drawWrapped (
        g, description, { inner.getX(), y, inner.getWidth(), r.getBottom() - 44 - y }, juce::Justification::topLeft, 4);
    g.setColour (hovered ? colours::accent : colours::dimmed);
    g.setFont (juce::Font (13.0f, juce::Font::bold));
    g.drawText (
        U ("열기 →"), inner.getX(), r.getBottom() - 40, inner.getWidth(), 20, juce::Justification::centredLeft, true);
}

void StartPage::paint (juce::Graphics& g)
{
    g.setColour (colours::text);
    g.setFont (juce::Font (20.0f, juce::Font::bold));
    g.drawText (U ("무엇을 만들까요"), hits.title, juce::Justification::centred, true);
    if (noticeText.isNotEmpty())
    {
        g.setColour (colours::secondary);
        g.setFont (juce::Font (14.0f));
        // Only the lower half of the notice area is used, from y + 50, which keeps the text clear
        // of the title ending at y + 40.
        g.drawText (noticeText,
                    hits.notice.withTrimmedTop (titleHeight - 20).withHeight (20),
                    juce::Justification::centred,
                    true);
    }

    card (
        g,
        hits.cards[0],
        hover == albumCard,
        U ("Elvane 만들기"),
        U ("앨범 폴더"),
        U ("곡마다 하이라이트를 골라 크로스페이드 데모 음원(WAV·MP3)을 만듦. 영상·숏츠를 켜면 Elvane 영상·썸네일, 세로 "
           "숏츠까지 이어서 만듦"));
    card (g,
          hits.cards[1],
          hover == fileCard,
          U ("음악 비주얼 영상 제작"),
          U ("음원 파일 하나"),
          U ("유튜브 썸네일과 함께, 영상·숏츠에 체크한 것(곡 전체 가로 영상, 하이라이트 세로 숏츠)을 만듦"));

    g.setColour (colours::dimmed);
    g.setFont (juce::Font (13.0f));
    g.drawText (U ("폴더·음원 파일·프로젝트 파일(.elvpack)을 창에 끌어다 놓아도 됨"),
                hits.dropHint,
                juce::Justification::centred,
                true);

    paintRecent (g);
    paintLanguages (g);
}

void StartPage::paintRecent (juce::Graphics& g)
{
    g.setColour (colours::secondary);
    g.setFont (juce::Font (13.0f, juce::Font::bold));
    g.drawText (U ("최근 프로젝트"), hits.recentHeading, juce::Justification::centredLeft, true);
    g.setColour (hover == openLink ? colours::text : colours::accent);
    g.setFont (juce::Font (13.0f));
    g.drawText (U ("프로젝트 열기…"), hits.link, juce::Justification::centredRight, true);

    if (recentFiles.isEmpty())
    {
        g.setColour (colours::dimmed);
        g.drawText (U ("아직 없음 — 작업한 프로젝트는 결과 폴더에 .elvpack 로 자동 저장됨"),
                    hits.none.withTrimmedLeft (10),
                    juce::Justification::centredLeft,
                    true);
        return;
    }
    // The list and the row rectangles are filled in separate steps, so both sizes limit the loop.
    for (int i = 0; i < recentFiles.size() && i < (int) hits.rows.size(); ++i)
    {
        const auto row = hits.rows[(size_t) i];
        if (hover == firstRecent + i)
        {
            g.setColour (colours::surface);
            g.fillRoundedRectangle (row.toFloat(), 6.0f);
        }
        const auto& f = recentFiles.getReference (i);
        const juce::Font nameFont (13.5f, juce::Font::bold);
        // Ten pixels are left free at each end, and the name takes at most half of the rest so
        // that a long one cannot push the folder out. In a row 860 wide a name of 120 puts the
        // folder at 142 from the left, with 708 pixels to fill.
        const int usable = row.getWidth() - 20;
        const int nameWidth =
            juce::jmin (usable / 2, (int) std::ceil (nameFont.getStringWidthFloat (f.getFileNameWithoutExtension())));
        g.setColour (colours::text);
        g.setFont (nameFont);
        brand::drawText (g,
                         f.getFileNameWithoutExtension(),
                         row.getX() + 10,
                         row.getY(),
                         nameWidth,
                         row.getHeight(),
                         juce::Justification::centredLeft,
                         true);
        const int pathX = row.getX() + 10 + nameWidth + 12;
        g.setColour (colours::dimmed);
        g.setFont (juce::Font (12.0f));
        brand::drawText (g,
                         f.getParentDirectory().getFullPathName(),
                         pathX,
                         row.getY(),
                         juce::jmax (0, row.getRight() - 10 - pathX),
                         row.getHeight(),
                         juce::Justification::centredLeft,
                         true);
    }
}

void StartPage::paintLanguages (juce::Graphics& g)
{
    const auto current = marked();
    for (int i = 0; i < 3; ++i)
    {
        const bool isMarked = chipLangs[i] == current;
        g.setFont (isMarked ? juce::Font (13.5f, juce::Font::bold) : juce::Font (13.5f));
        // The mark outranks the hover colour, so the current language looks the same under the
        // pointer.
        g.setColour (isMarked ? colours::accent : hover == firstLang + i ? colours::text : colours::secondary);
        g.drawText (chipText (i), hits.chips[i], juce::Justification::centred, false);
    }
    g.setColour (colours::dimmed);
    g.setFont (juce::Font (13.5f));
    for (const auto& d : hits.dots)
        g.drawText (juce::String::fromUTF8 ("·"),
                    juce::Rectangle<float> (12.0f, 20.0f).withCentre (d),
                    juce::Justification::centred,
                    false);
}
} // namespace elvane
