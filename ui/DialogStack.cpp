#include "ui/DialogStack.h"

#include "platform/Platform.h"

namespace elvane
{
namespace
{
/** The box's property that holds the native window it was made a dialog of, and for which of its own. */
const juce::Identifier ownerProperty ("elvaneDialogOwner"), selfProperty ("elvaneDialogSelf");

juce::int64 handleOf (juce::Component& c)
{
    auto* peer = c.getPeer();
    return peer != nullptr ? (juce::int64) (juce::pointer_sized_int) peer->getNativeHandle() : 0;
}

bool isModalBox (const juce::Component* c)
{
    return c != nullptr && juce::ModalComponentManager::getInstance()->isModal (c);
}

/** A window of its own that the window manager manages: shown, and not a passing one (a tooltip, a
    menu). */
bool isWindow (const juce::Component* c)
{
    auto* peer = c != nullptr ? c->getPeer() : nullptr;
    return peer != nullptr && c->isVisible() && (peer->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) == 0;
}

/** The frontmost window on the desktop other than `box` that is not itself a modal box: the desktop
    keeps its windows front to back at the end of its list. */
juce::Component* frontWindowBesides (const juce::Component& box)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* c = desktop.getComponent (i); c != &box && isWindow (c) && !isModalBox (c))
            return c;
    return nullptr;
}
} // namespace

DialogStack::DialogStack() { juce::Desktop::getInstance().addFocusChangeListener (this); }

DialogStack::~DialogStack() { juce::Desktop::getInstance().removeFocusChangeListener (this); }

bool DialogStack::keep (juce::Component& box, juce::Component* over)
{
    // A box may belong to another box (JUCE's overwrite question to its chooser).
    auto* owner = over != nullptr ? over->getTopLevelComponent() : nullptr;
    if (owner == &box || !isWindow (owner))
        owner = frontWindowBesides (box);
    const auto self = handleOf (box);
    if (owner == nullptr || self == 0)
        return false;
    const auto ownerHandle = handleOf (*owner);
    auto& props = box.getProperties();
    // A box JUCE gave a new window (a changed style makes a new one) is told again.
    if ((juce::int64) props[selfProperty] == self && (juce::int64) props[ownerProperty] == ownerHandle)
        return true;
    if (!elvaneKeepAbove ((void*) (juce::pointer_sized_int) self, (void*) (juce::pointer_sized_int) ownerHandle))
        return false;
    props.set (selfProperty, self);
    props.set (ownerProperty, ownerHandle);
    return true;
}

juce::Component* DialogStack::ownerOf (const juce::Component& box)
{
    const auto wanted = (juce::int64) box.getProperties()[ownerProperty];
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; wanted != 0 && i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i); c != nullptr && handleOf (*c) == wanted)
            return c;
    return nullptr;
}

void DialogStack::globalFocusChanged (juce::Component* focused)
{
    auto* window = focused != nullptr ? focused->getTopLevelComponent() : nullptr;
    if (isWindow (window) && !isModalBox (window))
        lastWindow = window;

    // From the lowest box up, each belongs to the box below it, the lowest to the window last used.
    auto& modal = *juce::ModalComponentManager::getInstance();
    juce::Component* below = lastWindow.getComponent();
    for (int i = modal.getNumModalComponents(); --i >= 0;)
        if (auto* box = modal.getModalComponent (i); box != nullptr && box->isOnDesktop())
        {
            // One the app made a dialog itself keeps the owner it was given.
            if ((juce::int64) box->getProperties()[selfProperty] != handleOf (*box))
                keep (*box, below);
            below = box;
        }
}
} // namespace elvane
