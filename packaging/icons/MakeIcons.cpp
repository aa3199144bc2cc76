// Writes the application's icons for the hicolor theme: the brand mark as SVG and as PNGs of the sizes
// desktops ask for. Both come from the app's own drawing of the mark (brand::drawLogo), the PNGs through
// JUCE's renderer and the SVG through a recording context, so the icons never part from the in-app mark.
#include "SvgRecorder.h"
#include "base/brand/Brand.h"

#include <iostream>

namespace
{
constexpr int pngSizes[] = { 16, 22, 24, 32, 48, 64, 128, 256, 512 };
constexpr int svgSize = 512;

// Icons of the theme keep a narrow margin round the mark, as the other applications' icons do.
juce::Rectangle<float> markArea (int size)
{
    return juce::Rectangle<float> ((float) size, (float) size).reduced (size / 32.0f);
}

bool writeFile (const juce::File& f, const juce::MemoryBlock& bytes)
{
    return f.getParentDirectory().createDirectory() && f.replaceWithData (bytes.getData(), bytes.getSize());
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: make-icons OUTPUT_FOLDER ICON_NAME\n";
        return 2;
    }
    const juce::File out (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1])));
    const juce::String name (juce::String::fromUTF8 (argv[2]));

    elvane::packaging::SvgRecorder svg ({ svgSize, svgSize });
    {
        juce::Graphics g (svg);
        elvane::brand::drawLogo (g, markArea (svgSize));
    }
    if (svg.unsupported())
    {
        std::cerr << "make-icons: the mark uses drawing the SVG writer does not know\n";
        return 1;
    }
    const auto text = svg.document().toStdString();
    if (!writeFile (out.getChildFile ("scalable/apps/" + name + ".svg"), juce::MemoryBlock (text.data(), text.size())))
    {
        std::cerr << "make-icons: cannot write into " << out.getFullPathName() << "\n";
        return 1;
    }

    for (const int size : pngSizes)
    {
        juce::Image image (juce::Image::ARGB, size, size, true, juce::SoftwareImageType());
        {
            juce::Graphics g (image);
            elvane::brand::drawLogo (g, markArea (size));
        }
        juce::MemoryOutputStream png;
        const auto file = out.getChildFile (juce::String (size) + "x" + juce::String (size) + "/apps/" + name + ".png");
        if (!juce::PNGImageFormat().writeImageToStream (image, png) || !writeFile (file, png.getMemoryBlock()))
        {
            std::cerr << "make-icons: cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
    }
    return 0;
}
