#pragma once

#include "video/AudioProgram.h"
#include "video/Mp4Writer.h"
#include "video/Scene.h"
#include "video/Timeline.h"

#include <cairo.h>
#include <functional>
#include <string>

namespace elvane::video
{
/** One video to encode: a built scene, its track changes and its sound. */
struct RenderRequest
{
    const Scene* scene = nullptr;
    const Timeline* timeline = nullptr;
    AudioProgram* audio = nullptr;
    int fps = 30;
    int scale = 1;                                      // 2 = 4K: the 1080p picture is scaled up at the end
    std::string path;                                   // the file to write (the caller renames it into place)
    std::vector<std::string> hardware;                  // hardware encoders to try before the CPU one
    int threads = 0;                                    // drawing threads; 0 = as shareCores() gives
    std::function<void (int done, int total)> progress; // from the encoding thread
    std::function<void (const std::string&)> warning;
    std::function<void (int frame, cairo_surface_t* picture)> tap; // sees every drawn picture (tests)
};

struct RenderResult
{
    bool ok = false;
    std::string error;
    std::string encoder;
    int frames = 0;
};

/** Draws every frame on all cores and feeds them to the encoder in order, with the sound alongside.
    Memory stays flat: only a few frames per core are ever in flight. */
RenderResult renderVideo (const RenderRequest& r);

/** How a render shares the cores it may use between its drawing threads and the encoder's frame threads. */
struct CoreShare
{
    int drawing = 1;
    int encoding = 1;
};
CoreShare shareCores (int cores);

/** The frame count of a video of that length. */
int frameCount (double seconds, int fps);
} // namespace elvane::video
