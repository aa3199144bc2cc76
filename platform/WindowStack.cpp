// Dialog windows on X11. A question box is a top-level window of its own; the window manager keeps it
// above the window it belongs to, and out of the way of clicks meant for others, only when the box
// names that window (WM_TRANSIENT_FOR) and says that it is a modal dialog (EWMH). JUCE sets neither, so
// they are set here, over a connection of our own: properties belong to the window, not to a client.
#include "base/Environment.h"
#include "platform/Platform.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <mutex>
#include <vector>

namespace
{
/** Our connection to the display JUCE draws on; opened on first use and kept for the process. */
Display* display()
{
    static std::once_flag once;
    static Display* d = nullptr;
    std::call_once (once,
                    []
                    {
                        if (elvane::Environment::read().display.isNotEmpty())
                            d = XOpenDisplay (nullptr);
                    });
    return d;
}

bool isMapped (Display* d, Window w)
{
    XWindowAttributes a {};
    return XGetWindowAttributes (d, w, &a) != 0 && a.map_state != IsUnmapped;
}

/** Adds `state` to the window's _NET_WM_STATE: written directly before the window is mapped, asked of
    the window manager afterwards, as EWMH requires. */
void addState (Display* d, Window w, Atom state)
{
    const Atom netState = XInternAtom (d, "_NET_WM_STATE", False);
    if (isMapped (d, w))
    {
        XEvent e {};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = netState;
        e.xclient.format = 32;
        e.xclient.data.l[0] = 1; // _NET_WM_STATE_ADD
        e.xclient.data.l[1] = (long) state;
        e.xclient.data.l[3] = 1; // from an application
        XSendEvent (d, DefaultRootWindow (d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        return;
    }
    std::vector<Atom> states;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty (d, w, netState, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) == Success
        && data != nullptr)
    {
        if (type == XA_ATOM && format == 32)
            states.assign ((Atom*) data, (Atom*) data + count);
        XFree (data);
    }
    for (Atom a : states)
        if (a == state)
            return;
    states.push_back (state);
    XChangeProperty (
        d, w, netState, XA_ATOM, 32, PropModeReplace, (const unsigned char*) states.data(), (int) states.size());
}
} // namespace

bool elvaneKeepAbove (void* dialogWindow, void* ownerWindow)
{
    Display* d = display();
    const auto dialog = (Window) dialogWindow, owner = (Window) ownerWindow;
    if (d == nullptr || dialog == 0 || owner == 0 || dialog == owner)
        return false;
    XSetTransientForHint (d, dialog, owner);
    const Atom type = XInternAtom (d, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialogType = XInternAtom (d, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty (d, dialog, type, XA_ATOM, 32, PropModeReplace, (const unsigned char*) &dialogType, 1);
    addState (d, dialog, XInternAtom (d, "_NET_WM_STATE_MODAL", False));
    // Before JUCE, on its own connection, maps the window: the window manager reads the hints then.
    XSync (d, False);
    return true;
}
