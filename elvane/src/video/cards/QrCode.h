#pragma once

#include <cairo.h>
#include <string>
#include <vector>

namespace elvane::video::cards
{
/** A QR code as a square of modules (true = dark), without its quiet zone. */
struct QrCode
{
    int size = 0; // modules per side; 0 = none
    std::vector<bool> dark;

    bool at (int x, int y) const { return x >= 0 && y >= 0 && x < size && y < size && dark[(size_t) (y * size + x)]; }
    explicit operator bool() const { return size > 0; }

    /** The code of a text (8-bit, medium error correction: a phone still reads it through video compression).
        Empty, with the reason, when it can't be made (no text, too long, no QR library). */
    static QrCode encode (const std::string& text, std::string& why);
};

/** Light modules around the code that readers need to find it; four is the least the standard allows. */
constexpr int qrQuietModules = 4;

/** Draws the code with its quiet zone as a light square at (x, y), dark modules in `ink`, each module a whole
    number of pixels (so none is blurred). Returns the side drawn in pixels. */
int drawQr (cairo_t* cr, const QrCode& code, double x, double y, int modulePx, double inkR, double inkG, double inkB);

/** The module size that fits the code and its quiet zone into side pixels (at least 1). */
int qrModulePx (const QrCode& code, double side);
} // namespace elvane::video::cards
