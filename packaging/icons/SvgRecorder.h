#pragma once

#include <juce_graphics/juce_graphics.h>

namespace elvane::packaging
{
/** A graphics context that keeps the paths filled through it as SVG elements, so that a drawing made for
    the screen (the brand mark) becomes a vector file from the same code. It knows solid and linear or
    radial gradient fills of paths and rectangles; everything else (images, text, clipping) is left out,
    and `unsupported()` says whether any of it was asked for. */
class SvgRecorder : public juce::LowLevelGraphicsContext
{
public:
    explicit SvgRecorder (juce::Rectangle<int> canvas);

    /** The whole SVG document of what was filled so far. */
    juce::String document() const;
    /** True once a drawing asked for something this recorder leaves out. */
    bool unsupported() const { return skipped; }

    bool isVectorDevice() const override { return true; }
    void setOrigin (juce::Point<int> o) override { addTransform (juce::AffineTransform::translation (o.toFloat())); }
    void addTransform (const juce::AffineTransform& t) override { state.transform = t.followedBy (state.transform); }
    float getPhysicalPixelScaleFactor() override { return 1.0f; }
    bool clipToRectangle (const juce::Rectangle<int>&) override { return skip (true); }
    bool clipToRectangleList (const juce::RectangleList<int>&) override { return skip (true); }
    void excludeClipRectangle (const juce::Rectangle<int>&) override { skip (false); }
    void clipToPath (const juce::Path&, const juce::AffineTransform&) override { skip (false); }
    void clipToImageAlpha (const juce::Image&, const juce::AffineTransform&) override { skip (false); }
    bool clipRegionIntersects (const juce::Rectangle<int>&) override { return true; }
    juce::Rectangle<int> getClipBounds() const override;
    bool isClipEmpty() const override { return false; }
    void saveState() override { saved.push_back (state); }
    void restoreState() override;
    void beginTransparencyLayer (float) override { skip (false); }
    void endTransparencyLayer() override { }
    void setFill (const juce::FillType& f) override { state.fill = f; }
    void setOpacity (float o) override { state.fill.setOpacity (o); }
    void setInterpolationQuality (juce::Graphics::ResamplingQuality) override { }
    void fillRect (const juce::Rectangle<int>& r, bool) override { fillRect (r.toFloat()); }
    void fillRect (const juce::Rectangle<float>& r) override;
    void fillRectList (const juce::RectangleList<float>& list) override;
    void fillPath (const juce::Path& path, const juce::AffineTransform& t) override;
    void drawImage (const juce::Image&, const juce::AffineTransform&) override { skip (false); }
    void drawLine (const juce::Line<float>& line) override;
    void setFont (const juce::Font& f) override { font = f; }
    const juce::Font& getFont() override { return font; }
    void drawGlyph (int, const juce::AffineTransform&) override { skip (false); }

private:
    struct State
    {
        juce::AffineTransform transform;
        juce::FillType fill;
    };

    bool skip (bool result)
    {
        skipped = true;
        return result;
    }
    juce::String paintFor (const juce::FillType& fill, const juce::AffineTransform& toCanvas);

    juce::Rectangle<int> canvas;
    State state;
    std::vector<State> saved;
    juce::Font font;
    juce::StringArray defs, shapes;
    bool skipped = false;
};
} // namespace elvane::packaging
