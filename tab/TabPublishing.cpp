/*
 * Edits the part of a tab's configuration that covers the intro and ending cards, the logos, the
 * YouTube fields and the style presets. Setters write straight into the document's configuration
 * and then mark it dirty. A chosen image or movie is first copied into the tab's work folder, and
 * the configuration stores the full path of that copy. File choosers and the preset dialog answer
 * later, so their callbacks hold a weak token on `alive` and do nothing once this object is gone.
 * Job, recipe and page calls are passed on to the tab's other parts, and messages leave through
 * `onStatus` and `onResult`.
 */
#include "tab/TabPublishing.h"
#include "model/ConfigJson.h"

#include "base/i18n/Lang.h"
#include "protocol/ConfigSchema.h"
#include "tab/StatusColours.h"
#include "tab/TabChoosers.h"
#include "tab/TabDocument.h"
#include "tab/TabJobs.h"
#include "tab/TabPanels.h"
#include "tab/TabRecipes.h"
#include "tab/TabVideo.h"
#include "ui/DialogStack.h"
#include "ui/Question.h"
#include "video/VideoPanel.h"
#include "video/presets/Presets.h"

namespace elvane
{
namespace key = protocol::key;

namespace
{
// Tested before a chooser opens and again in addCollabLogo(), which can also be called without
// one. Both refusal texts spell out the number 3, so they have to change together with this value.
constexpr int maxCollabLogos = 3;
constexpr const char* imagePatterns = "*.png;*.jpg;*.jpeg;*.webp";
constexpr const char* moviePatterns = "*.mov;*.webm";
constexpr const char* collabLogos = key::collabLogos;
// Serves twice: as the key in the video settings and, in setCardBg(), as the base name of the
// copied file.
constexpr const char* cardBg = key::cardBg;
constexpr const char* labelLogoImage = key::labelLogoImage;
constexpr const char* logoMotionFile = key::logoMotionFile;
/** The copies in the work folder are named after what they are for. */
constexpr const char* labelLogoCopy = key::labelLogo;
constexpr const char* logoMotionCopy = key::logoMotion;
// The modal result that means "save"; the cancel button gives 0, so this must stay different from
// 0.
constexpr int saveButton = 1;
} // namespace

TabPublishing::TabPublishing (TabDocument& d,
                              TabJobs& j,
                              TabRecipes& r,
                              TabPanels& p,
                              TabChoosers& c,
                              TabVideo& v,
                              juce::Component& t)
    : doc (d), jobs (j), recipes (r), panels (p), choosers (c), videoSide (v), tab (t)
{
}

// ---- the port's reading, jobs and pages ------------------------------------------------------------

const Model& TabPublishing::model() const { return doc.model(); }
juce::var TabPublishing::configForPreview() const { return doc.configForPreview(); }
int TabPublishing::selectedTrack() const { return doc.selectedTrack(); }
const TabSource& TabPublishing::source() const { return doc.source(); }
bool TabPublishing::isBusy() const { return jobs.isBusy(); }
bool TabPublishing::canMake (const juce::String& kind) const { return recipes.canMake (kind); }
bool TabPublishing::canExportAe (const juce::String& kind) const { return recipes.canExportAe (kind); }
void TabPublishing::make (const juce::String& kind) { recipes.make (kind); }
void TabPublishing::exportAe (const juce::String& kind) { recipes.exportAe (kind); }
void TabPublishing::stopJob() { jobs.stopJob(); }
InspectorTabs& TabPublishing::inspector() { return panels.inspector(); }

// Takes ownership of both pages and hands them on to the panels along with their height functions.
void TabPublishing::setPages (std::unique_ptr<juce::Component> cards,
                              std::unique_ptr<juce::Component> youtube,
                              std::function<int (int)> cardsHeight,
                              std::function<int (int)> youtubeHeight)
{
    panels.setPages (std::move (cards), std::move (youtube), std::move (cardsHeight), std::move (youtubeHeight));
    // JUCE calls resized() by itself only when a component's size changes, and new pages do not
    // change the tab's, so the layout is run by hand.
    tab.resized();
}

TabPublishing::~TabPublishing() = default;

void TabPublishing::status (const juce::String& text, juce::Colour colour)
{
    if (onStatus)
        onStatus (text, colour);
}

// Falls back to the status line when nobody listens for results, so the message is still shown
// there.
void TabPublishing::result (const juce::String& text, juce::Colour colour)
{
    if (onResult)
        onResult (text, colour);
    else
        status (text, colour);
}

juce::DynamicObject* TabPublishing::video() { return configjson::objectIn (doc.model().config, key::video); }

// ---- the cards ---------------------------------------------------------------------------------------

juce::var TabPublishing::cardValue (const juce::String& card, const juce::String& k) const
{
    // Each missing level yields a void value, and asking a void value for a property yields void
    // again. An absent video section, card or key therefore needs no check of its own.
    return doc.model().config.getProperty (key::video, {}).getProperty (card, {}).getProperty (k, {});
}

// Creates the card's object when it is missing, but not the video section: without that, or
// without a configuration object, the call does nothing.
void TabPublishing::setCardValue (const juce::String& card, const juce::String& k, const juce::var& value)
{
    // The value returned here is temporary, but the object in it is reference counted and the
    // configuration still holds it. The pointer therefore stays valid, and edits through it land
    // in the configuration itself.
    auto* v = doc.model().config.getProperty (key::video, {}).getDynamicObject();
    if (doc.model().config.getDynamicObject() == nullptr || v == nullptr)
        return;
    if (v->getProperty (card).getDynamicObject() == nullptr)
        v->setProperty (card, juce::var (new juce::DynamicObject()));
    // The type is compared too because JUCE values compare loosely: a stored integer 1 equals the
    // string "1". With equality alone, that change of type would be dropped; here it is written
    // and marks the document dirty.
    if (cardValue (card, k) == value && cardValue (card, k).hasSameTypeAs (value))
        return;
    v->getProperty (card).getDynamicObject()->setProperty (k, value);
    doc.markDirty();
}

const Cards& TabPublishing::cards() const { return doc.model().cards; }

void TabPublishing::setCards (const Cards& next)
{
    // The document becomes dirty only when write() returns true.
    if (next.write (doc.model().config))
        doc.markDirty();
}

int TabPublishing::collabLogoCount() const
{
    // A missing value, or one that is not an array, counts as no logos.
    const auto* logos = cardValue (key::intro, collabLogos).getArray();
    return logos == nullptr ? 0 : logos->size();
}

// Copies `from` into the work folder as `base` plus its extension, after deleting the files named
// in `stale`. Returns the copy, or an empty file when the source is missing, the folder cannot be
// made or the copying fails; callers test for that empty file.
juce::File TabPublishing::copyAsset (const juce::File& workDir,
                                     const juce::File& from,
                                     const juce::String& base,
                                     const juce::StringArray& stale)
{
    if (!from.existsAsFile() || !workDir.createDirectory())
        return {};
    // The extension is lowercased: Photo.PNG with the base collab_logo_2 becomes
    // collab_logo_2.png.
    const auto target = workDir.getChildFile (base + from.getFileExtension().toLowerCase());
    // Has to come before the deletions below, which would otherwise remove the source before it is
    // copied.
    if (target == from)
        return target; // the work folder's own copy, chosen again
    // A copy with another extension has another name, so writing the new one would not replace it.
    // The comparison with `from` keeps the chosen file itself from being deleted.
    for (auto& name : stale)
        if (const auto old = workDir.getChildFile (name); old != from)
            old.deleteFile();
    target.deleteFile();
    return from.copyFileTo (target) ? target : juce::File();
}

void TabPublishing::chooseCollabLogo (std::function<void()> then)
{
    if (!doc.isLoaded())
        return;
    // Refused here already, so that no chooser opens whose answer could only be turned down.
    if (collabLogoCount() >= maxCollabLogos)
    {
        status (U ("협업 로고는 3개까지"), status::info);
        return;
    }
    // The answer may arrive after the tab has closed. The token does not keep this object alive;
    // it only tells whether it still exists.
    std::weak_ptr<bool> token = alive;
    choosers.imageFile (U ("협업 로고 고르기 (투명 PNG 권장)"),
                        doc.source().browseDir,
                        imagePatterns,
                        [this, token, then] (const juce::File& f)
                        {
                            // The token must be tested first, since the next call uses `this`.
                            // `then` runs only when the logo was really added.
                            if (!token.expired() && addCollabLogo (f) && then)
                                then();
                        });
}

bool TabPublishing::addCollabLogo (const juce::File& image)
{
    if (!doc.isLoaded() || video() == nullptr)
        return false;
    const int count = collabLogoCount();
    if (count >= maxCollabLogos)
    {
        status (U ("협업 로고는 3개까지"), status::info);
        return false;
    }
    // The number is the logo's place in the list: with two logos present, the third is copied as
    // collab_logo_3. No stale names are passed, as the other numbered copies are still in use.
    const auto copy = copyAsset (doc.source().workDir(), image, "collab_logo_" + juce::String (count + 1), {});
    if (copy == juce::File())
    {
        status (U ("로고 복사 실패"), status::failure);
        return false;
    }
    // The list is built as a separate array and not extended in place. setCardValue() compares the
    // new value with the stored one, and after an edit in place both would be the same array, so
    // the document would never be marked dirty.
    juce::Array<juce::var> logos;
    if (const auto* old = cardValue (key::intro, collabLogos).getArray())
        logos = *old;
    logos.add (copy.getFullPathName());
    setCardValue (key::intro, collabLogos, logos);
    return true;
}

// Empties the list but leaves the copied files in the work folder. Numbering starts at 1 again, so
// the next logo replaces an old collab_logo_1 with the same extension.
void TabPublishing::clearCollabLogos() { setCardValue (key::intro, collabLogos, juce::Array<juce::var>()); }

// The common last step for the card background, the label logo and the logo movie: `copy` is what
// copyAsset() returned, `failure` the text to show when it is empty. On failure the configuration
// keeps its earlier value.
bool TabPublishing::storeAsset (const char* k, const juce::File& copy, const juce::String& failure)
{
    if (copy == juce::File())
    {
        status (failure, status::failure);
        return false;
    }
    // There is no test for an unchanged path: replacing one .png with another gives the same path
    // but a different picture, and that still has to mark the document dirty.
    video()->setProperty (k, copy.getFullPathName());
    doc.markDirty();
    return true;
}

void TabPublishing::chooseCardBg (std::function<void()> then)
{
    if (!doc.isLoaded())
        return;
    std::weak_ptr<bool> token = alive;
    choosers.imageFile (U ("인트로·엔딩 배경 이미지 고르기"),
                        doc.source().browseDir,
                        imagePatterns,
                        [this, token, then] (const juce::File& f)
                        {
                            if (!token.expired() && setCardBg (f) && then)
                                then();
                        });
}

bool TabPublishing::setCardBg (const juce::File& image)
{
    if (!doc.isLoaded())
        return false;
    return storeAsset (cardBg, copyAsset (doc.source().workDir(), image, cardBg, {}), U ("이미지 복사 실패"));
}

void TabPublishing::clearCardBg()
{
    // Clearing nothing must not mark the document dirty. A non-empty path also proves that the
    // video section used below exists.
    if (!hasCardBg())
        return;
    // A void value reads back as an empty string, so hasCardBg() is false from here on. The copied
    // file stays on disk.
    video()->setProperty (cardBg, juce::var());
    doc.markDirty();
}

bool TabPublishing::hasCardBg() const
{
    return doc.model().config.getProperty (key::video, {}).getProperty (cardBg, {}).toString().isNotEmpty();
}

void TabPublishing::chooseLabelLogoImage (std::function<void()> then)
{
    if (!doc.isLoaded())
        return;
    std::weak_ptr<bool> token = alive;
    choosers.imageFile (U ("레이블 로고 이미지 고르기"),
                        doc.source().browseDir,
                        imagePatterns,
                        [this, token, then] (const juce::File& f)
                        {
                            if (!token.expired() && setLabelLogoImage (f) && then)
                                then();
                        });
}

bool TabPublishing::setLabelLogoImage (const juce::File& image)
{
    if (!doc.isLoaded())
        return false;
    // Lists the label logo's possible earlier copies: when a .webp logo is replaced by a .png, the
    // .webp copy goes. The extensions match `imagePatterns`, and a format added there has to be
    // added here too.
    juce::StringArray stale;
    for (const char* ext : { ".png", ".jpg", ".jpeg", ".webp" })
        stale.add (labelLogoCopy + juce::String (ext));
    return storeAsset (
        labelLogoImage, copyAsset (doc.source().workDir(), image, labelLogoCopy, stale), U ("이미지 복사 실패"));
}

void TabPublishing::chooseLogoMotion (std::function<void()> then)
{
    if (!doc.isLoaded())
        return;
    std::weak_ptr<bool> token = alive;
    choosers.imageFile (U ("로고 모션 영상 고르기 (투명 배경)"),
                        doc.source().browseDir,
                        moviePatterns,
                        [this, token, then] (const juce::File& f)
                        {
                            if (!token.expired() && setLogoMotion (f) && then)
                                then();
                        });
}

bool TabPublishing::setLogoMotion (const juce::File& movie)
{
    if (!doc.isLoaded())
        return false;
    // Same rule as for the label logo: these extensions have to keep up with `moviePatterns`.
    const juce::StringArray stale { logoMotionCopy + juce::String (".mov"), logoMotionCopy + juce::String (".webm") };
    return storeAsset (
        logoMotionFile, copyAsset (doc.source().workDir(), movie, logoMotionCopy, stale), U ("영상 복사 실패"));
}

juce::String TabPublishing::labelLogoImageName() const
{
    // Gives the part after the last slash, so /a/b/x.png becomes x.png. Text without a slash comes
    // back whole, and an unset image gives an empty name.
    const auto path = doc.model().config.getProperty (key::video, {}).getProperty (labelLogoImage, {}).toString();
    return path.fromLastOccurrenceOf ("/", false, false);
}

juce::String TabPublishing::logoMotionName() const
{
    const auto path = doc.model().config.getProperty (key::video, {}).getProperty (logoMotionFile, {}).toString();
    return path.fromLastOccurrenceOf ("/", false, false);
}

bool TabPublishing::hasCustomLogo() const { return videoSide.hasCustomLogo(); }

// ---- YouTube -------------------------------------------------------------------------------------------

juce::String TabPublishing::youtubeField (const juce::String& k) const
{
    const auto v = doc.model().config.getProperty (key::youtube, {}).getProperty (k, {});
    // An undefined JUCE value would turn into the word "undefined" as text, so it is caught before
    // the conversion.
    return v.isVoid() || v.isUndefined() ? juce::String() : v.toString();
}

// Creates the YouTube section on first use; without a configuration object it does nothing.
void TabPublishing::setYoutubeField (const juce::String& k, const juce::String& text)
{
    auto* config = doc.model().config.getDynamicObject();
    if (config == nullptr)
        return;
    if (config->getProperty (key::youtube).getDynamicObject() == nullptr)
        config->setProperty (key::youtube, juce::var (new juce::DynamicObject()));
    const auto old = config->getProperty (key::youtube).getProperty (k, {});
    // Only a stored string counts as unchanged. Setting an empty text on a missing field therefore
    // stores "" and marks the document dirty, and a stored number 5 is rewritten as the string
    // "5".
    if (old.isString() && old.toString() == text)
        return;
    config->getProperty (key::youtube).getDynamicObject()->setProperty (k, text);
    doc.markDirty();
}

// ---- presets -------------------------------------------------------------------------------------------

void TabPublishing::savePresetAsk()
{
    if (!doc.isLoaded())
        return;
    auto* box = Question::box (U ("스타일 프리셋 저장"),
                               U ("비주얼·배경·글꼴·로고·레이블과 유튜브 링크·크레딧·해시태그를 저장함. "
                                  "앨범명·부제·날짜·자켓은 빼고 저장함."),
                               juce::MessageBoxIconType::NoIcon,
                               &tab,
                               lookAndFeel != nullptr ? *lookAndFeel : juce::LookAndFeel::getDefaultLookAndFeel());
    if (lookAndFeel != nullptr)
        box->setLookAndFeel (lookAndFeel);
    box->addTextEditor ("name", {}, U ("이름"));
    // The window may take the keyboard only once the window manager has mapped it, after the grab
    // below: JUCE then focuses the first of the window's focus order, which puts its buttons first
    // unless the name is there too (it stands above them, so it comes first).
    if (auto* name = box->getTextEditor ("name"))
        name->setExplicitFocusOrder (1);
    box->addButton (U ("저장하기"), saveButton, juce::KeyPress (juce::KeyPress::returnKey));
    box->addButton (U ("취소"), 0, juce::KeyPress (juce::KeyPress::escapeKey));
    std::weak_ptr<bool> token = alive;
    DialogStack::keep (*box, &tab);
    // Returns at once; the answer comes through the callback. The last argument makes JUCE delete
    // the box after it is dismissed, which is why the callback can still read from it.
    box->enterModalState (true,
                          juce::ModalCallbackFunction::create (
                              [this, token, box] (int result)
                              {
                                  const auto typed = box->getTextEditorContents ("name");
                                  // The look and feel is borrowed, so the box lets go of it before
                                  // it is deleted. This happens before the token test because it
                                  // is needed whether or not the tab still exists.
                                  box->setLookAndFeel (nullptr);
                                  if (result == saveButton && !token.expired())
                                      savePreset (typed);
                              }),
                          true);
    // Typing goes into the name at once, as in any other question that asks for one (when the window is
    // already on screen; else when it gets the keyboard, as above).
    if (auto* name = box->getTextEditor ("name"))
        name->grabKeyboardFocus();
}

void TabPublishing::savePreset (const juce::String& typed)
{
    // The cleaned name, not the typed one, is validated, saved and shown in the message.
    const auto safe = presets::safeName (typed);
    if (!doc.isLoaded())
        return;
    if (!presets::isValid (safe))
    {
        // Said, so that an older "Preset saved" on the line is not taken for this one.
        result (U ("저장 안 함 — 프리셋 이름은 비우거나 . 또는 .. 으로 할 수 없음"), status::attention);
        return;
    }
    // Asked before saving, because afterwards the preset exists either way and "overwritten" could
    // not be told from "saved".
    const bool existed = presets::exists (safe);
    if (!presets::save (safe, doc.model().config))
    {
        result (U ("프리셋 저장 실패"), status::failure);
        return;
    }
    result ((existed ? U ("프리셋 덮어씀: ") : U ("프리셋 저장: ")) + safe + " — "
                + U ("☰ 스타일 프리셋에서 다른 앨범에 적용"),
            status::info);
}

void TabPublishing::applyPreset (const juce::String& name)
{
    // A preset rewrites the configuration, so it is not applied while a job of the tab is running.
    if (!doc.isLoaded() || jobs.isBusy())
        return;
    if (!presets::apply (name, doc.model().config, doc.source().workDir(), doc.isSingle()))
    {
        result (U ("프리셋을 읽지 못함: ") + name, status::failure);
        return;
    }
    // The preset went straight into the configuration, past the video panel, so the panel has to
    // load the model again to show the new values.
    panels.video().load (doc.model());
    doc.markDirty();
    result (U ("프리셋 적용: ") + name, status::info);
}

void TabPublishing::deletePreset (const juce::String& name)
{
    presets::remove (name);
    result (U ("프리셋 지움: ") + name, status::info);
}
} // namespace elvane
