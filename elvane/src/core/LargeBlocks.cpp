/*
 * Fixes, for the whole process, the block size from which malloc maps memory separately.
 */
#include "core/LargeBlocks.h"

#include <malloc.h>

namespace elvane
{
// Setting it explicitly also stops glibc from raising the threshold by itself.
void returnLargeBlocks() { mallopt (M_MMAP_THRESHOLD, 4 * 1024 * 1024); }
} // namespace elvane
