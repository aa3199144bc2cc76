/*
 * Turns a text into a grid of modules with libqrencode and paints it with cairo on a white square.
 * qrModulePx() picks the whole-pixel module size that drawQr() is then given, and both count the
 * quiet zone on each side. An empty code gets size 1 from the first and draws nothing in the
 * second.
 */
#include "video/cards/QrCode.h"

#include "core/Messages.h"

#include <algorithm>
#include <cmath>

#ifdef ELVANE_HAVE_QRENCODE
#include <qrencode.h>
#endif

namespace elvane::video::cards
{
namespace
{
/** Longest text given to the encoder: more would make modules too small to read on a screen. */
constexpr size_t maxTextBytes = 600;
} // namespace

QrCode QrCode::encode (const std::string& text, std::string& why)
{
    QrCode q;
    if (text.empty())
    {
        why = tr ("no address");
        return q;
    }
    if (text.size() > maxTextBytes)
    {
        why = tr ("the address is too long for a QR code");
        return q;
    }
#ifdef ELVANE_HAVE_QRENCODE
    // Version 0 lets the library choose the smallest code that holds the text.
    QRcode* c = QRcode_encodeString8bit (text.c_str(), 0, QR_ECLEVEL_M);
    if (c == nullptr)
    {
        why = tr ("the QR code could not be made");
        return q;
    }
    q.size = c->width;
    q.dark.resize ((size_t) c->width * c->width);
    // Each byte describes one module, and only its lowest bit says whether it is dark.
    for (int i = 0; i < c->width * c->width; ++i)
        q.dark[(size_t) i] = (c->data[i] & 1) != 0;
    QRcode_free (c);
#else
    why = tr ("this build has no QR library");
#endif
    return q;
}

int qrModulePx (const QrCode& code, double side)
{
    if (!code)
        return 1;
    // Rounded down so the square fits: 29 modules plus 8 quiet ones in 380 px give 10 px each, 370
    // in all.
    return std::max (1, (int) std::floor (side / (code.size + 2 * qrQuietModules)));
}

int drawQr (cairo_t* cr, const QrCode& code, double x, double y, int m, double r, double g, double b)
{
    if (!code)
        return 0;
    const int side = (code.size + 2 * qrQuietModules) * m;
    x = std::round (x);
    y = std::round (y);
    cairo_save (cr);
    // Whole-pixel corners and no antialiasing keep the module edges sharp.
    cairo_set_antialias (cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb (cr, 1, 1, 1);
    cairo_rectangle (cr, x, y, side, side);
    cairo_fill (cr);
    cairo_set_source_rgb (cr, r, g, b);
    const double ox = x + qrQuietModules * m, oy = y + qrQuietModules * m;
    for (int row = 0; row < code.size; ++row)
        for (int col = 0; col < code.size;)
        {
            if (!code.at (col, row))
            {
                ++col;
                continue;
            }
            // A run of dark modules as one rectangle: no seams between neighbours.
            int end = col;
            while (end < code.size && code.at (end, row))
                ++end;
            cairo_rectangle (cr, ox + col * m, oy + row * m, (end - col) * m, m);
            col = end;
        }
    cairo_fill (cr);
    cairo_restore (cr);
    return side;
}
} // namespace elvane::video::cards
