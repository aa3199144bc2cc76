// JUCE's own boxes speak the interface's language: its file chooser (the one the app uses everywhere)
// shows its buttons, labels and places in Korean and Japanese.
#include "base/i18n/JuceTexts.h"
#include "support/MessageLoop.h"
#include "support/TempHome.h"
#include "tab/TabChoosers.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
// Sets JUCE's language for a scope. The translation is global to the process, so the destructor
// goes back to English even when a failed ASSERT leaves the test early, and later tests are not
// affected.
struct JuceLanguage
{
    explicit JuceLanguage (Lang l) { i18n::translateJuce (l); }
    ~JuceLanguage() { i18n::translateJuce (Lang::en); }
};

/** The texts of the shown components of type T inside `c`. */
template <typename T>
juce::StringArray textsOf (juce::Component& c, const std::function<juce::String (T&)>& text)
{
    juce::StringArray out;
    for (auto* child : c.getChildren())
    {
        // A hidden component's own text is left out, but its children are still searched. Only the
        // component's own flag is tested, so a visible child of a hidden parent is included.
        if (auto* t = dynamic_cast<T*> (child); t != nullptr && t->isVisible())
            out.add (text (*t));
        out.addArray (textsOf<T> (*child, text));
    }
    return out;
}
} // namespace

TEST (JuceTexts, EveryTextJuceShowsIsTranslated)
{
    for (const auto lang : { Lang::ko, Lang::ja })
    {
        const JuceLanguage scope (lang);
        // TRANS() returns its argument when no translation is known, so a missing entry shows up
        // as English text in the failure.
        for (const auto& t : i18n::juceTexts())
            EXPECT_EQ (TRANS (t.en), juce::String::fromUTF8 (lang == Lang::ko ? t.ko : t.ja)) << t.en;
    }
    i18n::translateJuce (Lang::en);
    EXPECT_EQ (TRANS ("Cancel"), "Cancel");
}

TEST (JuceTexts, TheFileChooserSpeaksTheInterfacesLanguage)
{
    test::TempHome home;
    struct Case
    {
        Lang lang;
        const char *open, *cancel, *file;
    } cases[] = {
        { Lang::ko, "열기", "취소", "파일:" },
        { Lang::ja, "開く", "キャンセル", "ファイル:" },
        { Lang::en, "Open", "Cancel", "file:" },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (langCode (c.lang));
        const JuceLanguage scope (c.lang);
        auto chooser = TabChoosers::make ("Cover", home.folder(), "*.png");
        // The call returns at once and the box appears later, so the chooser has to stay alive
        // while the test waits for it.
        chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                              [] (const juce::FileChooser&) {});
        juce::FileChooserDialogBox* box = nullptr;
        ASSERT_TRUE (test::runUntil (
            [&]
            {
                // The cast gives null while nothing is modal or when another kind of component is,
                // so the wait goes on until JUCE's own box is up.
                box = dynamic_cast<juce::FileChooserDialogBox*> (juce::Component::getCurrentlyModalComponent());
                return box != nullptr;
            },
            5000))
            << "JUCE's own chooser, not a desktop helper program";
        // The type has to be named in the call, because it cannot be deduced from a lambda.
        const auto buttons = textsOf<juce::Button> (*box, [] (juce::Button& b) { return b.getButtonText(); });
        EXPECT_TRUE (buttons.contains (juce::String::fromUTF8 (c.open))) << buttons.joinIntoString ("|");
        EXPECT_TRUE (buttons.contains (juce::String::fromUTF8 (c.cancel))) << buttons.joinIntoString ("|");
        EXPECT_TRUE (textsOf<juce::Label> (*box, [] (juce::Label& l) { return l.getText(); })
                         .contains (juce::String::fromUTF8 (c.file)));
        // Closes the box before the language changes. Running the loop briefly then handles what
        // is still pending, so the next round does not find this box.
        chooser.reset();
        test::pump (20);
    }
}
