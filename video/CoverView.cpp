/*
 * Draws the video cover as a rounded tile with a caption beside it, and turns a click or a dropped
 * image into a call to its owner. set writes the caption from the kind, path and verdict, notes
 * the request in pending and starts the reader; the result comes back through decoded, which may
 * change the caption to a warning before it runs the waiting callback. With nothing to read, set
 * calls decoded itself, so both ways end in the same place.
 */
#include "video/CoverView.h"

#include "base/brand/Palette.h"
#include "base/brand/WrappedText.h"
#include "base/i18n/Lang.h"
#include "protocol/StateMembers.h"
#include "video/CoverImage.h"
#include "video/StyleFiles.h"

#include <utility>

namespace elvane
{
namespace
{
// CoverImage::maxSide follows from this size: 120 at double density is 240, and a 480 by 240
// picture still fills that without being enlarged.
constexpr int maxTile = 120, captionGap = 12;
constexpr float outlineRadius = 6.0f, imageRadius = 5.0f;

bool namesAFile (const juce::String& kind)
{
    const auto k = protocol::values::coverKind.fromName (kind.toStdString());
    return k == protocol::CoverKind::config || k == protocol::CoverKind::folder;
}
} // namespace

CoverView::CoverView()
{
    reader.onRead = [this] (const juce::Image& image) { decoded (image); };
    show (captionFor ({}, {}));
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

CoverView::Caption CoverView::captionFor (const juce::String& kind, const juce::File& path, const juce::String& problem)
{
    if (problem.isNotEmpty())
        return { problem, true };
    using protocol::CoverKind;
    switch (protocol::values::coverKind.fromName (kind.toStdString()))
    {
        case CoverKind::config:
            return { U ("직접 고른 이미지"), false };
        case CoverKind::folder:
            return { U ("앨범 폴더 이미지: ") + path.getFileName(), false };
        case CoverKind::embedded:
            return { U ("첫 곡에 들어 있는 아트워크 사용"), false };
        case CoverKind::missing:
            return { U ("지정한 파일이 없음: ") + path.getFileName(), true };
        case CoverKind::none:
            break;
    }
    return { U ("없음 — 영상에 빈 칸으로 표시"), true };
}

juce::String CoverView::unreadable (const juce::File& image)
{
    return U ("이미지를 읽을 수 없어 쓰지 않음: ") + image.getFileName();
}

bool CoverView::acceptsFiles (const juce::StringArray& files)
{
    // The count is checked before files[0] is read, and the path must be absolute because
    // juce::File asserts on a relative one.
    return files.size() == 1 && juce::File::isAbsolutePath (files[0])
           && StyleFiles::isCoverImage (juce::File (files[0]));
}

namespace
{
/** What identifies a set and the files it names as they are now. */
juce::String keyOf (const juce::String& kind,
                    const juce::File& path,
                    const juce::File& preview,
                    const std::optional<juce::String>& problem)
{
    auto stamp = [] (const juce::File& f)
    {
        return f.getFullPathName() + "|" + juce::String (f.getSize()) + "|"
               + juce::String (f.getLastModificationTime().toMilliseconds());
    };
    // The 1 or 0 keeps an empty reason (usable, ends in 1) apart from no verdict (ends in 0),
    // which decoded treats differently.
    return kind + "|" + stamp (path) + "|" + stamp (preview) + "|" + (problem.has_value() ? "1" + *problem : "0");
}
} // namespace

void CoverView::set (const juce::String& kind,
                     const juce::File& path,
                     const juce::File& preview,
                     const std::optional<juce::String>& problem,
                     std::function<void()> judged)
{
    const auto key = keyOf (kind, path, preview, problem);
    // While a read runs, even the same key starts over: the new callback needs a verdict to wait
    // for, and replaces the earlier one, which never runs.
    if (key == shownKey && !reader.isReading())
    {
        if (judged)
            judged();
        return;
    }
    shownKey = key;
    // Cancelled before pending changes, since decoded judges whatever arrives against the path
    // held there.
    reader.cancel();
    picture = {};
    const auto why = problem.value_or (juce::String());
    show (captionFor (kind, path, why));
    pending = { kind, path, problem.has_value(), std::move (judged) };

    // A cover the tool can't use gives the videos none, and the tile shows what they will.
    const auto first = namesAFile (kind) ? path : preview;
    if (why.isNotEmpty() || (!first.existsAsFile() && !preview.existsAsFile()))
    {
        decoded ({});
        return;
    }
    // A format this side cannot decode (WebP) is shown through the copy the tool extracted.
    reader.decode = [preview] (const juce::File& f)
    {
        // Runs after set has returned, hence the copy of preview; comparing it with f avoids
        // loading the same bad file twice.
        auto image = CoverImage::load (f);
        return image.isValid() || f == preview ? image : CoverImage::load (preview);
    };
    reader.read (first);
}

void CoverView::decoded (const juce::Image& image)
{
    picture = image;
    // A broken front.jpg with no usable copy becomes a warning here; a WebP keeps its caption,
    // since failing to decode it proves nothing about the file.
    if (!pending.verdictGiven && !picture.isValid() && namesAFile (pending.kind) && pending.path.existsAsFile()
        && CoverImage::decodesType (pending.path))
        show ({ unreadable (pending.path), true });
    repaint();
    // Taken out of pending before it runs, so a callback that calls set again neither runs twice
    // nor wipes out the new one.
    if (auto judged = std::exchange (pending.judged, nullptr))
        judged();
}

void CoverView::show (const Caption& caption)
{
    shown = caption;
    usable = !shown.warning;
    repaint();
}

void CoverView::paint (juce::Graphics& g)
{
    namespace colours = brand::colours;
    const int side = juce::jmin (getWidth(), getHeight(), maxTile);
    const auto tile = juce::Rectangle<int> (0, (getHeight() - side) / 2, side, side).toFloat();

    if (picture.isValid())
    {
        juce::Graphics::ScopedSaveState saved (g);
        juce::Path clip;
        clip.addRoundedRectangle (tile.reduced (1.0f), imageRadius);
        g.reduceClipRegion (clip);
        // Fills and crops: a 480 by 320 picture on a 120 tile is drawn 180 by 120, losing 30 at
        // each side.
        g.drawImage (picture, tile, juce::RectanglePlacement::centred | juce::RectanglePlacement::fillDestination);
    }
    else
    {
        g.setColour (colours::control);
        g.fillRoundedRectangle (tile, outlineRadius);
        g.setColour (colours::dimmed);
        g.setFont (juce::Font (12.5f));
        g.drawText (U ("+ 자켓"), tile, juce::Justification::centred, true);
    }
    g.setColour (hover ? colours::accent : colours::line);
    g.drawRoundedRectangle (tile.reduced (hover ? 1.0f : 0.5f), outlineRadius, hover ? 2.0f : 1.0f);

    auto text = getLocalBounds().withTrimmedLeft (side + captionGap);
    // Of 56 pixels the caption takes 36 and the hint 20; at a height of 50 the hint gets 14.
    auto lines = text.withSizeKeepingCentre (text.getWidth(), juce::jmin (text.getHeight(), 56));
    g.setColour (shown.warning ? colours::notice : colours::secondary);
    g.setFont (juce::Font (13.0f));
    brand::drawWrapped (g, shown.text, lines.removeFromTop (36), juce::Justification::bottomLeft, 2);
    g.setColour (colours::dimmed);
    g.setFont (juce::Font (12.0f));
    brand::drawWrapped (g, U ("눌러서 고르거나 이미지 끌어다 놓기 (png/jpg)"), lines, juce::Justification::topLeft, 1);
}

void CoverView::mouseUp (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

void CoverView::fileDragEnter (const juce::StringArray&, int, int)
{
    hover = true;
    repaint();
}

void CoverView::fileDragExit (const juce::StringArray&)
{
    hover = false;
    repaint();
}

void CoverView::filesDropped (const juce::StringArray& files, int, int)
{
    hover = false;
    repaint();
    if (acceptsFiles (files) && onFile)
        onFile (juce::File (files[0]));
}
} // namespace elvane
