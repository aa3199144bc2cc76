/*
 * Follows text from sprite to sprite by hanging a list of placements on each cairo surface as user
 * data. A run starts with an identity placement on its own sprite, or directly on the target when
 * drawn without one; each later paint multiplies the source's placements by the current matrix and
 * appends them to the target's list. The recording in force is a thread-local pointer that the
 * guards set and put back, and it holds the runs themselves, while placements stay with the
 * surfaces. A paint has to be reported while the context still has the matrix and clip used for
 * it.
 */
#include "video/TextRuns.h"

#include <algorithm>
#include <cmath>

namespace elvane::video::textruns
{
namespace
{
// Null means nothing is recorded on this thread, and the noting functions return at once.
thread_local Recording* current = nullptr;

// The runs a surface holds travel with the surface itself, so they go when it goes and a new surface at the
// same address starts empty.
cairo_user_data_key_t placementsKey;
// Only its presence counts: any non-null value under this key marks a surface as a run's glyphs.
cairo_user_data_key_t glyphsKey;

std::vector<Placement>* placementsOf (cairo_surface_t* s)
{
    return static_cast<std::vector<Placement>*> (cairo_surface_get_user_data (s, &placementsKey));
}

// Makes the list on first use and hands its ownership to the surface, whose destroy callback
// deletes it. The reference is good until the surface dies or its list is replaced.
std::vector<Placement>& ensurePlacements (cairo_surface_t* s)
{
    if (auto* list = placementsOf (s))
        return *list;
    auto* list = new std::vector<Placement>();
    if (cairo_surface_set_user_data (
            s, &placementsKey, list, [] (void* p) { delete static_cast<std::vector<Placement>*> (p); })
        != CAIRO_STATUS_SUCCESS)
    {
        // Cairo did not take the list, so the callback will not run for it. The caller gets a
        // scratch list instead, emptied on each such call, and what it writes there reaches no
        // surface.
        delete list;
        static thread_local std::vector<Placement> lost;
        lost.clear();
        return lost;
    }
    return *list;
}

/** The clip of cr as boxes of the target's pixels; empty when it is not made of axis-aligned rectangles. */
std::vector<Placement::Box> clipOf (cairo_t* cr, const cairo_matrix_t& toPixels)
{
    std::vector<Placement::Box> out;
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list (cr);
    // Under rotation or skew a rectangle no longer maps to an upright box, so no boxes are given
    // then.
    const bool straight = std::abs (toPixels.xy) < 1e-9 && std::abs (toPixels.yx) < 1e-9;
    if (list->status == CAIRO_STATUS_SUCCESS && straight)
        for (int i = 0; i < list->num_rectangles; ++i)
        {
            const auto& r = list->rectangles[i];
            double x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
            cairo_matrix_transform_point (&toPixels, &x0, &y0);
            cairo_matrix_transform_point (&toPixels, &x1, &y1);
            // A negative scale swaps the corners, so they are put back in order.
            out.push_back ({ std::min (x0, x1), std::min (y0, y1), std::max (x0, x1), std::max (y0, y1) });
        }
    // The list has to be destroyed whatever its status.
    cairo_rectangle_list_destroy (list);
    return out;
}

/** Boxes of an inner surface's pixels carried to the target's, kept within the target's own clip. */
std::vector<Placement::Box> carried (const std::vector<Placement::Box>& inner,
                                     const cairo_matrix_t& toPixels,
                                     const std::vector<Placement::Box>& outer)
{
    std::vector<Placement::Box> moved;
    for (const auto& b : inner)
    {
        double x0 = b.x0, y0 = b.y0, x1 = b.x1, y1 = b.y1;
        cairo_matrix_transform_point (&toPixels, &x0, &y0);
        cairo_matrix_transform_point (&toPixels, &x1, &y1);
        moved.push_back ({ std::min (x0, x1), std::min (y0, y1), std::max (x0, x1), std::max (y0, y1) });
    }
    // An empty list means unclipped, so the other side's boxes hold alone.
    if (inner.empty())
        return outer;
    if (outer.empty())
        return moved;
    std::vector<Placement::Box> out;
    for (const auto& a : moved)
        for (const auto& b : outer)
        {
            const Placement::Box c {
                std::max (a.x0, b.x0), std::max (a.y0, b.y0), std::min (a.x1, b.x1), std::min (a.y1, b.y1)
            };
            // Overlaps without area are dropped: 0..10 against 5..20 leaves 5..10, but against
            // 10..20 nothing.
            if (c.x0 < c.x1 && c.y0 < c.y1)
                out.push_back (c);
        }
    // Leaving the list empty would turn "hidden" into "anywhere". A box without area matches no
    // point in shows().
    if (out.empty())
        out.push_back ({ 0, 0, 0, 0 }); // shows nowhere
    return out;
}

/** From user space of cr to the pixels of the surface it paints on. */
cairo_matrix_t userToPixels (cairo_t* cr, cairo_surface_t*& target)
{
    // Between a push and pop of a group, painting goes to the group's surface, whose device offset
    // shifts its pixels. With a translation of 30 and an offset of -20, the user origin is at
    // pixel 10.
    target = cairo_get_group_target (cr);
    cairo_matrix_t m;
    cairo_get_matrix (cr, &m);
    double ox = 0, oy = 0;
    cairo_surface_get_device_offset (target, &ox, &oy);
    cairo_matrix_t offset;
    cairo_matrix_init_translate (&offset, ox, oy);
    cairo_matrix_t out;
    cairo_matrix_multiply (&out, &m, &offset);
    return out;
}
} // namespace

bool Placement::shows (double x, double y) const
{
    if (clip.empty())
        return true;
    // Boxes are half-open, so a point on the edge shared by two neighbours belongs to one of them:
    // 0..10 holds 9.9 but not 10.
    for (const auto& b : clip)
        if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1)
            return true;
    return false;
}

Recording::Recording (bool leaveGlyphsOut) : inkless (leaveGlyphsOut), outer (current) { current = this; }

Recording::~Recording()
{
    // Puts the enclosing recording back only if this one is still in force on the thread.
    if (current == this)
        current = outer;
}

const Run* Recording::run (int id) const
{
    for (const auto& r : made)
        if (r.id == id)
            return &r;
    return nullptr;
}

std::vector<Placement> Recording::placementsOn (cairo_surface_t* target)
{
    if (target == nullptr)
        return {};
    if (const auto* list = placementsOf (target))
        return *list;
    return {};
}

// Keeps just the recording's address, so the recording must outlive this object. The add() behind
// it takes no lock, which is why runs may not be made from a joined thread.
Joined::Joined (const Recording& recording) : outer (current) { current = const_cast<Recording*> (&recording); }

Joined::~Joined() { current = outer; }

bool recording() { return current != nullptr; }

bool leavesGlyphsOut() { return current != nullptr && current->glyphsLeftOut(); }

void noteRun (Run&& run, cairo_surface_t* sprite)
{
    if (current == nullptr)
        return;
    if (sprite != nullptr)
    {
        // The sprite's own address serves as the marker; there is nothing to free, hence no
        // destroy callback.
        cairo_surface_set_user_data (sprite, &glyphsKey, sprite, nullptr);
        Placement self;
        self.run = run.id;
        // The sprite's pixels are the run's own pixels, so the chain of matrices starts from
        // identity.
        cairo_matrix_init_identity (&self.toTarget);
        ensurePlacements (sprite).push_back (self);
    }
    current->add (std::move (run));
}

bool isGlyphs (cairo_surface_t* sprite)
{
    return sprite != nullptr && cairo_surface_get_user_data (sprite, &glyphsKey) != nullptr;
}

// Appends one placement per run held by the sprite, so a sprite painted twice leaves its runs on
// the target twice. Sprites holding no runs cost one lookup.
void painted (cairo_t* cr, cairo_surface_t* sprite, double alpha)
{
    if (current == nullptr || sprite == nullptr)
        return;
    const auto* inside = placementsOf (sprite);
    if (inside == nullptr || inside->empty())
        return;
    cairo_surface_t* target = nullptr;
    const cairo_matrix_t toPixels = userToPixels (cr, target);
    if (target == sprite)
        return;
    const std::vector<Placement> copy = *inside;
    const auto clip = clipOf (cr, toPixels);
    auto& out = ensurePlacements (target);
    for (const auto& p : copy)
    {
        Placement q;
        q.run = p.run;
        // The earlier placement applies first, then this paint. A run at (10, 5) in a sprite
        // painted at scale 2 and moved by 100 lands at (120, 110).
        cairo_matrix_multiply (&q.toTarget, &p.toTarget, &toPixels);
        // Opacities multiply along the chain: 0.5 inside 0.5 gives 0.25.
        q.alpha = p.alpha * alpha;
        q.clip = carried (p.clip, toPixels, clip);
        out.push_back (q);
    }
}

// For text without a sprite the chain begins on the target, so the current matrix is the whole
// placement.
void drawnAt (cairo_t* cr, int run, double alpha)
{
    if (current == nullptr)
        return;
    cairo_surface_t* target = nullptr;
    Placement q;
    q.run = run;
    q.toTarget = userToPixels (cr, target);
    q.alpha = alpha;
    q.clip = clipOf (cr, q.toTarget);
    ensurePlacements (target).push_back (q);
}
void forgetPlacements (cairo_surface_t* s)
{
    // Setting null makes cairo run the old list's destroy callback, which frees it. The glyph
    // marker has its own key and stays.
    if (s != nullptr && placementsOf (s) != nullptr)
        cairo_surface_set_user_data (s, &placementsKey, nullptr, nullptr);
}

void copyPlacements (cairo_surface_t* from, cairo_surface_t* to)
{
    if (from == nullptr || to == nullptr || from == to)
        return;
    if (const auto* list = placementsOf (from))
    {
        const std::vector<Placement> copy = *list;
        auto& out = ensurePlacements (to);
        // Matrices are taken over unchanged, which holds only while both pictures share the same
        // pixel grid. Runs already on the target are kept.
        out.insert (out.end(), copy.begin(), copy.end());
    }
}
} // namespace elvane::video::textruns
