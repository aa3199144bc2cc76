/*
 * Checks what one Shared object keeps for the whole application: the stored settings, the
 * environment handed to tool runs, the preview gain, the audio output and the heavy-job slot. Each
 * test creates its SpineHome before Shared, because the constructor already reads the settings and
 * sets the environment. The audio tests follow a source from claim through takeover and release to
 * the idle wait that closes the device. Owners are plain addresses there and in the slot test, so
 * no tabs are needed.
 */
#include "ui/Shared.h"

#include "SpineFixtures.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
/** A source that only counts how often it is asked to play. */
struct CountingSource : juce::AudioSource
{
    void prepareToPlay (int, double) override { }
    void releaseResources() override { }
    void getNextAudioBlock (const juce::AudioSourceChannelInfo& info) override { info.clearActiveBufferRegion(); }
};
} // namespace

TEST (Shared, SettingsLiveUnderTheConfigFolder)
{
    test::SpineHome home;
    {
        // The inner scope destroys Shared before the file is read, so a save that waits until
        // destruction counts too.
        Shared shared (true);
        shared.setTooltips (false);
    }
    EXPECT_EQ (settings::storeFile(), home.settingsFile());
    ASSERT_TRUE (home.settingsFile().existsAsFile());
    EXPECT_TRUE (home.settingsFile().loadFileAsString().contains ("tooltips"));

    test::ScopedEnv env;
    env.unset ("XDG_CONFIG_HOME");
    EXPECT_EQ (settings::storeFile(), home.dir.getChildFile (".config/Elvanist/Elvanist.settings"));
}

TEST (Shared, StartUpAppliesStoredSettingsAndExportsTheEnvironment)
{
    struct Case
    {
        const char *volume, *hw, *lang;
        float gain;
        const char *wantHw, *wantLang;
    };
    // The gain is the volume squared: a stored 0.5 gives 0.25, and the 0.49 of the first row means
    // a default volume of 0.7. A null leaves the key out of the file, so that row tests the
    // defaults and not empty values.
    const Case cases[] = {
        { nullptr, nullptr, nullptr, 0.49f, "auto", "ko" }, // defaults (the test locale is Korean)
        { "0.5", "0", "en", 0.25f, "off", "en" },
        { "1", "1", "ja", 1.0f, "auto", "ja" },
    };
    for (const auto& c : cases)
    {
        test::SpineHome home;
        juce::StringPairArray values;
        if (c.volume != nullptr)
            values.set (settings::previewVolume, c.volume);
        if (c.hw != nullptr)
            values.set (settings::hwEncode, c.hw);
        if (c.lang != nullptr)
            values.set (settings::lang, c.lang);
        home.writeSettings (values);

        Shared shared (true);
        EXPECT_NEAR (shared.player.getGain(), c.gain, 1e-6) << c.wantLang;
        EXPECT_STREQ (std::getenv ("ELVANE_HW"), c.wantHw);
        EXPECT_STREQ (std::getenv ("ELVANE_LANG"), c.wantLang);
        EXPECT_STREQ (std::getenv ("ELVANE_LANG_FROM_APP"), "1");
        EXPECT_EQ (shared.laf.isJapanese(), juce::String (c.wantLang) == "ja");
        EXPECT_EQ (currentLang(), langFromCode (c.wantLang, Lang::en));
        EXPECT_EQ (shared.savedLang(), currentLang());
        EXPECT_FALSE (shared.deviceOpen()) << "the output opens only when something plays";
    }
    // currentLang refers to a value shared by the whole process, and the last case leaves it at
    // ja. Korean is put back for the tests that run after this one.
    currentLang() = Lang::ko;
}

TEST (Shared, VolumeIsStoredAtOnceAndSquaredForTheGain)
{
    test::SpineHome home;
    Shared shared (true);
    shared.setVolume (0.5f);
    EXPECT_NEAR (shared.player.getGain(), 0.25f, 1e-6);
    juce::PropertiesFile::Options o;
    juce::PropertiesFile onDisk (home.settingsFile(), o);
    EXPECT_NEAR (onDisk.getDoubleValue ("previewVolume"), 0.5, 1e-9);

    // Starts as true, so the false below can come only from the callback.
    bool told = true;
    shared.tooltipsChanged = [&told] (bool on) { told = on; };
    shared.setTooltips (false);
    EXPECT_FALSE (told);
    EXPECT_FALSE (shared.tooltips());
}

TEST (Shared, AudioOutputPassesFromOwnerToOwner)
{
    test::SpineHome home;
    Shared shared (true);
    CountingSource a, b;
    int aTaken = 0, bTaken = 0, replaced = 0;
    // Only the addresses tell the owners apart; that both hold 0 does not matter.
    const int ownerA = 0, ownerB = 0;

    shared.claimAudio (&ownerA, &a, [&] { ++replaced; });
    shared.claimAudio (&ownerA, &a, [&] { ++aTaken; }); // same owner again: the callback is replaced, not called
    EXPECT_EQ (replaced, 0);
    EXPECT_TRUE (shared.holdsAudio (&ownerA));
    EXPECT_EQ (shared.player.getCurrentSource(), &a);

    shared.claimAudio (&ownerB, &b, [&] { ++bTaken; });
    EXPECT_EQ (aTaken, 1) << "the previous owner is told to stop";
    EXPECT_EQ (replaced, 0);
    EXPECT_TRUE (shared.holdsAudio (&ownerB));
    EXPECT_FALSE (shared.holdsAudio (&ownerA));
    EXPECT_EQ (shared.player.getCurrentSource(), &b);

    shared.releaseAudio (&ownerA); // not the owner: nothing happens
    EXPECT_TRUE (shared.holdsAudio (&ownerB));
    EXPECT_FALSE (shared.idleClosePending());

    shared.releaseAudio (&ownerB);
    EXPECT_EQ (bTaken, 0) << "releasing drops the callback without calling it";
    EXPECT_EQ (shared.currentAudioOwner(), nullptr);
    EXPECT_EQ (shared.player.getCurrentSource(), nullptr);
    EXPECT_TRUE (shared.idleClosePending());

    // Playing again before the wait ends keeps the device.
    shared.claimAudio (&ownerA, &a, {});
    EXPECT_FALSE (shared.idleClosePending());
}

TEST (Shared, DeviceClosesAfterTheIdleWait)
{
    test::SpineHome home;
    Shared shared (true);
    // Shortens the wait from its default of 3000 ms and must be set before the release that starts
    // it. The 15000 below is just an upper limit for a slow machine.
    shared.idleCloseMs = 30;
    CountingSource a;
    const int owner = 0;
    shared.claimAudio (&owner, &a, {});
    shared.releaseAudio (&owner);
    EXPECT_TRUE (shared.idleClosePending());
    ASSERT_TRUE (test::runUntil ([&] { return !shared.idleClosePending(); }, 15000));
    EXPECT_FALSE (shared.deviceOpen());
    EXPECT_EQ (Shared (true).idleCloseMs, 3000);
}

TEST (Shared, TabsReachTheHeavyJobSlotThroughIt)
{
    test::SpineHome home;
    Shared shared (false);
    const int a = 0, b = 0;
    std::vector<const void*> started;
    EXPECT_TRUE (shared.acquire (&a, [&] { started.push_back (&a); }));
    EXPECT_FALSE (shared.acquire (&b, [&] { started.push_back (&b); }));
    EXPECT_EQ (shared.placeInLine (&b), 1);
    // Forgetting the owner frees the slot as a release would, so the waiting starter runs at once
    // and b becomes the owner.
    shared.forget (&a);
    EXPECT_EQ (shared.slotOwner(), &b);
    shared.release (&b);
    EXPECT_EQ (shared.slotOwner(), nullptr);
    EXPECT_EQ (started, (std::vector<const void*> { &a, &b }));
}
