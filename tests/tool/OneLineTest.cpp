// Names made fit for one line of text (chapter lines, cue sheets, tracklist rows, the description).
#include "core/OneLine.h"

#include <gtest/gtest.h>

using elvane::oneLine;

TEST (OneLine, LineBreaksAndControlsBecomeOneSpace)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        { "Plain Title", "Plain Title" },
        { "", "" },
        { "Two\nLines", "Two Lines" },
        { "Windows\r\nline", "Windows line" },
        { "Tab\there", "Tab here" },
        { "  padded  \n", "padded" },
        { "runs \n\n  \t of   space", "runs of space" },
        { "\n\r\t", "" },
        { "bell\aand\x7f"
          "del",
          "bell and del" },
        { "next\xc2\x85line", "next line" },                        // NEL, a C1 control
        { "line\xe2\x80\xa8sep\xe2\x80\xa9para", "line sep para" }, // Unicode line and paragraph separators
        { "노래\n제목", "노래 제목" },
        { "keeps \"quotes\" and \\ as they are", "keeps \"quotes\" and \\ as they are" },
        { "é\xc2\xa0nbsp", "é\xc2\xa0nbsp" }, // a no-break space is not a control
        { "\xe2\x80\xa6 ellipsis", "\xe2\x80\xa6 ellipsis" },
        { "bad \xff utf-8", "bad \xff utf-8" },
        { "cut \xc2", "cut \xc2" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (oneLine (c.in), c.out) << c.in;
    EXPECT_EQ (oneLine (std::string ("nul\0byte", 8)), "nul byte");
}
