// The settings panels: configuration → controls → stored configuration.
#include "support/MessageLoop.h"
#include "tab/AudioPanel.h"
#include "tab/HighlightPanel.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
Model modelOf (const char* json)
{
    Model m;
    m.config = juce::JSON::parse (juce::String::fromUTF8 (json));
    return m;
}

// Comparing the text also compares types: a double prints as 20.0 and an integer as 20, so a
// number stored with the wrong type shows up.
juce::String compact (const juce::var& v) { return juce::JSON::toString (v, true); }

/** Types into a slider's text box as a user would. */
void typeInto (juce::Slider& s, const juce::String& text)
{
    // The value box is a Label among the slider's children. Passing false to hideEditor keeps the
    // typed text instead of discarding it, which is what commits the edit.
    for (auto* c : s.getChildren())
        if (auto* box = dynamic_cast<juce::Label*> (c))
        {
            box->showEditor();
            if (auto* editor = box->getCurrentTextEditor())
            {
                editor->setText (text, false);
                box->hideEditor (false);
                return;
            }
        }
    // FAIL returns from this helper only; the calling test goes on and its own checks run as well.
    FAIL() << "slider has no editable text box";
}
} // namespace

TEST (AudioPanel, LoadsControlsAndStoresThemBack)
{
    // Combo box values are item ids counted from 1. In table order, curve is log, equal_power,
    // linear; level is preserve, match, clamp; beat match is auto, on, off; target is original,
    // youtube; ending is fade, natural.
    struct Case
    {
        const char* config;
        // Values outside a slider's range are pulled to its ends: the last case turns 75 seconds
        // into 60 and a fade of 0.1 into 0.5, and the pulled values are what gets stored.
        double seg, fade;
        int curve, level, target, ending, beatMatch;
        bool bass, limiter;
        const char* stored; // defaults, loudness, output and ending after store, as compact JSON
    } cases[] = {
        { R"({"defaults":{"seg_sec":20,"fade_sec":4,"curve":"linear","bass_swap":true,"beat_match":"off"},"loudness":{"mode":"clamp","limiter":true},"output":{"target":"youtube"},"ending":"natural"})",
          20,
          4,
          3,
          3,
          2,
          2,
          3,
          true,
          true,
          R"({"defaults":{"seg_sec":20.0,"fade_sec":4.0,"curve":"linear","bass_swap":true,"beat_match":"off"},"loudness":{"mode":"clamp","limiter":true},"output":{"target":"youtube"},"ending":"natural"})" },
        // Absent keys read as their defaults, and storing then writes those defaults.
        { R"({"defaults":{},"loudness":{},"output":{}})",
          30,
          2.5,
          1,
          1,
          1,
          1,
          1,
          false,
          false,
          R"({"defaults":{"seg_sec":30.0,"fade_sec":2.5,"curve":"log","bass_swap":false,"beat_match":"auto"},"loudness":{"mode":"preserve","limiter":false},"output":{"target":"original"},"ending":"fade"})" },
        // Unknown strings are item 1 and store as item 1's string.
        { R"({"defaults":{"curve":"cubic","beat_match":"sometimes"},"loudness":{"mode":"loud"},"output":{"target":"tv"},"ending":"abrupt"})",
          30,
          2.5,
          1,
          1,
          1,
          1,
          1,
          false,
          false,
          R"({"defaults":{"curve":"log","seg_sec":30.0,"fade_sec":2.5,"bass_swap":false,"beat_match":"auto"},"loudness":{"mode":"preserve","limiter":false},"output":{"target":"original"},"ending":"fade"})" },
        { R"({"defaults":{"curve":"equal_power","seg_sec":75,"fade_sec":0.1,"beat_match":"on"},"loudness":{"mode":"match"},"output":{"target":"original"}})",
          60,
          0.5,
          2,
          2,
          1,
          1,
          2,
          false,
          false,
          R"({"defaults":{"curve":"equal_power","seg_sec":60.0,"fade_sec":0.5,"bass_swap":false,"beat_match":"on"},"loudness":{"mode":"match","limiter":false},"output":{"target":"original"},"ending":"fade"})" },
    };

    for (auto& c : cases)
    {
        AudioPanel panel;
        int changes = 0;
        // Set before load, so that a notification sent while the controls are being filled is
        // counted.
        panel.onChange = [&] { ++changes; };
        auto model = modelOf (c.config);
        panel.load (model);

        SCOPED_TRACE (c.config);
        EXPECT_EQ (changes, 0) << "loading must not look like an edit";
        EXPECT_DOUBLE_EQ (panel.section.getValue(), c.seg);
        EXPECT_DOUBLE_EQ (panel.fade.getValue(), c.fade);
        EXPECT_EQ (panel.curve.getSelectedId(), c.curve);
        EXPECT_EQ (panel.level.getSelectedId(), c.level);
        EXPECT_EQ (panel.target.getSelectedId(), c.target);
        EXPECT_EQ (panel.ending.getSelectedId(), c.ending);
        EXPECT_EQ (panel.beatMatch.getSelectedId(), c.beatMatch);
        EXPECT_EQ (panel.bassSwap.getToggleState(), c.bass);
        EXPECT_EQ (panel.limiter.getToggleState(), c.limiter);

        // Stores into the model it was loaded from, so the objects the panel writes to are the
        // ones already in the configuration.
        panel.store (model);
        const auto expected = juce::JSON::parse (juce::String::fromUTF8 (c.stored));
        // Objects are compared one expected key at a time, so neither key order nor additional
        // keys matter. The ending is a plain string at the top level and takes the else branch.
        for (auto key : { "defaults", "loudness", "output", "ending" })
        {
            const auto want = expected.getProperty (key, {});
            const auto got = model.config.getProperty (key, {});
            if (want.isObject())
                for (auto& p : want.getDynamicObject()->getProperties())
                    EXPECT_EQ (compact (got.getProperty (p.name, {})), compact (p.value))
                        << key << "." << p.name.toString();
            else
                EXPECT_EQ (compact (got), compact (want)) << key;
        }
    }
}

TEST (AudioPanel, StoreCreatesNoMissingObjectsAndKeepsOtherKeys)
{
    AudioPanel panel;
    // Loudness and output are absent here, and storing must leave them absent. Defaults exists, so
    // it gains seg_sec with the panel's default of 30 while the two keys the panel has no control
    // for keep their values.
    auto model = modelOf (R"({"defaults":{"first_fade_sec":1.5,"name_order":"title_first"},"tracks":[]})");
    panel.load (model);
    panel.store (model);
    EXPECT_FALSE (model.config.hasProperty ("loudness"));
    EXPECT_FALSE (model.config.hasProperty ("output"));
    EXPECT_DOUBLE_EQ ((double) model.config["defaults"]["first_fade_sec"], 1.5);
    EXPECT_EQ (model.config["defaults"]["name_order"].toString(), "title_first");
    EXPECT_DOUBLE_EQ ((double) model.config["defaults"]["seg_sec"], 30.0);
}

TEST (AudioPanel, TypedCrossfadeSnapsToTheSliderSteps)
{
    // Typed text ends up on a value the slider can hold: 7 and 0 go to the ends 6 and 0.5, 2.3
    // goes to the nearest step 2.5, and 4 is kept.
    struct Case
    {
        const char* typed;
        double stored;
    } cases[] = { { "7", 6.0 }, { "2.3", 2.5 }, { "0", 0.5 }, { "4", 4.0 } };

    for (auto& c : cases)
    {
        AudioPanel panel;
        // The loaded fade of 1.0 differs from each expected result, so each typed text is a real
        // change and has to notify.
        auto model = modelOf (R"({"defaults":{"fade_sec":1.0},"loudness":{},"output":{}})");
        panel.load (model);
        int changes = 0;
        // Storing from inside the callback checks that the slider already holds the snapped value
        // when the change is announced, not the raw typed number.
        panel.onChange = [&]
        {
            ++changes;
            panel.store (model);
        };
        typeInto (panel.fade, c.typed);
        // Exactly one change per edit: snapping must not announce the typed value first and the
        // corrected one after it.
        EXPECT_EQ (changes, 1) << c.typed;
        EXPECT_DOUBLE_EQ ((double) model.config["defaults"]["fade_sec"], c.stored) << c.typed;
    }
}

TEST (AudioPanel, UserChoicesFireChangeAndStoreTheirStrings)
{
    AudioPanel panel;
    auto model = modelOf (R"({"defaults":{},"loudness":{},"output":{},"ending":"natural"})");
    panel.load (model);
    int changes = 0;
    panel.onChange = [&] { ++changes; };

    // The combo boxes notify before setSelectedId returns, whereas triggerClick only posts the
    // click. The message loop therefore has to run before the third change can be counted.
    panel.target.setSelectedId (2, juce::sendNotificationSync);
    panel.curve.setSelectedId (2, juce::sendNotificationSync);
    panel.limiter.triggerClick();
    // The result isn't checked here; if the wait times out, the comparison below reports how many
    // changes did arrive.
    test::runUntil ([&] { return changes == 3; }, 10000);
    EXPECT_EQ (changes, 3);

    panel.store (model);
    EXPECT_EQ (model.config["output"]["target"].toString(), "youtube");
    EXPECT_EQ (model.config["defaults"]["curve"].toString(), "equal_power");
    EXPECT_TRUE ((bool) model.config["loudness"]["limiter"]);
    // The ending was loaded but not touched, so storing the other choices must write it back as it
    // was.
    EXPECT_EQ (model.config["ending"].toString(), "natural");
    EXPECT_EQ (panel.curve.getText(), "equal-power"); // shown untranslated in every language
}

TEST (HighlightPanel, LoadsShortsLengthAndLevel)
{
    // In this panel seg_sec is the length of the short, with its own default and range: absent
    // gives 45, not the 30 of the audio panel, and 400 is pulled down to 170. The unknown target
    // loud reads as item 1.
    struct Case
    {
        const char* config;
        double length;
        int target;
        const char* storedTarget;
    } cases[] = {
        { R"({"mode":"single","defaults":{},"output":{}})", 45, 1, "original" },
        { R"({"mode":"single","defaults":{"seg_sec":120},"output":{"target":"youtube"}})", 120, 2, "youtube" },
        { R"({"mode":"single","defaults":{"seg_sec":400},"output":{"target":"loud"}})", 170, 1, "original" },
    };
    for (auto& c : cases)
    {
        HighlightPanel panel;
        int changes = 0;
        panel.onChange = [&] { ++changes; };
        auto model = modelOf (c.config);
        panel.load (model);
        EXPECT_EQ (changes, 0) << c.config;
        EXPECT_DOUBLE_EQ (panel.length.getValue(), c.length) << c.config;
        EXPECT_EQ (panel.target.getSelectedId(), c.target) << c.config;
        // Storing with no edit in between writes what the controls show, so a length of 400
        // becomes 170 in the configuration and loud becomes original.
        panel.store (model);
        EXPECT_DOUBLE_EQ ((double) model.config["defaults"]["seg_sec"], c.length) << c.config;
        EXPECT_EQ (model.config["output"]["target"].toString(), c.storedTarget) << c.config;
    }
}
