/*
 * Shows a still of one output kind of the bound tab, with chips that pick the kind and buttons
 * that act on it. Binding, a new kind and the tab's hooks lead to schedule(), which passes the
 * kind to the StillPreview; the subject callback supplies the tab's data and onChanged repaints.
 * refreshButtons() collects the tab's state, lets VideoButtons turn it into texts and flags, and
 * lays out again when that moves something. resized() stores the rectangles that paint() and
 * mouseUp() use, so it has to run whenever the kinds or the chosen kind change.
 */
#include "video/VideoView.h"

#include "base/brand/Brand.h"
#include "base/brand/Palette.h"
#include "base/brand/WrappedText.h"
#include "base/i18n/Lang.h"
#include "platform/Platform.h"
#include "protocol/Commands.h"
#include "ui/Shared.h"

namespace elvane
{
namespace
{
constexpr int margin = 16, previewGap = 12, imageInset = 12;
constexpr int noteGap = 8, noteMaxLines = 2, rowGap = 6, rowHeight = 36, lineGap = 8, lineHeight = 16;
constexpr int buttonGap = 8, groupGap = 20, buttonPadding = 28, primaryMin = 240;
constexpr int outFolderMin = 100, otherMin = 110;
constexpr float radius = 8.0f, messagePoints = 13.0f, notePoints = 12.0f, outputsPoints = 12.5f;

void apply (juce::Button& b, const VideoButtons::Button& s)
{
    b.setButtonText (s.text);
    b.setVisible (s.visible);
    b.setEnabled (s.enabled);
}
} // namespace

// The buttons are added hidden and one handler serves them all; bind (nullptr) at the end gives
// them their first state. setSize() runs resized() while `kinds` is still empty, and the layout
// that counts is the one bind() makes afterwards. A negative selected track is handed on as 0.
VideoView::VideoView (Shared& s)
    : shared (s), drawing (".preview_edit.json",
                           true,
                           [] (const juce::String&, const StillPreview::Subject& subject)
                           { return juce::jmax (0, subject.selectedTrack); })
{
    setOpaque (true);
    primary.getProperties().set ("brandPrimary", true);
    videoOnly.setTooltip (U ("음원은 그대로 두고 영상만 다시 (영상 설정만 바꿨을 때)"));
    exportAe.setTooltip (U ("고른 종류를 애프터 이펙트용 폴더로 내보냄 (소재 + 스크립트). AE 에서 파일 → 스크립트 → "
                            "스크립트 파일 실행으로 .jsx 를 열면 컴포지션이 만들어짐"));
    timestamps.setTooltip (U ("곡별 시작 시각 (유튜브 챕터용)"));
    youtube.setTooltip (U ("유튜브 제목·설명란 만들기 (링크·소개·타임스탬프·크레딧). 칸을 고치며 미리 보고 복사"));
    for (auto* b : { &primary, &videoOnly, &exportAe, &outFolder, &timestamps, &youtube, &redrawButton })
    {
        b->onClick = [this, b] { press (*b); };
        addChildComponent (*b);
    }
    // Reads the weak reference anew on every call, so a tab that was closed or is not loaded yet
    // yields no subject instead of a dangling pointer.
    drawing.subject = [this]() -> std::optional<StillPreview::Subject>
    {
        auto* t = tab.get();
        if (t == nullptr || !t->isLoaded())
            return std::nullopt;
        return StillPreview::Subject { t->source(), t->configForPreview(), t->selectedTrack() };
    };
    drawing.onChanged = [this] { repaint(); };
    setSize (width, height);
    bind (nullptr);
}

VideoView::~VideoView() = default;

bool VideoView::hasConfig() const { return tab != nullptr && tab->isLoaded(); }

void VideoView::bind (TabPort* t, const juce::String& wanted)
{
    drawing.cancel(); // a still of the tab before is of no use now
    tab = t;
    single = t != nullptr && t->isSingle();
    kinds = PreviewRules::windowKinds (single);
    // The key is looked up with an empty label, which relies on PreviewKind comparing by key
    // alone. setKind() does the same.
    auto listed = [this] (const juce::String& key) {
        return std::find (kinds.begin(), kinds.end(), PreviewKind { key, {} }) != kinds.end();
    };
    // The current kind survives a change of tab when the new tab offers it too. The last resort
    // takes the front of the list, so windowKinds() must return at least one kind.
    if (listed (wanted))
        kind = wanted;
    else if (!listed (kind))
        kind = kinds.front().key;
    drawing.forget();
    message.clear();
    // The buttons come first because resized() measures their texts and visibility. The explicit
    // resized() is needed even when refreshButtons() has already made one: the chips and the note
    // change with the tab although no button moved.
    refreshButtons();
    resized();
    schedule (0);
}

// An unknown key or the current one returns before anything is dropped, so the picture stays and
// no new drawing is asked for. The message is left alone here; choose() clears it.
void VideoView::setKind (const juce::String& key)
{
    if (key == kind || std::find (kinds.begin(), kinds.end(), PreviewKind { key, {} }) == kinds.end())
        return;
    kind = key;
    drawing.forget();
    refreshButtons();
    resized();
    schedule (0);
}

void VideoView::choose (const juce::String& key)
{
    if (key == kind)
        return;
    message.clear();
    setKind (key);
}

void VideoView::schedule (int delayMs)
{
    // Without a configuration there is nothing to draw, but the placeholder text still has to
    // appear.
    if (!hasConfig())
    {
        repaint();
        return;
    }
    drawing.request (kind, delayMs);
}

void VideoView::tabEdited() { schedule (PreviewRules::windowDelayMs (PreviewRules::Event::edited)); }

void VideoView::tabSelectionChanged()
{
    if (PreviewRules::isPerTrack (kind))
        schedule (PreviewRules::windowDelayMs (PreviewRules::Event::trackChanged));
}

void VideoView::tabStateLoaded()
{
    refreshButtons();
    schedule (PreviewRules::windowDelayMs (PreviewRules::Event::stateLoaded));
}

void VideoView::refreshButtons()
{
    VideoButtons::Input in;
    in.bound = tab != nullptr;
    in.kind = kind;
    in.single = single;
    in.youtube = (bool) shared.showYoutube;
    // Without a tab the remaining inputs keep the defaults of VideoButtons::Input.
    if (auto* t = tab.get())
    {
        const auto job = PreviewRules::jobKind (kind);
        in.loaded = t->isLoaded();
        in.busy = t->isBusy();
        in.canMakeJob = t->canMake (job);
        in.canMakeVideo = t->canMake (protocol::command::video);
        in.canExportAe = t->canExportAe (job);
        in.hasTimestamps = t->model().facts.timestamps.isNotEmpty();
    }
    const auto next = VideoButtons::compute (in);
    // Compared before `states` is overwritten, as the old values are gone after that. A change of
    // enablement alone does not alter the layout.
    const bool moved =
        next.videoOnly.visible != states.videoOnly.visible || next.exportAe.visible != states.exportAe.visible
        || next.timestamps.visible != states.timestamps.visible || next.primary.text != states.primary.text;
    states = next;
    apply (primary, states.primary);
    apply (videoOnly, states.videoOnly);
    apply (exportAe, states.exportAe);
    apply (outFolder, states.outFolder);
    apply (timestamps, states.timestamps);
    apply (youtube, states.youtube);
    apply (redrawButton, states.redraw);
    // Comes after the apply() calls, since the layout reads each button's present text and
    // visibility.
    if (moved)
        resized();
}

void VideoView::press (juce::Button& b)
{
    auto* t = tab.get();
    if (t == nullptr)
        return;
    const auto job = PreviewRules::jobKind (kind);
    if (&b == &primary)
    {
        // Asks the tab now instead of trusting the stored button states: the job may have ended
        // since they were computed, and the same button both starts and stops it.
        if (t->isBusy())
            t->stopJob();
        else
            t->make (job);
    }
    else if (&b == &videoOnly)
        t->make (protocol::command::video);
    else if (&b == &exportAe)
        t->exportAe (job);
    else if (&b == &outFolder)
    {
        // Through the desktop's opener, never JUCE's reveal: that one builds a shell command line from
        // the path, and an album folder's name may hold "$(…)".
        if (t->source().outDir.isDirectory())
            elvaneReveal (t->source().outDir.getFullPathName().toRawUTF8());
    }
    else if (&b == &timestamps)
    {
        juce::SystemClipboard::copyTextToClipboard (t->model().facts.timestamps);
        // The message is painted, not held by a label, so it appears through the repaint below. It
        // stays until bind() or choose() clears it.
        message = U ("타임스탬프 복사됨 — 유튜브 설명란에 붙여넣으면 챕터로 나뉨");
    }
    else if (&b == &youtube)
    {
        if (shared.showYoutube)
            shared.showYoutube();
    }
    else if (&b == &redrawButton)
        schedule (0);
    // Starting or stopping a job can change what the tab reports as busy, and with it the texts
    // and flags.
    refreshButtons();
    repaint();
}

void VideoView::redraw() { drawing.redraw (kind); }

juce::String VideoView::outputsLine() const
{
    if (tab == nullptr)
        return {};
    return VideoButtons::outputsLine (tab->model().facts.outputs);
}

void VideoView::mouseUp (const juce::MouseEvent& e)
{
    // The chips are laid out in the order of `kinds`, so a chip's index is also its kind's. The
    // range check drops a click that hit no chip.
    const int i = ChipLayout::chipAt (chips.chips, e.getPosition());
    if (juce::isPositiveAndBelow (i, (int) kinds.size()))
        choose (kinds[(size_t) i].key);
}

juce::String VideoView::noteText() const
{
    return PreviewRules::isCard (kind)
               ? U ("Elvane 영상의 인트로·엔딩 화면. 내용은 메인 창 인트로·엔딩 탭에서 고침")
               : U ("배치·글자·색·자켓은 실제 영상과 같음. 배경·비주얼은 고른 곡 시작점 근처 12초로 그린 근사치. "
                    "로고·자켓은 메인 창 영상 탭에서 바꿈");
}

void VideoView::resized()
{
    std::vector<int> widths;
    // Stays -1 when the list has no card kind; otherwise it is the index of the first one, handed
    // to the chip layout.
    int firstCard = -1;
    for (size_t i = 0; i < kinds.size(); ++i)
    {
        widths.push_back (brand::chipWidth (kinds[i].label));
        if (firstCard < 0 && PreviewRules::isCard (kinds[i].key))
            firstCard = (int) i;
    }
    chips = ChipLayout::window (getLocalBounds(), widths, firstCard);
    redrawButton.setBounds (chips.redraw);

    auto area = getLocalBounds().reduced (margin).withTop (chips.bottom + previewGap);
    // A single file has no footer, so the preview takes the whole area. `note` and `outputs` keep
    // their former rectangles, and paint() returns before using them.
    if (single)
    {
        preview = area;
        return;
    }
    // The footer takes what its texts need whole (the note on up to two lines, the buttons on up to two
    // rows); the preview takes the rest.
    const juce::Font noteFont (notePoints);
    // Measured with the font size, width and line limit paint() draws the note with; a change to
    // one side has to be made on the other, or the text no longer fits its rectangle.
    const auto noteLines =
        (int) brand::WrappedText (noteText(), noteFont, (float) area.getWidth(), noteMaxLines).lines().size();
    const int noteHeight = (int) std::ceil ((float) noteLines * noteFont.getHeight());
    const int rows = buttonRows (area.getWidth());
    // One row takes 36 pixels, two take 2 * 36 + 6 = 78. With the gaps and the outputs line the
    // footer is then 74 or 116 high plus the note, capped at the height there is, so in a low
    // window the preview shrinks to nothing first.
    const int buttonsHeight = rows * rowHeight + (rows - 1) * rowGap;
    auto footer = area.removeFromBottom (
        juce::jmin (noteGap + noteHeight + rowGap + buttonsHeight + lineGap + lineHeight, area.getHeight()));
    preview = area;
    footer.removeFromTop (noteGap);
    note = footer.removeFromTop (noteHeight);
    footer.removeFromTop (rowGap);
    layoutButtons (footer.removeFromTop (juce::jmin (buttonsHeight, footer.getHeight())), rows);
    footer.removeFromTop (lineGap);
    outputs = footer.removeFromTop (juce::jmin (lineHeight, footer.getHeight()));
}

// The padding is the total for both sides. A text 100.2 wide asks for 101 + 28 = 129; one 60 wide
// asks for 88 and gets a minimum of 110 instead.
int VideoView::wantedWidth (juce::TextButton& b, int minimum)
{
    const auto font = getLookAndFeel().getTextButtonFont (b, rowHeight);
    return juce::jmax (minimum, (int) std::ceil (font.getStringWidthFloat (b.getButtonText())) + buttonPadding);
}

// Hidden buttons take no room. With all five others visible and every button at its minimum the
// sum is 260 + 108 + 4 * 118 = 840, which fits the 948 pixels the default window leaves between
// its margins.
int VideoView::buttonRows (int width)
{
    int want = wantedWidth (primary, primaryMin) + groupGap;
    for (auto [b, minimum] : { std::pair<juce::TextButton*, int> { &outFolder, outFolderMin },
                               { &timestamps, otherMin },
                               { &youtube, otherMin },
                               { &exportAe, otherMin },
                               { &videoOnly, otherMin } })
        if (b->isVisible())
            want += wantedWidth (*b, minimum) + buttonGap;
    return want <= width ? 1 : 2;
}

void VideoView::layoutButtons (juce::Rectangle<int> area, int rows)
{
    auto first = area.removeFromTop (juce::jmin (rowHeight, area.getHeight()));
    area.removeFromTop (rowGap);
    auto below = area.removeFromTop (juce::jmin (rowHeight, area.getHeight()));
    // A reference, so on one row both names mean the same rectangle and each button placed through
    // one shortens the other.
    auto& second = rows > 1 ? below : first;
    // Cuts the button and a gap off the row it is given, so the order of the calls is the order on
    // screen: from the right, outFolder comes outermost. A hidden button uses nothing, and one
    // that no longer fits gets the width that remains.
    auto place = [this] (juce::Rectangle<int>& row, juce::TextButton& b, int minimum, bool fromLeft)
    {
        if (!b.isVisible())
            return;
        const int w = juce::jmin (row.getWidth(), wantedWidth (b, minimum));
        b.setBounds (fromLeft ? row.removeFromLeft (w) : row.removeFromRight (w));
        (fromLeft ? row.removeFromLeft (buttonGap) : row.removeFromRight (buttonGap));
    };
    // On one row the making buttons stand at the left and the rest at the right; on two, the rest go
    // to the right of the row below.
    place (second, outFolder, outFolderMin, false);
    place (second, timestamps, otherMin, false);
    place (second, youtube, otherMin, false);
    if (rows > 1)
    {
        place (first, primary, primaryMin, true);
        // place() has already taken 8 pixels after the button, so 12 more make the group gap of
        // 20.
        first.removeFromLeft (groupGap - buttonGap);
        place (first, videoOnly, otherMin, true);
        place (first, exportAe, otherMin, true);
        return;
    }
    // The same 12 extra pixels, here between the three buttons at the right and the two placed
    // next. Those are cut from the right as well, leaving primary alone at the left edge.
    first.removeFromRight (juce::jmin (groupGap - buttonGap, first.getWidth()));
    place (first, exportAe, otherMin, false);
    place (first, videoOnly, otherMin, false);
    // Placed last, within what the others left over.
    primary.setBounds (first.removeFromLeft (juce::jmin (wantedWidth (primary, primaryMin), first.getWidth())));
}

void VideoView::paint (juce::Graphics& g)
{
    namespace colours = brand::colours;
    g.fillAll (colours::background);
    // Bounded by both lists, because `kinds` changes before resized() rebuilds the chips.
    for (size_t i = 0; i < kinds.size() && i < chips.chips.size(); ++i)
        brand::drawChip (g, chips.chips[i], kinds[i].label, kinds[i].key == kind);
    if (!chips.divider.isEmpty())
    {
        g.setColour (colours::line);
        g.fillRect (chips.divider);
    }

    g.setColour (colours::surface);
    g.fillRoundedRectangle (preview.toFloat(), radius);
    const auto& picture = drawing.image();
    if (picture.isValid() && hasConfig())
    {
        // Keeps the proportions and never enlarges: a still smaller than the frame is drawn at its
        // own size in the centre.
        const auto fitted =
            juce::RectanglePlacement (juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize)
                .appliedTo (picture.getBounds().toFloat(), preview.reduced (imageInset).toFloat());
        g.drawImage (picture, fitted);
    }
    // The order of the cases matters: a missing configuration hides everything else, and a running
    // drawing is reported ahead of the error from an earlier one.
    juce::String text;
    if (!hasConfig())
        text = U ("프로젝트를 열면 여기서 영상 미리보기가 나옴");
    else if (isDrawing())
        text = U ("미리보기 그리는 중…");
    else if (!picture.isValid())
        text = drawing.errorText().isNotEmpty() ? drawing.errorText() : U ("미리보기 없음");
    if (text.isNotEmpty())
    {
        g.setColour (colours::dimmed);
        g.setFont (juce::Font (messagePoints));
        brand::drawWrapped (g, text, preview.reduced (imageInset), juce::Justification::centred, 3);
    }

    if (single)
        return;
    g.setColour (colours::dimmed);
    g.setFont (juce::Font (notePoints));
    brand::drawWrapped (g, noteText(), note, juce::Justification::centredLeft, noteMaxLines);
    // Outputs and message share one line, each cut to its half so that a long list of files cannot
    // run into the message.
    const auto half = outputs.getWidth() / 2;
    g.setColour (colours::secondary);
    g.setFont (juce::Font (outputsPoints));
    g.drawText (outputsLine(), outputs.withWidth (half), juce::Justification::centredLeft, true);
    g.setColour (colours::success);
    g.drawText (message, outputs.withTrimmedLeft (half), juce::Justification::centredRight, true);
}
} // namespace elvane
