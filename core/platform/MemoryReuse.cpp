#include "core/platform/MemoryReuse.h"

#include <malloc.h>

namespace trevo {

void keepFreedMemoryForReuse()
{
    static const bool done = [] {
        // Blocks up to 32 MB come from the heap (the largest the C library allows) and the heap keeps up to 64 MB
        // free at its top before it shrinks.
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    (void)done;
}

} // namespace trevo
