// The status line's note after a render whose report holds warnings, in each language.
#include "app/i18n/Lang.h"
#include "tab/JobEvents.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
juce::var stateWith (const char* reportJson)
{
    return juce::JSON::parse (juce::String ("{\"report\": ") + reportJson + "}");
}
} // namespace

TEST (ReportNote, CountsTheReportsWarningsInTheUsersLanguage)
{
    const auto saved = currentLang();
    const struct
    {
        const char* report;
        Lang lang;
        const char* note;
    } cases[] = {
        { "null", Lang::en, "" },
        { "{\"warnings\": []}", Lang::en, "" },
        { "{\"warnings\": \"damaged\"}", Lang::en, "" },
        { "{\"warnings\": [\"a\", \"b\"]}", Lang::en, "  ·  Warnings: 2 — see the render report in the output folder" },
        { "{\"warnings\": [\"a\"]}", Lang::ko, "  ·  경고 1건 — 출력 폴더의 렌더 보고서 참고" },
        { "{\"warnings\": [\"a\", \"b\", \"c\"]}",
          Lang::ja,
          "  ·  警告 3 件 — 出力フォルダーのレンダーレポートを参照" },
    };
    for (const auto& c : cases)
    {
        currentLang() = c.lang;
        EXPECT_EQ (jobevents::reportNote (stateWith (c.report)), juce::String::fromUTF8 (c.note)) << c.report;
    }
    currentLang() = saved;
    EXPECT_EQ (jobevents::reportNote ({}), "") << "no state at all";
}
