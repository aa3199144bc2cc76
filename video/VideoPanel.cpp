/*
 * Shows and edits the look of a tab's videos. load reads a VideoStyle from the model's
 * configuration and show spreads it over the controls; current gathers it again and store writes
 * it back. The member `style` keeps what no control can give back, such as the single flag, the
 * remembered logo windows and whether each logo is custom. Buttons and the cover only call the
 * owner's callbacks. resized places the same rows in two looks: labels above the controls on a
 * page, or in a column beside them on a card.
 */
#include "video/VideoPanel.h"

#include "base/brand/Brand.h"
#include "base/i18n/Lang.h"

namespace elvane
{
namespace
{
// Sizes of the page look. One row takes 18 + 2 + 30 + 10 = 60 pixels, and pageTop also serves as
// the side and bottom margin.
constexpr int pageTop = 12, pageLabel = 18, pageLabelGap = 2, pageControl = 30, pageRowGap = 10;
constexpr int cardTop = 42, cardBottom = 12, cardSide = 16, rowGap = 6, controlGap = 6;
constexpr int tallRow = 30, shortRow = 24, coverMax = 96;
constexpr int koreanLabelWidth = 92, otherLabelWidth = 116;
/** A background logo button takes a third of the row less this; the logo-window list takes the rest. */
constexpr int logoButtonTrim = 12;

// Ids start at 1 because a ComboBox uses 0 for "nothing selected". They are the item numbers
// VideoStyle reads and writes, so reordering the texts changes what a selection means.
void fill (juce::ComboBox& box, const juce::StringArray& texts)
{
    for (int i = 0; i < texts.size(); ++i)
        box.addItem (texts[i], i + 1);
}

/** Lays controls side by side in `row`, each getting its share of the width (0 = an equal part of what
    the fixed shares leave). */
void share (juce::Rectangle<int> row, std::initializer_list<std::pair<juce::Component*, int>> parts)
{
    // Fixed widths add up in `fixed`, while each flexible part adds 1 to `flexible`. In a row of
    // 300 with parts 88, 88 and 0, the gaps take 12 and the last part gets 300 - 176 - 12 = 112.
    int fixed = 0, flexible = 0;
    for (auto& [c, w] : parts)
        (w > 0 ? fixed : flexible) += (w > 0 ? w : 1);
    const int gaps = controlGap * ((int) parts.size() - 1);
    // Clamped so that a row too narrow for its fixed parts gives the flexible ones no width
    // instead of a negative one.
    const int each = flexible > 0 ? juce::jmax (0, row.getWidth() - fixed - gaps) / flexible : 0;
    for (auto& [c, w] : parts)
    {
        c->setBounds (row.removeFromLeft (w > 0 ? w : each));
        row.removeFromLeft (controlGap);
    }
}
} // namespace

VideoPanel::VideoPanel (bool single) : Panel (U ("영상"))
{
    addLabel (albumLabel, U ("앨범·아티스트"));
    addEditor (album, {}, {});
    addEditor (artist,
               U ("아티스트 (비우면 자동)"),
               U ("썸네일에 들어가는 아티스트. 비우면 곡 태그에서 (곡마다 다르면 Various Artists)"));

    addLabel (subtitleLabel, U ("부제·날짜"));
    addEditor (subtitle,
               U ("부제 (예: 서클명, 행사명)"),
               U ("영상 왼쪽 위 앨범명 바로 아래에 작게 들어가는 한 줄. 썸네일에는 Crossfade Demo · 부제 형태로 붙음. "
                  "비우면 안 들어감"));
    addEditor (date,
               U ("날짜 (왼쪽 아래)"),
               U ("영상 왼쪽 아래에 들어가는 날짜 (예: 2026.12.30). 비우면 영상 길이가 대신 들어감"));

    addLabel (templateLabel, U ("템플릿·글꼴"));
    fill (templates, { U ("기본 (유리 창)"), U ("트랙리스트"), U ("시네마"), U ("HUD"), U ("포스터"), U ("팝") });
    templates.setTooltip (
        U ("영상 화면 배치. 기본 = 밝은 바탕에 로고 유리 창, 트랙리스트 = 전체 곡 목록과 지금 곡 강조, "
           "시네마 = 어두운 자켓 배경에 큰 번호와 세리프 곡명, HUD = 검은 격자와 프레임 선, 포스터 = "
           "자켓을 화면 가득과 위 헤더 띠, 팝 = 둥근 배지와 카드. 썸네일도 같은 템플릿으로 만듦"));
    // This handler takes the place of any that addCombo set, so templateChanged has to call
    // changed() itself. The logo window's handler below works the same way.
    addCombo (templates).onChange = [this] { templateChanged(); };
    // Typeface names, the same in every language.
    fill (fonts, { "Outfit", "Space Grotesk", "Instrument Serif", U ("시스템") });
    fonts.setTooltip (U ("영상 글꼴. 한글은 Pretendard, 일본어는 Zen Kaku Gothic New 로 맞춤"));
    addCombo (fonts);

    addLabel (visualLabel, U ("비주얼·배경"));
    fill (bands,
          { U ("스펙트럼 바"),
            U ("웨이브폼"),
            U ("스펙트럼 곡선"),
            U ("오실로스코프"),
            U ("도트 매트릭스"),
            U ("대칭 스펙트럼"),
            U ("없음") });
    bands.setTooltip (U ("영상 아래 띠. 색은 자켓에서 뽑고, 자켓 없으면 흑백"));
    addCombo (bands);
    fill (backgrounds, { U ("지형"), U ("동심원 파동"), U ("등고선"), U ("소프트 블롭"), U ("없음") });
    backgrounds.setTooltip (U ("뒤에 옅게 깔리는 배경 비주얼 (소리에 맞춰 움직임, 배경 로고 창 안쪽엔 안 그림)"));
    addCombo (backgrounds);

    addLabel (outputLabel, U ("출력"));
    fill (aspect, { U ("16:9 가로"), U ("1:1 정사각형") });
    aspect.setTooltip (U ("1:1 = Elvane 영상과 곡 가로 영상을 1080x1080 정사각형으로 (X·인스타 피드용). 세로 숏츠와 "
                          "썸네일은 그대로"));
    addCombo (aspect);
    fill (resolution, { "1080p 30fps", "1080p 60fps", U ("4K 30fps (업스케일)"), U ("4K 60fps (업스케일)") });
    resolution.setTooltip (
        U ("4K = 1080p 로 만든 화면을 마지막에 2배로 키움 (세로 숏츠는 2160x3840). 유튜브는 4K 영상에 "
           "비트레이트를 더 줘서 더 깨끗하게 보임. 60fps = 비주얼·배경이 더 부드럽게. 4K 는 약 2배, "
           "4K 60fps 는 약 4배 시간이 걸림"));
    addCombo (resolution);

    addLabel (cardsLabel, U ("인트로·엔딩"));
    fill (cards, { U ("켜기"), U ("끄기") });
    cards.setTooltip (
        U ("Elvane 영상 시작에 레이블 로고·앨범 타이틀, 끝에 트랙 목록·크레딧·발매 정보(판매처 QR)를 넣음. "
           "16:9 가로 영상만"));
    addCombo (cards);
    editCards.setButtonText (U ("인트로·엔딩 편집…"));
    editCards.onClick = [this]
    {
        if (onEditCards)
            onEditCards();
    };
    addAndMakeVisible (editCards);

    const auto logoTip = U ("(기본) = Vantaro 마크, (직접) = 내가 고른 PNG");
    addLabel (backgroundLogoLabel, U ("배경 로고 (기본)")).setTooltip (logoTip);
    backgroundChange.setButtonText (U ("바꾸기…"));
    backgroundChange.setTooltip (
        U ("배경에 크게 깔리는 유리 창 모양 (투명 배경 PNG, 불투명한 부분이 창). 비우면 Vantaro 마크"));
    backgroundDefault.setButtonText (U ("기본으로"));
    backgroundDefault.setTooltip (U ("배경 로고를 기본 Vantaro 마크로"));
    fill (logoWindow, { U ("유리"), U ("로고 창"), U ("끄기") });
    logoWindow.setTooltip (
        U ("배경 로고 창. 유리 = 창 안쪽은 자켓이 또렷하고 바깥은 템플릿 배경, 경계가 분명. 로고 창 = "
           "같은 구조인데 경계를 넓게 풀어서 초점이 넘어가듯. 끄기 = 배경 로고 안 씀. 템플릿마다 따로 "
           "기억함"));
    addCombo (logoWindow).onChange = [this] { logoWindowChanged(); };

    addLabel (cornerLogoLabel, U ("하단 로고 (기본)")).setTooltip (logoTip);
    cornerChange.setButtonText (U ("바꾸기…"));
    cornerChange.setTooltip (
        U ("영상 구석에 작게 들어가는 레이블 로고 (가로 영상은 오른쪽 아래, 세로 숏츠는 오른쪽 위). "
           "투명 배경 PNG"));
    cornerDefault.setButtonText (U ("기본으로"));
    cornerDefault.setTooltip (U ("하단 로고를 기본 Vantaro 마크로"));

    // The returned lambda refers to the panel's own callback member, not to a copy, so an owner
    // may assign the callback after construction. Pass only members here: a temporary function
    // would be gone by the time of the click.
    auto call = [] (const std::function<void()>& f)
    {
        return [&f]
        {
            if (f)
                f();
        };
    };
    backgroundChange.onClick = call (onChooseBackgroundLogo);
    backgroundDefault.onClick = call (onResetBackgroundLogo);
    cornerChange.onClick = call (onChooseCornerLogo);
    cornerDefault.onClick = call (onResetCornerLogo);
    for (auto* b : { &backgroundChange, &backgroundDefault, &cornerChange, &cornerDefault })
        addAndMakeVisible (*b);

    addLabel (coverLabel, U ("자켓"));
    cover.onClick = call (onChooseCover);
    cover.onFile = [this] (const juce::File& f)
    {
        if (onCoverFile)
            onCoverFile (f);
    };
    addAndMakeVisible (cover);

    style.single = !single; // so that the call below applies the row's visibility
    setSingle (single);
    const Loading scope (*this);
    // Fills the controls before the first load, so that current() has a selection to read from
    // each list.
    auto defaults = VideoStyle();
    defaults.single = single;
    show (defaults);
}

// Typing reports through changed(), whereas show sets texts without a notification and so reports
// nothing from here.
void VideoPanel::addEditor (juce::TextEditor& editor, const juce::String& placeholder, const juce::String& tooltip)
{
    styleEditor (editor);
    editor.setTextToShowWhenEmpty (placeholder, brand::colours::dimmed);
    editor.setTooltip (tooltip);
    editor.onTextChange = [this] { changed(); };
    addAndMakeVisible (editor);
}

// The one place where the single flag and the visibility of the cards row change together; resized
// relies on the flag to leave that row out. An unchanged flag returns early and skips the layout.
void VideoPanel::setSingle (bool single)
{
    if (style.single == single)
        return;
    style.single = single;
    // The casts give the list one element type, which the loop needs, as these are a label, a list
    // and a button.
    for (juce::Component* c :
         { (juce::Component*) &cardsLabel, (juce::Component*) &cards, (juce::Component*) &editCards })
        c->setVisible (!single);
    resized();
}

void VideoPanel::load (const Model& m)
{
    const Loading scope (*this);
    // The flag is applied before the values, so the layout at the end of show already has the
    // right rows.
    const auto s = VideoStyle::read (m.config);
    setSingle (s.single);
    show (s);
}

// Each setter is told not to notify, so showing a style never counts as an edit. The parts without
// a control of their own go into `style`, from where current() picks them up again.
void VideoPanel::show (const VideoStyle& s)
{
    album.setText (s.album, false);
    artist.setText (s.artist, false);
    subtitle.setText (s.subtitle, false);
    bands.setSelectedId (s.styleItem, juce::dontSendNotification);
    backgrounds.setSelectedId (s.backgroundItem, juce::dontSendNotification);
    style.glassLogoWindow = s.glassLogoWindow;
    style.otherLogoWindow = s.otherLogoWindow;
    templates.setSelectedId (s.templateItem, juce::dontSendNotification);
    date.setText (s.date, false);
    fonts.setSelectedId (s.fontItem, juce::dontSendNotification);
    aspect.setSelectedId (s.aspectItem, juce::dontSendNotification);
    resolution.setSelectedId (s.resolutionItem, juce::dontSendNotification);

    style.cornerLogoCustom = s.cornerLogoCustom;
    cornerLogoLabel.setText (s.cornerLogoCustom ? U ("하단 로고 (직접)") : U ("하단 로고 (기본)"),
                             juce::dontSendNotification);
    // Going back to the default makes sense only while a custom logo is in use.
    cornerDefault.setEnabled (s.cornerLogoCustom);
    style.backgroundLogoCustom = s.backgroundLogoCustom;
    backgroundLogoLabel.setText (s.backgroundLogoCustom ? U ("배경 로고 (직접)") : U ("배경 로고 (기본)"),
                                 juce::dontSendNotification);
    // Has to follow the template selection, the logo windows and the custom flag set above,
    // because it works the row out from them.
    syncLogoRow();
    cards.setSelectedId (s.cardsOn ? 1 : 2, juce::dontSendNotification);
    resized(); // the logo labels' texts set the label column
}

// Starts from `style` so that the values no control shows survive a load and store, then
// overwrites the rest with what the controls hold now.
VideoStyle VideoPanel::current() const
{
    auto s = style;
    s.album = album.getText();
    s.artist = artist.getText();
    s.subtitle = subtitle.getText();
    s.date = date.getText();
    s.templateItem = templates.getSelectedId();
    s.fontItem = fonts.getSelectedId();
    s.styleItem = bands.getSelectedId();
    s.backgroundItem = backgrounds.getSelectedId();
    s.aspectItem = aspect.getSelectedId();
    s.resolutionItem = resolution.getSelectedId();
    // Item 2 is "off"; anything else, even no selection, counts as on.
    s.cardsOn = cards.getSelectedId() != 2;
    return s;
}

void VideoPanel::store (Model& m) const { current().write (m.config); }

// Works on a copy with the template taken from its list, since `style.templateItem` is not updated
// when the template changes. Selecting the window item sends no notification, so this does not run
// logoWindowChanged.
void VideoPanel::syncLogoRow()
{
    auto s = style;
    s.templateItem = templates.getSelectedId();
    const auto row = s.logoRow();
    logoWindow.setSelectedId (row.windowItem, juce::dontSendNotification);
    backgroundChange.setEnabled (row.changeEnabled);
    backgroundDefault.setEnabled (row.defaultEnabled);
}

void VideoPanel::templateChanged()
{
    // The logo window is remembered per template, so another template may call for another
    // selection in the logo row.
    syncLogoRow();
    changed();
}

void VideoPanel::logoWindowChanged()
{
    // setLogoWindow works on `style`, whose template item may be out of date, so the current one
    // is copied in first. Otherwise the choice could be filed under the wrong template.
    style.templateItem = templates.getSelectedId();
    style.setLogoWindow (VideoStyle::valueAt (VideoStyle::logoWindows(), logoWindow.getSelectedId()));
    syncLogoRow();
    changed();
}

// Used by the card look only. Hidden labels are skipped, so a single file's column is not widened
// by the cards label.
int VideoPanel::labelColumn (int width) const
{
    // At least the usual column, but as wide as the longest label, so that none is cut (Japanese ones
    // run longer), while the controls keep most of the row.
    int widest = currentLang() == Lang::ko ? koreanLabelWidth : otherLabelWidth;
    for (const auto* l : { &albumLabel,
                           &subtitleLabel,
                           &templateLabel,
                           &visualLabel,
                           &outputLabel,
                           &cardsLabel,
                           &backgroundLogoLabel,
                           &cornerLogoLabel,
                           &coverLabel })
        if (l->isVisible())
            widest = juce::jmax (widest,
                                 (int) std::ceil (l->getFont().getStringWidthFloat (l->getText()))
                                     + l->getBorderSize().getLeftAndRight());
    // The cap is two fifths of the panel: at a width of 500 the column stops at 200, even if a
    // label then has to be cut.
    return juce::jmin (widest, width * 2 / 5);
}

// The rows are listed once, in their order on screen, and then placed by one of the two looks. An
// album has eight rows and a single file seven; the cover comes last and takes what height is
// left.
void VideoPanel::resized()
{
    struct Row
    {
        juce::Label* label;
        std::function<void (juce::Rectangle<int>)> place;
    };
    const int w = getWidth();
    std::vector<Row> rows {
        { &albumLabel,
          [this] (auto r) {
              share (r, { { &album, 0 }, { &artist, 0 } });
          } },
        { &subtitleLabel,
          [this] (auto r) {
              share (r, { { &subtitle, 0 }, { &date, 0 } });
          } },
        { &templateLabel,
          [this] (auto r) {
              share (r, { { &templates, 0 }, { &fonts, 0 } });
          } },
        { &visualLabel,
          [this] (auto r) {
              share (r, { { &bands, 0 }, { &backgrounds, 0 } });
          } },
        { &outputLabel,
          [this] (auto r) {
              share (r, { { &aspect, 0 }, { &resolution, 0 } });
          } },
    };
    if (!style.single)
        rows.push_back ({ &cardsLabel, [this] (auto r) { share (r, { { &cards, 0 }, { &editCards, 0 } }); } });
    rows.push_back (
        { &backgroundLogoLabel,
          [this] (auto r)
          {
              // In a row of 300 each button gets 100 - 12 = 88. At 38 or less this comes to 0,
              // which share reads as an equal part.
              const int button = juce::jmax (0, r.getWidth() / 3 - logoButtonTrim);
              share (r, { { &backgroundChange, button }, { &backgroundDefault, button }, { &logoWindow, 0 } });
          } });
    rows.push_back ({ &cornerLogoLabel, [this] (auto r) {
                         share (r, { { &cornerChange, 0 }, { &cornerDefault, 0 } });
                     } });

    if (isPageLook())
    {
        int y = pageTop;
        // Full-width strips between the side margins, for labels and controls alike.
        const auto inner = [w] (int top, int h)
        { return juce::Rectangle<int> (pageTop, top, juce::jmax (0, w - 2 * pageTop), h); };
        for (auto& r : rows)
        {
            r.label->setBounds (inner (y, pageLabel));
            r.place (inner (y + pageLabel + pageLabelGap, pageControl));
            y += pageLabel + pageLabelGap + pageControl + pageRowGap;
        }
        coverLabel.setBounds (inner (y, pageLabel));
        y += pageLabel + pageLabelGap;
        // For an album the rows end at 12 + 8 * 60 = 492, so the cover starts at 512. It shrinks
        // to nothing when the panel is too short.
        cover.setBounds (inner (y, juce::jmin (coverMax, juce::jmax (0, getHeight() - y - pageTop))));
        return;
    }

    const int labelWidth = labelColumn (w);
    const int n = (int) rows.size();
    // The height left for the rows once the margins, the gaps and a full-size cover are set aside.
    // With eight rows and a height of 420 this is 222, or 27 a row.
    const int room = getHeight() - cardTop - cardBottom - coverMax - rowGap * n;
    // Rows shrink before the cover does, but not below shortRow. At a height of 380 the share
    // would be 22, so rows stay at 24 and the cover gives way to 86.
    const int rowHeight = juce::jlimit (shortRow, tallRow, room / juce::jmax (1, n));
    const int left = cardSide + labelWidth + controlGap, controls = juce::jmax (0, w - left - cardSide);
    int y = cardTop;
    for (auto& r : rows)
    {
        r.label->setBounds (cardSide, y, labelWidth, rowHeight);
        r.place ({ left, y, controls, rowHeight });
        y += rowHeight + rowGap;
    }
    const int coverHeight = juce::jlimit (0, coverMax, getHeight() - y - cardBottom);
    // Never taller than the cover, so the label disappears along with it when no height is left.
    coverLabel.setBounds (cardSide, y, labelWidth, juce::jmin (rowHeight, coverHeight));
    cover.setBounds (left, y, controls, coverHeight);
}
} // namespace elvane
