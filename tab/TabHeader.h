#pragma once

#include "base/Juce.h"
#include "model/TabSource.h"
#include "tab/TabControls.h"

#include <functional>

namespace elvane
{
/** The band across the top of a tab: the mark and the product name, the mode and the source's name,
    and the header buttons (menu, jobs, analyse, the Video and Shorts ticks, render or stop). It shows
    what it is told and reports presses; the tab decides. */
class TabHeader : public juce::Component, public juce::TooltipClient
{
public:
    static constexpr int height = 64;

    TabHeader();

    /** The source shown by name (none: only the mark and the buttons); a project's tab shows the project's
        `name` instead of its audio folder's. */
    void setSource (const juce::File& source, TabMode mode, const juce::File& outDir, const juce::String& name = {});
    void apply (const TabControls& controls);
    void setJobsCount (int n);
    /** The ticks' states, as the settings hold them. */
    void setTicks (bool video, bool shorts);
    bool videoTicked() const { return videoTick.getToggleState(); }
    bool shortsTicked() const { return shortsTick.getToggleState(); }

    std::function<void()> onMenu, onJobs, onAnalyse, onRender, onCredits;
    /** A tick was changed by the user. */
    std::function<void (bool video, bool shorts)> onTicks;

    juce::Button& menuButton() noexcept { return menu; }
    juce::Button& jobsButton() noexcept { return jobs; }
    juce::Rectangle<int> nameArea() const noexcept { return nameRect; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseUp (const juce::MouseEvent&) override;
    /** Both folders while the pointer is over the source's name. */
    juce::String getTooltip() override;

private:
    juce::String sourceName() const;

    juce::File source, outDir;
    juce::String shownName;
    TabMode mode = TabMode::none;
    juce::Rectangle<int> nameRect;
    juce::TextButton menu, jobs, analyse, render;
    juce::ToggleButton videoTick, shortsTick;

    JUCE_DECLARE_NON_COPYABLE (TabHeader)
};
} // namespace elvane
