// The status line's notes at the end of a job, in each language: a render whose report holds
// warnings, a chain that skipped existing outputs, a stopped job that leaves part files.
#include "base/i18n/Lang.h"
#include "tab/JobEvents.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
// The text is pasted in as raw JSON, so "null" gives a null report and not a string. A string
// value needs its own quotes.
juce::var stateWith (const char* reportJson)
{
    return juce::JSON::parse (juce::String ("{\"report\": ") + reportJson + "}");
}
} // namespace

// A null report, an empty list and a value that isn't a list all give no note. Otherwise the note
// carries the number of entries, so ["a", "b"] gives 2, placed where each language wants it.
TEST (ReportNote, CountsTheReportsWarningsInTheUsersLanguage)
{
    // The language is global and is changed through the reference currentLang() returns. It is put
    // back at the end so later tests in the same process don't inherit it, and the checks in
    // between are EXPECTs so that line is always reached.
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

// Three parts of a job's end are covered in turn: the names read from a skip event, the note built
// from such names, and the status of a job that was stopped.
TEST (JobEnd, ASkipNamesWhatItLeftAndAStopWhatItLeavesBehind)
{
    const auto saved = currentLang();
    // The event holds full paths, while the result keeps bare file names in order of first
    // appearance. The repeated wav is dropped, so three paths give two names.
    const auto skipped = jobevents::ofEvent (
        "x",
        juce::JSON::parse (R"({"event":"skipped","files":["/o/A_ELVANE.wav","/o/A_ELVANE.mp3","/o/A_ELVANE.wav"]})"));
    EXPECT_EQ (skipped.skipped, juce::StringArray ({ "A_ELVANE.wav", "A_ELVANE.mp3" }));
    // An event without a file list is accepted and gives an empty one.
    EXPECT_TRUE (jobevents::ofEvent ("x", juce::JSON::parse (R"({"event":"skipped"})")).skipped.isEmpty());

    const struct
    {
        Lang lang;
        juce::StringArray names;
        const char* note;
    } notes[] = {
        { Lang::en, {}, "" },
        { Lang::en, { "A_ELVANE.mp4" }, "  ·  Skipped, the output already exists: A_ELVANE.mp4" },
        { Lang::ko,
          { "A_ELVANE.wav", "A_ELVANE.mp3", "A_ELVANE.mp4" },
          "  ·  결과물이 이미 있어서 건너뜀: A_ELVANE.wav +2" },
        { Lang::ja, { "A_ELVANE.wav", "A_ELVANE.mp3" }, "  ·  出力がすでにあるためスキップしました: A_ELVANE.wav +1" },
    };
    // Only the first name is written out and the rest are counted, so three names end in "+2" and
    // a single name has no count. No names give no note.
    for (const auto& c : notes)
    {
        currentLang() = c.lang;
        EXPECT_EQ (jobevents::skippedNote (c.names), juce::String::fromUTF8 (c.note)) << c.note;
    }

    const struct
    {
        Lang lang;
        const char* label;
        bool writesOutputs;
        const char* status;
    } stops[] = {
        { Lang::en, "Video", true, "Video stopped — partial files are removed by the next job" },
        { Lang::ko, "영상", true, "영상 중지됨 — 만들다 만 파일은 다음 작업 때 지워짐" },
        { Lang::ja, "動画", true, "動画 を中止しました — 作りかけのファイルは次の作業で削除されます" },
        { Lang::en, "Analysis", false, "Analysis stopped" },
    };
    for (const auto& c : stops)
    {
        currentLang() = c.lang;
        // The stop code alone decides the kind. The last argument decides the ending: a job that
        // writes outputs mentions its partial files, while the analysis just says it stopped.
        const auto end =
            jobevents::ofExit (juce::String::fromUTF8 (c.label), jobevents::stoppedCode, {}, {}, c.writesOutputs);
        EXPECT_EQ (end.kind, jobevents::Outcome::Kind::stopped);
        EXPECT_EQ (end.status, juce::String::fromUTF8 (c.status));
    }
    currentLang() = saved;
}
