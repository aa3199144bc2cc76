#include "app/Shared.h"

namespace elvane
{
std::unique_ptr<juce::PropertiesFile> openSettingsStore()
{
    juce::PropertiesFile::Options o;
    o.applicationName = "Elvanist";
    o.filenameSuffix = "settings";
    o.folderName = "Elvanist";
    o.osxLibrarySubFolder = "Application Support";
    return std::make_unique<juce::PropertiesFile> (o);
}

Shared::Shared (bool persistentRun) : persistent (persistentRun)
{
    formats.registerBasicFormats();
    devices.initialise (0, 2, nullptr, true);
    devices.addAudioCallback (&player);
    devices.closeAudioDevice();
    props = openSettingsStore();
}

Shared::~Shared()
{
    idleClose.stopTimer();
    player.setSource (nullptr);
    devices.removeAudioCallback (&player);
    props.reset();
}

void Shared::claimAudio (const void*, juce::AudioSource*, std::function<void()>) {}
void Shared::releaseAudio (const void*) {}
bool Shared::deviceOpen() const { return devices.getCurrentAudioDevice() != nullptr; }
Lang Shared::savedLang() const { return langFromCode (props->getValue ("lang"), currentLang()); }
void Shared::setVolume (float) {}
bool Shared::tooltips() const { return props->getBoolValue ("tooltips", true); }
void Shared::setTooltips (bool) {}
void Shared::IdleClose::timerCallback() { stopTimer(); }
} // namespace elvane
