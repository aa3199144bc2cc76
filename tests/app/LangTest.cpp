/*
 * Checks how the interface language is chosen and how texts are looked up in it. The choice goes
 * from a language code, through the order of environment, setting and system, to the export for
 * child processes. The lookup tests cover known and unknown keys and then every row of the table.
 * Tests that change environment variables do so through a ScopedEnv, and the one that changes the
 * current language puts it back itself.
 */
#include "base/i18n/Lang.h"
#include "base/i18n/Table.h"

#include "SpineFixtures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace elvane;

TEST (Lang, CodesAreReadByTheirStart)
{
    // Case, outer spaces and whatever follows the first letters do not matter: " JA " and
    // "Japanese" both give ja. An empty or unknown code gives the fallback passed in.
    const std::pair<const char*, Lang> cases[] = {
        { "ja", Lang::ja },
        { "ja_JP.UTF-8", Lang::ja },
        { " JA ", Lang::ja },
        { "ko-KR", Lang::ko },
        { "Korean", Lang::ko },
        { "EN", Lang::en },
        { "English-US", Lang::en },
        { "Japanese", Lang::ja },
        { "fr_FR", Lang::ja /* fallback */ },
        { "", Lang::ja /* fallback */ },
    };
    for (const auto& [code, want] : cases)
        EXPECT_EQ (langFromCode (code, Lang::ja), want) << code;
}

TEST (Lang, StartUpResolutionPrefersEnvironmentThenSettingThenSystem)
{
    struct Case
    {
        const char *envLang, *fromApp, *setting, *system;
        Lang want;
    };
    const Case cases[] = {
        { "", "", "", "fr_FR.UTF-8", Lang::en },   // unknown system language: English
        { "", "", "", "ja_JP.UTF-8", Lang::ja },   // the system decides when nothing else does
        { "", "", "ko", "ja_JP", Lang::ko },       // the setting beats the system
        { "ja_JP", "", "ko", "en_US", Lang::ja },  // the user's ELVANE_LANG beats the setting
        { "ja_JP", "1", "ko", "en_US", Lang::ko }, // inherited from the app: ignored, the setting wins
        { "ja", "1", "", "ko_KR", Lang::ko },      // inherited and no setting: the system
        { "xx", "", "ko", "ja_JP", Lang::ja },     // unreadable code: the system fallback, not the setting
        { "", "", "zz", "ko_KR", Lang::ko },       // unreadable setting: the system
    };
    for (const auto& c : cases)
    {
        // The values are passed by position, in the order of the fields above. In the fifth case
        // the mark "1" rules out ja_JP, so the setting ko wins over the system's en_US.
        const auto got = i18n::resolveLang ({ c.envLang, c.fromApp, c.setting, c.system });
        EXPECT_EQ (got, c.want) << c.envLang << "|" << c.fromApp << "|" << c.setting << "|" << c.system;
    }
}

TEST (Lang, SystemLanguageComesFromTheLocaleVariables)
{
    test::ScopedEnv env;
    // An empty LC_ALL counts as not set, so LC_MESSAGES decides, ahead of LANG.
    env.set ("LC_ALL", "");
    env.set ("LC_MESSAGES", "ja_JP.UTF-8");
    env.set ("LANG", "ko_KR.UTF-8");
    EXPECT_EQ (i18n::systemLanguage(), "ja_JP.UTF-8");
    env.set ("LC_ALL", "fr_FR.UTF-8");
    // A value from the shell that runs the tests would otherwise win over the locale. With it
    // gone, fr_FR is the only source left, and as an unknown language it gives English.
    env.unset ("ELVANE_LANG");
    EXPECT_EQ (i18n::resolveLang (i18n::inputsFromEnvironment ({})), Lang::en);
}

TEST (Lang, ExportedLanguageMarksItselfAsTheApplications)
{
    test::ScopedEnv env;
    // Begins as if the user had chosen ja, without the mark, so the test sees the export replace
    // the value and add the mark.
    env.set ("ELVANE_LANG", "ja");
    env.unset ("ELVANE_LANG_FROM_APP");
    i18n::exportLang (Lang::en);
    EXPECT_STREQ (std::getenv ("ELVANE_LANG"), "en");
    EXPECT_STREQ (std::getenv ("ELVANE_LANG_FROM_APP"), "1");
    // A restarted instance inheriting this environment uses its stored setting.
    EXPECT_EQ (i18n::resolveLang (i18n::inputsFromEnvironment ("ko")), Lang::ko);
}

TEST (Lang, TranslatesKnownKeysAndFallsBackToTheKey)
{
    struct Case
    {
        const char* key;
        const char *ko, *ja, *en;
    };
    // The Korean text is itself the key, so the first two columns are the same.
    const Case cases[] = {
        { "새 탭", "새 탭", "新しいタブ", "New tab" },
        { " 중…", " 중…", " 中…", "…" }, // fragments keep their spacing
        { " 탭에서 작업이 진행 중입니다. 중지하고 닫을까요?",
          " 탭에서 작업이 진행 중입니다. 중지하고 닫을까요?",
          " のタブで作業が進行中です。中止して閉じますか？",
          " has a job running. Stop it and close the tab?" },
        { "WAV", "WAV", "WAV", "WAV" },                                     // passed through without a row
        { "표에 없는 말", "표에 없는 말", "표에 없는 말", "표에 없는 말" }, // unknown keys come back unchanged
        { "", "", "", "" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (translate (c.key, Lang::ko), juce::String::fromUTF8 (c.ko)) << c.key;
        EXPECT_EQ (translate (c.key, Lang::ja), juce::String::fromUTF8 (c.ja)) << c.key;
        EXPECT_EQ (translate (c.key, Lang::en), juce::String::fromUTF8 (c.en)) << c.key;
    }

    // currentLang() returns a reference to state that other tests share, so the old value is put
    // back. EXPECT does not leave the test on failure, so that line is reached either way.
    const auto saved = currentLang();
    currentLang() = Lang::en;
    EXPECT_EQ (U ("취소"), "Cancel");
    currentLang() = saved;
}

TEST (Lang, OtherDesktopsFileBrowserAndCommandKeyAreShownAsLinuxs)
{
    // Two different keys share one result in each language, so callers may use either wording.
    for (const char* key : { "Finder 에서 보기", "탐색기에서 보기" })
    {
        EXPECT_EQ (translate (key, Lang::ko), juce::String::fromUTF8 ("파일 관리자에서 보기"));
        EXPECT_EQ (translate (key, Lang::ja), juce::String::fromUTF8 ("ファイルマネージャーで表示"));
        EXPECT_EQ (translate (key, Lang::en), "Show in the file manager");
    }
    EXPECT_EQ (translate ("결과 폴더 Finder 에서 열기", Lang::en), "Show output folder in the file manager");
    EXPECT_EQ (translate (" 탭에 저장(⌘S) 안 한 변경이 있음. 닫기 전에 저장할까요?", Lang::en),
               " has changes that aren't saved (Ctrl+S). Save before closing?");
}

TEST (Lang, TableHasEveryTextInEveryLanguageOnce)
{
    // A lower limit: new rows pass, while a table that has lost rows fails.
    ASSERT_GE (i18n::kTableSize, 503u);
    std::set<std::string> keys;
    for (size_t i = 0; i < i18n::kTableSize; ++i)
    {
        const auto& row = i18n::kTable[i];
        // insert() reports false when the key is already in the set, which is how a duplicate is
        // found.
        EXPECT_TRUE (keys.insert (row.ko).second) << "duplicate key " << row.ko;
        // Compared as std::string, since comparing the plain pointers would test addresses instead
        // of text.
        EXPECT_NE (std::string (row.ja), "") << row.ko;
        EXPECT_NE (std::string (row.en), "") << row.ko;
        // Every text is valid UTF-8 and a Japanese text is not left as the Korean one unless it is a name.
        EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (row.ja, 100000)) << row.ko;
        const auto ja = juce::String::fromUTF8 (row.ja);
        bool hasHangul = false;
        // The range holds the composed Hangul syllables: 탭, U+D0ED, lies inside it, while kana
        // such as あ, U+3042, and kanji such as 夜, U+591C, lie below. One such syllable is enough
        // to fail the row.
        for (auto c : ja)
            hasHangul = hasHangul || (c >= 0xac00 && c <= 0xd7a3);
        EXPECT_FALSE (hasHangul) << "Japanese text still in Korean: " << row.ja;
    }
}
