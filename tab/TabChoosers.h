#pragma once

#include "base/Juce.h"

#include <functional>
#include <memory>

namespace elvane
{
class Shared;

/** The file and folder choosers a tab opens, one at a time. Each runs asynchronously and hands what
    was chosen to its callback, which runs only while the choosers exist. */
class TabChoosers
{
public:
    /** `openHere` opens a source in this tab, when the shell does not open albums in tabs of their own;
        `browseDir` is where the source choosers start (the folder the tab's tracks are read from). */
    TabChoosers (Shared& shared,
                 std::function<void (const juce::File&)> openHere,
                 std::function<juce::File()> browseDir = {});
    ~TabChoosers();

    /** Opens a chosen or dropped source: through the shell's openAlbum when it has one, else here. */
    void open (const juce::File& f);
    /** An album folder (an Elvane), opened. */
    void album();
    /** One audio file (a music visualizer video), opened. */
    void audioFile();
    /** Several album folders, each opened (without the shell, only the first, here). */
    void albums();
    /** The title of the several-folders chooser (it names the keys that pick more than one). */
    static juce::String severalAlbumsTitle();
    /** The output folder. */
    void outputFolder (const juce::File& start, std::function<void (const juce::File&)> chosen);
    /** Every file chooser of the app: JUCE's own, in the interface's language and kept above its window
        like the app's questions. The desktop's helper programs (zenity, kdialog), which JUCE would start
        instead, speak the desktop's language, leave the window clickable behind them, and make JUCE move
        the whole process into the chosen folder. */
    static std::unique_ptr<juce::FileChooser>
    make (const juce::String& title, const juce::File& start, const juce::String& patterns);

    /** One existing file matching `patterns` (a cover or a logo). */
    void imageFile (const juce::String& title,
                    const juce::File& start,
                    const juce::String& patterns,
                    std::function<void (const juce::File&)> chosen);

private:
    void launch (const juce::String& title,
                 const juce::File& start,
                 const juce::String& patterns,
                 int flags,
                 std::function<void (const juce::FileChooser&)> done);

    Shared& shared;
    std::function<void (const juce::File&)> openHere;
    std::function<juce::File()> browseDir;
    std::unique_ptr<juce::FileChooser> chooser;
    /** Expires with this object: callbacks that may outlive it hold it weakly and then do nothing. */
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE (TabChoosers)
};
} // namespace elvane
