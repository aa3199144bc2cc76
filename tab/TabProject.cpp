#include "tab/TabProject.h"

#include "base/Environment.h"
#include "base/i18n/Lang.h"
#include "model/ConfigJson.h"
#include "model/TabSource.h"
#include "project/Package.h"
#include "project/Recent.h"
#include "project/Save.h"
#include "project/Utf8.h"
#include "protocol/ConfigSchema.h"
#include "tab/StatusColours.h"
#include "tab/TabDocument.h"
#include "tab/TabJobs.h"
#include "ui/Shared.h"

namespace elvane
{
TabProject::TabProject (Shared& s, TabDocument& d, TabJobs& j) : shared (s), doc (d), jobs (j) { }

TabProject::~TabProject() = default;

void TabProject::status (const juce::String& text, juce::Colour colour)
{
    if (onStatus)
        onStatus (text, colour);
}

void TabProject::result (const juce::String& text, juce::Colour colour)
{
    if (onResult)
        onResult (text, colour);
    else
        status (text, colour);
}

void TabProject::changed()
{
    if (onChanged)
        onChanged();
}

// ---- state ----------------------------------------------------------------------------------------

juce::String TabProject::projectName() const
{
    if (name.isNotEmpty())
        return name;
    const auto& src = doc.source().source;
    if (src == juce::File())
        return {};
    return src.isDirectory() ? src.getFileName() : src.getFileNameWithoutExtension();
}

juce::File TabProject::projectFile() const
{
    if (hasPackage())
        return file;
    return doc.source().outDir.getChildFile (projectName() + project::extension);
}

void TabProject::forget()
{
    file = origin = juce::File();
    name.clear();
    notRestored = false;
}

void TabProject::bound (const juce::File& package)
{
    file = package;
    const bool none = package == juce::File();
    name = none ? juce::String() : pendingName;
    origin = none ? juce::File() : pendingOrigin;
    notRestored = false;
    pendingName.clear();
    pendingOrigin = juce::File();
}

void TabProject::loaded()
{
    notRestored = false;
    if (note.isNotEmpty())
        status (note, status::attention);
    note.clear();
}

void TabProject::restoreFailed (const juce::String& why)
{
    // The tab goes on with the tool's own configuration (the defaults, or what its work folder held);
    // the package keeps its settings until the user saves somewhere on purpose.
    notRestored = hasPackage();
    note.clear();
    result (U ("프로젝트 설정을 되살리지 못해 기본값으로 엶") + ": " + why, status::failure);
}

bool TabProject::mustWaitToSave() const { return saving || (doc.hasPendingEdits() && jobs.isBusy()); }

// ---- rules ----------------------------------------------------------------------------------------

juce::File TabProject::outDirFor (const juce::File& stored,
                                  const juce::String& projectName,
                                  const juce::File& musicElvanist,
                                  const juce::String& outRoot)
{
    // A package is a file people send each other: its stored folder is taken only when it already is an
    // output folder of this app (the tool's work folder is in it), so a package from elsewhere can't have
    // the tool write into any folder of the receiver's it names.
    if (stored != juce::File() && stored.getChildFile (".elvane").isDirectory())
        return stored;
    if (stored == juce::File() && outRoot.isNotEmpty())
        return juce::File::getCurrentWorkingDirectory().getChildFile (outRoot).getChildFile (projectName);
    return musicElvanist.getChildFile (projectName);
}

juce::File TabProject::outDirOf (const project::Data& data)
{
    const auto music = juce::File::getSpecialLocation (juce::File::userMusicDirectory).getChildFile ("Elvanist");
    return outDirFor (data.outDir, data.name, music, Environment::read().outRoot);
}

juce::var TabProject::renamedAsset (const juce::File& package, const juce::String& stem, const juce::String& value)
{
    if (!juce::File::isAbsolutePath (value))
        return value;
    const juce::File named (value);
    const auto assets = package.getChildFile (project::assetsFolder);
    if (named.exists() || TabSource::canonical (named.getParentDirectory()) != TabSource::canonical (assets))
        return value;
    const auto kept = assets.getChildFile (project::assetName (stem, named));
    return kept.existsAsFile() ? juce::var (kept.getFullPathName()) : juce::var (value);
}

juce::String TabProject::readFailure (const juce::String& code)
{
    if (code == "unreadable")
        return U ("이름에 읽을 수 없는 글자가 있어 열 수 없음 — 이름을 바꾼 뒤 다시 열기");
    if (code == "legacy")
        return U ("이전 형식(1.2.1)의 프로젝트 파일이라 열 수 없음 — 앨범 폴더를 열고 ⌘S 로 다시 저장");
    if (code == "version")
        return U ("새 버전 앱에서 만든 프로젝트 파일이라 열 수 없음 — 앱을 업데이트");
    if (code == "missing")
        return U ("프로젝트 안의 음원을 찾을 수 없음");
    return U ("프로젝트 파일을 읽지 못함");
}

juce::File TabProject::withExtension (const juce::File& chosen)
{
    if (chosen.hasFileExtension (project::extension))
        return chosen;
    return chosen.getSiblingFile (chosen.getFileName() + project::extension);
}

// ---- opening --------------------------------------------------------------------------------------

bool TabProject::openProjectFile (const juce::File& package, const juce::File& chosenOut)
{
    project::Data data;
    juce::String code;
    if (!project::read (package, data, code))
    {
        status (readFailure (code) + ": " + project::Utf8::toText (package.getFileName()), status::failure);
        return false;
    }

    const auto out = chosenOut != juce::File() ? chosenOut : outDirOf (data);
    note = data.droppedAssets.isEmpty()
               ? juce::String()
               : U ("프로젝트 밖을 가리키는 이미지는 빼고 엶: ") + data.droppedAssets.joinIntoString (", ");
    pendingName = data.name;
    pendingOrigin = data.origin;
    // A package saved before albums were named in it: its folder is the one name left.
    if (data.mode == project::albumMode)
        project::nameAlbum (data.config, data.name);
    if (bind)
        bind (data.source, package, data.config.isObject() ? data.config : juce::var(), out);
    if (shared.persistent)
        project::Recent::add (shared.settings(), package);
    if (note.isNotEmpty())
        status (note, status::attention);
    return true;
}

// ---- saving ---------------------------------------------------------------------------------------

void TabProject::saveNow (std::function<void()> then) { jobs.saveThen (std::move (then)); }

void TabProject::saveProject (bool saveAs, std::function<void (bool)> done)
{
    auto finish = [done] (bool ok)
    {
        if (done)
            done (ok);
    };
    if (!doc.isLoaded() || !doc.source().isBound())
    {
        finish (false);
        return;
    }
    if (saving)
    {
        status (U ("프로젝트 저장 중…"), status::info);
        finish (false);
        return;
    }
    if (!saveAs && hasPackage() && !notRestored)
    {
        writePackage (file, finish);
        return;
    }

    std::weak_ptr<bool> weak = alive;
    auto chosen = [this, weak, finish] (const juce::File& f)
    {
        if (weak.expired())
            return;
        if (f == juce::File())
        {
            finish (false);
            return;
        }
        const auto target = withExtension (f);
        if (target.existsAsFile())
            target.deleteFile(); // the chooser asked before replacing it
        writePackage (target, finish);
    };
    // Not over a package whose settings this tab never held: beside it, under a new name.
    auto proposed = projectFile();
    for (int k = 2; notRestored && proposed.exists(); ++k)
        proposed = file.getSiblingFile (file.getFileNameWithoutExtension() + " (" + juce::String (k) + ")"
                                        + project::extension);
    if (chooseTarget)
        chooseTarget (proposed, chosen);
    else
        launchChooser (proposed, chosen);
}

void TabProject::launchChooser (const juce::File& proposed, std::function<void (const juce::File&)> chosen)
{
    chooser.launch (U ("프로젝트 저장"), proposed, project::extension, std::move (chosen));
}

void TabProject::writePackage (const juce::File& target, std::function<void (bool)> done)
{
    auto finish = [done] (bool ok)
    {
        if (done)
            done (ok);
    };
    if (doc.hasPendingEdits() && jobs.isBusy())
    {
        // The edits cannot reach the tool before the job ends, and a package without them would not be
        // what the user sees.
        result (jobs.currentLabel() + U (" 중이라 저장 불가 — 끝난 뒤 다시 시도"), status::attention);
        finish (false);
        return;
    }
    std::weak_ptr<bool> weak = alive;
    jobs.saveThen (
        [this, weak, target, finish]
        {
            if (!weak.expired())
                startWriter (target, finish);
        },
        [this, weak, finish] (const juce::String& why)
        {
            if (weak.expired())
                return;
            result (U ("프로젝트를 저장하지 못함") + ": " + why, status::failure);
            finish (false);
        });
}

void TabProject::startWriter (const juce::File& target, std::function<void (bool)> finish)
{
    if (saving || !doc.isLoaded())
    {
        status (U ("프로젝트 저장 중…"), status::info);
        finish (false);
        return;
    }
    const auto& src = doc.source();
    project::SaveInput in;
    in.target = target;
    in.sourceFolder = src.browseDir;
    if (doc.isSingle())
        in.audioNames.add (src.source.getFileName());
    else
        for (int i = 0; i < doc.model().numTracks(); ++i)
            in.audioNames.add (doc.model().track (i).getProperty (protocol::key::file, "").toString());
    in.outDir = src.outDir;
    in.mode = doc.isSingle() ? project::singleMode : project::albumMode;
    in.name = target.getFileNameWithoutExtension();
    in.config = doc.model().config.clone();

    saving = true;
    progress = 0.0;
    lastError.clear();
    status (U ("프로젝트 저장 중…"), status::info);
    changed();

    // What is saved: an edit made while the writer runs keeps the project unsaved.
    const auto snapshot = configjson::snapshot (in.config);
    // The album keeps the name it is shown under now: reopened, its audio lies in the package's own
    // folder, whose name is no album's. A tab of a package has that name from its package already.
    if (!doc.isSingle())
        project::nameAlbum (in.config, hasPackage() ? name : src.browseDir.getFileName());
    const auto source = src.source;
    const auto savedName = in.name;
    const auto savedOrigin = in.sourceFolder;
    std::weak_ptr<bool> weak = alive;
    juce::Thread::launch (
        [this, weak, in, snapshot, source, savedName, savedOrigin, finish]
        {
            const auto error = project::save (
                in,
                [this, weak] (double p)
                {
                    juce::MessageManager::callAsync (
                        [this, weak, p]
                        {
                            if (weak.expired() || !saving)
                                return;
                            progress = p;
                            changed();
                        });
                },
                nullptr);
            const auto written = in.target;
            juce::MessageManager::callAsync (
                [this, weak, error, written, snapshot, source, savedName, savedOrigin, finish]
                {
                    if (!weak.expired())
                        writerDone (error, written, savedName, snapshot, source, savedOrigin, finish);
                });
        });
}

void TabProject::writerDone (const juce::String& error,
                             const juce::File& target,
                             const juce::String& savedName,
                             const juce::String& snapshot,
                             const juce::File& source,
                             const juce::File& savedOrigin,
                             const std::function<void (bool)>& finish)
{
    saving = false;
    lastError = error;
    if (error.isNotEmpty())
    {
        result (U ("프로젝트를 저장하지 못함") + ": " + error, status::failure);
        changed();
        finish (false);
        return;
    }
    // The tab may have moved on to another source meanwhile: the package is written, but it is not
    // this tab's any more.
    if (doc.source().source == source)
    {
        file = target;
        name = savedName;
        origin = savedOrigin;
        notRestored = false;
        if (configjson::snapshot (doc.model().config) == snapshot)
            doc.projectSaved();
        // A package keeps its images under names of its own (LOGO.PNG becomes logo.png) and removes
        // the rest: where the tab named a copy the save renamed, it follows, and so does the tool.
        const auto rename = [target] (juce::var& config)
        {
            project::rewriteAssets (config,
                                    [&target] (const juce::String& stem, const juce::String& value)
                                    { return renamedAsset (target, stem, value); });
        };
        if (doc.renameFiles (rename))
            jobs.saveThen ({});
    }
    if (shared.persistent)
        project::Recent::add (shared.settings(), target);
    status (U ("프로젝트 저장함") + ": " + target.getFullPathName(), status::finished);
    changed();
    finish (true);
}
} // namespace elvane
