// Every control of the brand look in each of its states, drawn in all three interface languages, as a
// user would meet them. The sheets are kept in ELVANIST_SNAPSHOT_DIR when that is set; the pixels the
// look promises are checked here.
#include "base/brand/Brand.h"
#include "base/brand/LookAndFeel.h"
#include "base/brand/Palette.h"
#include "base/i18n/Lang.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
// drawSheet lays its rows out within this size: the fourth column ends at 150 + 3 * 144 + 130 =
// 712 and the mark at y = 480. A row or column added past the edge would be clipped, and its
// pixels would read as transparent black.
constexpr int sheetWidth = 760, sheetHeight = 560;

/** The language of one sheet, and the look set for it, for as long as the object lives. */
struct InLanguage
{
    // currentLang() hands out a reference to shared state, so the old value is copied into `saved`
    // before the body overwrites it. The look is told about Japanese separately, then becomes the
    // JUCE default, which components without a look of their own use.
    explicit InLanguage (Lang l) : saved (currentLang())
    {
        currentLang() = l;
        laf.setJapanese (l == Lang::ja);
        juce::LookAndFeel::setDefaultLookAndFeel (&laf);
    }
    ~InLanguage()
    {
        // The default goes back to JUCE's own while `laf` is still alive, since members are
        // destroyed after this body has run. JUCE doesn't own the look it was given.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        currentLang() = saved;
    }
    Lang saved;
    brand::LookAndFeel laf;
};

void keep (const juce::Image& image, const juce::String& name)
{
    const auto dir = juce::SystemStats::getEnvironmentVariable ("ELVANIST_SNAPSHOT_DIR", {});
    if (dir.isEmpty())
        return;
    const auto out = juce::File (dir).getChildFile (name);
    // An existing file has to go first: JUCE opens a FileOutputStream at the end of the old
    // contents, so a second run would append its PNG after the first one's, and viewers would
    // still show the old picture.
    out.deleteFile();
    juce::FileOutputStream stream (out);
    juce::PNGImageFormat().writeImageToStream (image, stream);
}

/** Draws `c` at `at` on the sheet. */
void place (juce::Graphics& g, juce::Component& c, juce::Rectangle<int> at)
{
    // The component keeps its size but sits at zero, because the offset comes from the moved
    // origin. The clip is given in the moved coordinates, so it follows setOrigin, and it stops a
    // control from painting over its neighbours. No window is needed to paint this way.
    c.setBounds (at.withZeroOrigin());
    juce::Graphics::ScopedSaveState save (g);
    g.setOrigin (at.getPosition());
    g.reduceClipRegion (at.withZeroOrigin());
    c.paintEntireComponent (g, true);
}

/** A text button as the look draws it, in one of its states. */
void button (juce::Graphics& g,
             brand::LookAndFeel& laf,
             juce::Rectangle<int> at,
             const juce::String& text,
             bool primary,
             bool hovered,
             bool down,
             bool enabled,
             bool toggled = false)
{
    // Hover and press are passed straight to the look's drawing methods, as a button that is on no
    // screen has no mouse over it. The other states are set on the button itself, with the look in
    // place before findColour asks for the background.
    juce::TextButton b (text);
    b.setLookAndFeel (&laf);
    b.getProperties().set ("brandPrimary", primary);
    b.setEnabled (enabled);
    b.setToggleState (toggled, juce::dontSendNotification);
    b.setBounds (at.withZeroOrigin());
    juce::Graphics::ScopedSaveState save (g);
    g.setOrigin (at.getPosition());
    laf.drawButtonBackground (g, b, b.findColour (juce::TextButton::buttonColourId), hovered, down);
    laf.drawButtonText (g, b, hovered, down);
    b.setLookAndFeel (nullptr);
}

void caption (juce::Graphics& g, const juce::String& text, int y)
{
    g.setColour (brand::colours::dimmed);
    g.setFont (juce::Font (12.0f));
    g.drawText (text, 16, y, 130, 30, juce::Justification::centredLeft);
}

struct Sheet
{
    juce::Image image { juce::Image::ARGB, sheetWidth, sheetHeight, true };
    // Where the checked parts were drawn.
    juce::Rectangle<int> plain, plainHover, plainDown, plainOff, plainOn, primary, primaryOff, tickOn, tickOff, chipOn,
        chipOff, slider, scroll, tooltip, mark;
};

Sheet drawSheet (brand::LookAndFeel& laf)
{
    Sheet s;
    juce::Graphics g (s.image);
    g.fillAll (brand::colours::background);
    const int x0 = 150, w = 130, h = 34, gap = 14;
    auto cell = [&] (int col, int y) { return juce::Rectangle<int> (x0 + col * (w + gap), y, w, h); };

    int y = 16;
    caption (g, "plain", y);
    s.plain = cell (0, y), s.plainHover = cell (1, y), s.plainDown = cell (2, y), s.plainOff = cell (3, y);
    button (g, laf, s.plain, U ("취소"), false, false, false, true);
    button (g, laf, s.plainHover, U ("결과 폴더"), false, true, false, true);
    button (g, laf, s.plainDown, U ("보기"), false, false, true, true);
    button (g, laf, s.plainOff, U ("중지"), false, false, false, false);

    y += h + gap;
    caption (g, "primary", y);
    s.primary = cell (0, y), s.primaryOff = cell (3, y);
    button (g, laf, s.primary, U ("렌더"), true, false, false, true);
    button (g, laf, cell (1, y), U ("지금 다시 시작"), true, true, false, true);
    button (g, laf, cell (2, y), U ("만들기"), true, false, true, true);
    button (g, laf, s.primaryOff, U ("렌더"), true, false, false, false);

    y += h + gap;
    caption (g, "toggled", y);
    s.plainOn = cell (0, y);
    button (g, laf, s.plainOn, U ("영상"), false, false, false, true, true);
    button (g, laf, cell (1, y), U ("영상"), false, true, false, true, true);

    y += h + gap;
    caption (g, "toggle", y);
    const juce::String toggleTexts[] = { U ("알림"), U ("업데이트"), U ("그래픽 가속 (하드웨어 인코딩)") };
    for (int i = 0; i < 3; ++i)
    {
        juce::ToggleButton t (toggleTexts[i]);
        t.setLookAndFeel (&laf);
        // The second toggle is the unticked one to compare with the first. The third is ticked too
        // and gets 274 px for its long text, but its area isn't kept.
        t.setToggleState (i != 1, juce::dontSendNotification);
        auto at = cell (i, y).withWidth (i == 2 ? 2 * w + gap : w);
        place (g, t, at);
        t.setLookAndFeel (nullptr);
        if (i == 0)
            s.tickOn = at;
        if (i == 1)
            s.tickOff = at;
    }

    y += h + gap;
    caption (g, "chips", y);
    // The width comes from the text, which differs by language, so the next chip starts from the
    // right edge of this one and not from a column.
    s.chipOn = { x0, y + 4, brand::chipWidth (U ("Elvane 영상")), 28 };
    brand::drawChip (g, s.chipOn, U ("Elvane 영상"), true);
    s.chipOff = { s.chipOn.getRight() + 10, y + 4, brand::chipWidth (U ("세로 숏츠 만들기")), 28 };
    brand::drawChip (g, s.chipOff, U ("세로 숏츠 만들기"), false);
    const juce::Rectangle<int> tight { s.chipOff.getRight() + 10, y + 4, 84, 28 };
    brand::drawChip (g, tight, U ("영상 미리보기·만들기, 썸네일, 로고·자켓 (창)"), false);

    y += h + gap;
    caption (g, "combo / slider", y);
    {
        juce::ComboBox combo;
        combo.setLookAndFeel (&laf);
        combo.addItem (U ("덮어쓰기"), 1);
        combo.addItem (U ("건너뛰기"), 2);
        combo.setSelectedId (1, juce::dontSendNotification);
        place (g, combo, cell (0, y).withWidth (w + 40).reduced (0, 2));
        combo.setLookAndFeel (nullptr);

        juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
        slider.setLookAndFeel (&laf);
        slider.setRange (0.0, 1.0);
        // At 0.6 of a 260 px wide slider the thumb stands near x = 156. That is past the left
        // half, which ends at 130, and before the last quarter, which begins at 195; the track
        // checks in the test rely on both.
        slider.setValue (0.6, juce::dontSendNotification);
        s.slider = cell (1, y).withX (cell (1, y).getX() + 40).withWidth (2 * w);
        place (g, slider, s.slider);
        slider.setLookAndFeel (nullptr);
    }

    y += h + gap;
    caption (g, "field", y);
    {
        juce::TextEditor editor;
        editor.setLookAndFeel (&laf);
        // Styled before the text goes in, since a JUCE editor gives its font and text colour to
        // text as it is inserted.
        styleEditor (editor);
        editor.setText (U ("Elvanist — 설정"));
        place (g, editor, cell (0, y).withWidth (2 * w + gap));
        editor.setLookAndFeel (nullptr);
        juce::Label label ({}, U ("결과 폴더: "));
        label.setLookAndFeel (&laf);
        styleLabel (label);
        place (g, label, cell (2, y).withWidth (2 * w));
        label.setLookAndFeel (nullptr);
    }

    y += h + gap;
    caption (g, "tooltip / scroll", y);
    {
        const auto tip = U ("지금 걸려 있는 작업 목록 (모든 탭)");
        // Just the size of these bounds is used: the look also works out a position for the tip,
        // and the sheet replaces it with its own.
        const auto bounds = laf.getTooltipBounds (tip, {}, { 0, 0, 600, 200 });
        s.tooltip = bounds.withPosition (x0, y);
        juce::Graphics::ScopedSaveState save (g);
        g.setOrigin (s.tooltip.getPosition());
        laf.drawTooltip (g, tip, bounds.getWidth(), bounds.getHeight());
    }
    {
        juce::ScrollBar bar (true);
        bar.setLookAndFeel (&laf);
        // Limits before range, because JUCE cuts the current range to the limits, which start out
        // as 0 to 1. The second number of the range is a length: the thumb covers 20 to 50 of 100.
        bar.setRangeLimits (0.0, 100.0);
        bar.setCurrentRange (20.0, 30.0);
        s.scroll = { x0 + 3 * (w + gap), y - 10, 8, 120 };
        place (g, bar, s.scroll);
        bar.setLookAndFeel (nullptr);
    }

    y += h + gap + 40;
    caption (g, "mark", y);
    s.mark = { x0, y, 40, 40 };
    brand::drawLogo (g, s.mark.toFloat());
    brand::drawGradientText (g, "Elvanist", { x0 + 50, y, 200, 40 }, 24.0f);
    return s;
}

bool near (juce::Colour a, juce::Colour b, int tolerance = 6)
{
    // The channels are compared one by one and alpha is left out. The limit is inclusive: with 6,
    // a red of 30 matches 36 but not 37.
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

int countLike (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 24)
{
    // Counting over an area suits text and curved edges, whose pixels fall in other places for
    // each language. The right and bottom edges are exclusive, as in JUCE rectangles.
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += near (image.getPixelAt (x, y), colour, tolerance) ? 1 : 0;
    return n;
}
} // namespace

TEST (LookSnapshot, EveryControlStateInEveryLanguage)
{
    using namespace brand::colours;
    for (const auto lang : { Lang::ko, Lang::ja, Lang::en })
    {
        SCOPED_TRACE (langCode (lang));
        InLanguage in (lang);
        const auto s = drawSheet (in.laf);
        keep (s.image, juce::String ("controls-") + langCode (lang) + ".png");
        const auto& img = s.image;
        auto at = [&img] (juce::Rectangle<int> r, int dx, int dy)
        { return img.getPixelAt (r.getX() + dx, r.getY() + dy); };

        // Plain buttons: the control colour, an outline in the line colour, brighter when hovered and pressed.
        EXPECT_TRUE (near (at (s.plain, 8, 6), control)) << at (s.plain, 8, 6).toDisplayString (false);
        EXPECT_TRUE (near (at (s.plain, s.plain.getWidth() / 2, 0), line));
        // The same point in four buttons gives one order, from disabled through plain and hovered
        // to pressed, without fixing the exact shades.
        const auto base = at (s.plain, 8, 6).getBrightness(), hover = at (s.plainHover, 8, 6).getBrightness(),
                   down = at (s.plainDown, 8, 6).getBrightness(), off = at (s.plainOff, 8, 6).getBrightness();
        EXPECT_LT (base, hover);
        EXPECT_LT (hover, down);
        EXPECT_LT (off, base) << "a disabled button fades into the window";
        EXPECT_GT (at (s.plainOn, s.plainOn.getWidth() / 2, 0).getBrightness(),
                   at (s.plain, s.plain.getWidth() / 2, 0).getBrightness() + 0.1f)
            << "a toggled button's outline is its text colour at 45 %, lighter than the line colour";

        // Primary: the brand gradient from the top left to the bottom right, dark text; disabled looks plain.
        EXPECT_TRUE (near (at (s.primary, 3, 3), gradientStart, 20)) << at (s.primary, 3, 3).toDisplayString (false);
        // Both points lie 3 px in from their corners (here column 126 of 0 to 129), where the
        // gradient has already moved a little from its end colours, hence the wider tolerance of
        // 20.
        EXPECT_TRUE (near (at (s.primary, s.primary.getWidth() - 4, s.primary.getHeight() - 4), gradientEnd, 20));
        EXPECT_GT (countLike (img, s.primary.reduced (8), onAccent, 40), 10) << "dark label";
        EXPECT_TRUE (near (at (s.primaryOff, 8, 6), control.withMultipliedAlpha (0.55f).overlaidWith ({}), 20)
                     || at (s.primaryOff, 8, 6).getBrightness() < 0.12f);
        EXPECT_GT (countLike (img, s.primaryOff.reduced (8), dimmed, 30), 5) << "dimmed label";

        // Toggles tick in the accent, with white text.
        EXPECT_GT (countLike (img, s.tickOn.withWidth (26), accent, 30), 4);
        // None at all is asked for here, so the accent pixels counted in the ticked box must come
        // from the tick and not from the box both toggles share.
        EXPECT_EQ (countLike (img, s.tickOff.withWidth (26), accent, 30), 0);
        EXPECT_GT (countLike (img, s.tickOn.withTrimmedLeft (26), text, 30), 5);

        // Chips: active in the gradient with dark text, inactive in the control colour.
        EXPECT_GT (countLike (img, s.chipOn.reduced (4), accent, 40), 50);
        EXPECT_TRUE (near (at (s.chipOff, s.chipOff.getWidth() / 2, 3), control));

        // Slider: accent track up to the thumb, the line colour after it, a white thumb.
        EXPECT_GT (countLike (img, s.slider.withWidth (s.slider.getWidth() / 2), accent, 30), 20);
        EXPECT_GT (countLike (img, s.slider.withTrimmedLeft (s.slider.getWidth() * 3 / 4), line, 10), 20);
        EXPECT_GT (countLike (img, s.slider, text, 10), 20);

        // Tooltip in the control colour; scroll bar thumb visible but quiet.
        EXPECT_TRUE (near (at (s.tooltip, s.tooltip.getWidth() / 2, 2), control, 8));
        EXPECT_GT (countLike (img, s.scroll, scrollThumb, 8), 20);
        EXPECT_EQ (countLike (img, s.scroll, accent, 40), 0) << "no theme colour of the base class";

        // The two counts are added, so the pixels may come from either colour of the mark.
        EXPECT_GT (countLike (img, s.mark, markTop, 40) + countLike (img, s.mark, markFoot, 40), 20);
    }
}
