#pragma once

#include "render/SectionPlan.h"
#include "settings/Settings.h"
#include "video/AudioProgram.h"
#include "video/Scene.h"
#include "video/Timeline.h"

#include <filesystem>
#include <string>
#include <vector>

namespace elvane::video
{
/** What a plan reads: the configuration and the files around it (so tests can give them without a real album). */
struct PlanSource
{
    Settings settings;
    std::filesystem::path folder; // where the track files are
    bool single = false;          // single-file mode
    std::string coverPath;        // the cover in use, empty for none
    std::string screenCopies;     // where the pictures are kept at the size the videos draw them, empty: nowhere
    std::string albumName;        // shown when the configuration names no album (an album folder's name)
    std::string demoWav;          // the rendered Elvane audio, empty when not made yet
    std::string timestampsText;   // the demo's chapter lines (used when no chapters are given)
    /** The chapter lines of the Elvane video as planned now, its intro included; empty when not planned. */
    std::string videoTimestamps;
    /** The demo's track changes as the audio render lays them out: (demo second, index into `tracks`). */
    std::vector<std::pair<double, int>> chapters;
    double plannedLength = 0; // the demo's length as planned, for stills drawn before it is rendered
    /** The demo's last section as the audio render plays it (its track, where its ending fade begins), so the
        outro's sound can carry the last track on; track index past the list when unknown. */
    render::Section lastSection;
    bool hasLastSection = false;
    /** The album Short's sound, rendered like the demo from shortsSettings(); empty: drawn from the track files. */
    std::string shortsWav;
    /** The work folder's analysis cache: a track file unchanged since its analysis lasts as long as its audio
        could be decoded then (so a video of a file cut short ends where its audio ends). Empty: the files'
        own lengths. */
    std::filesystem::path analysisCache;
};

/** The settings the album Short's sound is rendered from: the same tracks and level settings as the
    demo, with sections and crossfades shortened so the whole stays under three minutes. Tracks that do not
    fit even at the shortest section are skipped; warnings say so. */
Settings
shortsSettings (const Settings& settings, const std::filesystem::path& folder, std::vector<std::string>& warnings);

/** The demo's track changes, planned exactly as the audio render plans its sections, and the demo's planned
    length (0 when it cannot be planned). The joins lie on the tracks' beats and levels only with the work
    folder's analysis cache, as the render lays them. */
std::vector<std::pair<double, int>> demoChapters (const Settings& settings,
                                                  const std::filesystem::path& folder,
                                                  double& plannedLength,
                                                  const std::filesystem::path& analysisCache = {});

/** The demo's sections, planned exactly as the audio render plans them (an empty plan with its error when
    it can't be planned). */
render::Plan demoPlan (const Settings& settings,
                       const std::filesystem::path& folder,
                       std::vector<render::TrackInput>* inputs = nullptr,
                       const std::filesystem::path& analysisCache = {});

/** Points the source at the demo's plan: its chapters, its planned length, its last section and the chapter
    lines of the Elvane video. */
void useDemoPlan (PlanSource& src);

/** Everything one video (or one still of it) needs: the scene's content, track changes, sound, and length. */
struct VideoPlan
{
    protocol::OutputKind kind = protocol::OutputKind::elvane;
    SceneInput scene;
    Timeline timeline;
    std::vector<Clip> clips;
    double length = 0;
    double stillAt = 0;  // time of the still: the selected track's start, once its text has settled (a card
                         // still's time comes from the scene, which knows when its card settles)
    int trackNumber = 0; // the track a single-track video shows (1-based in the list)
    std::vector<std::string> warnings;
    std::string error; // not empty: this video cannot be made
};

/** Builds the plan of a kind. track is the 1-based number in the track list (skipped tracks count), 0 = none.
    forStill relaxes what must exist (a still of the Elvane video can be drawn before the audio is rendered). */
VideoPlan planVideo (protocol::OutputKind kind, const PlanSource& src, int track, bool forStill);

/** Seconds of an audio file, 0 when it cannot be read. */
double fileSeconds (const std::string& path);
} // namespace elvane::video
