#include "analysis/DamageNote.h"

#include "core/Messages.h"

#include <cmath>
#include <cstdio>

namespace elvane::damagenote
{
namespace
{
using Kind = DecodeDamage::Kind;

const char* nameOf (Kind k)
{
    switch (k)
    {
        case Kind::CutShort:
            return "cut_short";
        case Kind::Lost:
            return "lost";
        case Kind::Unmeasured:
            return "unmeasured";
        case Kind::None:
            break;
    }
    return "";
}

double rounded (double v) { return std::round (v * 1000.0) / 1000.0; }

/** Seconds as a listener counts them: tenths under ten seconds, whole seconds above; never "0". */
std::string seconds (double s)
{
    char buf[32];
    if (s < 9.95)
        std::snprintf (buf, sizeof (buf), "%.1f", std::max (0.1, s));
    else
        std::snprintf (buf, sizeof (buf), "%.0f", s);
    return buf;
}
} // namespace

Json toJson (const DecodeDamage& d)
{
    if (!d.damaged())
        return nullptr;
    return { { "kind", nameOf (d.kind) },
             { "read", rounded (d.readSec) },
             { "length", rounded (d.lengthSec) },
             { "lost", rounded (d.lostSec) } };
}

DecodeDamage fromJson (const Json& j)
{
    DecodeDamage d;
    if (!j.is_object())
        return d;
    const std::string kind = getString (j, "kind");
    for (const Kind k : { Kind::CutShort, Kind::Lost, Kind::Unmeasured })
        if (kind == nameOf (k))
            d.kind = k;
    d.readSec = getNumber (j, "read", 0);
    d.lengthSec = getNumber (j, "length", 0);
    d.lostSec = getNumber (j, "lost", 0);
    return d;
}

std::string message (const std::string& file, const DecodeDamage& d)
{
    switch (d.kind)
    {
        case Kind::CutShort:
            return d.lengthSec > 0
                       ? tr ("{0} is damaged: only {1} s of {2} s could be read",
                             { file, seconds (d.readSec), seconds (d.lengthSec) })
                       : tr ("{0} is damaged: only its first {1} s could be read", { file, seconds (d.readSec) });
        case Kind::Lost:
            return tr ("{0} is damaged: {1} s could not be decoded", { file, seconds (d.lostSec) });
        case Kind::Unmeasured:
            return tr ("{0} is damaged: part of its audio could not be decoded", { file });
        case Kind::None:
            break;
    }
    return {};
}
} // namespace elvane::damagenote
