#pragma once
// Movies and files made on the spot, so the tests that play a movie need no sample file.

#include <QByteArray>
#include <QString>

class QTemporaryDir;

// An uncompressed AVI of `frames` frames of 32 × 24 pixels at 10 frames a second, each a
// little lighter than the one before: a movie made on the spot, so the test needs no sample.
QByteArray makeAvi(int frames);

// Writes the bytes into a file of that name in the folder; its path, or empty when the write
// failed.
QString writeMovieFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes);
