// The package save chooser: an existing package (a folder here) is proposed by name beside it rather
// than opened into, and a folder picked without a name is no answer.
#include "tab/PackageChooser.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
// Finds the dialog among JUCE's desktop windows, since the chooser hands out no pointer to it.
// Hidden boxes don't count, so null also means that a dialog was closed.
juce::FileChooserDialogBox* openDialog()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::FileChooserDialogBox*> (desktop.getComponent (i)))
            if (box->isVisible())
                return box;
    return nullptr;
}

// Searches depth first, the component itself included, and returns null when the subtree holds no
// browser.
juce::FileBrowserComponent* browserIn (juce::Component& c)
{
    if (auto* b = dynamic_cast<juce::FileBrowserComponent*> (&c))
        return b;
    for (auto* child : c.getChildren())
        if (auto* b = browserIn (*child))
            return b;
    return nullptr;
}
} // namespace

TEST (PackageChooser, WhatTheDialogsAnswerMeans)
{
    juce::TemporaryFile tmp;
    // TemporaryFile only picks an unused path, so the path can become a directory here. Its
    // destructor doesn't delete a directory that still has content, hence the recursive delete at
    // the end.
    const auto dir = tmp.getFile();
    ASSERT_TRUE (dir.getChildFile ("Album.elvpack").createDirectory());
    ASSERT_TRUE (dir.getChildFile ("Music").createDirectory());
    struct Case
    {
        const char* what;
        juce::File selected, expected;
    };
    // Music exists but lacks the package suffix, so it counts as a folder merely picked and gives
    // an empty file. New doesn't exist yet and is accepted as typed, without a suffix being added.
    const Case cases[] = {
        { "cancelled", {}, {} },
        { "an existing package", dir.getChildFile ("Album.elvpack"), dir.getChildFile ("Album.elvpack") },
        { "a new name", dir.getChildFile ("New"), dir.getChildFile ("New") },
        { "a folder with no name typed", dir.getChildFile ("Music"), {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ (PackageChooser::answer (c.selected, ".elvpack"), c.expected) << c.what;
    dir.deleteRecursively();
}

TEST (PackageChooser, AnExistingPackageIsProposedByNameBesideIt)
{
    juce::TemporaryFile tmp;
    const auto dir = tmp.getFile();
    const auto package = dir.getChildFile ("Album.elvpack");
    ASSERT_TRUE (package.getChildFile ("audio").createDirectory());

    // A start value that differs from the package, so the later comparison can't pass unless the
    // callback has run.
    juce::File result ("/unset");
    int answers = 0;
    {
        PackageChooser chooser;
        chooser.launch ("Save project",
                        package,
                        ".elvpack",
                        [&] (const juce::File& f)
                        {
                            result = f;
                            ++answers;
                        });
        auto* box = openDialog();
        ASSERT_NE (box, nullptr);
        auto* browser = browserIn (*box);
        ASSERT_NE (browser, nullptr);
        // The browser has to open in the parent with the package selected; a root equal to the
        // package would mean it was opened into.
        EXPECT_EQ (browser->getRoot(), dir);
        EXPECT_EQ (browser->getSelectedFile (0), package);
        EXPECT_TRUE (browser->currentFileIsValid()); // its button is enabled
        juce::StringArray buttons;
        // A std::function, because the lambda has to call itself by name.
        std::function<void (juce::Component&)> collect = [&] (juce::Component& c)
        {
            if (auto* b = dynamic_cast<juce::TextButton*> (&c))
                buttons.add (b->getButtonText());
            for (auto* child : c.getChildren())
                collect (*child);
        };
        collect (*box);
        EXPECT_TRUE (buttons.contains ("Save")) << buttons.joinIntoString (", ").toStdString();
        EXPECT_FALSE (buttons.contains ("Choose"));

        // A nonzero result stands for the confirming button. The answer comes through the message
        // loop, so it has to be pumped before the result is read.
        box->exitModalState (1);
        ASSERT_TRUE (elvane::test::runUntil ([&] { return answers > 0; }, 5000));
        EXPECT_EQ (result, package);
        EXPECT_FALSE (box->isVisible());

        // Gone before the user answers: the answer is never delivered.
        chooser.launch ("Save project", package, ".elvpack", [&] (const juce::File&) { ++answers; });
    }
    // Gives a late callback from the second launch time to arrive; the count must stay at the one
    // answer from the first.
    elvane::test::pump (50);
    EXPECT_EQ (answers, 1);
    EXPECT_EQ (openDialog(), nullptr);
    dir.deleteRecursively();
}
