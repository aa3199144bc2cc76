#pragma once

#include "ui/Panel.h"
#include "video/CoverView.h"
#include "video/VideoStyle.h"

#include <functional>

namespace elvane
{
/** How a tab's videos look: names and date on screen, the template, font, band and background, the
    format, the intro and outro master switch, the two logos and the cover. It edits the `video` group of
    the configuration (the rules are VideoStyle's) and renders nothing; the buttons and the cover tile
    hand their requests to the tab through the callbacks. */
class VideoPanel : public Panel
{
public:
    /** `single`: a single file's panel, without the intro and outro row. */
    explicit VideoPanel (bool single = false);

    void load (const Model&) override;
    void store (Model&) const override;
    int preferredHeight() const override { return isPageLook() ? pageHeight : cardHeight; }
    void resized() override;

    /** The background logo row follows the selected template's logo window. */
    void syncLogoRow();
    /** What the controls show now, the remembered logo windows included. */
    VideoStyle current() const;

    static bool anyCard (const juce::var& video) { return VideoStyle::anyCard (video); }
    static const std::array<VideoStyle::CardKey, 6>& cardKeys() { return VideoStyle::cardKeys(); }

    std::function<void()> onChooseCover;
    std::function<void (const juce::File&)> onCoverFile;
    std::function<void()> onChooseCornerLogo, onResetCornerLogo, onChooseBackgroundLogo, onResetBackgroundLogo;
    std::function<void()> onEditCards;

    bool isSingle() const noexcept { return style.single; }

    juce::TextEditor album, artist, subtitle, date;
    juce::ComboBox templates, fonts, bands, backgrounds, aspect, resolution, cards, logoWindow;
    juce::TextButton editCards, backgroundChange, backgroundDefault, cornerChange, cornerDefault;
    CoverView cover;

    static constexpr int pageHeight = 624, cardHeight = 432;

private:
    void setSingle (bool single);
    /** Fills every control; the caller holds the loading flag. */
    void show (const VideoStyle& s);
    void templateChanged();
    void logoWindowChanged();
    void addEditor (juce::TextEditor& editor, const juce::String& placeholder, const juce::String& tooltip);
    /** The width of the labels' column beside the controls, in a panel `width` wide. */
    int labelColumn (int width) const;

    juce::Label albumLabel, subtitleLabel, templateLabel, visualLabel, outputLabel, cardsLabel, backgroundLogoLabel,
        cornerLogoLabel, coverLabel;
    /** What the controls cannot hold: the two logo windows and whether the logos are the user's. */
    VideoStyle style;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VideoPanel)
};
} // namespace elvane
