// The existing-output question: which outputs would be replaced, and what to do with them.
#include "tab/MainComponent.h"

namespace elvane
{
void MainComponent::askExisting (const juce::var&) {}
juce::String MainComponent::existingList (const juce::var&) { return {}; }
} // namespace elvane
