#pragma once

#include "protocol/Lang.h"

#include <initializer_list>
#include <string>

namespace elvane
{
using protocol::Lang;

/** The language of the tool's user-facing messages: English until a run sets the one its environment names. */
Lang messageLang();
void setMessageLang (Lang lang);

/** The user's-language text of one of the tool's own messages, given by its English text;
    "{0}", "{1}", ... are replaced by `args`. Unknown texts come back in English. */
std::string tr (const std::string& english, std::initializer_list<std::string> args = {});

/** Same, for an explicit language (tests). */
std::string trIn (Lang lang, const std::string& english, std::initializer_list<std::string> args = {});
} // namespace elvane
