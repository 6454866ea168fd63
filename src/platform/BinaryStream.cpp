/*
 * Turns byte buffers into typed values and back, most significant byte first. Each read goes
 * through take, which checks the length and moves the position on, so a typed read either gets all
 * its bytes or throws. The writer appends to one buffer and calls spill, which empties it into the
 * sink once a chunk has gathered; with a sink, finish must be called at the end, or the last
 * partial chunk stays behind.
 */
#include "platform/BinaryStream.h"

#include <QtEndian>
#include <cstring>

const char* BinaryReader::take(qsizetype count) {
    // Comparing with remaining() instead of adding to pos_ keeps a huge count from overflowing.
    if (count < 0 || count > remaining()) {
        pos_ = data_.size();
        throw BinaryReadError("Die Datei ist kürzer als erwartet oder beschädigt.");
    }
    const char* p = data_.constData() + pos_;
    pos_ += count;
    return p;
}

qint16 BinaryReader::readInt16() {
    return qFromBigEndian<qint16>(take(2));
}

qint32 BinaryReader::readInt32() {
    return qFromBigEndian<qint32>(take(4));
}

double BinaryReader::readDouble() {
    const quint64 bits = qFromBigEndian<quint64>(take(8));
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool BinaryReader::readBoolean() {
    return *take(1) != 0;
}

quint8 BinaryReader::readByte() {
    return static_cast<quint8>(*take(1));
}

QByteArray BinaryReader::readBytes(qsizetype count) {
    const char* p = take(count);
    return QByteArray(p, count);
}

QByteArray BinaryReader::readPStringBytes() {
    const qsizetype length = readByte();
    return readBytes(length);
}

QString BinaryReader::readPString(TextEncoding encoding) {
    return TextCodec::decode(readPStringBytes(), encoding);
}

void BinaryReader::seek(qsizetype position) {
    pos_ = std::clamp<qsizetype>(position, 0, size());
}

BinaryWriter::BinaryWriter(std::function<void(QByteArrayView)> sink, qsizetype chunk)
    : sink_(std::move(sink)), chunk_(chunk) {
    // A Pascal string's 255 bytes, appended just below the chunk size, still fit without a
    // reallocation.
    data_.reserve(chunk + 256);
}

void BinaryWriter::finish() {
    if (!sink_ || data_.isEmpty())
        return;
    sink_(data_);
    // Keeps the capacity for the next chunk.
    data_.resize(0);
}

void BinaryWriter::writeInt16(qint16 value) {
    char buf[2];
    qToBigEndian(value, buf);
    data_.append(buf, 2);
    spill();
}

void BinaryWriter::writeInt32(qint32 value) {
    char buf[4];
    qToBigEndian(value, buf);
    data_.append(buf, 4);
    spill();
}

void BinaryWriter::writeDouble(double value) {
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char buf[8];
    qToBigEndian(bits, buf);
    data_.append(buf, 8);
    spill();
}

void BinaryWriter::writeBoolean(bool value) {
    data_.append(value ? '\1' : '\0');
    spill();
}

void BinaryWriter::writeByte(quint8 value) {
    data_.append(static_cast<char>(value));
    spill();
}

void BinaryWriter::writeBytes(const QByteArray& bytes) {
    data_.append(bytes);
    spill();
}

void BinaryWriter::writePString(const QByteArray& bytes) {
    // Cut before the length byte is written, so that both agree: 300 bytes become the length 255
    // and 255 bytes.
    const QByteArray cut = bytes.left(255);
    writeByte(static_cast<quint8>(cut.size()));
    data_.append(cut);
    spill();
}

void BinaryWriter::writePString(const QString& text, TextEncoding encoding) {
    writePString(TextCodec::encode(text, encoding));
}
