#pragma once

#include "base/AppSettings.h"
#include "base/Juce.h"

#include "base/brand/LookAndFeel.h"
#include "base/i18n/Lang.h"
#include "tool/JobQueue.h"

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

    /** Typed access to `props`: every settings key is read and written through it. */
    AppSettings settings() const noexcept { return AppSettings (props.get()); }

    // ---- services of the shell -------------------------------------------------
    // Each stays empty until its feature is built; a tab disables what it cannot reach.
    std::function<void (juce::File)> openAlbum;
    std::function<void()> showCredits, showSettings, showHelp, showYoutube, showCards, checkUpdate;
    std::function<void (juce::File)> openProjectFile;
    std::function<void()> chooseProjectFile, makeAll;
    std::function<void (Lang)> chooseLang;
    std::function<void (bool)> tooltipsChanged;
    /** The title of a tab other than `asking` whose output folder is `outDir`, or empty. */
    std::function<juce::String (const juce::File& outDir, const void* asking)> workFolderUser;

    bool persistent = false;

    // ---- audio output ------------------------------------------------------------
    /** Gives the single audio output to `owner`; the previous owner's callback runs. */
    void claimAudio (const void* owner, juce::AudioSource* source, std::function<void()> onTaken);
    /** Gives the output back when `owner` holds it; the device closes idleCloseMs later if nobody claims it. */
    void releaseAudio (const void* owner);
    bool holdsAudio (const void* owner) const noexcept { return owner != nullptr && audioOwner == owner; }
    const void* currentAudioOwner() const noexcept { return audioOwner; }
    bool deviceOpen() const;
    /** True while the device waits to be closed after the last release. */
    bool idleClosePending() const { return idleClose.isTimerRunning(); }
    /** How long the device stays open after the last release. */
    int idleCloseMs = 3000;

    Lang savedLang() const;
    void setVolume (float v);
    float volume() const;
    bool tooltips() const;
    void setTooltips (bool on);

    // ---- cross-tab heavy-job slot (the queue's own rules are in JobQueue) ------------------
    using Wait = JobQueue::Wait;

    /** True when `start` ran at once; otherwise `owner` waits at the back of the line. */
    bool acquire (const void* owner, std::function<void()> start) { return queue.acquire (owner, std::move (start)); }
    void release (const void* owner) { queue.release (owner); }
    void forget (const void* owner) { queue.forget (owner); }
    /** 1-based place of owner's first entry in the waiting line, 0 when absent. */
    int placeInLine (const void* owner) const { return queue.placeInLine (owner); }
    const void* slotOwner() const noexcept { return queue.slotOwner(); }

    /** Closes the audio device when nobody holds it. */
    struct IdleClose : juce::Timer
    {
        explicit IdleClose (Shared& s) : shared (s) { }
        void timerCallback() override;
        Shared& shared;
    };

private:
    IdleClose idleClose { *this };
    const void* audioOwner = nullptr;
    std::function<void()> onAudioTaken;

    JobQueue queue;
};
} // namespace elvane
