#pragma once

#include <cstddef>

namespace elvane::i18n
{
/** One interface text in the three languages, UTF-8. */
struct Row
{
    const char* ko;
    const char* ja;
    const char* en;
};

/** Every interface text; the Korean key is unique. */
extern const Row kTable[];
extern const std::size_t kTableSize;
} // namespace elvane::i18n
