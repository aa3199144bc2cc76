// Which bytes are UTF-8 text, and how those that are not are shown.
#include "project/Utf8.h"
#include "support/TempHome.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

using elvane::project::Utf8;

TEST (Utf8, WellFormedSequencesPassAndEveryOtherByteShowsAsTheReplacementCharacter)
{
    // The replacement stands for one byte and not for one broken sequence, so the two bytes of a
    // cut-off character show as two of them and the four bytes past U+10FFFF as four.
    const std::string r = "\xef\xbf\xbd"; // U+FFFD
    struct Case
    {
        const char* what;
        std::string bytes;
        bool valid;
        std::string shown;
    } cases[] = {
        { "ASCII", "Blue", true, "Blue" },
        { "Korean, Japanese and a four-byte emoji",
          "앨범 アルバム \xf0\x9f\x8e\xb5",
          true,
          "앨범 アルバム \xf0\x9f\x8e\xb5" },
        { "the highest code point", "\xf4\x8f\xbf\xbf", true, "\xf4\x8f\xbf\xbf" },
        { "a lone FF", "Bl\xffue", false, "Bl" + r + "ue" },
        { "a stray continuation byte", "a\x80z", false, "a" + r + "z" },
        { "a truncated sequence at the end", "ab\xe3\x81", false, "ab" + r + r },
        { "a truncated sequence before ASCII", "\xc3z", false, r + "z" },
        { "an overlong NUL", "\xc0\x80", false, r + r },
        { "an overlong slash", "\xe0\x80\xaf", false, r + r + r },
        { "a surrogate", "\xed\xa0\x80", false, r + r + r },
        { "past U+10FFFF", "\xf4\x90\x80\x80", false, r + r + r + r },
        { "Latin-1 text", "caf\xe9", false, "caf" + r },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (Utf8::isValid (c.bytes.data(), c.bytes.size()), c.valid) << c.what;
        const auto shown = Utf8::toText (c.bytes.data(), c.bytes.size());
        EXPECT_EQ (shown.toStdString(), c.shown) << c.what;
        // Whatever came in, the shown text is valid UTF-8, so it can be passed on or converted
        // again without further replacements.
        EXPECT_TRUE (Utf8::isValid (shown)) << c.what;
    }
}

TEST (Utf8, ANameAChooserFieldMangledLeadsBackToTheFolderItCameFrom)
{
    elvane::test::TempHome temp;
    const auto base = temp.folder().getFullPathName();
    const std::string raw = "앨범 Bl\xff"
                            "ue.elvpack";
    // Made with the system call because the name holds a byte that is not UTF-8, and it has to
    // reach the disk unchanged.
    ASSERT_EQ (::mkdir ((base.toStdString() + "/" + raw).c_str(), 0755), 0);
    // What the chooser's name field makes of it.
    juce::TextEditor field;
    field.setText (juce::String (juce::CharPointer_UTF8 (raw.data()), juce::CharPointer_UTF8 (raw.data() + raw.size())),
                   false);
    const auto chosen = temp.folder().getChildFile (field.getText());
    // Precondition for the lookup: the text field did not keep the raw byte, so the chosen path
    // leads nowhere although the folder is there.
    ASSERT_FALSE (chosen.exists()) << "the field's text names nothing";

    // The result is the folder's path in its shown form, with U+FFFD for the bad byte. It is good
    // for a message but does not open the folder.
    EXPECT_EQ (Utf8::unreadableBeside (chosen), base + juce::String::fromUTF8 ("/앨범 Bl\xef\xbf\xbdue.elvpack"));
    // A missing path alone is not enough; without a matching neighbour the answer is empty.
    EXPECT_EQ (Utf8::unreadableBeside (temp.folder().getChildFile ("Other.elvpack")), "") << "another name";
    EXPECT_EQ (Utf8::unreadableBeside (temp.folder()), "") << "a path that exists";
}
