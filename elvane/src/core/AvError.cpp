/*
 * Has FFmpeg write the code's text into a local buffer and returns a copy.
 */
#include "core/AvError.h"

extern "C"
{
#include <libavutil/error.h>
}

namespace elvane
{
std::string avErrorText (int code)
{
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror (code, buf, sizeof (buf));
    return buf;
}
} // namespace elvane
