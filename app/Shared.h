#pragma once

#include "app/Juce.h"

#include "app/brand/LookAndFeel.h"
#include "app/i18n/Lang.h"

#include <deque>
#include <functional>

namespace elvane
{
/** The process-wide object every tab and tool window receives by reference.
    Created first by the shell and destroyed last with it. Message thread only,
    except the player's audio callback. */
class Shared
{
public:
    explicit Shared (bool persistent);
    ~Shared();

    Shared (const Shared&) = delete;
    Shared& operator= (const Shared&) = delete;

    // ---- members, in construction order --------------------------------------
    brand::LookAndFeel laf;
    juce::AudioFormatManager formats;
    juce::AudioDeviceManager devices;
    juce::AudioSourcePlayer player;
    std::unique_ptr<juce::PropertiesFile> props;

    // ---- services of the shell -------------------------------------------------
    std::function<void (juce::File)> openAlbum;
    std::function<void()> showCredits, showSettings, showHelp, showYoutube, showCards, checkUpdate;
    std::function<void (juce::File)> openProjectFile;
    std::function<void()> chooseProjectFile, makeAll;
    std::function<void (Lang)> chooseLang;
    std::function<void (bool)> tooltipsChanged;

    bool persistent = false;

    // ---- audio output ------------------------------------------------------------
    /** Gives the single audio output to `owner`; the previous owner's callback runs. */
    void claimAudio (const void* owner, juce::AudioSource* source, std::function<void()> onTaken);
    /** Gives the output back when `owner` holds it; the device closes 3 s later if nobody claims it. */
    void releaseAudio (const void* owner);
    bool holdsAudio (const void* owner) const noexcept { return owner != nullptr && audioOwner == owner; }
    bool deviceOpen() const;

    Lang savedLang() const;
    void setVolume (float v);
    bool tooltips() const;
    void setTooltips (bool on);

    // ---- cross-tab heavy-job slot ---------------------------------------------------
    struct Wait
    {
        const void* owner = nullptr;
        std::function<void()> start;
    };

    /** True when `start` ran at once; otherwise `owner` waits at the back of the line. */
    bool acquire (const void* owner, std::function<void()> start);
    void release (const void* owner);
    void forget (const void* owner);
    /** 1-based place of owner's first entry in the waiting line, 0 when absent. */
    int placeInLine (const void* owner) const;
    const void* slotOwner() const noexcept { return slot; }

    /** Closes the audio device when nobody holds it. */
    struct IdleClose : juce::Timer
    {
        explicit IdleClose (Shared& s) : shared (s) {}
        void timerCallback() override;
        Shared& shared;
    };

private:
    IdleClose idleClose { *this };
    const void* audioOwner = nullptr;
    std::function<void()> onAudioTaken;

    const void* slot = nullptr;
    std::deque<Wait> waiting;
};

/** Opens the settings store at its standard place (Elvanist/Elvanist.settings). */
std::unique_ptr<juce::PropertiesFile> openSettingsStore();
} // namespace elvane
