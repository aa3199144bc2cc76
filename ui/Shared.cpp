/*
 * Sets up audio, settings and language for the whole process, then hands the one audio output from
 * owner to owner. claimAudio() takes the output from the previous holder and opens the device if
 * needed; releaseAudio() silences it and starts the timer that closes the device. A claim within
 * that time stops the timer and finds the device still open.
 */
#include "ui/Shared.h"

#include "base/Environment.h"
#include "base/i18n/JuceTexts.h"

namespace elvane
{
Shared::Shared (bool persistentRun) : persistent (persistentRun)
{
    formats.registerBasicFormats();

    // The device is only probed here; it opens on the first claim and closes when idle.
    devices.initialise (0, 2, nullptr, true);
    devices.addAudioCallback (&player);
    devices.closeAudioDevice();

    // settings() works on `props`, so the language, encoding and volume below can only be read
    // after this.
    props = settings::openStore();

    const auto lang = i18n::resolveLang (i18n::inputsFromEnvironment (settings().langCode()));
    currentLang() = lang;
    i18n::exportLang (lang);
    i18n::translateJuce (lang);

    Environment::exportHardwareEncoding (settings().hwEncode());

    const auto v = (float) settings().previewVolume();
    player.setGain (v * v);

    laf.setJapanese (lang == Lang::ja);
}

Shared::~Shared()
{
    // The timer and the player both work with the device manager, so they are stopped and detached
    // before the members are destroyed.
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
        // The old owner is cleared before its callback runs, so a releaseAudio() made from there
        // does nothing. An owner that claims again just changes its source; its callback is not
        // run.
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
        devices.restartLastAudioDevice();
        if (devices.getCurrentAudioDevice() == nullptr)
            devices.initialise (0, 2, nullptr, true);
    }

    player.setSource (source);
}

void Shared::releaseAudio (const void* owner)
{
    // A late release by an owner that has lost the output must not silence the new one.
    if (owner == nullptr || owner != audioOwner)
        return;
    player.setSource (nullptr);
    audioOwner = nullptr;
    onAudioTaken = nullptr;
    idleClose.startTimer (idleCloseMs);
}

void Shared::IdleClose::timerCallback()
{
    // A JUCE timer repeats until stopped; one closing per release is enough.
    stopTimer();
    if (shared.audioOwner == nullptr)
        shared.devices.closeAudioDevice();
}

bool Shared::deviceOpen() const { return devices.getCurrentAudioDevice() != nullptr; }

Lang Shared::savedLang() const { return settings().lang (currentLang()); }

void Shared::setVolume (float v)
{
    // The gain is the square of the setting, and the setting itself is stored: 0.5 plays at 0.25,
    // and 1.4 is cut to 1.
    v = juce::jlimit (0.0f, 1.0f, v);
    player.setGain (v * v);
    settings().setPreviewVolume (v);
}

float Shared::volume() const { return (float) settings().previewVolume(); }

bool Shared::tooltips() const { return settings().tooltips(); }

void Shared::setTooltips (bool on)
{
    settings().setTooltips (on);
    if (tooltipsChanged)
        tooltipsChanged (on);
}
} // namespace elvane
