/*
 * Draws a track's waveform with its candidate chips, section and start handle, and turns mouse
 * gestures into callbacks without editing the track itself. setTrack() copies the entry and points
 * the thumbnail at the file; the thumbnail's change messages then bring a new layout and repaint.
 * Layout, painting and hit tests share waveRect, chipList and handleRect, which depend on the
 * thumbnail's length, so paint() and the chip hit tests run after a fresh layoutChips(). During a
 * handle drag, dragValueNow stands in for the track's start.
 */
#include "tab/WaveformView.h"
#include "base/brand/Palette.h"

#include "base/Format.h"
#include "base/i18n/Lang.h"
#include "model/Model.h"
#include "protocol/ConfigSchema.h"

namespace elvane
{
namespace key = protocol::key;

namespace
{
const juce::Colour accent = brand::colours::accent, manualColour = brand::colours::gradientEnd,
                   blue = brand::colours::info, dim = brand::colours::dimmed, soft = brand::colours::secondary,
                   body = brand::colours::control, outline = brand::colours::line, darkText = brand::colours::onAccent;
// Chip width and height in pixels; chipRows(), layoutChips() and the row tops below depend on them
// together.
constexpr float chipW = 56.0f, chipH = 21.0f;
/** The section bar between the chips and the wave. */
constexpr float sectionBarTop = 78.0f, sectionBarBottom = 81.0f;
/** Seconds between the ruler's labels. */
constexpr double rulerStep = 30.0;
// Rows are 24 px apart for chips 21 px high, which leaves a 3 px gap. The last row ends at 75,
// just above the section bar at 78.
const float chipTops[] = { 6.0f, 30.0f, 54.0f };

juce::Font boldFont (float h) { return juce::Font (h, juce::Font::bold); }
} // namespace

// Greedy placement that remembers only the right edge of the last chip in each row, so xs must
// ascend. Centres 100, 110, 120 and 160 give rows 0, 1, 2 and 0: the first chip ends at 128, and
// the fourth starts at 132, which leaves the 3 px gap.
juce::Array<int> WaveformView::chipRows (const juce::Array<float>& xs)
{
    float ends[3] = { -1.0e9f, -1.0e9f, -1.0e9f };
    juce::Array<int> rows;
    for (auto x : xs)
    {
        const float left = x - chipW / 2.0f;
        // Row 2 is the fallback and is not checked for room, so chips in a dense cluster can
        // overlap there.
        int row = 2;
        for (int r = 0; r < 2; ++r)
            if (ends[r] <= left - 3.0f)
            {
                row = r;
                break;
            }
        ends[row] = x + chipW / 2.0f;
        rows.add (row);
    }
    return rows;
}

// Clamps to the track and rounds to hundredths of a second. With T = 180, left = 12 and width =
// 700, x = 112 gives 180 * 100 / 700 = 25.714, returned as 25.71. An empty wave area or a track
// without length gives 0.
double WaveformView::dragValue (float x, float left, float width, double T)
{
    if (width <= 0.0f || T <= 0.0)
        return 0.0;
    const double v = T * (x - left) / width;
    if (v < 0.0)
        return 0.0;
    return std::round (juce::jmin (v, T) * 100.0) / 100.0;
}

WaveformView::WaveformView (juce::AudioFormatManager& formats) : thumbnail (512, formats, cache)
{
    thumbnail.addChangeListener (this);
    setTooltip (standingTooltip());
}

WaveformView::~WaveformView()
{
    // Unsubscribing comes first, so that a change message raised by dropping the source cannot
    // reach a view that is being destroyed.
    thumbnail.removeChangeListener (this);
    thumbnail.setSource (nullptr);
}

juce::String WaveformView::standingTooltip() const
{
    return U ("파형 클릭 = 거기서부터 듣기 · 아래 손잡이 끌기 = 시작점 · 위 칩 = 후보 고르기 (c1이 가장 추천)");
}

void WaveformView::setTrack (const juce::File& f, const TrackEntry& t, double fadeSec, double segSec, bool introFlag)
{
    // The source is replaced only for a different file. Edits to the same track also come through
    // here and must not make the thumbnail read the audio again.
    if (f != file)
    {
        file = f;
        if (f.existsAsFile())
            thumbnail.setSource (new juce::FileInputSource (f));
        else
            thumbnail.setSource (nullptr);
    }
    track = t;
    fade = fadeSec;
    seg = segSec;
    intro = introFlag;
    // New data cancels a drag in progress: effectiveStart() goes back to the track's start, and
    // the release no longer reports a dragged value.
    dragging = false;
    layoutChips();
    repaint();
}

void WaveformView::setPlayhead (double seconds)
{
    // The comparison is with the last accepted value, so slow movement still adds up: after 1.00,
    // 1.015 is skipped but 1.03 passes. A change of sign is let through however small it is,
    // because it shows or hides the line.
    if (std::abs (seconds - playhead) <= 0.02 && (seconds < 0) == (playhead < 0))
        return;
    playhead = seconds;
    repaint();
}

void WaveformView::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // Chip and handle positions scale with the thumbnail's length, which may have changed with
    // this message.
    layoutChips();
    repaint();
}

void WaveformView::resized() { layoutChips(); }

// Does not clamp: a time outside the track gives an x outside the wave, and span() limits its ends
// for that reason. Without a length it returns the left edge instead of dividing by zero.
float WaveformView::xOf (double t) const
{
    const double T = totalLength();
    if (T <= 0.0)
        return waveRect.getX();
    return waveRect.getX() + waveRect.getWidth() * (float) (t / T);
}

double WaveformView::effectiveStart() const { return dragging ? dragValueNow : track.startTime(); }

bool WaveformView::startIsManual() const { return dragging || track.start.has_value(); }

void WaveformView::layoutChips()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    // Leaves 12 px at each side, 82 px above for chips and section bar, and 30 px below for handle
    // and ruler. A 624 x 212 view gets a 600 x 100 wave; a view that is too small gets a zero
    // size, not a negative one.
    waveRect = { 12.0f, 82.0f, juce::jmax (0.0f, W - 24.0f), juce::jmax (0.0f, H - 30.0f - 82.0f) };
    chipList.clearQuick();

    if (totalLength() > 0.0)
        if (const auto& c = track.candidates; !c.empty())
        {
            // Sorts indices, not times, because a chip's number is its place in the candidate list
            // while chipRows() needs time order. Candidates { 40, 10 } give c2 at 10 s, then c1 at
            // 40 s. The stable sort keeps equal times in candidate order.
            juce::Array<int> order;
            for (int i = 0; i < (int) c.size(); ++i)
                order.add (i);
            std::stable_sort (
                order.begin(), order.end(), [&c] (int a, int b) { return c[(size_t) a] < c[(size_t) b]; });
            juce::Array<float> xs;
            for (auto i : order)
                xs.add (xOf (c[(size_t) i]));
            const auto rows = chipRows (xs);
            for (int k = 0; k < order.size(); ++k)
            {
                Chip chip;
                chip.number = order[k] + 1;
                chip.time = c[(size_t) order[k]];
                chip.rect = { xs[k] - chipW / 2.0f, chipTops[rows[k]], chipW, chipH };
                chipList.add (chip);
            }
        }
    // Comes last because the handle is placed from the waveRect set above.
    layoutHandle();
}

void WaveformView::layoutHandle()
{
    const double s = effectiveStart();
    if (totalLength() <= 0.0 || s < 0.0)
    {
        // An empty rectangle means there is no handle; painting and hit tests check for it.
        handleRect = {};
        return;
    }
    handleRect =
        juce::Rectangle<float> (72.0f, 22.0f).withCentre ({ xOf (s), 0.0f }).withY (waveRect.getBottom() + 4.0f);
}

// Returns 0 for no hit. Besides the chip itself, a strip of 5 px to each side of its centre line
// counts over the wave. The loop runs to the end so that the last match wins, which is also the
// chip painted on top where two overlap.
int WaveformView::chipAt (juce::Point<float> p) const
{
    int hit = 0;
    for (auto& c : chipList)
        if (c.rect.contains (p) || (waveRect.contains (p) && std::abs (p.x - c.rect.getCentreX()) <= 5.0f))
            hit = c.number;
    return hit;
}

// Pass 0 for none. The number also selects the chip whose section paintChips() previews, hence the
// repaint.
void WaveformView::setHovered (int number)
{
    if (number == hovered)
        return;
    hovered = number;
    juce::String tip = standingTooltip();
    for (auto& c : chipList)
        if (c.number == number)
        {
            tip = "c" + juce::String (number);
            if (number == 1)
                tip << " (" << U ("가장 추천") << ")";
            tip << juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")) << mmss (c.time) << " ~ " << mmss (c.time + seg)
                << " " << U ("구간 · 누르면 이 후보로");
        }
    setTooltip (tip);
    repaint();
}

// ---- mouse ---------------------------------------------------------------------------------

void WaveformView::mouseMove (const juce::MouseEvent& e)
{
    layoutChips();
    const auto p = e.position;
    setHovered (chipAt (p));
    if (!handleRect.isEmpty() && handleHitArea().contains (p))
        setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    else if (hovered > 0 || (totalLength() > 0 && waveRect.contains (p)))
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
    else
        setMouseCursor (juce::MouseCursor::NormalCursor);
}

void WaveformView::mouseExit (const juce::MouseEvent&)
{
    setHovered (0);
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void WaveformView::mouseDown (const juce::MouseEvent& e)
{
    layoutChips();
    dragging = false;
    dragMoved = false;
    const auto p = e.position;
    const double T = totalLength();
    // Chips act on release, in mouseUp(), so a press on one must neither grab the handle nor start
    // playback.
    if (chipAt (p) > 0 || T <= 0.0)
        return;
    if (!handleRect.isEmpty() && handleHitArea().contains (p))
    {
        // Must be read before dragging is set, since from then on effectiveStart() returns
        // dragValueNow itself.
        dragValueNow = effectiveStart();
        dragging = true;
        return;
    }
    // contains() is false for an empty rectangle, so the width divided by here is above zero.
    if (waveRect.contains (p) && onPlayFrom)
        onPlayFrom (juce::jlimit (0.0, T, T * (p.x - waveRect.getX()) / waveRect.getWidth()));
}

void WaveformView::mouseDrag (const juce::MouseEvent& e)
{
    if (!dragging)
        return;
    // Stays set once the pointer has moved, so a drag that ends back on the pressed pixel still
    // counts as a move.
    if (e.getPosition() != e.getMouseDownPosition())
        dragMoved = true;
    // Follows the pointer itself, not its offset from the grip, so a handle grabbed off centre
    // jumps to centre on the pointer at the first move.
    dragValueNow = dragValue (e.position.x, waveRect.getX(), waveRect.getWidth(), totalLength());
    layoutHandle();
    repaint();
}

void WaveformView::mouseUp (const juce::MouseEvent& e)
{
    if (dragging)
    {
        // Cleared before the layout, which puts the handle back at the track's own start until
        // setTrack() delivers a new one. The value is copied and the callback runs last, so a
        // setTrack() call from inside it is not overwritten here.
        dragging = false;
        const bool moved = dragMoved || e.getPosition() != e.getMouseDownPosition();
        const double v = dragValueNow;
        layoutHandle();
        repaint();
        if (moved && onStartDragged)
            onStartDragged (v);
        return;
    }
    layoutChips();
    // The position of the release decides the pick, not that of the press.
    const int chip = chipAt (e.position);
    if (chip > 0 && onPick)
        onPick (chip);
}

// ---- painting ------------------------------------------------------------------------------

juce::Rectangle<float> WaveformView::span (double a, double b) const
{
    const double T = totalLength();
    // Limits both ends to the track: with a start of 1 s and a fade of 2.5 s, the fade-in span
    // begins at 0, not at -1.5.
    const float x0 = xOf (juce::jmax (0.0, a)), x1 = xOf (juce::jmin (T, b));
    return { x0, waveRect.getY(), juce::jmax (0.0f, x1 - x0), waveRect.getHeight() };
}

juce::Rectangle<float> WaveformView::sectionBar (double from, double length) const
{
    return juce::Rectangle<float>::leftTopRightBottom (
        xOf (from), sectionBarTop, xOf (juce::jmin (totalLength(), from + length)), sectionBarBottom);
}

int WaveformView::pickNumber() const { return track.pick; }

void WaveformView::paint (juce::Graphics& g)
{
    // Repeated here because JUCE delivers change messages asynchronously, so the thumbnail's
    // length can be newer than the last layout.
    layoutChips();
    g.setColour (brand::colours::surface);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 6.0f);

    if (totalLength() <= 0.0)
    {
        paintEmpty (g);
        return;
    }
    const double s = effectiveStart();
    const bool manual = startIsManual();
    // Painting runs from back to front: the wave first, then tint, section bar, chips and handle,
    // with the playhead on top.
    paintWave (g, s);
    paintIntro (g);
    if (s >= 0)
    {
        g.setColour ((manual ? manualColour : accent).withAlpha (0.85f));
        g.fillRoundedRectangle (sectionBar (s, seg), 1.5f);
    }
    paintChips (g, manual);
    if (s >= 0 && !handleRect.isEmpty())
        paintHandle (g, s, manual);
    paintRuler (g);
    if (playhead >= 0)
    {
        g.setColour (juce::Colours::white);
        g.drawLine (xOf (playhead), waveRect.getY(), xOf (playhead), waveRect.getBottom(), 1.2f);
    }
}

void WaveformView::paintEmpty (juce::Graphics& g) const
{
    g.setFont (juce::Font (14.0f));
    g.setColour (dim);
    g.drawText (file == juce::File() ? U ("왼쪽에서 곡 선택") : U ("파형 읽는 중…"),
                getLocalBounds(),
                juce::Justification::centred,
                true);
}

void WaveformView::paintWave (juce::Graphics& g, double s)
{
    // The section and its fade-in shaded, the whole wave dim, and brighter where the demo uses it.
    if (s >= 0)
    {
        g.setColour (juce::Colours::white.withAlpha (0.025f));
        g.fillRect (span (s - fade, s));
        g.setColour (juce::Colours::white.withAlpha (0.05f));
        g.fillRect (span (s, s + seg));
    }
    const double T = totalLength();
    const auto waveInt = waveRect.toNearestInt();
    g.setColour (dim.withAlpha (0.32f));
    thumbnail.drawChannels (g, waveInt, 0.0, T, 1.0f);
    if (s >= 0)
    {
        // Drawing the whole wave again under a clip keeps the bright part aligned with the dim
        // one. For a start of 60, a fade of 2.5 and a section of 30, the clip covers 57.5 to 92.5
        // s. The saved state ends with this block; otherwise the clip would also cut off the chips
        // and ruler.
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (span (s - fade, s + seg + fade).toNearestInt());
        g.setColour (soft.withAlpha (0.8f));
        thumbnail.drawChannels (g, waveInt, 0.0, T, 1.0f);
    }
}

void WaveformView::paintIntro (juce::Graphics& g) const
{
    if (intro && track.introSec)
    {
        g.setColour (blue.withAlpha (0.12f));
        g.fillRect (span (0.0, *track.introSec));
    }
}

void WaveformView::paintChips (juce::Graphics& g, bool manual) const
{
    // A handle being dragged counts as a manual start too: no chip is in effect then.
    const int pick = pickNumber();
    for (auto& c : chipList)
        if (c.number == hovered && (manual || c.number != pick))
        {
            // The hovered chip previews the section it would give.
            g.setColour (blue.withAlpha (0.10f));
            g.fillRect (span (c.time - fade, c.time + seg));
            g.setColour (blue.withAlpha (0.70f));
            g.fillRoundedRectangle (sectionBar (c.time, seg), 1.5f);
        }
    // Markers come before all bodies: the line from a chip in the top row runs down past the lower
    // rows and would otherwise cross their text.
    for (auto& c : chipList)
        paintChipMarker (g, c, !manual && c.number == pick);
    g.setFont (boldFont (11.5f));
    for (auto& c : chipList)
        paintChipBody (g, c, !manual && c.number == pick);
}

void WaveformView::paintChipMarker (juce::Graphics& g, const Chip& c, bool active) const
{
    const bool hot = c.number == hovered;
    const auto marker = active ? accent : hot ? blue : dim;
    const float cx = c.rect.getCentreX();
    g.setColour (marker.withAlpha (active || hot ? 0.9f : 0.45f));
    // The solid part stops at 78, where the section bar begins, and the dashed part resumes at the
    // wave's top, so the bar stays clear.
    g.drawLine (cx, c.rect.getBottom(), cx, waveRect.getY() - 4.0f, active || hot ? 1.4f : 1.0f);
    const float dash[] = { 3.0f, 3.0f };
    g.setColour (marker.withAlpha (active || hot ? 1.0f : 0.7f));
    g.drawDashedLine ({ cx, waveRect.getY(), cx, waveRect.getBottom() }, dash, 2, active || hot ? 1.6f : 1.0f);
}

void WaveformView::paintChipBody (juce::Graphics& g, const Chip& c, bool active) const
{
    const bool hot = c.number == hovered;
    if (active)
    {
        const auto grad = brand::gradient (c.rect.getTopLeft(), c.rect.getBottomRight());
        g.setGradientFill (grad);
        g.fillRoundedRectangle (c.rect, 6.0f);
        g.setColour (darkText);
    }
    else
    {
        g.setColour (body);
        g.fillRoundedRectangle (c.rect, 6.0f);
        g.setColour (hot ? blue : outline);
        g.drawRoundedRectangle (c.rect.reduced (0.5f), 6.0f, hot ? 1.4f : 1.0f);
        g.setColour (hot ? juce::Colours::white : soft);
    }
    g.drawText ("c" + juce::String (c.number) + " " + mmss (c.time), c.rect, juce::Justification::centred, false);
}

void WaveformView::paintHandle (juce::Graphics& g, double s, bool manual) const
{
    const float x = xOf (s);
    const auto colour = manual ? manualColour : accent;
    // A manual start gets its own line through the wave, as no chip is active to mark it.
    if (manual)
    {
        g.setColour (manualColour);
        g.drawLine (x, waveRect.getY(), x, waveRect.getBottom(), 1.8f);
        g.fillRoundedRectangle (handleRect, 11.0f);
        g.setColour (darkText);
    }
    else
    {
        g.setColour (body);
        g.fillRoundedRectangle (handleRect, 11.0f);
        g.setColour (accent);
        g.drawRoundedRectangle (handleRect.reduced (0.6f), 11.0f, 1.2f);
        g.setColour (juce::Colours::white);
    }
    g.setFont (boldFont (11.5f));
    g.drawText ((manual ? U ("직접 ") : U ("시작 ")) + mmss (s), handleRect, juce::Justification::centred, false);
    juce::Path tri;
    // The tip is 6 px above a handle that sits 4 px below the wave, so it reaches 2 px into the
    // wave.
    tri.addTriangle (x, handleRect.getY() - 6.0f, x - 5.0f, handleRect.getY(), x + 5.0f, handleRect.getY());
    g.setColour (colour);
    g.fillPath (tri);
}

void WaveformView::paintRuler (juce::Graphics& g) const
{
    // A label every 30 seconds, left out where it would run into the handle.
    g.setFont (juce::Font (10.5f));
    g.setColour (dim.withAlpha (0.8f));
    const auto keepOut = handleRect.isEmpty() ? juce::Rectangle<float>() : handleRect.expanded (2.0f, 0.0f);
    for (double t = 0.0; t < totalLength(); t += rulerStep)
    {
        const juce::Rectangle<float> box (xOf (t) + 2.0f, waveRect.getBottom() + 8.0f, 40.0f, 14.0f);
        // Tests 26 px of the 40 px box, so that its unused right part does not drop a label. With
        // the handle centred at 300, the kept-out area is 262 to 338: a label for x = 240 spans
        // 242 to 268 and is skipped.
        if (!keepOut.isEmpty() && box.withWidth (26.0f).intersects (keepOut))
            continue;
        g.drawText (mmss (t), box, juce::Justification::centredLeft, false);
    }
}
} // namespace elvane
