// The tab's publishing operations, under the names the views and the menu call; the work is
// TabPublishing's.
#include "tab/MainComponent.h"
#include "tab/TabPublishing.h"

namespace elvane
{
// Reads straight through `publish`, which is dereferenced without a check here and in every
// forward below, so it must be set before a view or the menu calls one of them.
juce::var MainComponent::cardValue (const juce::String& card, const juce::String& key) const
{
    return publish->cardValue (card, key);
}
void MainComponent::setCardValue (const juce::String& card, const juce::String& key, const juce::var& value)
{
    publish->setCardValue (card, key, value);
}
int MainComponent::collabLogoCount() const { return publish->collabLogoCount(); }
// `then` is taken by value and moved on, here and in the other choosers, so it must not be used
// again after the call.
void MainComponent::chooseCollabLogo (std::function<void()> then) { publish->chooseCollabLogo (std::move (then)); }
void MainComponent::clearCollabLogos() { publish->clearCollabLogos(); }
void MainComponent::chooseCardBg (std::function<void()> then) { publish->chooseCardBg (std::move (then)); }
void MainComponent::clearCardBg() { publish->clearCardBg(); }
bool MainComponent::hasCardBg() const { return publish->hasCardBg(); }
void MainComponent::chooseLabelLogoImage (std::function<void()> then)
{
    publish->chooseLabelLogoImage (std::move (then));
}
void MainComponent::chooseLogoMotion (std::function<void()> then) { publish->chooseLogoMotion (std::move (then)); }
juce::String MainComponent::labelLogoImageName() const { return publish->labelLogoImageName(); }
juce::String MainComponent::logoMotionName() const { return publish->logoMotionName(); }
juce::String MainComponent::youtubeField (const juce::String& key) const { return publish->youtubeField (key); }
void MainComponent::setYoutubeField (const juce::String& key, const juce::String& text)
{
    // Key and text go on exactly as given; nothing is checked, trimmed or stored at this level,
    // and nothing is repainted, so such rules belong in TabPublishing.
    publish->setYoutubeField (key, text);
}
void MainComponent::savePresetAsk() { publish->savePresetAsk(); }
void MainComponent::applyPreset (const juce::String& name) { publish->applyPreset (name); }
} // namespace elvane
