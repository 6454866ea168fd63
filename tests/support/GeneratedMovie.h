#pragma once
// Movies and files made on the spot, so the tests that play a movie need no sample file.

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

class QTemporaryDir;

// The `bytes` lowest bytes of `value`, the most significant first, as the containers and stream
// headers of most movie formats store their numbers.
QByteArray bigEndianBytes(quint64 value, int bytes);

// An uncompressed AVI of `frames` frames of 32 × 24 pixels at 10 frames a second, each a
// little lighter than the one before: a movie made on the spot, so the test needs no sample.
QByteArray makeAvi(int frames);

// An AVI whose header declares pictures of `declared` pixels in the codec `fourcc` (0:
// uncompressed 24-bit), at 10 a second, with the given pictures as its frames.
QByteArray makeAviOf(QSize declared, quint32 fourcc, const QList<QByteArray>& pictures);

// A Flash video (FLV) of `pictures` VP6 pictures of 64 × 64 at 25 a second, a key picture
// each second. No encoder for VP6 is at hand, so behind each picture's header (kind, quantiser,
// version, size in macroblocks) its coded data is noise: it decodes to changing coloured
// blocks, which is all a test of playing it needs. (The noise is enough for a small picture's
// coefficients; a larger picture's would run out of it and be taken for damaged.)
QByteArray makeVp6Flv(int pictures);

// A 16 × 16 red JPEG whose own header (its start of frame) declares `declared` pixels.
QByteArray makeJpeg(QSize declared = QSize(16, 16));

// A movie made by a tool of the machine (gst-launch-1.0, ffmpeg) from its arguments, split at
// spaces, with %1 where the file's path goes. Its path, or empty when it could not be made.
QString makeToolMovie(const QTemporaryDir& dir, const char* name, const char* tool,
                      const QString& arguments);

// Writes the bytes into a file of that name in the folder; its path, or empty when the write
// failed.
QString writeMovieFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes);
