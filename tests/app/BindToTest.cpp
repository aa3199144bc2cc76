// The shell's one way to hand a service out: the call reaches the owner while it lives, never after.
#include "app/BindTo.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
struct Owner : juce::Component
{
    void open (const juce::File& f) { opened.add (f.getFileName()); }
    void toggle (bool on) { last = on; }
    void count() const { ++calls; }

    juce::StringArray opened;
    bool last = false;
    mutable int calls = 0;
};
} // namespace

TEST (BindTo, ReachesTheOwnerWhileItLivesAndNothingAfterwards)
{
    auto owner = std::make_unique<Owner>();
    juce::Component::SafePointer<Owner> safe (owner.get());
    std::function<void (juce::File)> open = bindTo (safe, &Owner::open);
    std::function<void (bool)> toggle = bindTo (safe, &Owner::toggle);
    std::function<void()> count = bindTo (safe, &Owner::count);

    open (juce::File ("/music/album"));
    toggle (true);
    count();
    EXPECT_EQ (owner->opened, juce::StringArray ({ "album" }));
    EXPECT_TRUE (owner->last);
    EXPECT_EQ (owner->calls, 1);

    owner.reset();
    open (juce::File ("/music/other")); // the shell is gone: nothing happens, nothing crashes
    toggle (false);
    count();
}
