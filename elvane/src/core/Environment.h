#pragma once

#include "protocol/Lang.h"

#include <string>

namespace elvane
{
/** The environment variables the tool reads, read once when a run starts (see cli::run): the commands get
    them through their Context, the language and the font folder are handed to the messages and the fonts. */
struct Environment
{
    /** ELVANE_IF_EXISTS: what to do with existing outputs when --if-exists is not given; "" when not set. */
    std::string ifExists;
    /** ELVANE_HW: "auto" tries the hardware video encoders first, "off" uses the CPU only. */
    std::string hardware = "auto";
    /** ELVANE_FONT_DIR: a folder searched first for the bundled fonts; "" when not set. */
    std::string fontDir;
    /** ELVANE_LANG: the language of the messages ("ko", "ja"; anything else is English). */
    protocol::Lang lang = protocol::Lang::en;

    /** The process's environment as it is now. */
    static Environment read();
};
} // namespace elvane
