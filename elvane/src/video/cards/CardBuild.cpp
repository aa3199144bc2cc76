#include "video/cards/CardBuild.h"

namespace elvane::video::cards
{
TextBox CardBuild::caption (const std::string& text, double x, double y, double alignX, double size) const
{
    auto st = look.style (size, true, look.accent);
    st.letterSpacing = size * 0.26;
    return layoutText (ctx.text, text, st, x, y, alignX);
}

TextBox
CardBuild::line (const std::string& text, const TextStyle& st, double x, double y, double alignX, double minSize) const
{
    return layoutText (ctx.text, text, st, x, y, alignX, minSize);
}
} // namespace elvane::video::cards
