/*
 * Exports a planned video as a folder from which After Effects can rebuild it: stills of the
 * layers, a WAV of the mixed sound, a JSON description and a script that carries the same data.
 * writeAeExport draws the pictures first, mostly through layerPng, and collects the track and card
 * entries on the way; then it mixes the sound through writeWav and writes the two text files last.
 * A step that fails ends the export. The file names and JSON fields are shared between the C++ and
 * the script text, so both have to change together.
 */
#include "video/AeExport.h"

#include "core/AtomicFile.h"
#include "core/Json.h"
#include "video/ImageFile.h"
#include "video/cards/CardReel.h"
#include "video/layers/TrackTextLayer.h"
#include "video/layers/WindowLayer.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace fs = std::filesystem;

namespace elvane::video
{
namespace
{
// Takes the sound from audio in blocks and writes it as 16-bit stereo; audio has to stand at its
// first frame. After the first failed write, put does nothing more and the loop ends.
bool writeWav (AudioProgram& audio, const fs::path& path, std::string& err)
{
    FILE* f = std::fopen (path.c_str(), "wb");
    if (f == nullptr)
    {
        err = "cannot write " + path.string() + ": " + std::strerror (errno);
        return false;
    }
    // A failed write (a full disk) only sets the stream's error flag; fclose alone would not report it.
    bool ok = true;
    const auto put = [&] (const void* data, size_t size, size_t count)
    { ok = ok && std::fwrite (data, size, count, f) == count; };
    const long long frames = audio.lengthFrames();
    const unsigned dataBytes = (unsigned) std::min<long long> (frames * 4, 0xFFFFFFF0LL);
    // u32 and u16 copy the value's bytes as they lie in memory, which gives the little-endian
    // fields of a WAV file on a little-endian machine.
    const auto u32 = [&] (unsigned v) { put (&v, 4, 1); };
    const auto u16 = [&] (unsigned short v) { put (&v, 2, 1); };
    put ("RIFF", 1, 4);
    // 36 counts the header bytes that follow this field. A frame is two samples of two bytes, so
    // 1000 frames make 4000 bytes of data and a size of 4036.
    u32 (36 + dataBytes);
    put ("WAVEfmt ", 1, 8);
    u32 (16);
    u16 (1);
    u16 (2);
    u32 (AudioStream::rate);
    u32 (AudioStream::rate * 4);
    u16 (4);
    u16 (16);
    put ("data", 1, 4);
    u32 (dataBytes);
    std::vector<float> block;
    std::vector<short> pcm;
    for (long long done = 0; ok && done < frames;)
    {
        const int n = (int) std::min<long long> (8192, frames - done);
        audio.next (n, block);
        pcm.resize ((size_t) n * 2);
        // Clips that overlap can add up to more than full scale, so each sample is clamped before
        // the conversion: 1.7 becomes 32767 instead of overflowing a short, and 0.5 becomes 16384.
        for (size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = (short) std::lround (std::fmax (-1.0, std::fmin (1.0, block[i])) * 32767.0);
        put (pcm.data(), 2, pcm.size());
        done += n;
    }
    // fclose may change errno, so the value left by a failed write is saved first. fclose also
    // flushes what is still buffered, so a full disk may show only there, and then errno itself
    // holds the reason.
    const int writeErrno = errno;
    const bool closed = std::fclose (f) == 0;
    if (!ok || !closed)
    {
        err = "cannot write " + path.string() + ": " + std::strerror (ok ? errno : writeErrno);
        return false;
    }
    return true;
}

// Each picture has the size of the whole frame, so the script can stack them without positioning
// any.
bool layerPng (const Scene& scene, const fs::path& path, const std::function<void (cairo_t*)>& paint, std::string& err)
{
    auto s = makeImageSurface (scene.width(), scene.height());
    if (!s)
    {
        err = "out of memory";
        return false;
    }
    cairo_t* cr = cairo_create (s.get());
    paint (cr);
    cairo_destroy (cr);
    // Pending drawing has to reach the pixels before savePng reads them.
    cairo_surface_flush (s.get());
    return imagefile::savePng (s.get(), path.string(), err);
}

// The data goes into the script as a literal with every non-ASCII character escaped, so nothing has to be
// parsed (or evaluated) at run time and no title can break out of its string.
const char* scriptHead =
    "// Builds the composition from the files beside this script. In After Effects: File > Scripts > Run Script File.\n"
    "var data = ";

const char* script = R"JSX(;
(function () {
    var folder = new File($.fileName).parent;
    app.beginUndoGroup("Elvane import");
    var comp = app.project.items.addComp(data.name, data.width, data.height, 1, data.duration, data.fps);
    function importFile(name) {
        var file = new File(folder.fsName + "/" + name);
        if (!file.exists) return null;
        return app.project.importFile(new ImportOptions(file));
    }
    var audio = importFile("audio.wav");
    if (audio) comp.layers.add(audio);
    // The demo's layers stand between the intro and the outro.
    function demoSpan(layer) {
        if (!layer) return layer;
        layer.inPoint = data.demo_start;
        layer.outPoint = data.demo_end;
        return layer;
    }
    var cards = data.cards || [];
    for (var g = 0; g < cards.length; g++) {
        var ground = importFile("card_background.png");
        if (!ground) break;
        var gl = comp.layers.add(ground);
        gl.inPoint = cards[g].start;
        gl.outPoint = cards[g].end;
        gl.name = "Card background (" + cards[g].name + ")";
    }
    var bg = importFile("background.png");
    var bgLayer = bg ? demoSpan(comp.layers.add(bg)) : null;
    var cover = importFile("cover.png");
    var mask = importFile("window_mask.png");
    if (cover && mask) {
        var coverLayer = demoSpan(comp.layers.add(cover));
        var maskLayer = demoSpan(comp.layers.add(mask));
        coverLayer.moveAfter(maskLayer);
        coverLayer.trackMatteType = TrackMatteType.ALPHA;
        maskLayer.enabled = false;
    }
    var texts = importFile("texts.png");
    if (texts) demoSpan(comp.layers.add(texts));
    for (var i = 0; i < data.tracks.length; i++) {
        var t = data.tracks[i];
        var item = importFile(t.image);
        if (!item) continue;
        var layer = comp.layers.add(item);
        layer.inPoint = t.start;
        layer.outPoint = t.end;
        layer.name = t.number + ". " + t.title;
        var opacity = layer.property("Transform").property("Opacity");
        opacity.setValueAtTime(t.start, t.start > 0 ? 0 : 100);
        opacity.setValueAtTime(Math.min(t.end, t.start + 0.7), 100);
    }
    var logo = importFile("logo.png");
    if (logo) demoSpan(comp.layers.add(logo));
    for (var c = 0; c < cards.length; c++) {
        if (!cards[c].image) continue; // the end screen: the background alone
        var card = importFile(cards[c].image);
        if (!card) continue;
        var cl = comp.layers.add(card);
        cl.inPoint = cards[c].start;
        cl.outPoint = cards[c].end;
        cl.name = cards[c].name;
        var fade = cl.property("Transform").property("Opacity");
        var half = Math.min(data.transition / 2, (cards[c].end - cards[c].start) / 2);
        fade.setValueAtTime(cards[c].start, cards[c].start > 0 ? 0 : 100);
        fade.setValueAtTime(cards[c].start + half, 100);
        fade.setValueAtTime(cards[c].end - half, 100);
        fade.setValueAtTime(cards[c].end, cards[c].end < data.duration - 0.001 ? 0 : 100);
    }
    for (var m = 0; m < data.tracks.length; m++) {
        var mv = new MarkerValue(data.tracks[m].number + ". " + data.tracks[m].title);
        comp.markerProperty.setValueAtTime(data.tracks[m].start, mv);
    }
    comp.openInViewer();
    app.endUndoGroup();
})();
)JSX";
} // namespace

bool writeAeExport (const Scene& scene, const VideoPlan& plan, int fps, const fs::path& folder, std::string& err)
{
    std::error_code ec;
    fs::create_directories (folder, ec);
    if (ec)
    {
        err = ec.message();
        return false;
    }
    // The still layers are drawn as they look at time 0 with no sound.
    const SoundFrame silent;
    const FrameContext f { 0.0, silent, plan.timeline };
    const auto& layers = scene.layers();
    // The returned painter keeps its own copy of the name but only refers to layers and f, so it
    // must not outlive this function. If no layer has the name, nothing is drawn and the picture
    // is still saved.
    const auto drawNamed = [&] (const std::string& name)
    {
        return [&, name] (cairo_t* cr)
        {
            for (const auto& l : layers)
                if (l->name() == name)
                    l->draw (cr, f);
        };
    };
    bool ok = layerPng (scene, folder / "background.png", drawNamed ("background"), err)
              && layerPng (scene, folder / "texts.png", drawNamed ("texts"), err)
              && layerPng (scene, folder / "logo.png", drawNamed ("logo"), err);
    if (ok && scene.window() != nullptr)
    {
        auto cover = scene.window()->coverImage();
        auto mask = scene.window()->maskImage();
        ok = cover && mask && imagefile::savePng (cover.get(), (folder / "cover.png").string(), err)
             && imagefile::savePng (mask.get(), (folder / "window_mask.png").string(), err);
    }
    const auto& seq = plan.scene.cards.sequence;
    const double demoEnd = seq.empty() ? plan.length : seq.demoEnd();
    Json tracks = Json::array();
    for (size_t i = 0; ok && i < plan.timeline.marks.size(); ++i)
    {
        const auto& m = plan.timeline.marks[i];
        // A track lasts until the next mark, the last one until the demo ends: marks at 0, 180 and
        // 400 with a demo end of 600 give the ends 180, 400 and 600.
        const double end = i + 1 < plan.timeline.marks.size() ? plan.timeline.marks[i + 1].at : demoEnd;
        char name[32];
        // The file is numbered by the mark's place in the list, while "number" in the JSON comes
        // from the track. The name is recorded even when there is no track text to draw; the
        // script then finds no such file and adds no layer.
        std::snprintf (name, sizeof (name), "track_%02d.png", (int) i + 1);
        if (scene.trackText() != nullptr)
            ok = layerPng (
                scene,
                folder / name,
                [&] (cairo_t* cr) { scene.trackText()->drawTrack (cr, (size_t) m.track, 1.0, 0); },
                err);
        const auto& t = plan.timeline.tracks[(size_t) m.track];
        tracks.push_back ({ { "number", t.number },
                            { "title", t.title },
                            { "artist", t.artist },
                            { "start", m.at },
                            { "end", end },
                            { "image", name } });
    }
    // The cards: each as it has settled, over its own slot, on the cards' background.
    Json cardList = Json::array();
    const auto* reel = scene.reel();
    if (ok && reel != nullptr && plan.kind == protocol::OutputKind::elvane)
    {
        ok = imagefile::savePng (reel->background().picture(), (folder / "card_background.png").string(), err);
        for (const auto* list : { &seq.intro, &seq.outro })
            for (size_t i = 0; ok && i < list->size(); ++i)
            {
                const auto& slot = (*list)[i];
                const auto* card = reel->card (slot.kind);
                // The suffixes give the two bumpers separate names and pictures even if cardName
                // returns the same word for both.
                std::string name = cards::cardName (slot.kind);
                if (slot.kind == cards::CardKind::bumperIn)
                    name += "_intro";
                else if (slot.kind == cards::CardKind::bumperOut)
                    name += "_outro";
                // A slot without a card gets an empty image name: the script still lays the card
                // background over the slot but adds no card.
                const std::string image = card != nullptr ? "card_" + name + ".png" : std::string();
                if (card != nullptr)
                    ok = layerPng (
                        scene, folder / image, [&] (cairo_t* cr) { card->draw (cr, card->settleSec()); }, err);
                cardList.push_back (
                    { { "name", name }, { "image", image }, { "start", slot.start }, { "end", slot.end() } });
            }
    }
    if (!ok)
        return false;
    // A new program starts at frame 0, as writeWav needs.
    AudioProgram audio (plan.clips, plan.length);
    if (!writeWav (audio, folder / "audio.wav", err))
        return false;
    Json markers = { { "name", plan.scene.settings.album.empty() ? "Elvane" : plan.scene.settings.album },
                     { "kind", protocol::toName (plan.kind) },
                     { "width", scene.width() },
                     { "height", scene.height() },
                     { "fps", fps },
                     { "duration", plan.length },
                     { "tracks", tracks },
                     { "demo_start", seq.empty() ? 0.0 : seq.demoStart() },
                     { "demo_end", seq.empty() ? plan.length : seq.demoEnd() },
                     { "transition", cards::times::transition },
                     { "cards", cardList } };
    // Invalid UTF-8 is replaced in the script's data, where dump would otherwise throw. The script
    // holds its own copy of the data, so editing markers.json alone doesn't change what it builds.
    return writeFileAtomic (folder / "markers.json", dumpPretty (markers) + "\n", err)
           && writeFileAtomic (folder / "build.jsx",
                               scriptHead + markers.dump (-1, ' ', true, Json::error_handler_t::replace) + script,
                               err);
}
} // namespace elvane::video
