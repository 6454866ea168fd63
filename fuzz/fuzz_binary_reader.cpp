// Feeds arbitrary bytes through the binary reader the way the older file readers use it:
// lengths read from the data must never lead past the end or into a huge allocation.

#include <cstddef>
#include <cstdint>

#include "platform/BinaryStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BinaryReader r(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    try {
        while (!r.atEnd()) {
            switch (r.readByte() % 5) {
            case 0:
                r.readInt16();
                break;
            case 1:
                r.readInt32();
                break;
            case 2:
                r.readDouble();
                break;
            case 3:
                r.readPString(TextEncoding::MacRoman);
                break;
            case 4:
                r.readBytes(r.readInt32());
                break;
            }
        }
    } catch (const BinaryReadError&) {
    }
    return 0;
}
