// Feeds arbitrary bytes to the picture cache reader the way the first load uses it: lengths
// from the file must never lead past the end or into a huge allocation, and every thumbnail
// that comes out is decoded.

#include <cstddef>
#include <cstdint>

#include "display/PictureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto records =
        PictureCache::read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const auto& r : records)
        PictureCache::thumbnailFromBytes(r.thumbnail);
    return 0;
}
