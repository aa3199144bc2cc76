// Which release and credits texts may be cut on their card: the tool's boxes, measured in the app's face.
// The cases at the edge were drawn by the tool (still --kind card_release) and looked at: the ones
// marked cut end in an ellipsis there, the others are whole.
#include "video/CardFit.h"
#include "base/brand/LookAndFeel.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
juce::var configWith (const juce::String& key, const juce::String& text, bool qr)
{
    auto config = juce::JSON::parse (R"({"video":{"outro":{}},"youtube":{}})");
    config["video"]["outro"].getDynamicObject()->setProperty (key, text);
    if (qr)
        config["youtube"].getDynamicObject()->setProperty ("links", "https://shop.example/blue");
    return config;
}
} // namespace

TEST (CardFit, LongTextsAreFoundWhereTheToolCutsThem)
{
    brand::LookAndFeel look;
    const auto autumn = juce::String::fromUTF8 ("\xe7\xa7\x8b");
    const struct
    {
        const char* key;
        juce::String text;
        bool qr, cut;
    } cases[] = {
        { "event", "M3 Hall 1 A-01", true, false },
        { "event", juce::String::repeatedString ("Hall ", 22), true, false }, // two full lines at the small size
        { "event", juce::String::repeatedString ("Hall ", 30), true, true },
        { "event", juce::String::repeatedString (autumn, 40), true, false },
        { "event", juce::String::repeatedString (autumn, 50), true, true }, // wide characters fill sooner
        { "event", juce::String::repeatedString ("x", 150), false, true },  // one word, broken and still too long
        { "price", "1,000 Yen / Free Download", false, false },
        { "web", "label.example   ·   @label", false, false },
        { "web", juce::String::repeatedString ("https://label.example/page ", 8), false, true },
        { "release_text", "OUT NOW", false, false },
        { "release_text", "OUT ON THE LAST DAY OF THE AUTUMN FAIR IN THE BIG HALL OF THE CITY, ALL DAY", false, true },
        { "qr_url", juce::String::repeatedString ("x", 500), true, false }, // no text on the card
        { "credits_text", "Mix: B\nMaster: C", false, false },
        { "credits_text", "Mix: " + juce::String::repeatedString ("Very Long Name ", 20), false, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (CardFit::cutFields (configWith (c.key, c.text, c.qr), look).contains (c.key), c.cut)
            << c.key << " \"" << c.text << "\" qr " << c.qr;
}

TEST (CardFit, TheQrCodeTakesRoomFromTheFactsAndTheShop)
{
    brand::LookAndFeel look;
    EXPECT_FALSE (CardFit::showsQr (configWith ("event", "x", false)));
    EXPECT_TRUE (CardFit::showsQr (configWith ("event", "x", true)));
    auto off = configWith ("event", "x", true);
    off["video"]["outro"].getDynamicObject()->setProperty ("qr", false);
    EXPECT_FALSE (CardFit::showsQr (off));
    EXPECT_TRUE (CardFit::showsQr (configWith ("qr_url", "https://a.example", false)));

    // The same shop name fits the wide column and not the QR panel (as the tool draws them).
    const auto shop = juce::String ("Label Records Online Shop and Festival Booth Number Twelve in Hall Three");
    EXPECT_FALSE (CardFit::cutFields (configWith ("shop", shop, false), look).contains ("shop"));
    EXPECT_TRUE (CardFit::cutFields (configWith ("shop", shop, true), look).contains ("shop"));
    const auto shorter = juce::String ("Label Records Online Shop and Festival Booth Number Twelve");
    EXPECT_FALSE (CardFit::cutFields (configWith ("shop", shorter, true), look).contains ("shop"));
    EXPECT_LT (CardFit::boxFor ("event", true)->width, CardFit::boxFor ("event", false)->width);
}
