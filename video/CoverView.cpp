#include "video/CoverView.h"

#include "app/brand/Palette.h"
#include "app/i18n/Lang.h"
#include "protocol/StateMembers.h"
#include "video/StyleFiles.h"

namespace elvane
{
namespace
{
constexpr int maxTile = 120, captionGap = 12;
constexpr float outlineRadius = 6.0f, imageRadius = 5.0f;

juce::Image loadImage (const juce::File& f)
{
    return f.existsAsFile() ? juce::ImageFileFormat::loadFrom (f) : juce::Image();
}
} // namespace

CoverView::CoverView()
{
    shown = captionFor ({}, {});
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

CoverView::Caption CoverView::captionFor (const juce::String& kind, const juce::File& path)
{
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

bool CoverView::acceptsFiles (const juce::StringArray& files)
{
    return files.size() == 1 && juce::File::isAbsolutePath (files[0])
           && StyleFiles::isCoverImage (juce::File (files[0]));
}

void CoverView::set (const juce::String& kind, const juce::File& path, const juce::File& preview)
{
    picture = {};
    if (const auto k = protocol::values::coverKind.fromName (kind.toStdString());
        k == protocol::CoverKind::config || k == protocol::CoverKind::folder)
        picture = loadImage (path);
    // A format this side cannot decode (WebP) is shown through the copy the tool extracted.
    if (!picture.isValid())
        picture = loadImage (preview);
    shown = captionFor (kind, path);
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
    auto lines = text.withSizeKeepingCentre (text.getWidth(), juce::jmin (text.getHeight(), 56));
    g.setColour (shown.warning ? colours::notice : colours::secondary);
    g.setFont (juce::Font (13.0f));
    g.drawFittedText (shown.text, lines.removeFromTop (36), juce::Justification::bottomLeft, 2, 0.9f);
    g.setColour (colours::dimmed);
    g.setFont (juce::Font (12.0f));
    g.drawFittedText (U ("눌러서 고르거나 이미지 끌어다 놓기 (png/jpg)"), lines, juce::Justification::topLeft, 1, 0.8f);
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
