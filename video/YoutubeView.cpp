/*
 * Edits the texts a video description is made from and shows the generated title and description,
 * each with a copy button. Typing stores the field in the tab; the tab's notice comes back through
 * tabEdited() and schedule() to the timer, whose callback writes the configuration to a side file
 * and starts the call that answers with new texts. `asked` and `answered` tell whether the shown
 * texts still match the configuration. A copy pressed while they do not waits in pendingCopy until
 * an answer carries it out or dropCopy() gives it up.
 */
#include "video/YoutubeView.h"

#include "base/brand/Brand.h"
#include "base/brand/Palette.h"
#include "base/brand/WrappedText.h"
#include "base/i18n/Lang.h"
#include "model/ConfigJson.h"
#include "protocol/Commands.h"
#include "protocol/ConfigSchema.h"
#include "protocol/Events.h"

namespace elvane
{
namespace
{
namespace colours = brand::colours;

struct FieldSpec
{
    const char* key;
    const char* label;
    const char* placeholder;
    bool multiLine;
};
// The position of a row is shared with wideHeights, narrowHeights, `fields` and labelAreas. Adding
// or moving a row means changing both height arrays in the same way.
constexpr FieldSpec fieldSpecs[] = {
    { protocol::key::event, "제목 앞 태그 (행사)", "예: M3秋 → 제목이 [M3秋 Elvane] 로 시작", false },
    { protocol::key::links, "링크", "판매처·Bandcamp 링크 (한 줄에 하나)", true },
    { protocol::key::about, "소개", "비우면 '아티스트 - 「앨범」' 과 부제. 행사·부스·가격 등을 적음", true },
    { protocol::key::credits, "크레딧", "비우면 곡 아티스트로 Composer 목록", true },
    { protocol::key::tags, "해시태그", "해시태그 (예: #Elvane #M3)", false },
};
/** Editor heights of the five fields; 0 takes what is left (the credits). */
constexpr int wideHeights[] = { 30, 70, 110, 0, 30 };
// No 0 here: the narrow layout stretches the description instead, and the credits get a fixed
// height.
constexpr int narrowHeights[] = { 30, 80, 110, 120, 30 };
constexpr int wideMargin = 20, narrowMargin = 16, labelLine = 20, narrowLabelLine = 18, fieldGap = 10;
constexpr int minCredits = 80, titleHeight = 28, narrowTitleHeight = 40, bottomRow = 36, messageHeight = 20;
constexpr int copyDescriptionWidth = 150, copyTitleWidth = 110, buttonGap = 8, narrowButtonGap = 6;
constexpr float labelFont = 13.0f, titleFont = 15.0f, messageFont = 12.5f;
constexpr double leftShare = 0.45;
} // namespace

YoutubeView::YoutubeView (TabPort* t) : tab (t)
{
    for (const auto& s : fieldSpecs)
    {
        Field field { std::make_unique<juce::TextEditor>(), s.key, s.multiLine };
        // The editor lives on the heap, so this reference, captured by the handler below, stays
        // valid when `field` is moved and when the vector grows. The key is captured by value,
        // because `field` itself is gone after the loop body.
        auto& e = *field.editor;
        if (s.multiLine)
        {
            e.setMultiLine (true, true);
            e.setReturnKeyStartsNewLine (true);
            e.setJustification (juce::Justification::topLeft);
            e.setIndents (10, 8);
            e.setFont (juce::Font (14.0f));
        }
        else
            styleEditor (e);
        e.setTextToShowWhenEmpty (U (s.placeholder), colours::dimmed);
        // Set without a notification, so that filling the editor does not store the same text back
        // into the tab.
        if (tab != nullptr)
            e.setText (tab->youtubeField (s.key), false);
        // The edit reaches the view again as a change of the configuration, which asks anew.
        e.onTextChange = [this, &e, key = field.key]
        {
            if (tab != nullptr)
                tab->setYoutubeField (key, e.getText());
        };
        addAndMakeVisible (e);
        fields.push_back (std::move (field));
    }

    descriptionEditor.setMultiLine (true, true);
    descriptionEditor.setReadOnly (true);
    descriptionEditor.setCaretVisible (false);
    descriptionEditor.setFont (juce::Font (13.5f));
    descriptionEditor.setIndents (12, 10);
    descriptionEditor.setColour (juce::TextEditor::backgroundColourId, colours::surface);
    addAndMakeVisible (descriptionEditor);

    copyTitle.setButtonText (U ("제목 복사"));
    copyTitle.onClick = [this] { copy (Copy::title); };
    copyDescription.setButtonText (U ("설명란 복사"));
    copyDescription.onClick = [this] { copy (Copy::description); };
    addAndMakeVisible (copyTitle);
    addAndMakeVisible (copyDescription);

    call.needsDoneEvent = true;
    call.codeWord = false;
    // A result that is neither succeeded nor failed changes nothing but the repaint: the shown
    // texts and a waiting copy stay.
    call.onResult = [this] (const OneShotCall::Result& r)
    {
        if (r.kind == OneShotCall::Result::Kind::succeeded)
        {
            generated = r.last.getProperty (protocol::member::title, {}).toString();
            descriptionEditor.setText (r.last.getProperty (protocol::member::description, {}).toString(), false);
            error.clear();
            answered = true;
            // The configuration may have changed while the call ran. The copy then stays pending
            // for the next answer instead of putting an outdated text on the clipboard.
            if (pendingCopy != Copy::none && isCurrent())
                copyNow (pendingCopy);
        }
        else if (r.kind == OneShotCall::Result::Kind::failed)
        {
            error = U ("미리보기 실패: ") + r.detail;
            answered = false;
            // A running timer means another request is due, and the waiting copy can still be
            // served by that one.
            if (!isTimerRunning())
                dropCopy (error);
        }
        repaint();
    };

    setSize (980, wideHeight);
    if (tab != nullptr)
        tab->addListener (this);
    schedule();
}

YoutubeView::~YoutubeView()
{
    if (tab != nullptr)
        tab->removeListener (this);
    stopTimer();
    // Cleared before stop(), so that a result reported while the call is being stopped cannot
    // reach a view under destruction.
    call.onResult = nullptr;
    call.stop();
}

void YoutubeView::schedule()
{
    answered = answered && everAsked; // nothing shown yet is no answer
    // Starting a running timer begins its wait anew, so a burst of edits leads to one request
    // after the last of them. The first request has a delay of its own.
    startTimer (everAsked ? debounceMs : firstRequestMs);
}

juce::String YoutubeView::windowTitle() { return U ("Elvanist — 유튜브 설명란"); }

// The snapshot serves as the identity of a request: tabEdited() compares it with `asked`. It is
// empty without a loaded tab.
juce::String YoutubeView::request() const
{
    return tab != nullptr && tab->isLoaded() ? configjson::snapshot (tab->configForPreview()) : juce::String();
}

// Skipping takes all conditions together. With the timer running the wait starts over, and after a
// failure `answered` is false, so even an unchanged configuration is asked for again.
void YoutubeView::tabEdited()
{
    showFields();
    // An edit that leaves the request as it was (a panel stored what it already held) asks nothing new.
    if (everAsked && !isTimerRunning() && (call.isRunning() || answered) && request() == asked)
        return;
    schedule();
}

void YoutubeView::tabStateLoaded()
{
    // The same configuration may now read differently: the analysis found the album's name, a render
    // changed the chapters.
    showFields();
    if (everAsked)
        schedule();
}

// Editors that already show the stored value are left alone, which keeps the caret in place while
// the user types. The others are set without a notification, or each update would be stored again
// and come back as another edit.
void YoutubeView::showFields()
{
    if (tab == nullptr)
        return;
    for (auto& f : fields)
        if (const auto value = tab->youtubeField (f.key); f.editor->getText() != value)
            f.editor->setText (value, false);
}

juce::File YoutubeView::sideFile() const
{
    return tab != nullptr ? tab->workDir().getChildFile (".preview_youtube.json") : juce::File();
}

void YoutubeView::timerCallback()
{
    // JUCE timers repeat until stopped, and this one is meant to fire once per request. copy()
    // also calls this method directly, and the stop then cancels the wait still running.
    stopTimer();
    if (tab == nullptr || !tab->isLoaded())
    {
        // An empty reason leaves `error` as it is; a waiting copy is given up with its message
        // alone.
        dropCopy ({});
        return;
    }
    everAsked = true;
    // From here on the shown texts count as outdated until a result arrives. `asked` is taken in
    // the same step as the file is written, so both describe the same configuration.
    answered = false;
    asked = request();
    if (!configjson::write (sideFile(), tab->configForPreview()))
    {
        error = U ("미리보기 실패: ") + sideFile().getFileName();
        // Replaces the error just set with one that says the copy was dropped and repeats the
        // reason, provided a copy was waiting.
        dropCopy (error);
        repaint();
        return;
    }
    // The folders are read now, not when the view was made: a restored project may have moved them.
    namespace flag = protocol::flag;
    const bool started = call.restart ({ protocol::command::describe,
                                         tab->source().source.getFullPathName(),
                                         flag::out,
                                         tab->source().outDir.getFullPathName(),
                                         flag::json,
                                         sideFile().getFullPathName(),
                                         flag::progress,
                                         flag::progressJson });
    if (!started)
        dropCopy ({});
    repaint();
}

// Sends an exit code and a last line through the handler the call itself uses, judged by the same
// two settings. Without a handler it does nothing.
void YoutubeView::done (int exitCode, const juce::String& lastJsonLine)
{
    if (call.onResult)
        call.onResult (OneShotCall::resultOf (exitCode, lastJsonLine, call.needsDoneEvent, call.codeWord));
}

void YoutubeView::copy (Copy what)
{
    if (isCurrent())
    {
        copyNow (what);
        return;
    }
    // What is shown is older than the configuration: the copy waits for the answer that is due, asked
    // for at once rather than after the typing pause.
    pendingCopy = what;
    // Set before timerCallback(), which can fail at once; dropCopy() then replaces this text and
    // must not be overwritten by it.
    message = U ("설명란을 새로 만드는 중 — 다 되면 복사함");
    // A running timer means the configuration is newer than any call in flight, and without a call
    // no answer would come. Only a call running with no timer behind it is worth waiting for.
    if (isTimerRunning() || !call.isRunning())
        timerCallback();
    repaint();
}

void YoutubeView::copyNow (Copy what)
{
    // Cleared first, so that a later answer does not copy again. The title is the case for every
    // value but description; both callers pass a real choice, never none.
    pendingCopy = Copy::none;
    if (what == Copy::description)
    {
        juce::SystemClipboard::copyTextToClipboard (descriptionEditor.getText());
        message = U ("설명란 복사됨 — 유튜브 설명란에 붙여 넣으면 됨");
    }
    else
    {
        juce::SystemClipboard::copyTextToClipboard (generated);
        message = U ("제목 복사됨");
    }
    repaint();
}

// Without a waiting copy this does nothing, so failure paths can call it without checking.
void YoutubeView::dropCopy (const juce::String& why)
{
    if (pendingCopy == Copy::none)
        return;
    pendingCopy = Copy::none;
    message = U ("복사 안 함 — 설명란을 새로 만들지 못함");
    if (why.isNotEmpty())
        error = U ("복사 안 함") + " — " + why;
    repaint();
}

juce::String YoutubeView::titleWarning() const
{
    const int length = generated.length(); // code points, as YouTube counts
    // A title of exactly titleLimit characters gives no warning.
    if (length <= titleLimit)
        return {};
    return U ("유튜브 제목은 100자까지") + " (" + juce::String (length) + ")";
}

void YoutubeView::resized()
{
    if (getWidth() < wideFrom)
    {
        resizedNarrow();
        return;
    }
    auto area = getLocalBounds().reduced (wideMargin);
    auto bottom = area.removeFromBottom (bottomRow);
    copyDescription.setBounds (bottom.removeFromRight (copyDescriptionWidth));
    bottom.removeFromRight (buttonGap);
    copyTitle.setBounds (bottom.removeFromRight (copyTitleWidth));
    // The message gets what the two buttons leave of the bottom row.
    messageLine = bottom;
    area.removeFromBottom (fieldGap);

    // At a width of 980 the area is 940 wide: 423 for the fields, a gap of 20, and 497 for the
    // title and the description.
    auto left = area.removeFromLeft ((int) (area.getWidth() * leftShare));
    area.removeFromLeft (wideMargin);
    int fixed = 0;
    for (int h : wideHeights)
        fixed += h + labelLine + fieldGap;
    // The credits' own 0 adds just its label and gap, so `fixed` is 240 + 5 * 30 = 390. A column
    // 600 high gives the credits 210; below 470 they stay at 80 and the fields under them run out
    // of room.
    const int credits = juce::jmax (minCredits, left.getHeight() - fixed);
    // Rebuilt on every layout, since paint() pairs these with the labels by index.
    labelAreas.clear();
    for (size_t i = 0; i < fields.size(); ++i)
    {
        labelAreas.push_back (left.removeFromTop (labelLine));
        const int h = wideHeights[i] > 0 ? wideHeights[i] : credits;
        fields[i].editor->setBounds (left.removeFromTop (h));
        left.removeFromTop (fieldGap);
    }

    titleLabel = area.removeFromTop (labelLine);
    titleLine = area.removeFromTop (titleHeight);
    area.removeFromTop (fieldGap);
    descriptionLabel = area.removeFromTop (labelLine);
    descriptionEditor.setBounds (area);
}

void YoutubeView::resizedNarrow()
{
    auto area = getLocalBounds().reduced (narrowMargin);
    auto buttons = area.removeFromBottom (bottomRow);
    const int half = (buttons.getWidth() - narrowButtonGap) / 2;
    copyTitle.setBounds (buttons.removeFromLeft (half));
    copyDescription.setBounds (buttons.removeFromRight (half));
    area.removeFromBottom (narrowButtonGap);
    // The two buttons fill the bottom row here, so the message needs a line of its own above them.
    messageLine = area.removeFromBottom (messageHeight);

    labelAreas.clear();
    for (size_t i = 0; i < fields.size(); ++i)
    {
        labelAreas.push_back (area.removeFromTop (narrowLabelLine));
        fields[i].editor->setBounds (area.removeFromTop (narrowHeights[i]));
        area.removeFromTop (fieldGap);
    }
    titleLabel = area.removeFromTop (narrowLabelLine);
    titleLine = area.removeFromTop (narrowTitleHeight);
    descriptionLabel = area.removeFromTop (narrowLabelLine);
    // The description takes the rest. Margins, buttons, message, fields and titles use 680 pixels,
    // and 5 more are trimmed below, so a view 900 high leaves it 215.
    descriptionEditor.setBounds (area.withTrimmedBottom (fieldGap / 2));
}

void YoutubeView::paint (juce::Graphics& g)
{
    g.fillAll (colours::background);
    g.setFont (juce::Font (labelFont));
    g.setColour (colours::secondary);
    for (size_t i = 0; i < labelAreas.size() && i < std::size (fieldSpecs); ++i)
        g.drawText (U (fieldSpecs[i].label), labelAreas[i], juce::Justification::centredLeft);
    g.drawText (U ("제목"), titleLabel, juce::Justification::centredLeft);
    g.drawText (U ("설명란 미리보기"), descriptionLabel, juce::Justification::centredLeft);
    // The length warning goes beside the title's label and the progress note beside the
    // description's, but one at most is drawn. An error also suppresses the progress note, since
    // the error line already explains the outdated text.
    if (const auto warning = titleWarning(); warning.isNotEmpty())
    {
        g.setColour (colours::notice);
        g.drawText (warning, titleLabel, juce::Justification::centredRight, true);
    }
    else if (generated.isNotEmpty() && !isCurrent() && error.isEmpty())
    {
        g.setColour (colours::dimmed);
        g.drawText (U ("새로 만드는 중…"), descriptionLabel, juce::Justification::centredRight, true);
    }

    g.setFont (juce::Font (titleFont, juce::Font::bold));
    g.setColour (colours::text);
    brand::drawWrapped (
        g, generated.isEmpty() ? U ("제목 만드는 중…") : generated, titleLine, juce::Justification::centredLeft, 2);

    g.setFont (juce::Font (messageFont));
    g.setColour (error.isNotEmpty() ? colours::error : colours::dimmed);
    // An error hides the message, that of a later copy included, until a successful answer clears
    // it.
    g.drawText (error.isNotEmpty() ? error : message, messageLine, juce::Justification::centredLeft, true);
}
} // namespace elvane
