/*
 * Shows one still of the coming video with chips to choose its kind, and decides when a new one is
 * asked for. Requests reach the still only while the pane is on screen; otherwise they fold into
 * the stale flag, which showingChanged turns into one redraw. A change in the still comes back as
 * a repaint, and paint picks picture, progress text or error from its state. resized works out the
 * layout once for both painting and clicks.
 */
#include "video/PreviewPane.h"

#include "base/brand/Brand.h"
#include "base/brand/Palette.h"
#include "base/brand/WrappedText.h"
#include "base/i18n/Lang.h"

namespace elvane
{
namespace
{
constexpr float radius = 8.0f, titlePoints = 14.0f, messagePoints = 13.0f, notePoints = 12.0f;
constexpr int messageLines = 3, noteStrip = 18;

int textWidth (const juce::String& text, const juce::Font& font)
{
    return juce::roundToInt (std::ceil (font.getStringWidthFloat (text)));
}

juce::Font titleFont() { return juce::Font (titlePoints, juce::Font::bold); }
} // namespace

PreviewPane::PreviewPane()
    : drawing (".preview_inline.json",
               false,
               [] (const juce::String& k, const StillPreview::Subject& s)
               { return PreviewRules::inlineTrack (k, s.isAlbum(), s.selectedTrack); })
{
    openLarger.setButtonText (U ("크게 보기"));
    openLarger.setTooltip (U ("영상 창 열기 (크게 미리보기, 만들기, AE로 내보내기)"));
    openLarger.onClick = [this]
    {
        if (onOpenLarger)
            onOpenLarger (kind);
    };
    addAndMakeVisible (openLarger);
    drawing.onChanged = [this] { repaint(); };
    // Last, because it lays the pane out and the button's width is measured from the text set
    // above.
    setKinds (PreviewRules::singleKinds());
}

PreviewPane::~PreviewPane() = default;

void PreviewPane::setKinds (const PreviewKinds& newKinds)
{
    kinds = newKinds;
    // An empty list keeps the old kind, so there is still a key to ask for without chips.
    if (!kinds.empty())
        kind = kinds.front().key;
    drawing.forget();
    resized();
    repaint();
}

void PreviewPane::request (int delayMs)
{
    if (!isShowing())
    {
        // The delay is dropped: showing again redraws at once, however many requests came
        // meanwhile.
        stale = true;
        return;
    }
    drawing.request (kind, delayMs);
}

void PreviewPane::showingChanged()
{
    if (stale && isShowing())
    {
        stale = false;
        redraw();
    }
}

void PreviewPane::redraw() { drawing.redraw (kind); }

void PreviewPane::choose (const juce::String& key)
{
    if (key == kind)
        return;
    kind = key;
    // The old kind's still goes first, or it would stand under the newly marked chip until the
    // next one arrives.
    drawing.forget();
    request (PreviewRules::paneDelayMs (PreviewRules::Event::chosen));
    repaint();
}

void PreviewPane::mouseUp (const juce::MouseEvent& e)
{
    const int i = ChipLayout::chipAt (placed.chips, e.getPosition());
    if (juce::isPositiveAndBelow (i, (int) kinds.size()))
        choose (kinds[(size_t) i].key);
}

void PreviewPane::resized()
{
    std::vector<int> widths;
    for (auto& k : kinds)
        widths.push_back (brand::chipWidth (k.label));
    placed = ChipLayout::pane (getLocalBounds(),
                               textWidth (openLarger.getButtonText(), juce::Font (titlePoints)),
                               textWidth (U ("영상 미리보기"), titleFont()),
                               widths);
    openLarger.setBounds (placed.button);
}

void PreviewPane::paint (juce::Graphics& g)
{
    namespace colours = brand::colours;
    g.setColour (colours::surface);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), radius);

    if (!placed.title.isEmpty())
    {
        g.setColour (colours::text);
        g.setFont (titleFont());
        g.drawText (U ("영상 미리보기"), placed.title, juce::Justification::centredLeft, true);
    }
    for (size_t i = 0; i < kinds.size() && i < placed.chips.size(); ++i)
        brand::drawChip (g, placed.chips[i], kinds[i].label, kinds[i].key == kind);

    const auto area = placed.image;
    const auto& picture = drawing.image();
    if (picture.isValid())
    {
        // Shrinks but never enlarges: 640 by 360 in an area of 320 by 200 becomes 320 by 180,
        // while 200 by 100 keeps its size.
        const auto fitted =
            juce::RectanglePlacement (juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize)
                .appliedTo (picture.getBounds().toFloat(), area.toFloat());
        g.drawImage (picture, fitted);
        // The last picture stays during a redraw, with a note in the bottom 18 pixels of the area,
        // so the pane doesn't go blank after each edit.
        if (isDrawing())
        {
            g.setColour (colours::dimmed);
            g.setFont (juce::Font (notePoints));
            g.drawText (U ("다시 그리는 중…"),
                        area.withTop (area.getBottom() - noteStrip),
                        juce::Justification::centredRight,
                        true);
        }
        return;
    }
    const auto& error = drawing.errorText();
    // Drawing comes before the error, so an earlier failure isn't shown while a new attempt runs.
    const auto message = isDrawing() ? U ("미리보기 그리는 중…") : error.isNotEmpty() ? error : U ("미리보기 없음");
    g.setColour (colours::dimmed);
    g.setFont (juce::Font (messagePoints));
    brand::drawWrapped (g, message, area.reduced (8), juce::Justification::centred, messageLines);
}
} // namespace elvane
