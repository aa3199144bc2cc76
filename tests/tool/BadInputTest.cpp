// What the real tool does with configurations and folders a user (or a crash) leaves in a bad state:
// damaged values, track files outside the album, stale part files, odd arguments.
#include "support/AlbumFixture.h"

#include "core/OutputJob.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

using namespace elvane;
using namespace elvane::test;
namespace fs = std::filesystem;

namespace
{
/** Three short tone tracks, their configuration written straight into the work folder (as a hand edit or
    a damaged file would be), never through `apply`. */
struct Album
{
    // Must stay the first member: folder and out are built from it, and members are initialised in
    // the order of their declaration.
    TempDir dir;
    fs::path folder = dir / "Blue", out = dir / "out";
    Json config;

    // Writes tones of 220, 440 and 660 Hz, starts from the configuration the tool reports for that
    // folder, then sets one-second segments with half-second fades from 0.5 s on, so that a few
    // seconds of audio per track are enough.
    explicit Album (double seconds = 3.0)
    {
        fs::create_directories (folder);
        for (int i = 1; i <= 3; ++i)
            writeToneWav (folder / ("0" + std::to_string (i) + " Tester - Song " + std::to_string (i) + ".wav"),
                          seconds,
                          220.0 * i);
        config = stateOf (folder, out)["config"];
        for (size_t i = 0; i < config["tracks"].size(); ++i)
        {
            config["tracks"][i]["candidates"] = { 0.5, 1.0 };
            config["tracks"][i]["start"] = 0.5;
        }
        config["defaults"]["seg_sec"] = 1;
        config["defaults"]["fade_sec"] = 0.5;
        save();
    }

    // Writes the configuration as it stands in memory. A test that changes config has to call this
    // before the next run, or the tool still reads the earlier file.
    void save() const
    {
        fs::create_directories (out / ".elvane");
        writeFile (out / ".elvane" / "config.json", dumpPretty (config));
    }

    std::vector<std::string> args (const std::string& command, std::vector<std::string> more = {}) const
    {
        return common (command, folder, out, std::move (more));
    }
    // The album folder is called Blue, so a suffix of ".wav" gives Blue_ELVANE.wav in the output
    // folder.
    fs::path output (const std::string& suffix) const { return out / ("Blue_ELVANE" + suffix); }
};

// Looks through all lines of the run whatever their event, while countWarnings below reads just
// the msg of warning events.
bool mentions (const ToolRun& run, const std::string& piece)
{
    for (const auto& line : run.lines)
        if (line.find (piece) != std::string::npos)
            return true;
    return false;
}

// Adds each comparison as 0 or 1, so a warning that holds the piece twice still counts once.
size_t countWarnings (const ToolRun& run, const std::string& piece)
{
    size_t n = 0;
    for (const auto& w : run.eventsOf ("warning"))
        n += getString (w, "msg").find (piece) != std::string::npos;
    return n;
}

/** Each command that reads the configuration, as the app starts it. */
struct Command
{
    const char* name;
    // A word that starts with "@/" stands for a path in the test's temporary folder, which does
    // not exist yet when the table is built; the damaged configuration test puts the real path in.
    std::vector<std::string> more;
};
// The position of a row is the test parameter: it selects the command, sets the shift for
// damagedValues and ends up in the test's name.
const Command commandsThatRead[] = {
    { "render", { "--if-exists", "overwrite" } },
    { "preview", { "--at", "1" } },
    { "still", { "--kind", "elvane", "--png", "@/still.png" } },
    { "still", { "--kind", "shorts", "--png", "@/shorts.png" } },
    { "describe", { "--json", "@/side.json" } },
    { "state", {} },
    { "analyze", {} },
};

/** Each key that the stages read, with a value of the wrong kind for it: the kinds are cycled through, from a
    different one for each command, so each key meets several kinds over the commands. */
std::vector<std::pair<std::string, Json>> damagedValues (size_t shift)
{
    // These are JSON pointers. The test applies them one at a time to a good configuration, so a
    // damaged parent such as /tracks does not hide the keys below it.
    const char* keys[] = { "/mode",
                           "/album",
                           "/tracks",
                           "/tracks/0",
                           "/tracks/0/file",
                           "/tracks/0/title",
                           "/tracks/0/artist",
                           "/tracks/0/candidates",
                           "/tracks/0/candidates/0",
                           "/tracks/0/pick",
                           "/tracks/0/start",
                           "/tracks/0/skip",
                           "/tracks/0/auto",
                           "/tracks/0/intro_sec",
                           "/exclude",
                           "/defaults",
                           "/defaults/seg_sec",
                           "/defaults/fade_sec",
                           "/defaults/first_fade_sec",
                           "/defaults/curve",
                           "/defaults/bass_swap",
                           "/defaults/name_order",
                           "/loudness",
                           "/loudness/mode",
                           "/loudness/limiter",
                           "/output",
                           "/output/target",
                           "/ending",
                           "/video",
                           "/video/template",
                           "/video/fps",
                           "/video/aspect",
                           "/video/cover",
                           "/video/intro",
                           "/video/outro/end_screen_sec",
                           "/youtube",
                           "/youtube/about" };
    const Json kinds[] = { nullptr, "yes", 1, -1, 1e300, Json::array(), Json::object(), true, "" };
    std::vector<std::pair<std::string, Json>> out;
    // The caller passes twice the command's position, so the shifts are 0, 2, 4, 6, 8, 10 and 12.
    // Modulo the nine kinds that is 0, 2, 4, 6, 8, 1 and 3, all different, so a key meets seven
    // kinds over the seven commands. For example, /mode is null for the first command and 1 for
    // the second. Adding a kind or a command can change this spread.
    size_t k = shift;
    for (const char* key : keys)
        out.push_back ({ key, kinds[k++ % std::size (kinds)] });
    return out;
}
} // namespace

// Carries nothing but the position of a command in commandsThatRead, so a failure is reported for
// that command alone.
class DamagedConfiguration : public testing::TestWithParam<size_t>
{
};

// No value in the configuration, however wrong, stops a command with an internal error: it is read as its
// default (with a warning) and the command does its work, or fails with a message of its own.
TEST_P (DamagedConfiguration, NeverGivesAnInternalError)
{
    const Command& c = commandsThatRead[GetParam()];
    Album a;
    // Kept whole so that each pass starts from it again; otherwise the damage would pile up and a
    // failure could not be tied to one key.
    const Json good = a.config;
    for (const auto& [key, value] : damagedValues (GetParam() * 2))
    {
        SCOPED_TRACE (std::string (c.name) + " with " + key + " = " + dumpLine (value));
        a.config = good;
        a.config[Json::json_pointer (key)] = value;
        a.save();
        // The describe row passes this file with --json, so the damage goes in here as well as
        // into the saved configuration.
        writeFile (a.dir / "side.json", dumpPretty (Json { { "config", a.config } }));
        std::vector<std::string> more;
        // A search from position 0 backwards can match only at the start, so "@/still.png" becomes
        // still.png in the temporary folder and words like "--at" pass through as they are.
        for (auto m : c.more)
            more.push_back (m.rfind ("@/", 0) == 0 ? (a.dir / m.substr (2)).string() : m);
        const auto run = runTool (a.args (c.name, more));
        // Damage may make the command fail with 1, but not with another code, such as the 2 that a
        // wrong argument gives in the tests further down.
        EXPECT_TRUE (run.code == 0 || run.code == 1) << "exit " << run.code << ": " << run.last().dump();
        EXPECT_FALSE (mentions (run, "Internal error")) << run.last().dump();
        const auto last = getString (run.last(), "event");
        // The run has to finish with a closing event: done, state, or an error that agrees with
        // exit code 1. Output that simply breaks off fails here.
        EXPECT_TRUE (last == "done" || last == "state" || (last == "error" && run.code == 1)) << run.last().dump();
    }
}

INSTANTIATE_TEST_SUITE_P (EveryCommand,
                          DamagedConfiguration,
                          testing::Range<size_t> (0, std::size (commandsThatRead)),
                          [] (const testing::TestParamInfo<size_t>& info)
                          {
                              // Test names must be unique, and "still" is in the table twice; the
                              // position makes them still2 and still3.
                              std::string name = commandsThatRead[info.param].name + std::to_string (info.param);
                              return name;
                          });

TEST (BadInput, TracksOutsideTheAlbumAreNeverRead)
{
    Album a (6.0);
    writeToneWav (a.dir / "secret.wav", 6.0, 1000);
    fs::create_symlink (a.dir / "secret.wav", a.folder / "link.wav");
    ASSERT_EQ (runTool (a.args ("render", { "--if-exists", "overwrite" })).code, 0);
    // The size with the album's three tracks alone. A fourth track in the demo would make the file
    // longer, so an equal size later on shows that nothing was added.
    const auto plainLength = fs::file_size (a.output (".wav"));

    // Three ways out of the album: a relative path that climbs up, an absolute path, and a link
    // that lies inside the folder but points outside it.
    for (const std::string& file :
         std::vector<std::string> { "../secret.wav", (a.dir / "secret.wav").string(), "link.wav" })
    {
        SCOPED_TRACE (file);
        Json config = a.config;
        // It becomes the fourth entry, which is why the preview and the single below ask for 4.
        config["tracks"].push_back ({ { "file", file }, { "title", "Secret" }, { "start", 0.5 } });
        // apply refuses it, and the configuration stays what it was.
        const auto before = readFile (a.out / ".elvane" / "config.json");
        const auto applied = applyConfig (a.folder, a.out, config, a.dir / "edit.json");
        EXPECT_EQ (applied.code, 1);
        EXPECT_NE (getString (applied.last(), "msg").find (file), std::string::npos) << applied.last().dump();
        EXPECT_EQ (readFile (a.out / ".elvane" / "config.json"), before);

        // Arriving anyway (a hand edit), it is left out of everything with a warning.
        a.config = config;
        a.save();
        const auto render = runTool (a.args ("render", { "--if-exists", "overwrite" }));
        EXPECT_EQ (render.code, 0) << render.last().dump();
        // The file is left out, not fatal: the render succeeds and names it in one warning. The
        // preview and the single asked for exactly this track, so they have to fail instead.
        EXPECT_EQ (countWarnings (render, file), 1u);
        EXPECT_EQ (fs::file_size (a.output (".wav")), plainLength) << "the demo holds the album's tracks only";

        const auto preview = runTool (a.args ("preview", { "--at", "4" }));
        EXPECT_EQ (preview.code, 1);
        const auto single = runTool (a.args ("single", { "--track", "4" }));
        EXPECT_EQ (single.code, 1);
        EXPECT_NE (getString (single.last(), "msg").find (file), std::string::npos) << single.last().dump();

        const auto state = stateOf (a.folder, a.out);
        EXPECT_FALSE (state["durations"].contains (file)) << "not even opened for its length";
        a.config = config;
        // Index 3 is the entry added in this pass. Taking it out and saving gives the next pass
        // the three album tracks again, both in memory and on disk, where its refused apply is
        // compared with the saved file.
        a.config["tracks"].erase (3);
        a.save();
    }
}

// Discovery does not take in a link that leads out of the album either.
TEST (BadInput, DiscoveryLeavesOutLinksThatLeaveTheFolder)
{
    TempDir dir;
    fs::create_directories (dir / "album");
    writeToneWav (dir / "album" / "01 In.wav", 0.5);
    writeToneWav (dir / "elsewhere.wav", 0.5);
    fs::create_symlink (dir / "elsewhere.wav", dir / "album" / "02 Out.wav");
    // This link stays inside the album, so it is listed as a track of its own although it leads to
    // the same audio as the first file.
    fs::create_symlink (dir / "album" / "01 In.wav", dir / "album" / "03 Alias.wav");
    const auto files = trackFiles (stateOf (dir / "album", dir / "out"));
    EXPECT_EQ (files, (std::vector<std::string> { "01 In.wav", "03 Alias.wav" }));
}

TEST (BadInput, PreviewCountsTheTracksOfTheListNotThoseThatPlay)
{
    Album a (6.0);
    // The second track's file is gone: the third track is still the third active one.
    fs::remove (a.folder / "02 Tester - Song 2.wav");
    const auto second = runTool (a.args ("preview", { "--at", "2" }));
    EXPECT_EQ (second.code, 1);
    // The message must name the missing song, which shows that position 2 still belongs to it and
    // has not passed to the next track.
    EXPECT_NE (getString (second.last(), "msg").find ("Song 2"), std::string::npos) << second.last().dump();

    const auto third = runTool (a.args ("preview", { "--at", "3" }));
    ASSERT_EQ (third.code, 0) << third.last().dump();
    // The file name carries the position in the list, 3, although just one track with a file comes
    // before it.
    EXPECT_TRUE (fs::exists (a.out / ".elvane" / "preview_03.wav"));

    // A skipped track is not counted.
    a.config["tracks"][0]["skip"] = true;
    a.save();
    EXPECT_EQ (runTool (a.args ("preview", { "--at", "2" })).code, 0) << "the third track is the second active";
    // With the first track skipped, the missing second track is number 1 and the third is number
    // 2, so 3 lies past the end.
    EXPECT_EQ (runTool (a.args ("preview", { "--at", "3" })).code, 1);
}

TEST (BadInput, StalePartFilesGoWhenTheNextJobStartsUnlessAJobHoldsThem)
{
    Album a;
    // These begin with the album's own output name and have .part before the extension. The names
    // in the next list each miss something: a finished video, a different base name, or no _ELVANE
    // part.
    const std::vector<std::string> ours = { "Blue_ELVANE.part.mp4",
                                            "Blue_ELVANE_shorts.part.mp4",
                                            "Blue_ELVANE_track02_vertical.part.mp4",
                                            "Blue_ELVANE.part.wav" };
    const std::vector<std::string> others = { "Blue_ELVANE.mp4", "holiday.part.mp4", "notes.txt", "Blue.part.wav" };
    // A lambda because the files are needed again at the end, after the cleaning has removed them.
    const auto plant = [&]
    {
        for (const auto& n : ours)
            writeFile (a.out / n, "half");
        // This unfinished output is a folder with another folder inside, so removing it has to
        // work on its whole content.
        fs::create_directories (a.out / "Blue_ELVANE_AE.part" / "frames");
        for (const auto& n : others)
            writeFile (a.out / n, "keep");
    };
    plant();

    // Another job is writing there: nothing of its may go.
    {
        // The test plays the other job by holding a shared lock on the lock file. The lock belongs
        // to this open file, so the tool, which opens it anew in its own process, meets it until
        // the close at the end of the block.
        const int fd = ::open ((a.out / ".elvane" / "jobs.lock").c_str(), O_RDWR | O_CREAT, 0644);
        ASSERT_GE (fd, 0);
        ASSERT_EQ (::flock (fd, LOCK_SH), 0);
        const auto run = runTool (a.args ("thumbnail", { "--if-exists", "overwrite" }));
        // The held lock holds back just the cleaning; the thumbnail job itself still has to run
        // and succeed beside the other job.
        EXPECT_EQ (run.code, 0) << run.last().dump();
        EXPECT_EQ (countWarnings (run, "partly made"), 0u);
        for (const auto& n : ours)
            EXPECT_TRUE (fs::exists (a.out / n)) << n;
        ::close (fd);
    }

    const auto run = runTool (a.args ("thumbnail", { "--if-exists", "overwrite" }));
    EXPECT_EQ (run.code, 0) << run.last().dump();
    // The cleaning is reported in a single warning, not one per file, and the loop below wants
    // each file name in exactly one warning.
    ASSERT_EQ (countWarnings (run, "partly made"), 1u);
    for (const auto& n : ours)
    {
        EXPECT_FALSE (fs::exists (a.out / n)) << n;
        EXPECT_EQ (countWarnings (run, n), 1u) << n;
    }
    EXPECT_FALSE (fs::exists (a.out / "Blue_ELVANE_AE.part"));
    for (const auto& n : others)
        EXPECT_TRUE (fs::exists (a.out / n)) << n;
    EXPECT_TRUE (fs::exists (a.output ("_thumbnail.jpg")));

    // Jobs that write no outputs leave them alone.
    plant();
    // Neither command takes the lock's absence as leave to clean: the files planted again just
    // above must survive both runs.
    EXPECT_EQ (runTool (a.args ("state")).code, 0);
    EXPECT_EQ (runTool (a.args ("preview", { "--at", "1" })).code, 0);
    for (const auto& n : ours)
        EXPECT_TRUE (fs::exists (a.out / n)) << n;
}

TEST (BadInput, PartOutputNames)
{
    // The text before _ELVANE is free and may hold dots and spaces, as in "Vol. 2". After it come
    // an optional known suffix and .part, then a known extension, or none for the AE folder. So
    // _other fails for its suffix, .mov for its extension, and x.part.mp4 for the missing _ELVANE.
    const struct
    {
        const char* name;
        bool ours;
    } cases[] = {
        { "Vol. 2_ELVANE.part.mp4", true },
        { "Vol. 2_ELVANE_AE.part", true },
        { "x_ELVANE_timestamps.part.txt", true },
        { "x_ELVANE_track12_thumbnail.part.jpg", true },
        { "x_ELVANE_shorts_AE.part", true },
        { "x_ELVANE_release.part.png", true },
        { "x_ELVANE.mp4", false },
        { "x_ELVANE.part.mov", false },
        { "x_ELVANE_other.part.mp4", false },
        { "x_ELVANE_old_20260101-101010.mp4", false },
        { "x.part.mp4", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (OutputJob::isPartOutputName (c.name), c.ours) << c.name;
}

TEST (BadInput, TheEnvironmentsExistingOutputPolicyAppliesWhenNoneIsGiven)
{
    Album a;
    // Puts a finished demo in place, since the policy matters only when there is an output to
    // collide with.
    ASSERT_EQ (runTool (a.args ("render", { "--if-exists", "overwrite" })).code, 0);
    const auto asked = runTool (a.args ("render"));
    // With neither an option nor the variable set, the tool does not choose for the user: it stops
    // with exit code 3.
    EXPECT_EQ (asked.code, 3);
    const auto skipped = runTool (a.args ("render"), { { "ELVANE_IF_EXISTS", "skip" } });
    EXPECT_EQ (skipped.code, 0) << skipped.last().dump();
    EXPECT_FALSE (skipped.eventsOf ("skipped").empty());
    // The option and the variable disagree here. Code 3 instead of 0 shows that the option was
    // followed.
    const auto flagWins = runTool (a.args ("render", { "--if-exists", "ask" }), { { "ELVANE_IF_EXISTS", "skip" } });
    EXPECT_EQ (flagWins.code, 3);
    const auto bogus = runTool (a.args ("render"), { { "ELVANE_IF_EXISTS", "sometimes" } });
    EXPECT_EQ (bogus.code, 2);
    // No option on the command line is wrong in this run, so the message has to name the variable
    // for the user to find the cause.
    EXPECT_NE (getString (bogus.last(), "msg").find ("ELVANE_IF_EXISTS"), std::string::npos);
}

TEST (BadInput, StillsKnowTheirCards)
{
    Album a;
    for (const char* card : { "bumper", "title", "tracklist", "release" })
        EXPECT_EQ (runTool (a.args ("still", { "--card", card, "--png", (a.dir / "c.png").string() })).code, 0) << card;
    // A card name that looks like a path is refused as a wrong argument, with code 2, and is
    // repeated in the message.
    const auto odd = runTool (a.args ("still", { "--card", "../../etc", "--png", (a.dir / "c.png").string() }));
    EXPECT_EQ (odd.code, 2);
    EXPECT_NE (getString (odd.last(), "msg").find ("../../etc"), std::string::npos);
}

TEST (BadInput, EachWarningIsGivenOnce)
{
    Album a;
    a.config["video"]["cover"] = (a.dir / "gone.jpg").string();
    // Text where a number belongs, beside a cover that does not exist. Both are tolerated, so the
    // single still succeeds, and however many steps read these values, each fault is reported one
    // time.
    a.config["defaults"]["fade_sec"] = "long";
    a.save();
    const auto run =
        runTool (a.args ("single", { "--track", "1", "--if-exists", "overwrite" }), { { "ELVANE_HW", "off" } });
    ASSERT_EQ (run.code, 0) << run.last().dump();
    EXPECT_EQ (countWarnings (run, "gone.jpg"), 1u);
    EXPECT_EQ (countWarnings (run, "fade_sec"), 1u);
}

TEST (BadInput, AStillThatCannotBePutInPlaceSaysWhy)
{
    Album a;
    // The target is a folder with something in it, so the finished still can't be renamed onto it.
    fs::create_directories (a.dir / "taken.png" / "x");
    const auto run = runTool (a.args ("still", { "--kind", "thumb", "--png", (a.dir / "taken.png").string() }));
    EXPECT_EQ (run.code, 1);
    const auto msg = getString (run.last(), "msg");
    // An error text built from a cleared error code would read "Success". On Linux, renaming a
    // file onto a folder gives "Is a directory", which is the reason the user should see.
    EXPECT_EQ (msg.find ("Success"), std::string::npos) << msg;
    EXPECT_NE (msg.find ("directory"), std::string::npos) << msg;
}

TEST (BadInput, TheCoverIsNeverTakenFromAFileOutsideTheAlbum)
{
    TempDir dir;
    fs::create_directories (dir / "album");
    writeToneWav (dir / "album" / "01 In.wav", 0.5);
    writeToneWav (dir / "secret.wav", 0.5);
    // An outside file with artwork inside, named first in a hand-edited configuration.
    ASSERT_TRUE (runQuiet ({ "ffmpeg",
                             "-loglevel",
                             "error",
                             "-y",
                             "-f",
                             "lavfi",
                             "-i",
                             "color=red:s=64x64",
                             "-frames:v",
                             "1",
                             (dir / "art.png").string() }));
    ASSERT_TRUE (encodeWith (dir / "secret.wav", dir / "secret.mp3", {}, dir / "art.png"));
    Json config = stateOf (dir / "album", dir / "out")["config"];
    // It goes to the front so that a search for artwork in track order meets the outside file
    // first. The configuration is then written straight to disk, because apply refuses such a
    // track.
    config["tracks"].insert (config["tracks"].begin(), Json { { "file", "../secret.mp3" }, { "title", "Secret" } });
    fs::create_directories (dir / "out" / ".elvane");
    writeFile (dir / "out" / ".elvane" / "config.json", dumpPretty (config));
    const auto cover = stateOf (dir / "album", dir / "out")["cover"];
    // The outside mp3 is the one track file this test gives artwork to, so a cover of the kind
    // "embedded" would have come from it.
    EXPECT_NE (getString (cover, "kind"), "embedded") << cover.dump();
    EXPECT_EQ (getString (cover, "path").find ("secret"), std::string::npos) << cover.dump();
}

// A configuration edited by hand may name a file twice: the album opens with each file once (so the next save
// is clean), and the demo plays each file once, as it would have without the repeats.
TEST (BadInput, AFileNamedByMoreThanOneTrackPlaysOnce)
{
    Album a;
    const auto plain = runTool (a.args ("render", { "--if-exists", "overwrite" }));
    ASSERT_EQ (plain.code, 0) << plain.last().dump();
    // A copy, because the loop below appends to the very list it would otherwise be walking
    // through.
    const Json tracks = a.config["tracks"];
    // Two more rounds make nine entries, three for each file. The tool must come back to three
    // tracks and give three warnings, one per file, not six for the six repeats.
    for (int copy = 0; copy < 2; ++copy)
        for (const auto& t : tracks)
            a.config["tracks"].push_back (t);
    a.save();

    const auto state = runTool (a.args ("state"));
    ASSERT_EQ (state.code, 0);
    EXPECT_EQ (trackFiles (state.last()).size(), 3u);
    EXPECT_EQ (countWarnings (state, "is named by more than one track"), 3u) << "once per file";
    const auto render = runTool (a.args ("render", { "--if-exists", "overwrite" }));
    ASSERT_EQ (render.code, 0) << render.last().dump();
    EXPECT_EQ (countWarnings (render, "is named by more than one track"), 3u);
    // Compared with the render made before the repeats were added, so a repeat that played would
    // show as a longer demo.
    EXPECT_EQ (render.last()["seconds"], plain.last()["seconds"]) << "each file plays once";
    EXPECT_EQ (render.last()["report"]["tracks"].size(), 3u);
}

// A track the album doesn't have is an error, for a still as for a track's video, never another track's picture.
TEST (BadInput, ATrackTheAlbumDoesNotHaveIsRefused)
{
    Album a;
    for (const char* kind : { "elvane", "single", "thumb_single", "shorts" })
    {
        const auto png = a.dir / "s.png";
        const auto run = runTool (a.args ("still", { "--kind", kind, "--track", "99", "--png", png.string() }));
        EXPECT_EQ (run.code, 1) << kind;
        EXPECT_EQ (getString (run.last(), "msg"), "--track 99 is outside the album's tracks (1 to 3)") << kind;
        EXPECT_FALSE (fs::exists (png)) << kind;
        // The highest valid number must work for the same kind, which shows that the refusal above
        // came from the number and not from the kind.
        EXPECT_EQ (runTool (a.args ("still", { "--kind", kind, "--track", "3", "--png", png.string() })).code, 0)
            << kind;
        // Without this, the next kind would find this picture and fail its check that a refused
        // still leaves no file.
        fs::remove (png);
    }
    // 4 is the first number past the end, and a different command has to give the same message as
    // the stills.
    const auto single = runTool (a.args ("single", { "--track", "4", "--if-exists", "overwrite" }));
    EXPECT_EQ (single.code, 1);
    EXPECT_EQ (getString (single.last(), "msg"), "--track 4 is outside the album's tracks (1 to 3)");
}
