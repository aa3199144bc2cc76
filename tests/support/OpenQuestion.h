#pragma once

#include "base/Juce.h"

namespace elvane::test
{
/** The alert window on screen now (a question the app is asking), or nullptr. */
inline juce::AlertWindow* openQuestion()
{
    for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
        if (auto* a = dynamic_cast<juce::AlertWindow*> (juce::TopLevelWindow::getTopLevelWindow (i)))
            return a;
    return nullptr;
}
} // namespace elvane::test
