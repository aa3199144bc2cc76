/*
 * Shows the intro and outro card settings of a tab and writes each edit back to it. The
 * constructor fills the controls from the tab's cards; from then on every control's callback goes
 * through change(), which takes the tab's current cards, alters one value and hands them back. The
 * chosen label logo source decides which lists and buttons are visible, and the layout is built
 * from that visibility, so refreshLogoState has to run after the source changes. The layout also
 * sets the rectangles paint() draws its headers and status lines in. The tab may go before the
 * view does, so it is tested before each use.
 */
#include "video/CardsView.h"

#include "base/brand/Brand.h"
#include "base/brand/Palette.h"
#include "base/brand/WrappedText.h"
#include "base/i18n/Lang.h"
#include "protocol/ConfigSchema.h"
#include "ui/Panel.h"
#include "video/CardFit.h"
#include "video/CardRules.h"

namespace elvane
{
namespace key = protocol::key;

namespace
{
namespace colours = brand::colours;

constexpr int margin = 16, columnGap = 24, maxLeftColumn = 300;
constexpr int header = 24, toggleRow = 26, listLabel = 18, listRow = 28, listGap = 8;
constexpr int fieldHeight = 30, fieldGap = 4, buttonHeight = 30, buttonGap = 6, statusLine = 18, noteHeight = 34;
// The least height of the credits editor in the one-column and the two-column layout; it grows
// beyond this when the column has room left.
constexpr int narrowCredits = 160, wideCredits = 60;
constexpr float headerFont = 15.0f, labelFont = 13.0f, statusFont = 12.5f;

/** The labels of the card switches, in the order of Cards::switches(). */
constexpr const char* toggleLabels[] = { "레이블 로고 화면", "앨범 타이틀",
                                         "트랙 목록",        "크레딧",
                                         "발매 정보",        "레이블 로고 화면",
                                         "판매처 QR 코드",   "발매 정보 이미지도 저장" };
// The first two switches stand under the intro header; layoutLeft puts the outro header before the
// third.
constexpr int introToggles = 2;

// The key serves three times: to read the text from the cards, to store an edit in Cards::texts
// and to find the field among those that may be cut.
struct FieldSpec
{
    const char* key;
    const char* placeholder;
};
constexpr FieldSpec fieldSpecs[] = {
    { key::event, "행사·홀·부스 (예: M3 第一展示場 A-01)" },
    { key::price, "가격·배포 안내 (예: 1,000 Yen / Free Download)" },
    { key::spec, "사양 (예: CD / 12 Tracks)" },
    { key::catalog, "품번" },
    { key::shop, "판매처 이름 (비우면 링크 칸 첫 줄)" },
    { key::qrUrl, "QR 주소 (비우면 유튜브 설명란 링크 첫 URL)" },
    { key::releaseText, "발매 문구 (비우면 발매일로 WILL BE OUT ON / OUT NOW)" },
    { key::web, "웹사이트·SNS 줄 (비우면 링크 칸에서 자동)" },
    { key::creditsText, "크레딧 (역할: 이름, 한 줄에 하나. 비우면 유튜브 설명란 크레딧)" },
};
// The specs before this index become single-line editors. The one after them, the credits, must
// stay last, because layoutFields takes fields.back() as the editor that fills the remaining
// height.
constexpr int oneLineFields = 8;

void fill (juce::ComboBox& box, const std::vector<CardRules::Item>& items, bool translated)
{
    // Ids start at 1 because a ComboBox uses 0 for no selection. They equal the 1-based items of
    // CardRules, so a selected id can be passed to its functions unchanged.
    int id = 1;
    for (const auto& item : items)
        box.addItem (translated ? U (item.label) : juce::String::fromUTF8 (item.label), id++);
}
} // namespace

CardsView::CardsView (TabPort* t) : tab (t)
{
    // A copy for the opening state only; the callbacks read the cards afresh through change().
    const auto c = cards();
    for (size_t i = 0; i < std::size (toggleLabels); ++i)
    {
        // Switch, label and Cards::on share the index i, so toggleLabels must follow the order of
        // Cards::switches().
        const auto [card, key] = Cards::switches()[i];
        Toggle toggle { std::make_unique<juce::ToggleButton> (U (toggleLabels[i])), card, key };
        auto& b = *toggle.button;
        b.setColour (juce::ToggleButton::tickColourId, colours::accent);
        b.setColour (juce::ToggleButton::textColourId, colours::text);
        b.setToggleState (c.on[i], juce::dontSendNotification);
        // The button lives on the heap, so the captured reference stays good when the Toggle moves
        // into the vector and when the vector grows. The inner lambda may capture by reference
        // because change() runs it before returning.
        b.onClick = [this, &b, i] { change ([&] (Cards& next) { next.on[i] = b.getToggleState(); }); };
        addAndMakeVisible (b);
        toggles.push_back (std::move (toggle));
    }

    transitionLabel =
        &addList (transition,
                  U ("화면 전환"),
                  U ("인트로·엔딩 화면이 나타나고 사라지는 방식. 자동 = 시네마·기본은 페이드, 트랙리스트·포스터·팝은 "
                     "밀기, HUD 는 글리치"));
    fill (transition, CardRules::transitions(), true);
    // The items have to be in the box before one is selected. No notification is sent, so that
    // showing a stored value is not taken for an edit; the other lists follow the same two rules.
    transition.setSelectedId (CardRules::itemOf (CardRules::transitions(), c.transition), juce::dontSendNotification);
    transition.onChange = [this]
    {
        change (
            [this] (Cards& next) {
                // With nothing selected the id is 0, and the clamp makes that the first item
                // instead of an index below the list.
                next.transition =
                    CardRules::transitions()[(size_t) juce::jmax (0, transition.getSelectedId() - 1)].value;
            });
    };

    soundLabel =
        &addList (sound, U ("엔딩 동안 소리"), U ("엔딩 화면이 떠 있는 동안의 영상 소리. Elvane 음원 파일은 그대로"));
    fill (sound, CardRules::outroSounds(), true);
    sound.setSelectedId (CardRules::itemOf (CardRules::outroSounds(), c.outroSound), juce::dontSendNotification);
    sound.onChange = [this]
    {
        change (
            [this] (Cards& next)
            { next.outroSound = CardRules::outroSounds()[(size_t) juce::jmax (0, sound.getSelectedId() - 1)].value; });
    };

    endScreenLabel =
        &addList (endScreen,
                  U ("종료 화면 여유"),
                  U ("맨 끝에 정보 없이 배경만 남기는 시간 (유튜브 종료 화면의 추천 영상·구독 버튼 자리)"));
    int id = 1;
    // These texts spell out endScreenStep and endScreenItems: the third, 10 seconds, is stored as
    // (3 - 1) * 5 = 10. A change to either constant needs new texts here.
    for (auto* text : { "없음", "5초", "10초", "15초", "20초" })
        endScreen.addItem (U (text), id++);
    endScreen.setSelectedId (CardRules::endScreenItem (c.endScreenSec), juce::dontSendNotification);
    endScreen.onChange = [this]
    { change ([this] (Cards& next) { next.endScreenSec = CardRules::endScreenSeconds (endScreen.getSelectedId()); }); };

    tintLabel = &addList (tint,
                          U ("로고 색"),
                          U ("레이블 로고 화면에서 로고들의 색. 협업 로고가 컬러면 '한 가지로 맞추기'를 고르면 같은 색 "
                             "실루엣이 됨"));
    fill (tint, CardRules::tints(), true);
    tint.setSelectedId (CardRules::itemOf (CardRules::tints(), c.tint), juce::dontSendNotification);
    tint.onChange = [this]
    { change ([this] (Cards& next) { next.tint = CardRules::valueAt (CardRules::tints(), tint.getSelectedId()); }); };

    labelLogoLabel =
        &addList (labelLogo,
                  U ("레이블 로고"),
                  U ("레이블 로고 화면(인트로·엔딩 범퍼)에 넣을 로고. 이미지·모션 영상은 이 화면에만 들어가고 "
                     "프로젝트에 같이 묶임"));
    fill (labelLogo, CardRules::labelLogos(), true);
    // With no stored choice this shows the source derived from the motion file and the corner
    // logo, where the other lists would fall back to their first item.
    labelLogo.setSelectedId (sourceId(), juce::dontSendNotification);
    labelLogo.onChange = [this]
    {
        if (tab == nullptr)
            return;
        change (
            [this] (Cards& next) {
                next.labelLogo = CardRules::labelLogos()[(size_t) juce::jmax (0, labelLogo.getSelectedId() - 1)].value;
            });
        // The source decides which controls below are shown, so the column is laid out again after
        // the edit.
        refreshLogoState();
    };

    motionLabel = &addList (motion,
                            U ("로고 모션"),
                            U ("기본 VTRO 로고가 움직이는 방식. 하단 로고나 로고 모션 영상을 직접 고르면 그쪽이 쓰임"));
    motion.addItem (U ("없음 (멈춘 로고)"), 1);
    // Id 1 is the still mark added above, so the style at index i gets id i + 2, the numbering
    // motionItem and motionValue use.
    for (size_t i = 0; i < CardRules::motionStyles().size(); ++i)
        motion.addItem (juce::String::fromUTF8 (CardRules::motionStyles()[i].label), (int) i + 2);
    motion.setSelectedId (CardRules::motionItem (c.motion), juce::dontSendNotification);
    motion.onChange = [this]
    {
        if (tab == nullptr)
            return;
        change ([this] (Cards& next) { next.motion = CardRules::motionValue (motion.getSelectedId()); });
        // The lockup list is enabled or disabled by this choice, and the status line names the new
        // style.
        refreshLogoState();
    };

    lockupLabel = &addList (lockup, U ("로고 배치"), {});
    fill (lockup, CardRules::lockups(), true);
    lockup.setSelectedId (CardRules::itemOf (CardRules::lockups(), c.lockup), juce::dontSendNotification);
    lockup.onChange = [this] {
        change ([this] (Cards& next)
                { next.lockup = CardRules::valueAt (CardRules::lockups(), lockup.getSelectedId()); });
    };

    chooseButton.onClick = [this] { chooseAsset(); };
    // Added hidden; refreshLogoState shows it for the sources that need a file.
    addChildComponent (chooseButton);

    for (int i = 0; i < (int) std::size (fieldSpecs); ++i)
    {
        const auto& s = fieldSpecs[i];
        Field field { std::make_unique<juce::TextEditor>(), s.key, U (s.placeholder) };
        auto& e = *field.editor;
        if (i < oneLineFields)
            styleEditor (e);
        else
        {
            e.setMultiLine (true, true);
            e.setReturnKeyStartsNewLine (true);
            e.setJustification (juce::Justification::topLeft);
            e.setIndents (10, 8);
            e.setFont (juce::Font (14.0f));
        }
        e.setTextToShowWhenEmpty (field.placeholder, colours::dimmed);
        // The false suppresses the change message, so filling the editor does not count as typing.
        e.setText (c.text (s.key), false);
        // The key is captured by value because s ends with this turn of the loop; the editor is on
        // the heap and keeps its address when the Field moves.
        e.onTextChange = [this, &e, key = s.key] { change ([&] (Cards& next) { next.texts[key] = e.getText(); }); };
        addAndMakeVisible (e);
        fields.push_back (std::move (field));
    }

    struct Action
    {
        juce::TextButton& button;
        const char* text;
        std::function<void()> run;
    };
    // Makes the callback handed to the tab's choosers. It holds the view through a SafePointer, so
    // a callback that runs after the view has gone does nothing.
    auto afterwards = [this]
    {
        return [self = juce::Component::SafePointer<CardsView> (this)]
        {
            if (self != nullptr)
                self->repaint();
        };
    };
    for (auto& a : { Action { addCollab,
                              "협업 로고 추가…",
                              [this, afterwards]
                              {
                                  if (tab != nullptr)
                                      tab->chooseCollabLogo (afterwards());
                              } },
                     Action { clearCollab,
                              "협업 로고 비우기",
                              [this]
                              {
                                  if (tab != nullptr)
                                      tab->clearCollabLogos();
                                  repaint();
                              } },
                     Action { cardBg,
                              "카드 배경 이미지…",
                              [this, afterwards]
                              {
                                  if (tab != nullptr)
                                      tab->chooseCardBg (afterwards());
                              } },
                     Action { templateBg,
                              "템플릿 배경으로",
                              [this]
                              {
                                  if (tab != nullptr)
                                      tab->clearCardBg();
                                  repaint();
                              } } })
    {
        a.button.setButtonText (U (a.text));
        // The list of actions lives only as long as this loop, so each button keeps its own copy
        // of the function.
        a.button.onClick = a.run;
        addAndMakeVisible (a.button);
    }

    // Comes after the lists and fields are built, because it ends in resized(), which reads all of
    // them.
    refreshLogoState();
    setSize (980, wideHeight);
    if (tab != nullptr)
        tab->addListener (this);
    refreshCuts();
}

CardsView::~CardsView()
{
    // The tab holds its listeners as plain pointers and may outlive the view, so the view has to
    // leave the list here.
    if (tab != nullptr)
        tab->removeListener (this);
}

void CardsView::refreshCuts()
{
    const auto now = tab != nullptr ? CardFit::cutFields (tab->model().config, getLookAndFeel()) : juce::StringArray();
    // The colours, tooltips and repaint are needed only when the set of cut fields changes, which
    // spares that work on edits that leave it alone. With the tab gone the set is empty and the
    // marks are removed.
    if (now == cut)
        return;
    cut = now;
    for (auto& f : fields)
    {
        const bool isCut = cut.contains (f.key);
        // An unmarked field takes its colour from the look and feel, since asking the editor
        // itself would return the notice colour set on it earlier.
        f.editor->setColour (juce::TextEditor::outlineColourId,
                             isCut ? colours::notice : getLookAndFeel().findColour (juce::TextEditor::outlineColourId));
        f.editor->setColour (juce::TextEditor::focusedOutlineColourId,
                             isCut ? colours::notice
                                   : getLookAndFeel().findColour (juce::TextEditor::focusedOutlineColourId));
        f.editor->setTooltip (isCut ? U ("노란 칸은 카드에서 잘릴 수 있음") : juce::String());
    }
    repaint();
}

// Adds a caption and its list, and returns the caption so that the caller can keep a pointer to
// it. The labels are held by unique_ptr, so such pointers stay good while the vector grows.
juce::Label& CardsView::addList (juce::ComboBox& box, const juce::String& caption, const juce::String& tooltip)
{
    auto label = std::make_unique<juce::Label>();
    label->setText (caption, juce::dontSendNotification);
    styleLabel (*label);
    label->setFont (juce::Font (labelFont));
    label->setTooltip (tooltip);
    box.setTooltip (tooltip);
    addAndMakeVisible (*label);
    addAndMakeVisible (box);
    labels.push_back (std::move (label));
    return *labels.back();
}

// Without a tab the cards are those read from an empty configuration, so the callers need no test
// of their own.
Cards CardsView::cards() const { return tab != nullptr ? tab->cards() : Cards::read ({}); }

void CardsView::change (const std::function<void (Cards&)>& edit)
{
    // The cards as they are now, so that what changed elsewhere since the view was built stays.
    if (tab == nullptr)
        return;
    auto next = tab->cards();
    // The edit works on a copy, and the tab sees it only as a whole through setCards, which finds
    // what differs.
    edit (next);
    tab->setCards (next);
}

bool CardsView::customLogo() const { return tab != nullptr && tab->hasCustomLogo(); }

juce::String CardsView::windowTitle() { return U ("Elvanist — 인트로·엔딩"); }

int CardsView::sourceId() const { return CardRules::sourceId (cards(), customLogo()); }

juce::String CardsView::logoSourceText() const
{
    // Takes the source and motion from the lists as shown, so the lists must be up to date before
    // the line is painted.
    return CardRules::logoSourceText (cards(), labelLogo.getSelectedId(), motion.getSelectedId(), customLogo());
}

juce::String CardsView::assetsText() const
{
    const int count = tab != nullptr ? tab->collabLogoCount() : 0;
    const bool custom = tab != nullptr && tab->hasCardBg();
    return U ("협업 로고") + ": " + juce::String (count) + " / 3   ·   " + U ("카드 배경") + ": "
           + (custom ? U ("직접 고름") : U ("템플릿 배경"));
}

// Brings everything that depends on the label logo source in line with the list: the motion and
// lockup lists belong to the default mark, the file button to the image and motion sources. It
// reads the lists' selections and writes nothing to the cards, so it may be called at any time
// once the controls exist.
void CardsView::refreshLogoState()
{
    const int source = labelLogo.getSelectedId();
    const bool vantaro = source == CardRules::vantaro;
    for (juce::Component* c : { (juce::Component*) &motion,
                                (juce::Component*) motionLabel,
                                (juce::Component*) &lockup,
                                (juce::Component*) lockupLabel })
        c->setVisible (vantaro);
    // Item 1 is the still mark, so the lockup can be chosen only with an animation. It stays
    // visible but disabled, which keeps the column from jumping.
    lockup.setEnabled (motion.getSelectedId() > 1);
    lockupLabel->setEnabled (motion.getSelectedId() > 1);

    chooseButton.setVisible (source == CardRules::image || source == CardRules::motion);
    if (source == CardRules::image)
    {
        chooseButton.setButtonText (U ("이미지 고르기…"));
        chooseButton.setTooltip (
            U ("레이블 로고 이미지 (PNG 권장, 투명 배경). 이 화면에만 들어가고 하단 로고는 그대로"));
    }
    else if (source == CardRules::motion)
    {
        chooseButton.setButtonText (U ("모션 영상 고르기…"));
        chooseButton.setTooltip (
            U ("직접 만든 로고 모션 (투명 배경 mov·webm). 마지막 프레임이 완성된 로고가 되게 만들면 됨. "
               "프로젝트에 같이 묶임"));
    }
    // Hidden controls take no room in the column, so a change of visibility needs a new layout as
    // well as a repaint.
    resized();
    repaint();
}

void CardsView::chooseAsset()
{
    if (tab == nullptr)
        return;
    // The tab gets this to call once a file is chosen; the SafePointer covers a view closed in the
    // meantime.
    auto then = [self = juce::Component::SafePointer<CardsView> (this)]
    {
        if (self != nullptr)
            self->refreshLogoState();
    };
    // The button is visible only for the image and motion sources, so whatever is not an image is
    // a motion video.
    if (labelLogo.getSelectedId() == CardRules::image)
        tab->chooseLabelLogoImage (then);
    else
        tab->chooseLogoMotion (then);
    refreshLogoState();
}

void CardsView::visibilityChanged()
{
    // The corner logo or the motion file may have changed elsewhere since the view was built.
    if (isVisible() && tab != nullptr)
    {
        // Without a notification the derived source is only displayed. Sending one would run
        // onChange and store it as the user's choice, after which it would no longer follow the
        // motion file or the corner logo.
        labelLogo.setSelectedId (sourceId(), juce::dontSendNotification);
        refreshLogoState();
    }
}

// The lists in the order they stand in the column. Motion and lockup are shown and hidden
// together, so the visibility of one answers for both.
std::vector<std::pair<juce::Label*, juce::ComboBox*>> CardsView::shownLists()
{
    std::vector<std::pair<juce::Label*, juce::ComboBox*>> out {
        { transitionLabel, &transition }, { soundLabel, &sound }, { endScreenLabel, &endScreen }, { tintLabel, &tint },
        { labelLogoLabel, &labelLogo },
    };
    if (motion.isVisible())
    {
        out.push_back ({ motionLabel, &motion });
        out.push_back ({ lockupLabel, &lockup });
    }
    return out;
}

// Stacks the left column from the top and returns the y below its last row, which the narrow
// layout continues from. Measured from the column's top, the switches with both headers end at 260
// and the lists start at 268; each list takes 18 + 28 + 8 = 54. Five lists end at 538, the default
// mark's seven at 646, and five with the file button at 574.
int CardsView::layoutLeft (juce::Rectangle<int> column)
{
    int y = column.getY();
    const int x = column.getX(), w = column.getWidth();
    introHeader = { x, y, w, header };
    y += header;
    for (int i = 0; i < (int) toggles.size(); ++i)
    {
        if (i == introToggles)
        {
            outroHeader = { x, y + 4, w, header };
            y += header + 4;
        }
        toggles[(size_t) i].button->setBounds (x, y, w, toggleRow);
        y += toggleRow;
    }
    y += listGap;
    for (auto [label, box] : shownLists())
    {
        label->setBounds (x, y, w, listLabel);
        box->setBounds (x, y + listLabel, w, listRow);
        y += listLabel + listRow + listGap;
    }
    if (chooseButton.isVisible())
    {
        chooseButton.setBounds (x, y, w, listRow);
        y += listRow + listGap;
    }
    return y;
}

int CardsView::layoutFields (juce::Rectangle<int> column, int minCredits)
{
    int y = column.getY();
    const int x = column.getX(), w = column.getWidth();
    releaseHeader = { x, y, w, header };
    y += header;
    for (int i = 0; i < oneLineFields; ++i)
    {
        fields[(size_t) i].editor->setBounds (x, y, w, fieldHeight);
        y += fieldHeight + fieldGap;
    }
    y += buttonGap;
    juce::TextButton* buttons[] = { &addCollab, &clearCollab, &cardBg, &templateBg };
    const bool twoRows = w < 520; // four texts do not fit one narrow row
    const int perRow = twoRows ? 2 : 4;
    // The gaps lie only between buttons: a width of 600 gives (600 - 3 * 6) / 4 = 145 for each of
    // four, a width of 400 gives (400 - 6) / 2 = 197 for each of two.
    const int bw = (w - (perRow - 1) * buttonGap) / perRow;
    for (int i = 0; i < 4; ++i)
    {
        const int row = i / perRow, col = i % perRow;
        buttons[i]->setBounds (x + col * (bw + buttonGap), y + row * (buttonHeight + buttonGap), bw, buttonHeight);
    }
    y += (twoRows ? 2 : 1) * (buttonHeight + buttonGap);
    logoLine = { x, y, w, statusLine };
    assetsLine = { x, y + statusLine, w, statusLine };
    y += 2 * statusLine + buttonGap;
    // The credits take what is left of the column but never less than minCredits, so in a short
    // view they run past its bottom edge. With one row of buttons they start 380 below the
    // column's top, with two rows 416.
    const int credits = juce::jmax (minCredits, column.getBottom() - y);
    fields.back().editor->setBounds (x, y, w, credits);
    return y + credits;
}

void CardsView::resized()
{
    if (getWidth() < wideFrom)
    {
        resizedNarrow();
        return;
    }
    auto area = getLocalBounds().reduced (margin);
    note = area.removeFromBottom (noteHeight);
    area.removeFromBottom (8);
    // The lists' column is as wide as their longest choice needs (up to half the width), so that no
    // choice is cut; the fields beside it take the rest.
    int lists = juce::jmin (maxLeftColumn, area.getWidth() / 3);
    for (auto [label, box] : shownLists())
        lists = juce::jmax (lists, Panel::wholeWidth (*box));
    // In an area 948 wide the column starts at 300 and may grow to 474 for a long choice. Only the
    // shown lists are measured, so the width can change with the label logo source.
    const int leftWidth = juce::jmin (lists, area.getWidth() / 2);
    layoutLeft (area.removeFromLeft (leftWidth));
    area.removeFromLeft (columnGap);
    layoutFields (area, wideCredits);
}

void CardsView::resizedNarrow()
{
    auto area = getLocalBounds().reduced (margin);
    note = area.removeFromBottom (noteHeight);
    area.removeFromBottom (8);
    const int y = layoutLeft (area);
    // withTop keeps the bottom edge, so the credits still fill a tall view down to the note.
    layoutFields (area.withTop (y + 4), narrowCredits);
}

void CardsView::paint (juce::Graphics& g)
{
    g.fillAll (colours::background);
    g.setColour (colours::text);
    g.setFont (juce::Font (headerFont, juce::Font::bold));
    g.drawText (U ("인트로"), introHeader, juce::Justification::centredLeft);
    g.drawText (U ("엔딩"), outroHeader, juce::Justification::centredLeft);
    g.drawText (U ("발매 정보"), releaseHeader, juce::Justification::centredLeft);
    // The notice shares the release header's row at its right end, so it takes no room in the
    // layout when it appears.
    if (!cut.isEmpty())
    {
        g.setFont (juce::Font (statusFont));
        g.setColour (colours::notice);
        g.drawText (U ("노란 칸은 카드에서 잘릴 수 있음"), releaseHeader, juce::Justification::centredRight, true);
    }

    g.setFont (juce::Font (statusFont));
    g.setColour (colours::secondary);
    g.drawText (U ("레이블 로고") + ": " + logoSourceText(), logoLine, juce::Justification::centredLeft, true);
    g.setColour (colours::dimmed);
    g.drawText (assetsText(), assetsLine, juce::Justification::centredLeft, true);
    brand::drawWrapped (g,
                        U ("16:9 가로 Elvane 영상에만 들어감 (1:1·숏츠·음악 비주얼 영상은 없음). 발매 정보 화면은 "
                           "<앨범>_ELVANE_release.png 로도 저장됨"),
                        note,
                        juce::Justification::centredLeft,
                        2);
}
} // namespace elvane
