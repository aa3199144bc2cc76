/*
 * Draws the active jobs and keeps a Row of buttons for each. Both layout() and paint() ask
 * active() afresh, so the tabs hold the job state and the view stores none of it. A timer tick
 * runs layout(), which matches the rows to the jobs, sizes the view and binds the buttons, and
 * then repaints. Titles, status lines and bars are painted by the view itself, beneath the rows,
 * which carry just the buttons.
 */
#include "app/JobsView.h"
#include "base/brand/Palette.h"
#include "base/brand/TextDrawing.h"

#include "base/i18n/Lang.h"
#include "platform/Platform.h"
#include "tab/MainComponent.h"

namespace elvane
{
namespace
{
const juce::Colour background = brand::colours::background, dim = brand::colours::dimmed,
                   rowFill = brand::colours::surface, text = brand::colours::secondary,
                   waiting = brand::colours::notice, track = brand::colours::line;
} // namespace

JobsView::JobsView (TabList list, ShowTab show) : tabList (std::move (list)), showTab (std::move (show))
{
    // Setting the size runs resized() and so layout(), which already calls the tab list: that
    // function must be usable while the view is being built.
    setSize (width, emptyHeight);
}

// ---- Row ------------------------------------------------------------------------------------------

JobsView::Row::Row()
{
    setInterceptsMouseClicks (false, true);
    show.setButtonText (U ("보기"));
    stop.setButtonText (U ("중지"));
    folder.setButtonText (U ("결과 폴더"));
    for (auto* b : { &show, &stop, &folder })
    {
        b->setWantsKeyboardFocus (false);
        addAndMakeVisible (*b);
    }
}

// Runs again on every completed layout pass, since row i can stand for another tab once an earlier
// job ends. The handlers read the weak reference at click time, so a click does nothing if its tab
// has gone.
void JobsView::Row::bind (MainComponent* t, JobsView& view)
{
    tab = t;
    juce::Component::SafePointer<JobsView> safeView (&view);
    show.onClick = [this, safeView]
    {
        auto* target = tab.get();
        if (target == nullptr || safeView == nullptr)
            return;
        auto* box = safeView->findParentComponentOfClass<juce::CallOutBox>();
        if (safeView->showTab)
            safeView->showTab (*target);
        // dismiss() posts a message instead of deleting the box here, so this button outlives its
        // own click handler.
        if (box != nullptr)
            box->dismiss();
    };
    stop.onClick = [this]
    {
        if (auto* target = tab.get())
            target->jobList().stopJob();
    };
    folder.onClick = [this]
    {
        if (auto* target = tab.get())
            if (target->document().source().outDir.isDirectory())
                elvaneReveal (target->document().source().outDir.getFullPathName().toRawUTF8());
    };
}

void JobsView::Row::resized()
{
    // Buttons and gaps take 80 + 8 + 80 + 8 + 110 = 286 of the 300 pixels; the remaining 14 form
    // the right margin. paint() keeps its text clear of this block, so the two widths must change
    // together.
    auto block = getLocalBounds().removeFromRight (300).withSizeKeepingCentre (300, 32);
    show.setBounds (block.removeFromLeft (80));
    block.removeFromLeft (8);
    stop.setBounds (block.removeFromLeft (80));
    block.removeFromLeft (8);
    folder.setBounds (block.removeFromLeft (110));
}

// ---- the view -------------------------------------------------------------------------------------

juce::Array<MainComponent*> JobsView::active() const
{
    juce::Array<MainComponent*> out;
    if (tabList)
        for (auto* t : tabList())
            if (t != nullptr && (t->jobList().isRunning() || t->jobList().isQueued()))
                out.add (t);
    return out;
}

void JobsView::layout()
{
    const auto list = active();
    while (rows.size() < list.size())
        addAndMakeVisible (rows.add (new Row()));
    // The array owns the rows: removing one deletes it, which also takes it out of the view.
    while (rows.size() > list.size())
        rows.removeLast();

    // Must agree with the row positions below: for two jobs, 12 + 64 + 8 + 64 + 12 = 160, the same
    // as 72 * 2 + 16.
    const int h = heightFor (list.size());
    if (getHeight() != h || getWidth() != width)
    {
        setSize (width, h); // lays out again through resized()
        // The nested pass has placed and bound the rows from its own list, so this pass ends. The
        // size matches by then, which stops the recursion.
        return;
    }

    for (int i = 0; i < rows.size(); ++i)
    {
        rows[i]->setBounds (margin, margin + i * (rowHeight + rowGap), getWidth() - 2 * margin, rowHeight);
        rows[i]->bind (list[i], *this);
    }
}

void JobsView::resized() { layout(); }

void JobsView::timerCallback()
{
    if (!isShowing())
    {
        // Once stopped, no further tick comes to notice that the view is showing again.
        stopTimer();
        return;
    }
    layout();
    repaint();
}

juce::String JobsView::elapsedText (double seconds)
{
    // Fractions are cut and negative times count as zero: 75.9 gives "1:15". Hours are not split
    // off, so 3725 gives "62:05".
    const int s = juce::jmax (0, (int) seconds);
    return juce::String (s / 60) + ":" + juce::String (s % 60).paddedLeft ('0', 2);
}

juce::String JobsView::titleOf (const MainComponent& t)
{
    // An empty File means the tab has no source yet. Outside single mode the name is kept whole,
    // as a name like "Vol. 2" would otherwise lose everything from its dot.
    const auto& source = t.document().source().source;
    if (source == juce::File())
        return U ("새 탭");
    return t.document().mode() == MainComponent::Mode::single ? source.getFileNameWithoutExtension()
                                                              : source.getFileName();
}

void JobsView::paint (juce::Graphics& g)
{
    g.fillAll (background);
    const auto list = active();
    if (list.isEmpty())
    {
        g.setColour (dim);
        g.setFont (13.0f);
        g.drawText (U ("진행 중인 작업 없음"), getLocalBounds(), juce::Justification::centred);
        return;
    }

    // Milliseconds on JUCE's high-resolution counter, not the time of day; jobStart() has to be on
    // the same clock for the difference to be an elapsed time.
    const double now = juce::Time::getMillisecondCounterHiRes();
    // A job may have started or ended since the last layout, so the fresh list and the rows can
    // differ in length.
    for (int i = 0; i < juce::jmin (rows.size(), list.size()); ++i)
    {
        const auto& t = *list[i];
        const auto r = rows[i]->getBounds();
        g.setColour (rowFill);
        g.fillRoundedRectangle (r.toFloat(), 8.0f);

        const int x = r.getX() + 14;
        // 328 is the left inset of 14, the button block of 300 and a gap of 14. A row is 640 - 24
        // = 616 wide, which leaves 288 for text and bar.
        const int w = juce::jmax (0, r.getWidth() - 328);
        const juce::Rectangle<int> titleLine (x, r.getY() + 8, w, 20);
        const juce::Rectangle<int> statusLine (x, titleLine.getBottom() + 4, w, 16);
        const juce::Rectangle<int> bar (x, statusLine.getBottom() + 5, w, 4);

        g.setColour (brand::colours::text);
        g.setFont (juce::Font (14.5f, juce::Font::bold));
        brand::drawText (g, titleOf (t), titleLine.toFloat(), juce::Justification::centredLeft, true);
        if (t.document().source().source != juce::File())
        {
            g.setColour (dim);
            g.setFont (11.5f);
            g.drawText (t.document().mode() == MainComponent::Mode::single ? U ("곡 하나") : U ("Elvane"),
                        titleLine,
                        juce::Justification::centredRight,
                        true);
        }

        const bool running = t.jobList().isRunning();
        auto statusArea = statusLine;
        juce::String line;
        juce::Colour colour = text;
        if (running)
        {
            g.setColour (text);
            g.setFont (12.0f);
            g.drawText (
                elapsedText ((now - t.jobList().jobStart()) / 1000.0), statusLine, juce::Justification::centredRight);
            // Reserves the right end for the elapsed time, so that a long status text is shortened
            // before it reaches the digits.
            statusArea.removeFromRight (50);
            line = t.getStatusBar().statusText();
        }
        else if (t.jobList().isQueued())
        {
            line = t.jobList().currentLabel() + U ("  대기 중 — 앞 작업 끝나면 시작");
            colour = waiting;
        }
        else
        {
            line = t.getStatusBar().statusText().isNotEmpty() ? t.getStatusBar().statusText() : U ("쉬는 중");
        }
        g.setColour (colour);
        g.setFont (12.5f);
        g.drawText (line, statusArea, juce::Justification::centredLeft, true);

        g.setColour (track);
        g.fillRoundedRectangle (bar.toFloat(), 2.0f);
        // Negative progress leaves the bare track, for a running job that has no measure to show.
        if (running && t.jobList().progress() >= 0.0)
        {
            // Progress above 1 is capped so the fill stays on the track; 0.25 of a 288 pixel bar
            // fills 72.
            const auto filled =
                bar.toFloat().withWidth ((float) (bar.getWidth() * juce::jmin (t.jobList().progress(), 1.0)));
            // The gradient spans the whole bar, not the filled part, so a given point keeps its
            // colour as the fill grows.
            auto gradient = brand::gradient ({ (float) bar.getX(), 0.0f }, { (float) bar.getRight(), 0.0f });
            g.setGradientFill (gradient);
            g.fillRoundedRectangle (filled, 2.0f);
        }
    }
}
} // namespace elvane
