/*
 * Records drawing calls as SVG text instead of painting pixels. Rectangles and lines are turned
 * into paths, and fillPath() writes each path as one element with its coordinates already in
 * canvas space, while gradients go into a second list of definitions. Transform and fill form a
 * state that saveState() and restoreState() stack. document() joins both lists; skipped drawing
 * shows up only in the flag behind unsupported().
 */
#include "SvgRecorder.h"

namespace elvane::packaging
{
namespace
{
juce::String num (float v)
{
    // Three decimals are finer than any screen shows the mark; trailing zeros only make the file longer.
    auto s = juce::String (v, 3);
    // 2.500 becomes 2.5 and 3.000 becomes 3. The test for a point protects the zeros of a whole
    // number such as 100.
    if (s.containsChar ('.'))
        s = s.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
    // A tiny negative such as -0.0001 prints as -0.000 and trims to -0.
    return s == "-0" ? juce::String ("0") : s;
}

juce::String point (float x, float y) { return num (x) + " " + num (y); }

juce::String pathData (const juce::Path& path)
{
    juce::StringArray d;
    for (juce::Path::Iterator i (path); i.next();)
    {
        // The iterator gives control points first and the end point last, which is also the order
        // SVG commands take.
        switch (i.elementType)
        {
            case juce::Path::Iterator::startNewSubPath:
                d.add ("M" + point (i.x1, i.y1));
                break;
            case juce::Path::Iterator::lineTo:
                d.add ("L" + point (i.x1, i.y1));
                break;
            case juce::Path::Iterator::quadraticTo:
                d.add ("Q" + point (i.x1, i.y1) + " " + point (i.x2, i.y2));
                break;
            case juce::Path::Iterator::cubicTo:
                d.add ("C" + point (i.x1, i.y1) + " " + point (i.x2, i.y2) + " " + point (i.x3, i.y3));
                break;
            case juce::Path::Iterator::closePath:
                d.add ("Z");
                break;
        }
    }
    return d.joinIntoString (" ");
}

juce::String colourAttributes (const char* name, juce::Colour c, float opacity)
{
    auto s = juce::String (name) + "=\"#" + c.toDisplayString (false).toLowerCase() + "\"";
    // The hex colour carries no alpha, so it goes into an attribute of its own: half alpha under
    // half opacity gives about 0.25.
    const auto alpha = c.getFloatAlpha() * opacity;
    if (alpha < 1.0f)
        s << " " << name << "-opacity=\"" << num (alpha) << "\"";
    return s;
}
} // namespace

SvgRecorder::SvgRecorder (juce::Rectangle<int> c) : canvas (c) { }

juce::Rectangle<int> SvgRecorder::getClipBounds() const
{
    // Callers expect the clip in their own coordinates, so the canvas goes back through the
    // inverse transform and is rounded outwards. Under a scale of 2, a canvas 512 wide reports
    // 256.
    return canvas.toFloat().transformedBy (state.transform.inverted()).getSmallestIntegerContainer();
}

void SvgRecorder::restoreState()
{
    // A restore without a matching save is ignored, as back() on an empty vector is undefined.
    if (saved.empty())
        return;
    state = saved.back();
    saved.pop_back();
}

juce::String SvgRecorder::paintFor (const juce::FillType& fill, const juce::AffineTransform& toCanvas)
{
    // Setting the opacity of a solid fill changes the colour's own alpha, so passing 1.0 avoids
    // applying it twice.
    if (fill.isColour())
        return colourAttributes ("fill", fill.colour, 1.0f);
    if (!fill.isGradient())
    {
        // An image fill leaves the shape in the document unpainted and raises the flag.
        skip (false);
        return "fill=\"none\"";
    }

    const auto& g = *fill.gradient;
    // The fill's own transform applies first, then the one to the canvas, so the gradient points
    // share the space of the path data.
    const auto t = fill.transform.followedBy (toCanvas);
    const auto p1 = g.point1.transformedBy (t), p2 = g.point2.transformedBy (t);
    // Ids run g1, g2 and so on with the list; a repeated gradient gets a new definition, which
    // keeps ids unique.
    const auto id = "g" + juce::String (defs.size() + 1);
    // A radial gradient is centred on point1 and reaches to point2, so points (10, 10) and (13,
    // 14) give a radius of 5.
    juce::String def;
    if (g.isRadial)
        def << "<radialGradient id=\"" << id << "\" gradientUnits=\"userSpaceOnUse\" cx=\"" << num (p1.x) << "\" cy=\""
            << num (p1.y) << "\" r=\"" << num (p1.getDistanceFrom (p2)) << "\">";
    else
        def << "<linearGradient id=\"" << id << "\" gradientUnits=\"userSpaceOnUse\" x1=\"" << num (p1.x) << "\" y1=\""
            << num (p1.y) << "\" x2=\"" << num (p2.x) << "\" y2=\"" << num (p2.y) << "\">";
    for (int i = 0; i < g.getNumColours(); ++i)
        def << "<stop offset=\"" << num ((float) g.getColourPosition (i)) << "\" "
            << colourAttributes ("stop-color", g.getColour (i), fill.getOpacity()) << "/>";
    def << (g.isRadial ? "</radialGradient>" : "</linearGradient>");
    defs.add (def);
    return "fill=\"url(#" + id + ")\"";
}

void SvgRecorder::fillPath (const juce::Path& path, const juce::AffineTransform& t)
{
    // The path's own transform comes before the state's; swapping them would scale or rotate its
    // offset wrongly.
    const auto toCanvas = t.followedBy (state.transform);
    auto shape = path;
    shape.applyTransform (toCanvas);
    // The paint's coordinates are those of the drawing, before the path's own transform.
    const auto paint = paintFor (state.fill, state.transform);
    shapes.add ("<path " + paint + " fill-rule=\"" + (path.isUsingNonZeroWinding() ? "nonzero" : "evenodd") + "\" d=\""
                + pathData (shape) + "\"/>");
}

void SvgRecorder::fillRect (const juce::Rectangle<float>& r)
{
    juce::Path p;
    p.addRectangle (r);
    fillPath (p, {});
}

void SvgRecorder::fillRectList (const juce::RectangleList<float>& list)
{
    for (const auto& r : list)
        fillRect (r);
}

void SvgRecorder::drawLine (const juce::Line<float>& line)
{
    juce::Path p;
    // The line becomes a filled outline one unit thick, so its thickness follows the current
    // transform and it needs no stroke attributes.
    p.addLineSegment (line, 1.0f);
    fillPath (p, {});
}

juce::String SvgRecorder::document() const
{
    juce::String s;
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << canvas.getWidth() << "\" height=\""
      << canvas.getHeight() << "\" viewBox=\"" << canvas.getX() << " " << canvas.getY() << " " << canvas.getWidth()
      << " " << canvas.getHeight() << "\">\n";
    if (!defs.isEmpty())
        s << "<defs>" << defs.joinIntoString ("") << "</defs>\n";
    for (const auto& shape : shapes)
        s << shape << "\n";
    s << "</svg>\n";
    return s;
}
} // namespace elvane::packaging
