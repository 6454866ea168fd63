// Feeds arbitrary bytes to the picture cache reader the way the first load uses it: lengths
// from the file must never lead past the end or into a huge allocation, and every thumbnail
// that comes out is decoded.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "display/PictureCache.h"

// Most inputs are broken PNGs, and libpng writes a line to stderr for each (its own error
// handler, which Qt keeps): a minute of fuzzing wrote a million of them into the log. The
// target's stderr is closed as libFuzzer's -close_fd_mask=2 does it, placed before the
// caller's flags so that they can still override it: libFuzzer's own output and the
// sanitizers' reports go to a copy of stderr.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static char quiet[] = "-close_fd_mask=2";
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, quiet);
    args.push_back(nullptr);
    *argv = args.data();
    ++*argc;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto records =
        PictureCache::read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const auto& r : records)
        PictureCache::thumbnailFromBytes(r.thumbnail);
    return 0;
}
