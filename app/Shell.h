#pragma once

#include "app/ClosePrompts.h"
#include "app/CreditsOverlay.h"
#include "app/HelpOverlay.h"
#include "app/RestartGate.h"
#include "app/SessionTabs.h"
#include "app/SettingsView.h"
#include "app/TabStrip.h"
#include "app/WorkFolders.h"
#include "app/update/UpdateCheck.h"
#include "tab/MainComponent.h"
#include "ui/DialogStack.h"
#include "ui/Shared.h"
#include "ui/ToolWindow.h"
#include "video/EditorWindows.h"

namespace elvane
{
class VideoView;

/** Content of the main window: the tab strip and the active tab. Owns Shared, the tabs and the
    secondary windows and composes the rooms that do the work: the strip (TabStrip), the prompts
    before closing (ClosePrompts), the tab list kept for a restart (SessionTabs), the restart's
    course (RestartGate), the shortcuts (ShellShortcut) and what a path opens as (PathKind). */
class Shell : public juce::Component, public juce::FileDragAndDropTarget, public juce::Timer
{
public:
    explicit Shell (bool persistent);
    ~Shell() override;

    Shared shared; // first member: constructed first, destroyed last

    // ---- tabs ----------------------------------------------------------------------------
    MainComponent* addTab (const juce::File& f);
    void select (int index);
    void openAlbum (const juce::File& f);
    void newTabAndChoose();
    void closeTab (int index);
    void removeTab (MainComponent* t);
    void showTabList();
    void warnManyTabs();
    int numTabs() const { return tabs.size(); }
    MainComponent* tab (int i) const { return tabs[i]; }
    int indexOf (const MainComponent* t) const { return tabs.indexOf (t); }
    int activeIndex() const noexcept { return active; }
    MainComponent* activeTab() const { return tabs[active]; }
    /** What a tab hands the publishing views; null for no tab. */
    static TabPort* portOf (MainComponent* t) { return t != nullptr ? &t->port() : nullptr; }
    juce::String title (const MainComponent& t) const;

    // ---- services --------------------------------------------------------------------------
    void showJobs();
    /** The make-all batch: asks once what to do with existing outputs, then makes every ready tab. */
    void makeAllAsk();
    /** The video window, created on first use, bound to the selected tab and set to `kind` (an empty
        kind leaves it on the one it shows), in front. */
    void showVideo (const juce::String& kind);
    /** The cards and YouTube editors: an album's inspector pages, a single file's windows. */
    EditorWindows& editors() noexcept { return editorWindows; }
    /** The video window's view, once it exists. */
    VideoView* videoView() const noexcept { return video; }
    /** The open jobs call-out's view, or nullptr. */
    juce::Component* jobsCallOut() const { return jobsView.getComponent(); }
    void confirmQuit (std::function<void()> then);
    /** The questions before closing and quitting, and a save's wait for a job. */
    ClosePrompts& closePrompts() noexcept { return prompts; }
    void
    saveAllThen (juce::Array<juce::Component::SafePointer<MainComponent>> list, int index, std::function<void()> then);
    /** Opens a package (drops, the command line, a second launch, the start page): selects the tab that
        already shows it, else opens it in the empty active tab or a new one. */
    void openProjectFile (const juce::File& f);
    /** The chooser of a package to open. */
    void chooseProjectFile();
    /** What the chooser's answer opens (nothing for none). */
    void openChosenProject (const juce::File& chosen);
    void showHelp();
    void showCredits();
    HelpOverlay& helpOverlay() noexcept { return help; }
    CreditsOverlay& creditsOverlay() noexcept { return credits; }
    void chooseLang (Lang l);
    /** The settings window: built on first use, then shown and brought to the front. */
    void showSettings();
    /** The settings window's view while the window exists, else nullptr. */
    SettingsView* settingsView() const;
    /** Creates or deletes the tooltip window for other windows. */
    void showTooltips (bool on);
    // ---- update check ----------------------------------------------------------------------
    /** The start's part: shows a stored newer version at once, and checks when one is due. */
    void initUpdate();
    /** Asks the release host; a manual check reports its answer in a box. Ignored while one runs. */
    void checkUpdate (bool manual);
    /** The box that answers a manual check; `newer` is the newer version, or empty. */
    void updateAlert (bool ok, const juce::String& newer);
    /** Opens the download page of the chip (or the built-in one) in the user's language. */
    void openUpdatePage();
    /** The chip's text; empty while no newer version is known. */
    juce::String updateLabel() const;
    const UpdateCheck& updateState() const noexcept { return updates; }
    /** Opens a web page; tests replace it so that no browser starts. */
    std::function<void (const juce::String& address)> openInBrowser;
    void requestRestart();
    void relaunch();
    /** The shell timer's part of a pending restart: relaunch once no job runs and every edit is saved. */
    void checkRestart();
    bool isRestartPending() const noexcept { return restart.pending(); }
    /** The chip that offers a newer version; an empty version hides it. */
    void setUpdate (const juce::String& version, const juce::String& page);

    /** Lets Space reach the shell: buttons, combo boxes and sliders in `c` stop taking keyboard focus. */
    static void clickOnly (juce::Component& c);

    // ---- rules the shell follows, pure ------------------------------------------------------
    /** "New tab" for an empty source, else the project name, else the file or folder name. */
    static juce::String titleFor (const juce::File& source,
                                  const juce::File& projectFile,
                                  const juce::String& projectName,
                                  MainComponent::Mode mode);
    /** The tab to select after removing the tab at `removed`, with `remaining` tabs left. */
    static int selectionAfterRemoval (int removed, int remaining);

    /** Tracks the many-tabs warning: warns once above 30 tabs, again only after going back to 30 or fewer. */
    struct ManyTabs
    {
        static constexpr int limit = 30;
        bool warned = false;
        /** True when the warning should be shown now for `count` open tabs. */
        bool check (int count);
    };

    /** The sources of the tabs, as the tab list kept for a restart stores them. */
    juce::StringArray tabSources() const;
    const StripLayout& stripLayout() const noexcept { return strip.layout(); }

    // juce::Component
    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;
    // juce::FileDragAndDropTarget
    bool isInterestedInFileDrag (const juce::StringArray&) override { return true; }
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    // juce::Timer
    void timerCallback() override;

    /** Dropped-file and command-line entry: opens `f` by its kind. */
    void openPath (const juce::File& f);
    /** A path that is not UTF-8 text can't be opened (no tool, JSON file or folder name would keep
        it): the active tab says so, naming it as well as it can be shown. False for any other path. */
    bool refuseUnreadable (const juce::File& f);
    /** The active tab says that the path `shown` (U+FFFD where its bytes are no text) can't be opened. */
    void sayUnreadable (const juce::String& shown);
    /** What every tab works on, in tab order. */
    std::vector<WorkFolders::Entry> workFolders() const;

    /** Tooltips for other windows; the shell's own components show their hints in the tab. */
    class Tips : public juce::TooltipWindow
    {
    public:
        explicit Tips (Shell& s) : juce::TooltipWindow (nullptr, 600), shell (s) { }
        juce::String getTipFor (juce::Component&) override;

    private:
        Shell& shell;
    };

    /** Moves keyboard focus off a text editor when the user presses anywhere else. */
    class FocusReleaser : public juce::MouseListener
    {
    public:
        explicit FocusReleaser (Shell& s) : shell (s) { }
        void mouseDown (const juce::MouseEvent&) override;

    private:
        Shell& shell;
    };

    /** A secondary window whose close button only hides it. */
    using ToolWindow = elvane::ToolWindow;

    /** Starts the relaunch command; tests replace it so that nothing is started. */
    std::function<void (const juce::String& executable)> startRelaunch;

private:
    bool anyTabBusy() const;
    bool anyTabDirty() const;
    void fillHooks (MainComponent& t);
    void restoreTabs();
    void selectRelative (int delta);
    TabStrip::Model stripModel() const;

    juce::OwnedArray<MainComponent> tabs;
    int active = -1;
    TabStrip strip;
    ManyTabs manyTabs;
    ClosePrompts prompts { *this };
    SessionTabs session;
    RestartGate restart;

    void updateAnswered (const update::Info& info, bool manual);
    juce::Array<MainComponent*> tabList() const;

    UpdateCheck updates;
    juce::String updateVersion, updatePage;
    bool persistent = false;

    HelpOverlay help;
    CreditsOverlay credits;
    DialogStack dialogs; // keeps the questions, and the boxes JUCE opens, above their windows
    std::unique_ptr<juce::FileChooser> projectChooser;

    std::unique_ptr<Tips> tips;
    std::unique_ptr<ToolWindow> settingsWindow;
    FocusReleaser focusReleaser { *this };
    juce::Component::SafePointer<juce::Component> jobsView;
    std::unique_ptr<ToolWindow> videoWindow;
    VideoView* video = nullptr; // videoWindow's content
    EditorWindows editorWindows { shared.laf };

    JUCE_DECLARE_WEAK_REFERENCEABLE (Shell)
};
} // namespace elvane
