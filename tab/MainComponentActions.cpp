// What the tab does when asked by its menus, its header and the shell: bind a source or a project,
// make outputs, play.
#include "base/Environment.h"
#include "base/applog/AppLog.h"
#include "platform/Platform.h"
#include "project/Package.h"
#include "tab/ExistingQuestion.h"
#include "tab/MainComponent.h"
#include "tab/TabChoosers.h"
#include "tab/TabHeader.h"
#include "tab/TabPlayback.h"
#include "tab/TabProject.h"
#include "tab/TabTrackViews.h"
#include "ui/Shared.h"

namespace elvane
{
// ---- binding ----------------------------------------------------------------------------------------

void MainComponent::openTarget (const juce::File& src,
                                const juce::File& project,
                                const juce::var& pending,
                                const juce::File& out)
{
    // The callback below may outlive the tab, so it captures a SafePointer, which turns null when
    // the component is deleted, where a raw this would dangle.
    juce::Component::SafePointer<MainComponent> self (this);
    // The source, the output folder and the properties are bound into one TabSource first. The
    // rooms of this tab are only touched in the callback, so nothing after this call may assume
    // the new source is already shown.
    recipes.open (TabSource::bind (src, out, shared.props.get()),
                  pending,
                  project,
                  [self, project]
                  {
                      if (self == nullptr)
                          return;
                      // Playback of the previous source ends first, before the track views are
                      // reset and the project side is told which project file is now bound.
                      self->stopPlayback();
                      self->tracks->reset();
                      self->tabProject->bound (project);
                      // Called by hand because JUCE calls resized() only when the bounds change,
                      // and a new source can need another layout at the same size.
                      self->resized();
                  });
}

void MainComponent::chooseOutDir()
{
    // Without a source there is nothing to make outputs from, so no chooser opens.
    if (getSource() == juce::File())
        return;
    juce::Component::SafePointer<MainComponent> self (this);
    choosers->outputFolder (getOutDir(),
                            [self] (const juce::File& dir)
                            {
                                // The tab can be closed while the chooser is open; the chosen
                                // folder is then dropped. Otherwise it takes the same path as a
                                // direct call, including the check for other tabs.
                                if (self != nullptr)
                                    self->useOutDir (dir);
                            });
}

void MainComponent::useOutDir (const juce::File& dir)
{
    // Two tabs in one output folder would share one work folder, each reading what the other wrote.
    if (shared.workFolderUser)
        if (const auto other = shared.workFolderUser (dir, this); other.isNotEmpty())
        {
            // The hook's non-empty answer is shown as the other user of the folder. Returning
            // here, before the recipes hear of the new folder, leaves the current one in place.
            setResult (U ("이 결과 폴더는 다른 탭이 쓰는 중") + ": " + other, amber);
            return;
        }
    juce::Component::SafePointer<MainComponent> self (this);
    recipes.useOutDir (dir,
                       shared.props.get(),
                       [self]
                       {
                           if (self != nullptr)
                               self->resized();
                       });
}

void MainComponent::openProject (const juce::File& f)
{
    // Only the file itself decides the route: a project goes to the project side, and everything
    // else is bound as a plain source with no project, pending configuration or output folder.
    if (project::looksLikeProject (f))
        openProjectFile (f);
    else
        openTarget (f, {}, {}, {});
}

bool MainComponent::openProjectFile (const juce::File& f, const juce::File& out)
{
    return tabProject->openProjectFile (f, out);
}
bool MainComponent::mustWaitToSave() const { return tabProject->mustWaitToSave(); }
void MainComponent::saveProject (bool asNew, std::function<void (bool)> done)
{
    tabProject->saveProject (asNew, std::move (done));
}
void MainComponent::writePackage (const juce::File& target, std::function<void (bool)> done)
{
    tabProject->writePackage (target, std::move (done));
}
void MainComponent::saveNow (std::function<void()> then) { tabProject->saveNow (std::move (then)); }
const juce::File& MainComponent::packageFile() const noexcept { return tabProject->packageFile(); }
bool MainComponent::hasPackage() const noexcept { return tabProject->hasPackage(); }
juce::String MainComponent::projectName() const { return tabProject->projectName(); }
juce::File MainComponent::projectFile() const { return tabProject->projectFile(); }
bool MainComponent::isSavingProject() const noexcept { return tabProject->isSaving(); }
double MainComponent::saveProgress() const noexcept { return tabProject->saveProgress(); }
StartPage& MainComponent::getStartPage() noexcept { return *startPage; }

// ---- jobs ---------------------------------------------------------------------------------------------

TabRecipes::Outputs MainComponent::ticks() const { return { header->videoTicked(), header->shortsTicked() }; }

// The header's ticks are read afresh at each call, here and in make and batchMake, so a job starts
// with what is ticked at that moment.
void MainComponent::render (bool withVideo) { recipes.render (withVideo, ticks()); }

void MainComponent::make (const juce::String& kind) { recipes.make (kind, ticks()); }

int MainComponent::batchMake (const juce::String& policy) { return recipes.batchMake (policy, ticks()); }

void MainComponent::askExisting (const juce::var& files)
{
    // At most one question is open per tab. Deleting the old one also nulls the SafePointer, and a
    // question that was already deleted gives null here, so it is never deleted twice.
    if (auto* old = existingQuestion.getComponent())
        delete old;
    juce::Component::SafePointer<MainComponent> self (this);
    existingQuestion = ExistingQuestion::ask (this,
                                              files,
                                              [self] (int result)
                                              {
                                                  if (self != nullptr)
                                                      self->answerExisting (result);
                                              });
}

void MainComponent::makeReport()
{
    juce::String extra;
    extra << "Language: " << langCode (currentLang()) << "\n"
          << "Graphics acceleration: " << (shared.settings().hwEncode() ? "on" : "off") << "\n"
          << "Mode: " << (getMode() == Mode::single ? "single" : "elvane") << "\n";

    const auto archive = applog::makeReport (ELVANIST_VERSION, extra);
    // An empty File means no archive was written, so the failure is shown and nothing is revealed.
    if (archive == juce::File())
    {
        setStatus (U ("문제 제보용 파일을 만들지 못함"), red);
        return;
    }
    // The noNotify setting only suppresses revealing the archive; the status line still names it.
    if (!Environment::read().noNotify)
        elvaneReveal (archive.getFullPathName().toRawUTF8());
    setStatus (U ("문제 제보용 파일을 만듦 — 이 파일을 보내 주세요: ") + archive.getFileName(), green);
}

// ---- playback ------------------------------------------------------------------------------------------

std::optional<juce::Range<double>> MainComponent::sectionBounds (const juce::var& config, const juce::var& track)
{
    return TabPlayback::sectionBounds (config, track);
}

void MainComponent::playFile (const juce::File& f, double start, double end) { playback->playFile (f, start, end); }
void MainComponent::stopPlayback() { playback->stop(); }
void MainComponent::playSegment() { playback->playSection(); }
void MainComponent::playWhole() { playback->playWhole(); }
void MainComponent::togglePlay() { playback->toggle(); }
bool MainComponent::isPlaying() const { return playback->isPlaying(); }

void MainComponent::playPreview()
{
    const int n = model().activeIndexOf (currentRow());
    // Indices passed on start at 1: a result of 0 or less ends here, before playback is stopped,
    // so whatever is playing carries on.
    if (n < 1)
        return;
    // Stopped before the joins are rendered, so the old sound does not run on until the preview is
    // ready.
    stopPlayback();
    juce::Component::SafePointer<MainComponent> self (this);
    recipes.renderJoins (n,
                         [self] (const juce::File& f)
                         {
                             if (self != nullptr)
                                 self->playFile (f, 0.0, -1.0);
                         });
}
} // namespace elvane
