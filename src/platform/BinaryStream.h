#pragma once
// Big-endian reading and writing of the older binary file formats: Int16, Int32, Double
// (IEEE 754), Boolean (one byte) and Pascal strings (a length byte, then the bytes).
//
// The reader never reads past the end and never trusts a length it has read: a read that
// the remaining bytes cannot satisfy throws BinaryReadError, and the reader stays at the end.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <stdexcept>

#include "platform/TextCodec.h"

class BinaryReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BinaryReader {
public:
    explicit BinaryReader(QByteArray data) : data_(std::move(data)) {}

    qint16 readInt16();
    qint32 readInt32();
    double readDouble();
    bool readBoolean();
    quint8 readByte();
    QByteArray readBytes(qsizetype count);
    // The next `count` bytes without a copy; valid as long as the reader.
    QByteArrayView readView(qsizetype count) { return QByteArrayView(take(count), count); }
    QByteArray readPStringBytes();
    QString readPString(TextEncoding encoding);

    qsizetype position() const { return pos_; }
    void seek(qsizetype position);
    qsizetype size() const { return data_.size(); }
    qsizetype remaining() const { return data_.size() - pos_; }
    bool atEnd() const { return pos_ >= data_.size(); }

private:
    const char* take(qsizetype count);

    QByteArray data_;
    qsizetype pos_ = 0;
};

class BinaryWriter {
public:
    // Gathers the bytes in data().
    BinaryWriter() = default;
    // Hands the bytes on to `sink` whenever `chunk` of them have gathered, and the rest at
    // finish(): an output of many megabytes never stands in memory as a whole.
    BinaryWriter(std::function<void(QByteArrayView)> sink, qsizetype chunk);

    void writeInt16(qint16 value);
    void writeInt32(qint32 value);
    void writeDouble(double value);
    void writeBoolean(bool value);
    void writeByte(quint8 value);
    void writeBytes(const QByteArray& bytes);
    // A Pascal string holds at most 255 bytes; longer texts are cut.
    void writePString(const QByteArray& bytes);
    void writePString(const QString& text, TextEncoding encoding);

    const QByteArray& data() const { return data_; }
    // Hands what is still gathered to the sink.
    void finish();

private:
    void spill() {
        if (sink_ && data_.size() >= chunk_)
            finish();
    }

    QByteArray data_;
    std::function<void(QByteArrayView)> sink_;
    qsizetype chunk_ = 0;
};
