// What a print-size cover costs the app: the peak memory of the process while the cover tile decodes an
// 8000 × 8000 picture (a CMYK JPEG written by libjpeg, an RGB JPEG and a PNG made by ImageMagick), and the
// time it takes, against what the tile keeps and what JUCE's own reader costs. No display needed.
// Usage: app_cover_memory [side=8000]
#include "tests/support/InkJpeg.h"
#include "video/CoverImage.h"

#include <cstdio>
#include <fstream>
#include <string>

using namespace elvane;

namespace
{
/** The process's resident peak so far, in MB (Linux's VmHWM). */
double peakMb()
{
    std::ifstream status ("/proc/self/status");
    std::string line;
    while (std::getline (status, line))
        if (line.rfind ("VmHWM:", 0) == 0)
            return std::stod (line.substr (6)) / 1024.0;
    return -1.0;
}

/** Clears the peak so that the next reading is the peak from here on. */
void resetPeak()
{
    std::ofstream clear ("/proc/self/clear_refs");
    clear << "5";
}

bool convert (const juce::StringArray& args, const juce::File& made)
{
    juce::ChildProcess p;
    juce::StringArray argv { "convert" };
    argv.addArray (args);
    argv.add (made.getFullPathName());
    return p.start (argv) && p.waitForProcessToFinish (600000) && p.getExitCode() == 0 && made.existsAsFile();
}
/** A CMYK JPEG of a red-to-blue gradient (ImageMagick's resource limits refuse a CMYK picture this
    large): red (full magenta and yellow) at the top to blue (full cyan and magenta) at the bottom. */
bool writeCmyk (const juce::File& f, int side)
{
    return test::writeInkJpeg (f,
                               side,
                               side,
                               JCS_CMYK,
                               [side] (int y, JSAMPLE* row)
                               {
                                   const int t = 255 * y / side;
                                   for (int x = 0; x < side; ++x)
                                   {
                                       row[x * 4 + 0] = (JSAMPLE) (255 - t);
                                       row[x * 4 + 1] = 0;
                                       row[x * 4 + 2] = (JSAMPLE) t;
                                       row[x * 4 + 3] = 255;
                                   }
                               });
}
} // namespace

int main (int argc, char** argv)
{
    const juce::String side = argc > 1 ? argv[1] : "8000";
    const auto dir = juce::File::createTempFile ("cover-bench");
    dir.createDirectory();
    struct Case
    {
        const char* name;
        juce::StringArray args;
    } cases[] = {
        { "cmyk.jpg", {} },
        { "rgb.jpg", { "-size", side + "x" + side, "gradient:orange-navy", "-quality", "92" } },
        { "rgb.png", { "-size", side + "x" + side, "gradient:orange-navy" } },
    };
    std::printf ("%-10s %9s %10s %8s %12s %14s %10s\n",
                 "cover",
                 "file MB",
                 "peak +MB",
                 "ms",
                 "kept",
                 "JUCE peak +MB",
                 "JUCE ms");
    for (auto& c : cases)
    {
        const auto file = dir.getChildFile (c.name);
        if (c.args.isEmpty() ? !writeCmyk (file, side.getIntValue()) : !convert (c.args, file))
        {
            std::printf ("%-10s could not be made (ImageMagick's convert?)\n", c.name);
            continue;
        }
        resetPeak();
        const double before = peakMb();
        const double start = juce::Time::getMillisecondCounterHiRes();
        const auto image = CoverImage::load (file);
        const double ms = juce::Time::getMillisecondCounterHiRes() - start;
        const double peak = peakMb() - before;

        // What a whole decode by JUCE's reader (the tile's earlier way) costs, for comparison.
        resetPeak();
        const double juceBefore = peakMb();
        const double juceStart = juce::Time::getMillisecondCounterHiRes();
        const bool juceRead = juce::ImageFileFormat::loadFrom (file).isValid();
        const double juceMs = juce::Time::getMillisecondCounterHiRes() - juceStart;
        const double jucePeak = peakMb() - juceBefore;

        std::printf ("%-10s %9.1f %10.1f %8.0f %6dx%-5d %14s %10.0f\n",
                     c.name,
                     (double) file.getSize() / (1024.0 * 1024.0),
                     peak,
                     ms,
                     image.getWidth(),
                     image.getHeight(),
                     juceRead ? juce::String (jucePeak, 1).toRawUTF8() : "can't read",
                     juceMs);
    }
    dir.deleteRecursively();
    return 0;
}
