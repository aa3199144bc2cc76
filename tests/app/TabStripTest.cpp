// The strip turns presses into requests and repaints only when what a tab shows changed.
#include "app/TabStrip.h"

#include "support/MouseEvents.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
// A strip on a model the test owns, with every request written down as text. The callbacks only
// record, so no press changes the model: a test that wants other tabs or another active tab edits
// the model itself, and the strip picks that up through its callback. The lambdas hold this, so a
// Strip must stay where it was built.
struct Strip
{
    Strip()
    {
        for (int i = 0; i < 3; ++i)
            model.tabs.push_back ({ "tab " + juce::String (i) });
        model.active = 0;
        strip.model = [this] { return model; };
        strip.onPlus = [this] { requests.add ("plus"); };
        strip.onChip = [this] { requests.add ("chip"); };
        strip.onOverflow = [this] { requests.add ("overflow"); };
        strip.onEmptyDoubleClick = [this] { requests.add ("new"); };
        strip.onSelect = [this] (int i) { requests.add ("select " + juce::String (i)); };
        strip.onClose = [this] (int i) { requests.add ("close " + juce::String (i)); };
        strip.setBounds (0, 0, 1280, StripLayout::height);
        strip.setUpdateVersion ("1.5.0");
    }

    juce::Point<float> at (juce::Rectangle<int> r) const { return r.getCentre().toFloat(); }
    // Needs a strip already laid out. The area is worked out from the tab's rectangle, so there is
    // a point to press even while that tab shows no cross.
    juce::Point<float> crossOf (int tab) const
    {
        return StripLayout::closeArea (strip.layout().tabs[(size_t) tab]).getCentre().toFloat();
    }
    void press (juce::Point<float> p, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        strip.mouseDown (test::mouseAt (strip, p, mods));
    }

    TabStrip::Model model;
    TabStrip strip;
    juce::StringArray requests;
};
} // namespace

TEST (TabStrip, PressesBecomeRequests)
{
    Strip s;
    s.press ({ 1, 1 }); // lays the strip out; the empty corner asks nothing
    ASSERT_FALSE (s.strip.layout().chip.isEmpty());
    const auto& l = s.strip.layout();

    s.press (s.at (l.tabs[1]));
    s.press (s.crossOf (0)); // the active tab's cross
    // With no cross there, the press falls through to the tab and becomes "select 2".
    s.press (s.crossOf (2)); // neither active nor hovered: no cross shown
    // A middle press anywhere on a tab closes it, cross or not, and does not select it first.
    s.press (s.at (l.tabs[2]), juce::ModifierKeys::middleButtonModifier);
    s.strip.mouseMove (test::mouseAt (s.strip, s.crossOf (1), {}));
    s.press (s.crossOf (1)); // hovered: its cross shows and answers
    s.press (s.at (l.plus));
    s.press (s.at (l.chip));
    s.strip.mouseDoubleClick (test::mouseAt (s.strip, { 900, 20 }));
    // A double click on a tab asks nothing, so the expected list ends with "new".
    s.strip.mouseDoubleClick (test::mouseAt (s.strip, s.at (l.tabs[1])));
    EXPECT_EQ (s.requests,
               juce::StringArray ({ "select 1", "close 0", "select 2", "close 2", "close 1", "plus", "chip", "new" }));

    // Forty tabs do not fit into 1100 pixels, which brings up the overflow button.
    s.model.tabs.resize (40);
    s.strip.setSize (1100, StripLayout::height);
    s.requests.clear();
    // The overflow rectangle is read from the layout, so the strip must lay out the forty tabs
    // before the next line asks for it.
    s.press ({ 1, 1 });
    s.press (s.at (s.strip.layout().overflow));
    EXPECT_EQ (s.requests, juce::StringArray ({ "overflow" }));
}

TEST (TabStrip, OnlyAVisibleChangeCountsAsOne)
{
    using T = TabStrip::Tab;
    const T base { "Album", true, false, false, false, false, 0.5 };
    auto with = [&base] (auto change)
    {
        T t = base;
        change (t);
        return t;
    };
    // Each case differs from the base in one member, and the flag says whether the two still look
    // alike. Progress has a tolerance: 0.5 against 0.5004 is the same picture, 0.5 against 0.504
    // is a change.
    const std::pair<T, bool> cases[] = {
        { with ([] (T& t) { t.progress = 0.5 + 0.0004; }), true },
        { with ([] (T& t) { t.progress = 0.5 + 0.004; }), false },
        { with ([] (T& t) { t.title = "Other"; }), false },
        { with ([] (T& t) { t.running = false; }), false },
        { with ([] (T& t) { t.queued = true; }), false },
        { with ([] (T& t) { t.unsavedEdits = true; }), false },
        { with ([] (T& t) { t.saving = true; }), false },
    };
    for (const auto& [other, same] : cases)
        EXPECT_EQ (base.looksLike (other), same) << other.title << " " << other.progress;
}
