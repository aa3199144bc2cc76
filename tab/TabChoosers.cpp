/*
 * Puts up the dialogs in which the user picks a source, an output folder or an image, and passes
 * on the choice. The chooser methods go through launch, which keeps the dialog in the single
 * chooser member and wraps the callback in a lifetime check. The source choosers filter the result
 * and end in open, which prefers the shell's openAlbum to the tab's own openHere. The output and
 * image choosers call the function they were given instead.
 */
#include "tab/TabChoosers.h"

#include "base/i18n/Lang.h"
#include "model/TabSource.h"
#include "protocol/AudioFiles.h"
#include "ui/Shared.h"

namespace elvane
{
namespace
{
constexpr int openFolders = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories;
} // namespace

TabChoosers::TabChoosers (Shared& s, std::function<void (const juce::File&)> here, std::function<juce::File()> browse)
    : shared (s), openHere (std::move (here)), browseDir (std::move (browse))
{
}

void TabChoosers::open (const juce::File& f)
{
    // With neither function set, the file is dropped without a message.
    if (shared.openAlbum)
        shared.openAlbum (f);
    else if (openHere)
        openHere (f);
}

// Members are destroyed in reverse order of declaration, so alive expires before the chooser goes,
// and a callback arriving during that teardown does nothing.
TabChoosers::~TabChoosers() = default;

std::unique_ptr<juce::FileChooser>
TabChoosers::make (const juce::String& title, const juce::File& start, const juce::String& patterns)
{
    return std::make_unique<juce::FileChooser> (title, start, patterns, false);
}

void TabChoosers::launch (const juce::String& title,
                          const juce::File& start,
                          const juce::String& patterns,
                          int flags,
                          std::function<void (const juce::FileChooser&)> done)
{
    // The assignment destroys the previous dialog. The member has to own the new one because
    // launchAsync returns at once, and a local would be gone before the user chose.
    chooser = make (title, start, patterns);
    std::weak_ptr<bool> weak = alive;
    chooser->launchAsync (flags,
                          [weak, done] (const juce::FileChooser& fc)
                          {
                              // The source choosers' callbacks capture this, so they must not run
                              // once alive has expired.
                              if (!weak.expired())
                                  done (fc);
                          });
}

void TabChoosers::album()
{
    const auto start = browseDir ? browseDir() : juce::File();
    launch (U ("앨범 폴더 고르기 (Elvane)"),
            start,
            {},
            openFolders,
            [this] (const juce::FileChooser& fc)
            {
                if (fc.getResult().isDirectory())
                    open (fc.getResult());
            });
}

void TabChoosers::audioFile()
{
    const auto start = browseDir ? browseDir() : juce::File();
    // The prefix gives the first extension its star and the replace gives one to the rest: a list
    // such as wav;mp3 becomes *.wav;*.mp3.
    launch (U ("음원 파일 고르기 (음악 비주얼 영상)"),
            start,
            "*." + juce::String (protocol::audioExtensionList).replace (";", ";*."),
            juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
            [this] (const juce::FileChooser& fc)
            {
                if (TabSource::isAudioFile (fc.getResult()))
                    open (fc.getResult());
            });
}

void TabChoosers::albums()
{
    const auto start = browseDir ? browseDir() : juce::File();
    launch (severalAlbumsTitle(),
            start,
            {},
            openFolders | juce::FileBrowserComponent::canSelectMultipleItems,
            [this] (const juce::FileChooser& fc)
            {
                for (auto& f : fc.getResults())
                {
                    // Skipped entries do not use up the single open of a tab without the shell:
                    // for a file followed by folders A and B, it opens A.
                    if (!f.isDirectory())
                        continue;
                    open (f);
                    if (!shared.openAlbum)
                        return; // this tab takes one of them
                }
            });
}

juce::String TabChoosers::severalAlbumsTitle() { return U ("앨범 폴더 여러 개 고르기 (⌘ 또는 Shift 로 여러 개)"); }

void TabChoosers::outputFolder (const juce::File& start, std::function<void (const juce::File&)> chosen)
{
    launch (U ("결과 폴더 고르기"),
            start,
            {},
            openFolders,
            [chosen] (const juce::FileChooser& fc)
            {
                // A cancelled dialog yields an empty File, which must not reach the caller as a
                // folder.
                if (fc.getResult() != juce::File())
                    chosen (fc.getResult());
            });
}

void TabChoosers::imageFile (const juce::String& title,
                             const juce::File& start,
                             const juce::String& patterns,
                             std::function<void (const juce::File&)> chosen)
{
    launch (title,
            start,
            patterns,
            juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
            [chosen] (const juce::FileChooser& fc)
            {
                if (fc.getResult().existsAsFile())
                    chosen (fc.getResult());
            });
}
} // namespace elvane
