#pragma once

#include "protocol/ExitCodes.h"

namespace elvane::cli
{
/** Process exit codes of the tool, as the app reads them. Every failure ends with an `error` event as well. */
namespace exitcode = protocol::exitcode;
} // namespace elvane::cli
