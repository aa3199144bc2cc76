#include "tab/PackageChooser.h"

#include "tab/TabChoosers.h"
#include "ui/DialogStack.h"

namespace elvane
{
PackageChooser::~PackageChooser()
{
    box.reset(); // the dialog refers to the browser
}

juce::File PackageChooser::answer (const juce::File& selected, const juce::String& extension)
{
    if (selected == juce::File() || (selected.isDirectory() && !selected.hasFileExtension (extension)))
        return {};
    return selected;
}

void PackageChooser::launch (const juce::String& title,
                             const juce::File& proposed,
                             const juce::String& extension,
                             std::function<void (const juce::File&)> chosen)
{
    std::weak_ptr<bool> weak = alive;
    const auto pattern = "*" + extension;
    if (!proposed.isDirectory())
    {
        native = TabChoosers::make (title, proposed, pattern);
        native->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                 | juce::FileBrowserComponent::warnAboutOverwriting,
                             [weak, chosen] (const juce::FileChooser& fc)
                             {
                                 if (!weak.expired())
                                     chosen (fc.getResult());
                             });
        return;
    }

    // Folders must be selectable for the package itself to be; a folder picked without a name is then
    // read as no answer rather than as a package named after it.
    const int flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                      | juce::FileBrowserComponent::canSelectDirectories;
    box.reset();
    filter = std::make_unique<juce::WildcardFileFilter> (pattern, "*", title);
    browser =
        std::make_unique<juce::FileBrowserComponent> (flags, proposed.getParentDirectory(), filter.get(), nullptr);
    browser->setFileName (proposed.getFileName());
    box = std::make_unique<juce::FileChooserDialogBox> (
        title,
        juce::String(),
        *browser,
        true,
        juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::AlertWindow::backgroundColourId));
    // Selectable folders make the browser call its button "Choose"; this dialog saves.
    for (auto* c : box->getChildren())
        for (auto* b : c->getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (b))
                if (button->getButtonText() == browser->getActionVerb())
                    button->setButtonText (TRANS ("Save"));
    box->centreWithDefaultSize (nullptr);
    // It takes no keyboard at once, so it is not caught as it opens: it is named a dialog here.
    DialogStack::keep (*box, nullptr);
    box->enterModalState (true,
                          juce::ModalCallbackFunction::create (
                              [this, weak, chosen, extension] (int result)
                              {
                                  if (weak.expired())
                                      return;
                                  box->setVisible (false); // kept until the next launch, as the browser in it
                                  const auto picked =
                                      result != 0 ? answer (browser->getSelectedFile (0), extension) : juce::File();
                                  chosen (picked);
                              }),
                          false);
}
} // namespace elvane
