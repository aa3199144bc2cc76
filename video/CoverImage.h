#pragma once

#include "base/Juce.h"

namespace elvane
{
/** The cover tile's picture, decoded no larger than the tile can use. A cover is often a print master
    (8000 pixels a side, CMYK): a JPEG is decoded by libjpeg at the smallest of its eighth scales that
    still covers the target, in any of its colour spaces, so the full-size picture never exists here;
    other formats go through JUCE's decoders and are scaled down at once. Message thread or any other. */
struct CoverImage
{
    /** The longest side kept: the tile is at most 120 pixels, drawn cropped to fill, on screens up to
        twice as dense, with room for the crop. */
    static constexpr int maxSide = 480;

    /** The picture in `file` with its longer side at most `longest`, or an invalid image when the file
        is missing, is not an image this side can decode, or is damaged (a JPEG that ends early). */
    static juce::Image load (const juce::File& file, int longest = maxSide);

    /** Whether the app decodes this type itself, so that a failure to decode means a bad file; a
        WebP is drawn from the copy the tool extracts. */
    static bool decodesType (const juce::File& file);

    /** libjpeg's scale in eighths (1 to 8) for a picture of `width` × `height`: the smallest whose longer
        side is still at least `longest`, or 8 (full size) when the picture is no larger than that. */
    static int jpegEighths (int width, int height, int longest);
};
} // namespace elvane
