#pragma once

// What the X server knows of a window, read over a connection of the test's own: the window manager's
// hints a window carries and where it stands among the others.
#include "base/Juce.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

namespace elvane::test
{
class X11Window
{
public:
    X11Window() : display (XOpenDisplay (nullptr)) { }
    ~X11Window()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }
    X11Window (const X11Window&) = delete;
    X11Window& operator= (const X11Window&) = delete;

    static Window of (juce::Component& c)
    {
        auto* peer = c.getPeer();
        return peer != nullptr ? (Window) (juce::pointer_sized_int) peer->getNativeHandle() : 0;
    }

    bool isOpen() const { return display != nullptr; }

    /** WM_TRANSIENT_FOR, or 0. */
    Window transientFor (Window w) const
    {
        Window owner = 0;
        return XGetTransientForHint (display, w, &owner) != 0 ? owner : 0;
    }

    /** The atoms of a list property (_NET_WM_WINDOW_TYPE, _NET_WM_STATE) by name. */
    juce::StringArray atoms (Window w, const char* property) const
    {
        juce::StringArray names;
        for (auto atom : items (w, property, XA_ATOM))
            if (char* name = XGetAtomName (display, (Atom) atom))
            {
                names.add (name);
                XFree (name);
            }
        return names;
    }

    /** Whether a window manager runs (it names itself on the root window). */
    bool hasWindowManager() const
    {
        return items (DefaultRootWindow (display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).size() == 1;
    }

    /** Where `w` (or the frame a window manager put it in) stands among the root's children, bottom
        first; -1 when it is not found. */
    int stackIndex (Window w) const
    {
        const auto top = topLevelOf (w);
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        int index = -1;
        if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &n) != 0)
        {
            for (unsigned int i = 0; i < n; ++i)
                if (children[i] == top)
                    index = (int) i;
            if (children != nullptr)
                XFree (children);
        }
        return index;
    }

    /** Raises a window as a click on it would. */
    void raise (Window w) const
    {
        XRaiseWindow (display, w);
        XSync (display, False);
    }

    void sync() const { XSync (display, False); }

private:
    /** The 32-bit items of a window's property of `type`. */
    std::vector<unsigned long> items (Window w, const char* property, Atom type) const
    {
        std::vector<unsigned long> out;
        Atom actual = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty (display,
                                w,
                                XInternAtom (display, property, False),
                                0,
                                64,
                                False,
                                type,
                                &actual,
                                &format,
                                &count,
                                &after,
                                &data)
                == Success
            && data != nullptr)
        {
            if (actual == type && format == 32)
                out.assign ((unsigned long*) data, (unsigned long*) data + count);
            XFree (data);
        }
        return out;
    }

    Window topLevelOf (Window w) const
    {
        for (;;)
        {
            Window root = 0, parent = 0, *children = nullptr;
            unsigned int n = 0;
            if (XQueryTree (display, w, &root, &parent, &children, &n) == 0)
                return w;
            if (children != nullptr)
                XFree (children);
            if (parent == root || parent == 0)
                return w;
            w = parent;
        }
    }

    Display* display;
};
} // namespace elvane::test
