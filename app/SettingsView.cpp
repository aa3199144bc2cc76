/*
 * Builds the settings page, where each toggle saves its value as soon as it is clicked. Language
 * alone waits for a restart: choose() saves it, and showRestart() compares it with the language in
 * use to offer the restart button. resized() places the controls and also stores the rectangles in
 * which paint() draws headings and notes, so the two must stay in step.
 */
#include "app/SettingsView.h"

#include "base/Environment.h"
#include "base/brand/LookAndFeel.h"
#include "base/brand/Palette.h"
#include "base/brand/WrappedText.h"
#include "ui/Shared.h"

namespace elvane
{
namespace
{
constexpr int languageGroup = 1;
constexpr int side = 24, top = 20, headingHeight = 22, rowHeight = 30, twoLineRow = 40, rowGap = 4;
constexpr int restartRowHeight = 34, restartWidth = 150;
constexpr float headingPoints = 15.0f, restartNotePoints = 13.0f, notePoints = 12.5f;
const char* const languageHeadingText = "언어 · 言語 · Language"; // the same in every language
} // namespace

// The initial states are set without notification, so opening the page neither runs a handler nor
// writes a setting.
SettingsView::SettingsView (Shared& s) : shared (s), chosenLang (s.savedLang())
{
    // Runs resized() while the toggles still have no text, so row heights measured now are
    // provisional.
    setSize (width, height);

    // The languages are named in their own script, whatever the interface speaks.
    const std::pair<juce::ToggleButton*, Lang> languages[] = { { &ko, Lang::ko },
                                                               { &ja, Lang::ja },
                                                               { &en, Lang::en } };
    ko.setButtonText (juce::String::fromUTF8 ("한국어"));
    ja.setButtonText (juce::String::fromUTF8 ("日本語"));
    en.setButtonText ("English");
    for (auto [button, lang] : languages)
    {
        button->setRadioGroupId (languageGroup, juce::dontSendNotification);
        button->setToggleState (lang == chosenLang, juce::dontSendNotification);
        // The loop's names are copied into the capture by hand because C++17 lambdas cannot
        // capture structured bindings directly.
        button->onClick = [this, b = button, l = lang]
        {
            // Turning one radio button on switches the others off, and their click handlers can
            // run too; just the button that is now on may choose its language.
            if (b->getToggleState())
                choose (l);
        };
        addAndMakeVisible (*button);
    }

    restart.setButtonText (U ("지금 다시 시작"));
    restart.getProperties().set ("brandPrimary", true);
    restart.onClick = [this]
    {
        if (onRestart)
            onRestart();
    };
    // Added without being made visible, so that showRestart() alone decides whether the button
    // appears.
    addChildComponent (restart);
    showRestart();

    auto settings = shared.settings();
    hardware.setButtonText (U ("그래픽 가속 (하드웨어 인코딩)"));
    hardware.setTooltip (U ("영상 인코딩을 그래픽 하드웨어로 함 (VA-API, NVENC, QSV 순서로 시도). 없거나 실패하면 CPU "
                            "로 만듦. CPU 사용량이 크게 줄어듦"));
    hardware.setToggleState (settings.hwEncode(), juce::dontSendNotification);
    hardware.onClick = [this]
    {
        // The choice is both saved and exported, so the stored setting and the exported value stay
        // equal without a restart.
        const bool on = hardware.getToggleState();
        shared.settings().setHwEncode (on);
        Environment::exportHardwareEncoding (on);
    };

    notifications.setButtonText (U ("작업이 끝나면 알림 (앱이 뒤에 있을 때)"));
    notifications.setToggleState (settings.notifyDone(), juce::dontSendNotification);
    notifications.onClick = [this] { shared.settings().setNotifyDone (notifications.getToggleState()); };

    updates.setButtonText (U ("업데이트 자동 확인 (하루 한 번)"));
    updates.setToggleState (settings.updateCheck(), juce::dontSendNotification);
    updates.onClick = [this] { shared.settings().setUpdateCheck (updates.getToggleState()); };

    for (auto* t : { &hardware, &notifications, &updates })
        addAndMakeVisible (*t);
    resized(); // the rows follow the texts, set after the size
}

juce::ToggleButton& SettingsView::languageButton (Lang l) noexcept
{
    // Any value other than ja or en falls back to the Korean button.
    return l == Lang::ja ? ja : l == Lang::en ? en : ko;
}

void SettingsView::choose (Lang l)
{
    // Unlike the tab menu's language entries, nothing is asked here: the restart button offers itself.
    shared.settings().setLang (l);
    chosenLang = l;
    showRestart();
    // The restart note is painted by the view and is not a child component, so changing the
    // button's visibility does not by itself redraw the note's area.
    repaint();
}

// Choosing the language already in use hides the button again, as there is nothing left to apply.
void SettingsView::showRestart() { restart.setVisible (chosenLang != currentLang()); }

// Returns the height for a toggle and leaves it resized to a single row; the caller sets the final
// bounds. The width has to be set first, because the text area is measured from the toggle's
// current size.
int SettingsView::rowFor (juce::ToggleButton& toggle, int width)
{
    // A toggle whose text takes two lines at this width gets the height for them.
    toggle.setSize (width, rowHeight);
    auto* laf = dynamic_cast<brand::LookAndFeel*> (&toggle.getLookAndFeel());
    const auto t = laf != nullptr ? laf->drawnText (toggle) : std::nullopt;
    // With another look-and-feel there is no measured text, and the row counts as one line.
    // Otherwise the text is wrapped to at most two lines: one gives a height of 30, two give 40.
    const bool oneLine =
        !t.has_value() || brand::WrappedText (t->text, t->font, t->area.getWidth(), 2).lines().size() < 2;
    return oneLine ? rowHeight : twoLineRow;
}

void SettingsView::resized()
{
    auto area = getLocalBounds().reduced (side, 0).withTrimmedTop (top);
    languageHeading = area.removeFromTop (headingHeight);
    // The gap goes before each button except the first, so with the heading ending at 42 the rows
    // start at 42, 76 and 110.
    for (auto* b : { &ko, &ja, &en })
    {
        if (b != &ko)
            area.removeFromTop (rowGap);
        b->setBounds (area.removeFromTop (rowHeight));
    }
    area.removeFromTop (12);
    // This row is reserved even while the button is hidden, so the sections below do not jump when
    // a language is chosen.
    auto restartRow = area.removeFromTop (restartRowHeight);
    restart.setBounds (restartRow.removeFromRight (restartWidth));
    restartNote = restartRow.withTrimmedRight (10);

    area.removeFromTop (14);
    videoHeading = area.removeFromTop (headingHeight);
    area.removeFromTop (4);
    // The height is worked out before the row is cut off, so a two-line toggle pushes everything
    // beneath it down by 10 pixels.
    hardware.setBounds (area.removeFromTop (rowFor (hardware, area.getWidth())));
    hardwareNote = area.removeFromTop (34).withTrimmedLeft (4);

    area.removeFromTop (6);
    notifyHeading = area.removeFromTop (headingHeight);
    area.removeFromTop (4);
    notifications.setBounds (area.removeFromTop (rowFor (notifications, area.getWidth())));

    area.removeFromTop (10);
    updateHeading = area.removeFromTop (headingHeight);
    area.removeFromTop (4);
    updates.setBounds (area.removeFromTop (rowFor (updates, area.getWidth())));
}

void SettingsView::paint (juce::Graphics& g)
{
    g.fillAll (brand::colours::background);

    g.setColour (brand::colours::text);
    g.setFont (juce::Font (headingPoints, juce::Font::bold));
    g.drawText (juce::String::fromUTF8 (languageHeadingText), languageHeading, juce::Justification::centredLeft);
    g.drawText (U ("영상"), videoHeading, juce::Justification::centredLeft);
    g.drawText (U ("알림"), notifyHeading, juce::Justification::centredLeft);
    g.drawText (U ("업데이트"), updateHeading, juce::Justification::centredLeft);

    // Follows the button's visibility instead of comparing languages again, so note and button
    // appear together.
    if (restart.isVisible())
    {
        g.setColour (brand::colours::notice);
        g.setFont (juce::Font (restartNotePoints));
        brand::drawWrapped (g, U ("다시 시작하면 적용됨"), restartNote, juce::Justification::centredLeft, 2);
    }

    g.setColour (brand::colours::dimmed);
    g.setFont (juce::Font (notePoints));
    brand::drawWrapped (
        g, U ("없거나 실패하면 CPU 로 만듦. 다음 작업부터 적용"), hardwareNote, juce::Justification::topLeft, 2);
}
} // namespace elvane
