// Feeds arbitrary bytes to the program's readers of what a decoder process says: a decoder has
// read a movie, which may have taken it over, so every message it sends is read as untrusted
// bytes. Whatever the bytes, a reader takes the message whole and within its bounds, or not at
// all; nothing is read past them.

#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "movie/MovieWire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the bytes, so that a read past them is the sanitizer's to see.
    const QByteArray message(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)MovieWire::kindOf(message);
    (void)MovieWire::ReportMessage::decode(message);
    (void)MovieWire::Picture::decode(message);
    (void)MovieWire::Ring::decode(message);
    (void)MovieWire::FactsMessage::decode(message);
    (void)MovieWire::Log::decode(message);
    (void)MovieWire::Ready::decode(message);
    (void)MovieWire::Flag::decode(message, MovieWire::Kind::Pong);
    return 0;
}
