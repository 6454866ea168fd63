// Feeds arbitrary bytes to the readers of a sound stream's headers and to the checks of a movie
// file's first bytes. The first byte chooses what the rest is: a piece of a sound stream of one
// of the types read, a stream's setup (its setup data, then stream headers, each after a length
// byte), or a whole file. Nothing may be read past the bytes given, whatever their sizes say,
// and no walk may go on without end.

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QByteArrayList>

#include "movie/MovieContainerChecks.h"
#include "movie/MovieSoundHeaders.h"

namespace {

const char* const soundTypes[] = {"audio/x-vorbis", "audio/x-opus", "audio/x-flac",
                                  "audio/mpeg",     "audio/x-ac3",  "audio/x-eac3"};
constexpr int soundTypeCount = int(sizeof soundTypes / sizeof soundTypes[0]);

// Pieces of the bytes, each after a byte of its length; the last one takes what is left.
QByteArrayList lengthPrefixed(const QByteArray& bytes) {
    QByteArrayList pieces;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype length = quint8(bytes[at]);
        ++at;
        pieces.append(bytes.mid(at, length));
        at += length;
    }
    return pieces;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const int choice = data[0] % (2 * soundTypeCount + 1);
    // A copy of exactly the bytes, so that a read past them is the sanitizer's to see.
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    if (choice < soundTypeCount) {
        (void)MovieSoundHeaders::judgeInBand(soundTypes[choice], bytes);
    } else if (choice < 2 * soundTypeCount) {
        QByteArrayList pieces = lengthPrefixed(bytes);
        MovieSoundHeaders::Setup setup;
        setup.mediaType = soundTypes[choice - soundTypeCount];
        setup.mpegVersion = 4;
        if (!pieces.isEmpty())
            setup.codecData = pieces.takeFirst();
        setup.streamHeaders = pieces;
        (void)MovieSoundHeaders::judge(setup);
    } else {
        (void)MovieContainerChecks::check(bytes.size(), [&](qint64 offset, qint64 length) {
            if (offset < 0 || offset >= bytes.size() || length <= 0)
                __builtin_trap();
            return bytes.mid(offset, length);
        });
    }
    return 0;
}
