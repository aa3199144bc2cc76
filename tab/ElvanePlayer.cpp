/*
 * Draws a strip with a play button, a time bar and numbered marks, and plays one WAV through a
 * FilePlayer. setSource sets the file, its length and the marks; a length of 0 keeps the button
 * disabled and turns playing, seeking and hovering away. While sound runs, a timer copies the
 * transport's position into `position` and repaints, so painting never asks the audio side. A seek
 * writes `position` as well, and toggle starts from there. Painting and the mouse both take their
 * geometry from `timeline`, which resized sets.
 */
#include "tab/ElvanePlayer.h"
#include "base/brand/Palette.h"
#include "base/brand/TextDrawing.h"

#include "base/Format.h"
#include "ui/Shared.h"

namespace elvane
{
namespace
{
const juce::Colour dim = brand::colours::dimmed, secondary = brand::colours::secondary, strip = brand::colours::surface,
                   line = brand::colours::line;

juce::ColourGradient brandGradient (float x1, float x2, float y) { return brand::gradient ({ x1, y }, { x2, y }); }

// The empty string is refused on its own because containsOnly accepts it; the word "3:" splits
// into "3" and "" and so is not taken for a time.
bool allDigits (const juce::String& s) { return s.isNotEmpty() && s.containsOnly ("0123456789"); }

/** Playing this close to the end starts from the beginning again. */
constexpr double restartWithin = 0.2;
constexpr int timerHz = 15;
/** A track change counts as passed this much before the position reaches it. */
constexpr double currentTolerance = 0.05;
} // namespace

// The button stays disabled until setSource has found a file with a length.
ElvanePlayer::ElvanePlayer (Shared& s) : shared (s)
{
    button.setTooltip (U ("렌더된 Elvane 음원을 처음부터 끝까지 재생"));
    button.onClick = [this] { toggle(); };
    showPlaying (false);
    button.setEnabled (false);
    addAndMakeVisible (button);
}

ElvanePlayer::~ElvanePlayer() { stop(); }

// Takes the text up to the first blank as the time and the rest as the title. "1:02:03 07. Song"
// becomes 3723 seconds and "Song"; a line whose first word has no colon, or has anything but
// digits around one, is passed over.
juce::Array<ElvanePlayer::Mark> ElvanePlayer::parseTimestamps (const juce::String& text)
{
    juce::Array<Mark> out;
    for (auto raw : juce::StringArray::fromLines (text))
    {
        const auto lineText = raw.trim();
        const auto blank = lineText.indexOfAnyOf (" \t");
        const auto word = blank < 0 ? lineText : lineText.substring (0, blank);
        const auto parts = juce::StringArray::fromTokens (word, ":", {});
        if (parts.size() < 2)
            continue;
        bool numeric = true;
        double t = 0.0;
        for (auto& p : parts)
        {
            numeric = numeric && allDigits (p.trim());
            // Each part moves the sum up by a factor of 60, so m:ss and h:mm:ss need no separate
            // cases: 1, then 62, then 3723.
            t = t * 60.0 + p.getDoubleValue();
        }
        if (!numeric)
            continue;
        auto title = blank < 0 ? juce::String() : lineText.substring (blank + 1).trim();
        const auto dot = title.indexOf (". ");
        // Only digits before the ". " count as a track number, so "Mr. Blue" stays whole.
        if (dot > 0 && allDigits (title.substring (0, dot)))
            title = title.substring (dot + 2).trim();
        out.add ({ t, title });
    }
    return out;
}

// With a length of 200 s and a bar 400 px wide from x = 100, a press at 300 means 100 s. A mark at
// 101 s has its tick at 302, 2 px away, so the result becomes exactly 101 s.
double ElvanePlayer::seekTime (double len, float barLeft, float barWidth, float x, const juce::Array<Mark>& ms)
{
    if (len <= 0.0 || barWidth <= 0.0f)
        return 0.0;
    double t = juce::jlimit (0.0, len, len * (x - barLeft) / barWidth);
    // The loop runs on after a hit, so of several ticks within reach the last in the list decides.
    for (auto& m : ms)
    {
        const float tick = barLeft + (float) (barWidth * m.time / len);
        if (std::abs (tick - x) < 5.0f)
            t = m.time;
    }
    return t;
}

// Goes through the whole list rather than stopping at the first tick past x. The half pixel lets a
// pointer just short of a tick count as on it: a tick at 200 is reached from x = 199.5.
int ElvanePlayer::markAt (double len, float barLeft, float barWidth, float x, const juce::Array<Mark>& ms)
{
    if (len <= 0.0)
        return -1;
    int found = -1;
    for (int i = 0; i < ms.size(); ++i)
        if (barLeft + (float) (barWidth * ms[i].time / len) <= x + 0.5f)
            found = i;
    return found;
}

void ElvanePlayer::setSource (const juce::File& wav, const juce::String& timestamps)
{
    const auto time = wav.getLastModificationTime();
    // A new render often has the same path, so the modification time is compared too. When both
    // are unchanged, playback goes on and only the marks are replaced.
    if (wav != file || time != fileTime)
    {
        // stop also unloads the old file. toggle loads only when nothing is loaded, so without
        // this it would go on playing the previous WAV.
        stop();
        file = wav;
        fileTime = time;
        length = FilePlayer::lengthOf (shared.formats, file);
        position = 0.0;
    }
    marks = parseTimestamps (timestamps);
    // The index belonged to the old marks and may lie beyond the new ones.
    hovered = -1;
    button.setEnabled (length > 0.0);
    repaint();
}

void ElvanePlayer::showPlaying (bool playing)
{
    button.setButtonText (playing ? U ("❚❚ 일시정지") : U ("▶ Elvane 듣기"));
}

// Keeps the file loaded and the position noted, so that the next toggle resumes here. Also runs
// when another owner takes the output.
void ElvanePlayer::pause()
{
    stopTimer();
    position = audio.position();
    audio.pause();
    showPlaying (false);
    repaint();
}

void ElvanePlayer::toggle()
{
    if (audio.isPlaying())
    {
        pause();
        return;
    }
    if (length <= 0.0)
        return;
    // The file is opened at the first play; until then only its length has been read. A file that
    // has become unreadable leaves the strip as it was.
    if (!audio.isLoaded() && !audio.load (file))
        return;
    // With a length of 180 s, a position of 179.9 s starts again from 0.
    if (position >= length - restartWithin)
        position = 0.0;
    // The callback runs at some later time, when another owner takes the output, and this player
    // may be gone by then.
    juce::WeakReference<ElvanePlayer> self (this);
    audio.play (position,
                [self]
                {
                    if (self != nullptr)
                        self->pause();
                });
    startTimerHz (timerHz);
    showPlaying (true);
    repaint();
}

// Leaves `position` alone: the next toggle loads the file again and goes on from the same place.
void ElvanePlayer::stop()
{
    stopTimer();
    audio.stop();
    showPlaying (false);
}

void ElvanePlayer::timerCallback()
{
    position = audio.position();
    // At the end of the file the transport is only paused, so the file stays loaded, and the
    // position returns to 0 for the next play.
    if (audio.hasFinished())
    {
        stopTimer();
        audio.pause();
        showPlaying (false);
        position = 0.0;
    }
    repaint();
}

void ElvanePlayer::resized()
{
    const int h = getHeight();
    button.setBounds (6, 6, juce::jmin (116, juce::jmax (0, getWidth() - 12)), juce::jmax (0, h - 12));
    // Leaves 12 px, a 64 px column for the time and 6 px between button and bar, with a like
    // column at the right; paint draws the times into these columns, so the numbers there must
    // agree. A strip 800 px wide gets its timeline from 204 to 724.
    const int left = button.getRight() + 12 + 64 + 6;
    const int right = getWidth() - 6 - 64 - 6;
    timeline = { left, (h - 28) / 2, juce::jmax (0, right - left), 28 };
}

juce::Rectangle<float> ElvanePlayer::bar() const
{
    // A 4 px line in the middle of the 28 px timeline: 12 above, 12 below.
    return { (float) timeline.getX(), (float) timeline.getY() + 12.0f, (float) timeline.getWidth(), 4.0f };
}

void ElvanePlayer::paint (juce::Graphics& g)
{
    g.setColour (strip);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 8.0f);

    // Has to come before the rest, because the played share and markX divide by the length.
    if (length <= 0.0)
    {
        g.setColour (dim);
        g.setFont (12.5f);
        g.drawText (U ("렌더하면 여기서 Elvane 전체를 들을 수 있음 (곡이 바뀌는 자리마다 번호 표시)"),
                    button.getRight() + 28,
                    0,
                    juce::jmax (0, getWidth() - button.getRight() - 34),
                    getHeight(),
                    juce::Justification::centredLeft,
                    true);
        return;
    }

    g.setFont (12.5f);
    g.setColour (secondary);
    g.drawText (mmss (position), button.getRight() + 12, 0, 64, getHeight(), juce::Justification::centred);
    g.drawText (mmss (length), getWidth() - 6 - 64, 0, 64, getHeight(), juce::Justification::centred);

    const auto b = bar();
    g.setColour (line);
    g.fillRoundedRectangle (b, 2.0f);
    const float played = (float) juce::jlimit (0.0, 1.0, position / length);
    if (played > 0.0f)
    {
        g.setGradientFill (brandGradient (b.getX(), b.getRight(), b.getY()));
        g.fillRoundedRectangle (b.withWidth (b.getWidth() * played), 2.0f);
    }
    paintMarks (g);
    if (juce::isPositiveAndBelow (hovered, marks.size()))
        paintHoveredTitle (g);
}

// Needs a length above 0; paint returns early without one, before either of the callers here is
// reached.
float ElvanePlayer::markX (double t) const
{
    const auto b = bar();
    return b.getX() + (float) (b.getWidth() * t / length);
}

void ElvanePlayer::paintMarks (juce::Graphics& g) const
{
    int current = -1; // the last track change the position has passed
    // A mark at 60 s counts as passed from 59.95 s, so a seek to a mark shows its own number as
    // current even if the transport reports slightly less.
    for (int i = 0; i < marks.size(); ++i)
        if (marks[i].time <= position + currentTolerance)
            current = i;

    for (int i = 0; i < marks.size(); ++i)
    {
        const float x = markX (marks[i].time);
        g.setColour (dim);
        g.fillRect (
            juce::Rectangle<float> (x, (float) timeline.getY() + 4.0f, 1.0f, (float) timeline.getHeight() - 8.0f));
        if (i == hovered)
            continue; // its title stands there instead
        // A number only where it fits before the next change.
        const auto number = juce::String (i + 1);
        const juce::Font f (11.5f, i == current ? juce::Font::bold : juce::Font::plain);
        // The last mark has the room up to the end of the bar. A number 10 px wide needs at least
        // 16 px to the next tick.
        const float nextX = i + 1 < marks.size() ? markX (marks[i + 1].time) : bar().getRight();
        const float w = f.getStringWidthFloat (number);
        if (nextX - x < w + 6.0f)
            continue;
        g.setFont (f);
        g.setColour (i == current ? juce::Colours::white : dim);
        g.drawText (number,
                    juce::Rectangle<float> (x + 3.0f, (float) timeline.getY() - 2.0f, w + 2.0f, 13.0f),
                    juce::Justification::centredLeft,
                    false);
    }
}

// `hovered` must be a valid index, which paint checks before the call. An untitled mark shows its
// number.
void ElvanePlayer::paintHoveredTitle (juce::Graphics& g) const
{
    const auto b = bar();
    const auto& m = marks.getReference (hovered);
    const auto label = m.title.isNotEmpty() ? m.title : juce::String (hovered + 1);
    const juce::Font f (12.5f, juce::Font::bold);
    const float w = juce::jmin (b.getWidth(), f.getStringWidthFloat (label) + 14.0f);
    // The box starts 3 px left of the tick and is pushed back inside the bar near its end. The
    // inner jmax keeps the upper limit from falling below the lower one, which jlimit requires.
    const float x = juce::jlimit (b.getX(), juce::jmax (b.getX(), b.getRight() - w), markX (m.time) - 3.0f);
    const juce::Rectangle<float> box (x, (float) timeline.getY() - 4.0f, w, 16.0f);
    g.setColour (strip);
    g.fillRect (box);
    g.setColour (juce::Colours::white);
    g.setFont (f);
    brand::drawText (g, label, box.reduced (7.0f, 0.0f), juce::Justification::centredLeft, true);
}

void ElvanePlayer::updateHover (juce::Point<float> p)
{
    int h = -1;
    // The area reaches 10 px above and below the timeline, so that the thin bar is easy to hit.
    if (length > 0.0 && !marks.isEmpty() && timeline.toFloat().expanded (0.0f, 10.0f).contains (p))
        h = markAt (length, bar().getX(), bar().getWidth(), p.x, marks);
    if (h != hovered)
    {
        hovered = h;
        repaint();
    }
}

void ElvanePlayer::seek (juce::Point<float> p)
{
    if (length <= 0.0 || !timeline.toFloat().expanded (0.0f, 8.0f).contains (p))
        return;
    position = seekTime (length, bar().getX(), bar().getWidth(), p.x, marks);
    // Before the first play nothing is loaded; the noted position is then enough, since toggle
    // starts from it.
    if (audio.isLoaded())
        audio.setPosition (position);
    repaint();
}

void ElvanePlayer::mouseMove (const juce::MouseEvent& e) { updateHover (e.position); }
void ElvanePlayer::mouseExit (const juce::MouseEvent&)
{
    if (hovered != -1)
    {
        hovered = -1;
        repaint();
    }
}
void ElvanePlayer::mouseDown (const juce::MouseEvent& e) { seek (e.position); }
void ElvanePlayer::mouseDrag (const juce::MouseEvent& e)
{
    seek (e.position);
    // JUCE sends drags in place of moves while a button is held, so the hover has to be followed
    // here as well.
    updateHover (e.position);
}
} // namespace elvane
