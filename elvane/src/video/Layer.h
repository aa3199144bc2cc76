#pragma once

#include "video/Layout.h"
#include "video/Palette.h"
#include "video/SoundFrame.h"
#include "video/Timeline.h"

#include <cairo.h>
#include <string>

namespace elvane::video
{
/** What a layer may look at when it draws one frame. */
struct FrameContext
{
    double t = 0; // seconds into the video
    const SoundFrame& sound;
    const Timeline& timeline;
};

/** One slice of the picture. Layers build their caches in the constructor, single-threaded; draw is const and
    is called from several threads at once for different frames, so it must only read shared state. */
class Layer
{
public:
    virtual ~Layer() = default;

    /** Short name, used for the After Effects export files. */
    virtual std::string name() const = 0;

    /** Whether the layer moves with the sound (these parts may differ between a still and the video). */
    virtual bool soundDriven() const { return false; }

    /** Whether the layer looks the same at every time (it can be drawn once and reused). */
    virtual bool isStatic() const { return true; }

    virtual void draw (cairo_t* cr, const FrameContext& f) const = 0;
};
} // namespace elvane::video
