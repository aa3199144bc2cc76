/*
 * Opens the settings store, applies its language, video encoding and volume at start, and hands
 * one audio output from owner to owner. A claim evicts the previous owner, opens the device if it
 * is closed and connects the new source; a release disconnects it and starts a timer that closes
 * the device. Setters write to the store and save at once.
 */
#include "app/Shared.h"

#include <cstdlib>

namespace elvane
{
namespace settings
{
juce::File storeFile()
{
    // JUCE's Linux default is a folder straight in the home folder; the desktop's place is ~/.config.
    juce::File base;
    // An unset variable or a relative path falls through to ~/.config.
    if (const char* xdg = std::getenv ("XDG_CONFIG_HOME"); xdg != nullptr && juce::File::isAbsolutePath (xdg))
        base = juce::File (juce::String::fromUTF8 (xdg));
    else
        base = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config");
    return base.getChildFile ("Elvanist").getChildFile ("Elvanist.settings");
}

std::unique_ptr<juce::PropertiesFile> openStore()
{
    juce::PropertiesFile::Options o;
    o.applicationName = "Elvanist";
    o.filenameSuffix = "settings";
    o.folderName = "Elvanist";
    o.osxLibrarySubFolder = "Application Support";
    return std::make_unique<juce::PropertiesFile> (storeFile(), o);
}
} // namespace settings

std::unique_ptr<juce::PropertiesFile> openSettingsStore() { return settings::openStore(); }

Shared::Shared (bool persistentRun) : persistent (persistentRun)
{
    formats.registerBasicFormats();

    // The device is only probed here; it opens on the first claim and closes when idle.
    devices.initialise (0, 2, nullptr, true);
    devices.addAudioCallback (&player);
    devices.closeAudioDevice();

    props = settings::openStore();

    const auto lang = i18n::resolveLang (i18n::inputsFromEnvironment (props->getValue (settings::lang)));
    currentLang() = lang;
    i18n::exportLang (lang);

    ::setenv ("ELVANE_HW", props->getBoolValue (settings::hwEncode, settings::hwEncodeDefault) ? "auto" : "off", 1);

    const auto v = (float) props->getDoubleValue (settings::previewVolume, settings::previewVolumeDefault);
    player.setGain (v * v);

    laf.setJapanese (lang == Lang::ja);
}

Shared::~Shared()
{
    // The timer goes first, so that it can't touch the devices during teardown; resetting the
    // store saves pending changes.
    idleClose.stopTimer();
    player.setSource (nullptr);
    devices.removeAudioCallback (&player);
    queue.clear();
    props.reset();
}

void Shared::claimAudio (const void* owner, juce::AudioSource* source, std::function<void()> onTaken)
{
    if (audioOwner != nullptr && audioOwner != owner)
    {
        // The old claim is cleared before its callback runs, so a releaseAudio call from inside
        // that callback finds another owner and returns. The same owner claiming again skips this
        // and just replaces its source and callback.
        auto previous = std::move (onAudioTaken);
        onAudioTaken = nullptr;
        audioOwner = nullptr;
        player.setSource (nullptr);
        if (previous)
            previous();
    }

    audioOwner = owner;
    onAudioTaken = std::move (onTaken);
    idleClose.stopTimer();

    if (devices.getCurrentAudioDevice() == nullptr)
    {
        // The last device is tried first, then the default one.
        devices.restartLastAudioDevice();
        if (devices.getCurrentAudioDevice() == nullptr)
            devices.initialise (0, 2, nullptr, true);
    }

    player.setSource (source);
}

void Shared::releaseAudio (const void* owner)
{
    // A late release from an owner that already lost the output must not silence the new one.
    if (owner == nullptr || owner != audioOwner)
        return;
    player.setSource (nullptr);
    audioOwner = nullptr;
    onAudioTaken = nullptr;
    idleClose.startTimer (idleCloseMs);
}

void Shared::IdleClose::timerCallback()
{
    // Makes the timer fire once per release.
    stopTimer();
    if (shared.audioOwner == nullptr)
        shared.devices.closeAudioDevice();
}

bool Shared::deviceOpen() const { return devices.getCurrentAudioDevice() != nullptr; }

Lang Shared::savedLang() const { return langFromCode (props->getValue (settings::lang), currentLang()); }

void Shared::setVolume (float v)
{
    // The store keeps the position, the player gets its square: 0.5 is stored as 0.5 and plays at
    // gain 0.25.
    v = juce::jlimit (0.0f, 1.0f, v);
    player.setGain (v * v);
    props->setValue (settings::previewVolume, (double) v);
    props->saveIfNeeded();
}

float Shared::volume() const
{
    return (float) props->getDoubleValue (settings::previewVolume, settings::previewVolumeDefault);
}

bool Shared::tooltips() const { return props->getBoolValue (settings::tooltips, settings::tooltipsDefault); }

void Shared::setTooltips (bool on)
{
    props->setValue (settings::tooltips, on);
    props->saveIfNeeded();
    if (tooltipsChanged)
        tooltipsChanged (on);
}
} // namespace elvane
