// The still's PNG is read off the message thread: only the newest read may land, so a still of a kind
// the user has left never replaces the one asked for now.
#include "video/StillReader.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
juce::File pngOf (test::TempHome& home, const juce::String& name, int width)
{
    juce::Image image (juce::Image::RGB, width, 9, true);
    const auto f = home.folder().getChildFile (name);
    juce::FileOutputStream out (f);
    juce::PNGImageFormat().writeImageToStream (image, out);
    return f;
}

/** The threads of this process. */
int threads() { return juce::File ("/proc/self/task").getNumberOfChildFiles (juce::File::findDirectories); }

/** The threads that JUCE launched for a function (a read's decoder), once they have taken their name. */
int decoders()
{
    int n = 0;
    for (const auto& task :
         juce::RangedDirectoryIterator (juce::File ("/proc/self/task"), false, "*", juce::File::findDirectories))
        n += task.getFile().getChildFile ("comm").loadFileAsString().trim() == "anonymous" ? 1 : 0;
    return n;
}
} // namespace

TEST (StillReader, OnlyTheNewestReadLands)
{
    test::TempHome home;
    const auto wide = pngOf (home, "wide.png", 1920), narrow = pngOf (home, "narrow.png", 16);
    const auto broken = home.folder().getChildFile ("broken.png");
    broken.replaceWithText ("not a picture");

    struct Case
    {
        const char* name;
        std::function<void (StillReader&)> act;
        std::vector<int> delivered; // widths, 0 for an invalid image
    } cases[] = {
        { "one read", [&] (StillReader& r) { r.read (narrow); }, { 16 } },
        { "a newer read replaces one on its way", [&] (StillReader& r) { r.read (wide), r.read (narrow); }, { 16 } },
        { "a read decoded but not yet delivered is replaced",
          [&] (StillReader& r)
          {
              EXPECT_TRUE (test::waitUndelivered ([] { return decoders() == 0; }, 20000)) << "an earlier read";
              const int idle = threads();
              r.read (wide);
              // Its decoder ends once it has posted the image, which waits in the queue undelivered.
              EXPECT_TRUE (test::waitUndelivered ([&] { return threads() == idle; }, 20000));
              r.read (narrow);
          },
          { 16 } },
        { "cancelled", [&] (StillReader& r) { r.read (wide), r.cancel(); }, {} },
        { "unreadable", [&] (StillReader& r) { r.read (broken); }, { 0 } },
    };
    for (auto& c : cases)
    {
        StillReader reader;
        std::vector<int> got;
        reader.onRead = [&] (const juce::Image& i) { got.push_back (i.isValid() ? i.getWidth() : 0); };
        c.act (reader);
        test::runUntil ([&] { return !reader.isReading(); }, 5000);
        test::pump (100);
        EXPECT_EQ (got, c.delivered) << c.name;
        EXPECT_FALSE (reader.isReading()) << c.name;
    }

    int delivered = 0;
    {
        StillReader gone;
        gone.onRead = [&] (const juce::Image&) { ++delivered; };
        gone.read (wide);
    }
    test::pump (300);
    EXPECT_EQ (delivered, 0) << "a reader that is gone delivers nothing";
}
