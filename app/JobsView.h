#pragma once

#include "base/Juce.h"

#include <functional>

namespace elvane
{
class MainComponent;

/** The list of every tab whose job runs or waits, with progress, elapsed time and three actions.
    Shown by the shell in a call-out box; it refreshes itself until it is hidden. */
class JobsView : public juce::Component, public juce::Timer
{
public:
    using TabList = std::function<juce::Array<MainComponent*>()>;
    using ShowTab = std::function<void (MainComponent&)>;

    JobsView (TabList tabList, ShowTab showTab);

    /** One active job: lets clicks through to its buttons, each bound to its tab by a weak reference. */
    class Row : public juce::Component
    {
    public:
        Row();
        void bind (MainComponent* tab, JobsView& view);
        void resized() override;

        juce::TextButton show, stop, folder;

    private:
        juce::WeakReference<MainComponent> tab;
    };

    /** The tabs, in tab order, whose job runs or waits in the queue. */
    juce::Array<MainComponent*> active() const;
    /** Brings the rows in line with active() and sizes the view. */
    void layout();

    int numRows() const noexcept { return rows.size(); }
    Row* row (int i) const noexcept { return rows[i]; }

    static constexpr int width = 640, emptyHeight = 72, rowHeight = 64, rowGap = 8, margin = 12;
    /** The height of the view for `n` rows. */
    static int heightFor (int n) noexcept { return n <= 0 ? emptyHeight : 72 * n + 16; }
    /** Elapsed time as minutes ":" two-digit seconds. */
    static juce::String elapsedText (double seconds);
    /** The title line of a tab's row. */
    static juce::String titleOf (const MainComponent& t);

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

private:
    TabList tabList;
    ShowTab showTab;
    juce::OwnedArray<Row> rows;
};
} // namespace elvane
