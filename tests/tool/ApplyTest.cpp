// `apply`: the edit file becomes the configuration, or is refused and changes nothing.
#include "support/AlbumFixture.h"

#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;

namespace
{
// Two short tones in a temporary folder, not yet analysed: a test that needs a configuration runs
// analyze first. The folder must stay the first member, because the paths after it are initialised
// from it in declaration order.
struct Album
{
    TempDir dir;
    std::filesystem::path album = dir / "album", out = dir / "out",
                          edit = dir / "out" / ".elvane" / ".elvanist_app_edit.json";

    Album()
    {
        std::filesystem::create_directories (album);
        writeToneWav (album / "01 A - One.wav", 0.5);
        writeToneWav (album / "02 B - Two.wav", 0.5);
    }
    // The raw text is compared, not parsed JSON, so even a rewrite with the same values but other
    // spacing or key order would show.
    std::string configBytes() const { return readFile (out / ".elvane" / "config.json"); }
};
} // namespace

TEST (Apply, TakesTheEditFileAndCarriesUnknownKeys)
{
    Album a;
    ASSERT_EQ (runTool (common ("analyze", a.album, a.out)).code, 0);
    Json config = stateOf (a.album, a.out)["config"];
    config["tracks"][0]["title"] = "Renamed";
    config["tracks"][0]["auto"] = false;
    // Keys the tool does not know are placed at two depths, at the top level and inside video, as
    // each level could drop them separately.
    config["future_key"] = { { "nested", { 1, 2, 3 } } };
    config["video"]["unknown_style_key"] = "kept";
    const auto run = applyConfig (a.album, a.out, config, a.edit);
    ASSERT_EQ (run.code, 0);
    EXPECT_TRUE (run.eventsOf ("error").empty());

    const Json back = stateOf (a.album, a.out)["config"];
    EXPECT_EQ (back["tracks"][0]["title"], "Renamed");
    EXPECT_EQ (back["future_key"], config["future_key"]);
    EXPECT_EQ (back["video"]["unknown_style_key"], "kept");
}

TEST (Apply, RefusalsLeaveTheConfigurationByteForByte)
{
    Album a;
    ASSERT_EQ (runTool (common ("analyze", a.album, a.out)).code, 0);
    // Two empty strings would compare equal, so the comparisons below mean something only if the
    // configuration has content.
    const std::string before = a.configBytes();
    ASSERT_FALSE (before.empty());

    const char* bad[] = {
        "",
        "not json at all",
        "{\"config\": {\"tracks\": [", // truncated
        "[1, 2, 3]",                   // not an object
        "{\"something\": {}}",         // no config member
        "{\"config\": []}",
        "{\"config\": \"text\"}",
        "{\"config\": {\"tracks\": {}}}",
        "{\"config\": {\"tracks\": [{\"title\": \"no file\"}]}}",
        "{\"config\": {\"tracks\": [{\"file\": \"a.wav\", \"candidates\": [\"x\"]}]}}",
        "{\"config\": {\"tracks\": [{\"file\": \"a.wav\", \"skip\": \"yes\"}]}}",
        "{\"config\": {\"defaults\": 30}}",
        "{\"config\": {\"exclude\": [1]}}",
        "{\"config\": {\"video\": []}}",
        // A track is a file of the album folder, not a path to anywhere else.
        "{\"config\": {\"tracks\": [{\"file\": \"../outside.wav\"}]}}",
        "{\"config\": {\"tracks\": [{\"file\": \"/etc/passwd\"}]}}",
        "{\"config\": {\"tracks\": [{\"file\": \"01 A - One.wav\"}, {\"file\": \"link.wav\"}]}}",
        "{\"config\": {\"tracks\": [{\"file\": \"..\"}]}}",
    };
    // The target exists beside the album folder, so both the relative path and the link lead to a
    // real file, and a refusal cannot be put down to a missing one. The link is made after the
    // analysis, which therefore never saw it.
    writeToneWav (a.dir / "outside.wav", 0.5);
    std::filesystem::create_symlink (a.dir / "outside.wav", a.album / "link.wav");
    for (const char* text : bad)
    {
        // The text is written as it is, since several cases are not JSON and could not pass
        // through a Json value.
        writeFile (a.edit, text);
        const auto run = runTool (common ("apply", a.album, a.out, { "--json", a.edit.string() }));
        EXPECT_NE (run.code, 0) << text;
        // By shell convention a death by signal is reported as 128 plus its number, such as 139
        // for a segmentation fault, so this bound tells a refusal from a crash.
        EXPECT_LT (run.code, 128) << text;
        EXPECT_EQ (getString (run.last(), "event"), "error") << text;
        EXPECT_EQ (a.configBytes(), before) << text;
    }

    const auto missing = runTool (common ("apply", a.album, a.out, { "--json", (a.dir / "nope.json").string() }));
    EXPECT_EQ (missing.code, 1);
    EXPECT_EQ (a.configBytes(), before);
}

// A regular file stands where a parent folder is needed, so creating the output folder must fail.
// The edit file lies outside that path and stays readable.
TEST (Apply, AnOutputFolderThatCannotBeMadeIsAnError)
{
    Album a;
    writeFile (a.dir / "blocked", "a file where the output folder should be");
    writeFile (a.dir / "edit.json", "{\"config\": {\"tracks\": []}}");
    const auto run =
        runTool (common ("apply", a.album, a.dir / "blocked" / "out", { "--json", (a.dir / "edit.json").string() }));
    EXPECT_EQ (run.code, 1);
    EXPECT_EQ (getString (run.last(), "event"), "error");
}

// A track names each file of the album once: a file named twice would play twice in every demo.
TEST (Apply, AFileNamedByMoreThanOneTrackIsRefused)
{
    Album a;
    ASSERT_EQ (runTool (common ("analyze", a.album, a.out)).code, 0);
    const std::string before = a.configBytes();
    const Json config = stateOf (a.album, a.out)["config"];
    // With two tracks in the album, this gives lists of 6 and 10000 entries. Both must end in a
    // single error event, not one for each repeat.
    for (const size_t copies : { 3u, 5000u })
    {
        Json twice = config;
        twice["tracks"] = Json::array();
        for (size_t i = 0; i < copies; ++i)
            for (const auto& t : config["tracks"])
                twice["tracks"].push_back (t);
        const auto run = applyConfig (a.album, a.out, twice, a.edit);
        EXPECT_EQ (run.code, 1) << copies;
        EXPECT_EQ (run.eventsOf ("error").size(), 1u);
        // The list runs 01, 02, 01 and so on, so the first repeat met is the file 01, which the
        // message names.
        EXPECT_EQ (getString (run.last(), "msg"),
                   "The edit file is not valid: 01 A - One.wav is named by more than one track");
        EXPECT_EQ (a.configBytes(), before);
    }
}
