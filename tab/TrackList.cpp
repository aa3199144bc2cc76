/*
 * Shows the tracks as a table and turns mouse and keyboard gestures into callbacks. The list reads
 * the model but never writes it: a rename, move, deletion or toggled check goes to the owner to
 * apply. Painting, the inline editors and the menu anchor take their columns from columnsFor,
 * while rowAt and dropIndexAt turn a height into a row or a gap between rows. A plain press sets
 * `pressedRow`, mouseDrag follows it with `drop`, and mouseUp reports the move. Pressed rows are
 * reported through onSelect; the handlers leave `current` to setCurrent.
 */
#include "tab/TrackList.h"

#include "base/Format.h"
#include "base/brand/Brand.h"
#include "base/brand/Palette.h"
#include "base/brand/TextDrawing.h"
#include "base/i18n/Lang.h"
#include "protocol/ConfigSchema.h"

namespace elvane
{
namespace key = protocol::key;

namespace
{
const juce::Colour accent = brand::colours::accent, amberStart = brand::colours::gradientEnd,
                   dim = brand::colours::dimmed, soft = brand::colours::secondary, line = brand::colours::line,
                   rowFill = brand::colours::control;
/** The used section stays visible on a long track. */
constexpr float minSectionWidth = 3.0f;

juce::ColourGradient dropGradient (float x0, float x1, float y) { return brand::gradient ({ x0, y }, { x1, y }); }
} // namespace

// The fixed columns and gaps come off first, then the bar, and title and artist share the rest 55
// to 45. At width 700 the row spans 16 to 684 and `avail` is 480: the bar gets 120, the names 344,
// of which the title takes 183 and the artist 149 after a 12 pixel gap. The fade column then ends
// at 684.
TrackList::Columns TrackList::columnsFor (int width)
{
    // Left to right, each column taking what it asks for or what is left of the row: on a wide
    // list the fade column ends 16 pixels from the right edge, on a narrow one the last columns shrink.
    const int left = 16, right = juce::jmax (left, width - 16);
    int x = left;
    auto take = [&] (int w)
    {
        w = juce::jlimit (0, right - x, w);
        const juce::Range<int> r (x, x + w);
        x += w;
        return r;
    };
    auto gap = [&] (int g) { x = juce::jmin (right, x + g); };

    const int avail = juce::jmax (0, (right - left) - 28 - 32 - 16 - 52 - 8 - 52);
    // The two rules meet at 360, where a quarter is 90 as well, so the bar does not jump while the
    // list is resized; from 800 on it stays at 200.
    const int barW = juce::jmin (avail, avail < 360 ? 90 : juce::jmin (200, avail / 4));
    const int names = juce::jmax (0, avail - barW - 16);
    const int titleW = juce::roundToInt (juce::jmax (0, names - 12) * 0.55);

    Columns c;
    c.check = take (28);
    c.number = take (32);
    c.title = take (titleW);
    gap (12);
    c.artist = take (names - 12 - titleW);
    gap (16);
    c.bar = take (barW);
    gap (16);
    c.start = take (52);
    gap (8);
    c.fade = take (52);
    return c;
}

int TrackList::rowAt (int y, int n)
{
    // Needed because integer division truncates towards zero: a point just above the first row
    // would otherwise count as row 0.
    if (y < headerHeight)
        return -1;
    const int row = (y - headerHeight) / rowHeight;
    return row < n ? row : -1;
}

// Gives a gap, not a row: 0 is above the first track and `n` below the last. Rounding picks the
// nearer edge, so 1.3 rows below the header is gap 1 and 1.7 is gap 2. The cast keeps the division
// from truncating first.
int TrackList::dropIndexAt (int y, int n)
{
    return juce::jlimit (0, juce::jmax (0, n), juce::roundToInt ((y - headerHeight) / (double) rowHeight));
}

// Never less than the viewport's height, so the list's background fills the visible area even with
// few tracks.
int TrackList::preferredHeight (int n, int viewportHeight)
{
    return juce::jmax (rowHeight * n + rowHeight, 88, viewportHeight);
}

TrackList::TrackList()
{
    setWantsKeyboardFocus (true);
    setTooltip (U ("곡을 위아래로 끌어서 순서를 바꿀 수 있음 · 체크를 끄면 Elvane에서 빠짐 · 더블클릭 = 이름 바꾸기 · "
                   "오른쪽 클릭 = 메뉴"));

    // Both editors share their handlers, so Return or Escape in either one ends the edit of title
    // and artist together. They are added hidden and wait for beginEdit.
    for (auto* ed : { &titleEd, &artistEd })
    {
        addChildComponent (*ed);
        ed->setMultiLine (false);
        styleEditor (*ed);
        ed->setFont (juce::Font (14.0f));
        ed->onReturnKey = [this] { endEdit (true); };
        ed->onEscapeKey = [this] { endEdit (false); };
        ed->onFocusLost = [this] { editorFocusLost(); };
    }
    titleEd.setTextToShowWhenEmpty (U ("곡명"), dim);
    artistEd.setTextToShowWhenEmpty (U ("아티스트"), dim);
}

TrackList::~TrackList() = default;

// Keeps the bare pointer and reads through it at each paint, so the model must outlive its use
// here or be replaced first. Selection, current row, open editors and height stay as they were;
// the caller resets them and calls fitToViewport.
void TrackList::setModel (const Model* m)
{
    model = m;
    repaint();
}

// Fires no callback, so an owner may call it from within onSelect. A negative row means none.
void TrackList::setCurrent (int row)
{
    current = row;
    repaint();
}

void TrackList::clearSelection()
{
    selection.clear();
    repaint();
}

// The rows a command acts on: the multi-selection when there is one, otherwise the current row,
// otherwise nothing.
juce::Array<int> TrackList::effectiveSelection() const
{
    juce::Array<int> rows;
    if (!selection.isEmpty())
        for (auto r : selection)
            rows.add (r);
    else if (current >= 0)
        rows.add (current);
    return rows;
}

void TrackList::fitToViewport()
{
    if (auto* vp = findParentComponentOfClass<juce::Viewport>())
        setSize (vp->getMaximumVisibleWidth(), preferredHeight (numRows(), vp->getHeight()));
}

int TrackList::numRows() const { return model != nullptr ? (int) model->entries.size() : 0; }

// Stricter than having a model: without a configuration object the rows are neither painted nor
// open to gestures, even if numRows is above zero.
bool TrackList::usable() const { return model != nullptr && model->config.isObject(); }

// The zone reaches from the left edge to the end of the check column, 16 + 28 = 44. Below a width
// of 60 that column is cut off at width - 16, and the zone shrinks with it: at width 50 it ends at
// 34.
bool TrackList::inCheckZone (int x) const { return getWidth() < 60 ? x < getWidth() - 16 : x < 44; }

// A one-pixel screen rectangle at the last press, if that press fell on this row. Otherwise it
// sits at the start of the title column, halfway down the row.
juce::Rectangle<int> TrackList::menuAnchor (int row) const
{
    auto at = pressPos;
    if (rowAt (at.y, numRows()) != row)
        at = { columnsFor (getWidth()).title.getStart(), headerHeight + rowHeight * row + rowHeight / 2 };
    return { localPointToGlobal (at), localPointToGlobal (at) + juce::Point<int> (1, 1) };
}

// ---- editing ---------------------------------------------------------------------------------

void TrackList::beginEdit (int row)
{
    if (!usable() || !juce::isPositiveAndBelow (row, numRows()))
        return;
    // An edit still open on another row is dropped here, not committed; mouseDown has already
    // committed its own by the time a double click arrives.
    if (editRow >= 0)
        endEdit (false);

    const auto& t = model->entry (row);
    // `false` sets the text without sending a change notification.
    titleEd.setText (t.title, false);
    artistEd.setText (t.artist, false);

    const auto cols = columnsFor (getWidth());
    const int top = headerHeight + rowHeight * row + 6;
    titleEd.setBounds (cols.title.getStart(), top, cols.title.getLength(), 32);
    artistEd.setBounds (cols.artist.getStart(), top, cols.artist.getLength(), 32);
    editRow = row;
    titleEd.setVisible (true);
    artistEd.setVisible (true);
    // JUCE expects a component to be on screen before it grabs the focus.
    if (isShowing())
        titleEd.grabKeyboardFocus();
    titleEd.selectAll();
    repaint();
}

void TrackList::endEdit (bool commit)
{
    if (editRow < 0)
        return;
    const int row = editRow;
    // Cleared before the editors hide: the focus loss this causes is handled later, finds no open
    // row and does nothing, so the rename is reported once. The callback also sees the edit as
    // already closed.
    editRow = -1;
    const auto title = titleEd.getText().trim(), artist = artistEd.getText().trim();
    titleEd.setVisible (false);
    artistEd.setVisible (false);
    repaint();
    // Trimmed texts are passed on even when empty or unchanged; the receiver has to decide what
    // they mean.
    if (commit && onRename)
        onRename (row, title, artist);
}

void TrackList::editorFocusLost()
{
    // Moving from one editor to the other also loses focus first: decide once the focus has settled.
    juce::Component::SafePointer<TrackList> self (this);
    // The safe pointer covers the list being deleted before the posted call runs. By then a Return
    // or Escape may also have closed the edit, which the row test catches.
    juce::MessageManager::callAsync (
        [self]
        {
            if (self == nullptr || self->editRow < 0)
                return;
            if (!self->titleEd.hasKeyboardFocus (true) && !self->artistEd.hasKeyboardFocus (true))
                self->endEdit (true);
        });
}

// ---- mouse and keys ------------------------------------------------------------------------

void TrackList::mouseDown (const juce::MouseEvent& e)
{
    // Cleared on each press and set again only at the end of a plain one, so a press on the check
    // zone, with the menu gesture or with a modifier handled below cannot start a drag.
    pressedRow = -1;
    dragging = false;
    drop = -1;
    // Committed before the row is looked up, so the hit test uses the model as the rename callback
    // left it.
    endEdit (true);
    if (!usable())
        return;

    const int row = rowAt (e.y, numRows());
    if (row < 0)
        return;
    // Kept for two readers: mouseDrag measures its threshold from it and menuAnchor places the
    // menu there, so it must be set before onMenu runs.
    pressPos = e.getPosition();
    grabKeyboardFocus();

    // The pop-up gesture is the platform's own: the right button, and on macOS also Control-click.
    // Control alone is the Command key elsewhere and must keep selecting rows.
    if (e.mods.isPopupMenu())
    {
        // A press inside the multi-selection keeps it, so the menu can act on all its rows.
        // Outside, the selection is dropped and the pressed row reported instead.
        if (!selection.contains (row))
        {
            selection.clear();
            if (onSelect)
                onSelect (row);
        }
        if (onMenu)
            onMenu (row);
        return;
    }
    // Returns before any selection code: toggling a check leaves selection and current row alone.
    if (inCheckZone (e.x))
    {
        if (onToggleSkip)
            onToggleSkip (row);
        return;
    }
    if (e.mods.isCommandDown())
    {
        // The current row joins first, as it already looks selected: with row 2 current,
        // Command-clicking 5 gives {2, 5}. Clicking row 2 itself adds and then removes it, leaving
        // the set empty.
        if (selection.isEmpty() && current >= 0)
            selection.add (current);
        if (selection.contains (row))
            selection.removeValue (row);
        else
            selection.add (row);
        if (onSelect)
            onSelect (row);
        repaint();
        return;
    }
    if (e.mods.isShiftDown() && current >= 0)
    {
        selection.clear();
        // Filled before onSelect, which may move `current`, the anchor of the range. With row 3
        // current, Shift-clicking 6 selects 3 to 6; if the owner then makes 6 current, the next
        // range starts there.
        for (int r = juce::jmin (current, row); r <= juce::jmax (current, row); ++r)
            selection.add (r);
        if (onSelect)
            onSelect (row);
        repaint();
        return;
    }
    selection.clear();
    if (onSelect)
        onSelect (row);
    pressedRow = row;
    repaint();
}

void TrackList::mouseDrag (const juce::MouseEvent& e)
{
    if (pressedRow < 0 || !usable())
        return;
    if (!dragging)
    {
        // Less than six pixels from the press still counts as a click, so a shaky hand does not
        // reorder tracks.
        if (e.getPosition().getDistanceFrom (pressPos) < 6)
            return;
        // Asked once, as the drag begins. On refusal the pressed row is forgotten, so the rest of
        // the gesture is ignored even if reordering becomes possible meanwhile.
        if (canReorder && !canReorder())
        {
            pressedRow = -1;
            return;
        }
        dragging = true;
        setMouseCursor (juce::MouseCursor::DraggingHandCursor);
        // Repeats the drag event every 40 ms while the button is held, so the list goes on
        // scrolling when the mouse rests near the viewport's edge.
        beginDragAutoRepeat (40);
    }
    if (auto* vp = findParentComponentOfClass<juce::Viewport>())
    {
        // autoScroll expects the viewport's coordinates, while the event carries the list's.
        // Scrolling starts within 24 pixels of an edge, at up to 12 pixels per call.
        const auto p = vp->getLocalPoint (this, e.getPosition());
        vp->autoScroll (p.x, p.y, 24, 12);
    }
    drop = dropIndexAt (e.y, numRows());
    repaint();
}

void TrackList::mouseUp (const juce::MouseEvent&)
{
    const bool wasDragging = dragging;
    // Read before the fields are reset. The reset comes before onMove, so the callback finds the
    // list at rest and may change the model or the current row.
    const int from = pressedRow, to = moveTarget (pressedRow, drop);
    dragging = false;
    pressedRow = -1;
    drop = -1;
    if (!wasDragging)
        return;
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
    if (to != from && onMove)
        onMove (from, to);
}

void TrackList::mouseDoubleClick (const juce::MouseEvent& e)
{
    // Two quick clicks on the check are two toggles, not a request to rename.
    if (!usable() || inCheckZone (e.x) || e.mods.isPopupMenu())
        return;
    const int row = rowAt (e.y, numRows());
    if (row >= 0)
        beginEdit (row);
}

bool TrackList::keyPressed (const juce::KeyPress& k)
{
    // While a row is edited, keys the editor leaves unused pass on to the parent; otherwise Delete
    // or Return could act on the list underneath.
    if (editRow >= 0 || !usable())
        return false;
    if (k == juce::KeyPress::F2Key || k == juce::KeyPress::returnKey)
    {
        if (current >= 0)
            beginEdit (current);
        // The key counts as handled even with no current row, so it does not travel on to a
        // parent; Delete below does the same.
        return true;
    }
    if (k == juce::KeyPress::deleteKey || k == juce::KeyPress::backspaceKey)
    {
        const auto rows = effectiveSelection();
        if (!rows.isEmpty() && onDelete)
            onDelete (rows);
        return true;
    }
    return false;
}

// ---- painting ------------------------------------------------------------------------------

void TrackList::paint (juce::Graphics& g)
{
    g.fillAll (brand::colours::listBackground);
    if (!usable())
        return;

    const int w = getWidth();
    const auto cols = columnsFor (w);
    // The same for every row, so these are read from the configuration once per paint.
    const double segSec = Model::sectionLength (model->config);
    const double firstFade = Model::firstFade (model->config);
    const double fade = Model::crossfade (model->config);

    g.setFont (juce::Font (12.0f));
    g.setColour (dim);
    auto header = [&] (juce::Range<int> r, const juce::String& text, juce::Justification j)
    { g.drawText (text, r.getStart(), 0, r.getLength(), headerHeight, j, true); };
    header (cols.number, "#", juce::Justification::centredLeft);
    header (cols.title, U ("곡명"), juce::Justification::centredLeft);
    header (cols.artist, U ("아티스트"), juce::Justification::centredLeft);
    header (cols.bar, U ("쓰는 구간"), juce::Justification::centredLeft);
    header (cols.start, U ("시작점"), juce::Justification::centredRight);
    header (cols.fade, U ("페이드"), juce::Justification::centredRight);
    g.setColour (line);
    g.fillRect (8, headerHeight - 1, juce::jmax (0, w - 16), 1);

    const auto clip = g.getClipBounds();
    for (int i = 0; i < numRows(); ++i)
    {
        const int top = headerHeight + rowHeight * i;
        // Rows wholly outside the area being redrawn are skipped, which keeps a partial repaint of
        // a long list cheap.
        if (top > clip.getBottom() || top + rowHeight < clip.getY())
            continue;
        paintRow (g, i, cols, segSec, firstFade, fade);
    }

    if (dragging && drop >= 0)
    {
        // Centres the three-pixel line on the gap: above the first row for 0, under the last when
        // `drop` equals the number of rows.
        const float y = (float) (headerHeight + rowHeight * drop) - 1.5f;
        g.setGradientFill (dropGradient (8.0f, (float) w - 8.0f, y));
        g.fillRoundedRectangle (8.0f, y, (float) w - 16.0f, 3.0f, 1.5f);
    }
}

void TrackList::paintRow (juce::Graphics& g, int i, const Columns& cols, double segSec, double firstFade, double fade)
{
    const auto& t = model->entry (i);
    const int top = headerHeight + rowHeight * i;
    const bool skipped = t.skip;
    const bool isCurrent = i == current;
    const float alpha = skipped ? 0.45f : 1.0f; // a skipped track is drawn faded
    const float ghost = dragging && i == pressedRow ? 0.35f : 1.0f;

    juce::Graphics::ScopedSaveState save (g);
    // The layer fades the whole dragged row as one image, whereas `alpha` fades single colours of
    // a skipped track. The matching end below tests the same constant, so the two calls stay
    // paired.
    if (ghost < 1.0f)
        g.beginTransparencyLayer (ghost);

    paintRowBackground (g, i, top);
    paintCheck (g, cols, top, skipped);

    g.setFont (juce::Font (13.0f));
    g.setColour ((isCurrent ? accent : dim).withMultipliedAlpha (alpha));
    g.drawText (juce::String (i + 1).paddedLeft ('0', 2),
                cols.number.getStart(),
                top,
                cols.number.getLength(),
                rowHeight,
                juce::Justification::centredLeft,
                false);

    // The names hide under the editors while this row is renamed.
    if (i != editRow)
        paintNames (g, t, cols, top, isCurrent, skipped, alpha);
    // Negative when there is no start to show; the bar then stays without a section and the start
    // column shows a placeholder.
    const double s = t.startTime();
    paintSectionBar (g, t, cols, top, s, segSec, isCurrent, alpha);
    // The first track has nothing before it to cross into, so it shows the first fade instead of
    // the crossfade.
    paintStartAndFade (g, t, cols, top, s, i == 0 ? firstFade : fade, alpha);

    if (ghost < 1.0f)
        g.endTransparencyLayer();
}

void TrackList::paintRowBackground (juce::Graphics& g, int i, int top) const
{
    const int w = getWidth();
    const bool isCurrent = i == current;
    if (isCurrent || selection.contains (i))
    {
        // The current row is filled fully and also gets the accent strip; rows that are merely
        // selected are filled at 70 percent.
        g.setColour (rowFill.withMultipliedAlpha (isCurrent ? 1.0f : 0.7f));
        g.fillRect (8, top, w - 16, rowHeight);
        if (isCurrent)
        {
            g.setColour (accent);
            g.fillRect (8, top, 3, rowHeight);
        }
    }
    g.setColour (line.withMultipliedAlpha (0.5f));
    g.fillRect (8, top + rowHeight - 1, w - 16, 1);
}

void TrackList::paintCheck (juce::Graphics& g, const Columns& cols, int top, bool skipped) const
{
    const juce::Rectangle<float> box ((float) cols.check.getStart() + 6.0f, (float) top + 14.0f, 16.0f, 16.0f);
    if (skipped)
    {
        g.setColour (line.brighter (0.2f));
        // Inset by half a pixel so that the one-pixel outline stays within the box that the filled
        // state covers.
        g.drawRoundedRectangle (box.reduced (0.5f), 4.0f, 1.0f);
        return;
    }
    g.setColour (accent);
    g.fillRoundedRectangle (box, 4.0f);
    juce::Path tick;
    tick.startNewSubPath (box.getX() + 4.0f, box.getCentreY());
    tick.lineTo (box.getX() + 7.0f, box.getBottom() - 4.5f);
    tick.lineTo (box.getRight() - 3.5f, box.getY() + 4.5f);
    g.setColour (brand::colours::background);
    g.strokePath (tick, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void TrackList::paintNames (juce::Graphics& g,
                            const TrackEntry& t,
                            const Columns& cols,
                            int top,
                            bool isCurrent,
                            bool skipped,
                            float alpha) const
{
    const auto& title = t.title;
    juce::Font titleFont (14.0f, isCurrent ? juce::Font::bold : juce::Font::plain);
    g.setFont (titleFont);
    g.setColour (juce::Colours::white.withAlpha (alpha));
    brand::drawText (g,
                     title,
                     cols.title.getStart(),
                     top,
                     cols.title.getLength(),
                     rowHeight,
                     juce::Justification::centredLeft,
                     true);
    if (skipped)
    {
        // The strike-through is as long as the drawn title, measured in the same font, and stops
        // at the column's end when the title is cut short.
        const int tw = juce::jmin (cols.title.getLength(), titleFont.getStringWidth (title));
        g.fillRect (cols.title.getStart(), top + rowHeight / 2, tw, 1);
    }
    g.setFont (juce::Font (13.0f));
    g.setColour (soft.withMultipliedAlpha (alpha));
    brand::drawText (g,
                     t.artist,
                     cols.artist.getStart(),
                     top,
                     cols.artist.getLength(),
                     rowHeight,
                     juce::Justification::centredLeft,
                     true);
}

void TrackList::paintSectionBar (juce::Graphics& g,
                                 const TrackEntry& t,
                                 const Columns& cols,
                                 int top,
                                 double s,
                                 double segSec,
                                 bool isCurrent,
                                 float alpha) const
{
    if (cols.bar.getLength() <= 0)
        return;
    const juce::Rectangle<float> bar (
        (float) cols.bar.getStart(), (float) top + rowHeight / 2.0f - 3.0f, (float) cols.bar.getLength(), 6.0f);
    g.setColour (rowFill.brighter (0.15f).withMultipliedAlpha (alpha));
    g.fillRoundedRectangle (bar, 3.0f);
    const double d = model->facts.duration (t.file);
    // With an unknown duration or start only the empty bar remains. This also keeps the division
    // below from a zero duration.
    if (d <= 0 || s < 0)
        return;
    // A 30 second section from 50 in a 200 second track gives 0.25 and 0.4, so a 120 pixel bar is
    // filled from 30 to 48. Clamping keeps a section that runs past the end inside the bar.
    const float a = (float) juce::jlimit (0.0, 1.0, s / d), b = (float) juce::jlimit (0.0, 1.0, (s + segSec) / d);
    float x0 = bar.getX() + bar.getWidth() * a, x1 = bar.getX() + bar.getWidth() * b;
    if (x1 - x0 < minSectionWidth)
    {
        // Widened to the right first, then shifted back at the bar's end. In a 90 pixel bar, 30 of
        // 3600 seconds are 0.75 pixels and become 3; a section starting at 3590 is drawn from 87
        // to 90.
        x1 = juce::jmin (bar.getRight(), x0 + minSectionWidth);
        x0 = x1 - minSectionWidth;
    }
    g.setColour ((isCurrent ? accent : soft).withMultipliedAlpha (alpha));
    g.fillRoundedRectangle (x0, bar.getY(), x1 - x0, bar.getHeight(), 3.0f);
}

void TrackList::paintStartAndFade (juce::Graphics& g,
                                   const TrackEntry& t,
                                   const Columns& cols,
                                   int top,
                                   double s,
                                   double fadeSec,
                                   float alpha) const
{
    // A start stored in the entry itself gets its own colour, to tell it from one that startTime
    // finds without it.
    const bool manual = t.start.has_value();
    g.setFont (juce::Font (13.0f));
    g.setColour ((manual ? amberStart : juce::Colours::white).withMultipliedAlpha (alpha));
    g.drawText (s < 0 ? juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x94")) : mmss (s),
                cols.start.getStart(),
                top,
                cols.start.getLength(),
                rowHeight,
                juce::Justification::centredRight,
                false);
    g.setColour (soft.withMultipliedAlpha (alpha));
    g.drawText (juce::String (fadeSec, 1) + "s",
                cols.fade.getStart(),
                top,
                cols.fade.getLength(),
                rowHeight,
                juce::Justification::centredRight,
                false);
}
} // namespace elvane
