#pragma once

#include "core/Json.h"
#include <filesystem>
#include <string>

namespace elvane
{
/** The fixed names of everything the tool writes into the output folder. The `state` command, the audio
    render and the video jobs all take their paths from here, so they always agree. */
struct OutputNames
{
    std::filesystem::path wav, mp3, timestamps, mp4, shorts, thumbnail;
    std::filesystem::path release; ///< the release information card as a picture, beside the video

    /** The outputs of an album (or single file) called `album` in folder `outDir`. */
    static OutputNames forAlbum (const std::filesystem::path& outDir, const std::string& album);

    /** The album's name as the outputs use it: the configuration's `album` when not blank, else the
        source folder's name (or the source file's name without extension). */
    static std::string albumName (const std::string& configured, const std::filesystem::path& source);

    /** The `outputs` member of the state: the full path of each output whose file exists, else "". */
    Json stateOutputs() const;

    /** The chapter text of the rendered demo (the `timestamps` member of the state), "" when none. */
    std::string timestampText() const;

    /** The demo WAV's own track changes (the chapter lines without the video's intro before them), kept in
        the work folder by the render: the `demo_timestamps` member of the state. */
    static constexpr const char* demoChaptersFile = "demo_chapters.txt";

    /** One track's own video in an album: base + "_track" + NN (+ "_vertical") + ".mp4". */
    static std::filesystem::path
    trackVideo (const std::filesystem::path& outDir, const std::string& album, int number, bool vertical);

    /** The thumbnail that goes with a track's landscape video. */
    static std::filesystem::path
    trackThumbnail (const std::filesystem::path& outDir, const std::string& album, int number);

    /** The After Effects export folder of a video file: its name without extension + "_AE". */
    static std::filesystem::path aeFolder (const std::filesystem::path& video);

    /** A name made safe to use as a file name: path separators and control characters become "_",
        surrounding blanks and dots go, long names are cut at a character boundary; never empty. */
    static std::string safeStem (const std::string& name);
};
} // namespace elvane
