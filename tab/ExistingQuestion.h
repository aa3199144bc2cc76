#pragma once

#include "base/Juce.h"

#include <functional>

namespace elvane
{
/** The question after the tool stopped at outputs that exist: Overwrite (1), Keep existing (2) or
    Cancel (0, also Escape), with the first five names. Asynchronous; no modal loop. */
struct ExistingQuestion
{
    /** Opens the question over `over` (the tab), above its window; `answer` gets the choice. The
        returned window belongs to the caller until it answers (it deletes itself then), so that a closing
        tab can take it along. */
    static juce::Component* ask (juce::Component* over, const juce::var& files, std::function<void (int)> answer);
};
} // namespace elvane
