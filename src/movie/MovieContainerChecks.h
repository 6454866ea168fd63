#pragma once
// What a movie file's first bytes say it is, checked before any demuxer reads it: a movie
// header that GStreamer's MP4 demuxer would inflate (`cmov`), Matroska tracks whose frames its
// Matroska demuxer would inflate (content compression), a still picture behind ID3 tags, and
// a GIF header in front of something that is no GIF. Anything else passes: the demuxers
// decide. Only the headers walked are read, in bounded pieces, however large the file.

#include <QByteArray>
#include <QString>
#include <functional>

namespace MovieContainerChecks {

// Up to `length` bytes of the file from `offset`: fewer at its end, none past it.
using Reader = std::function<QByteArray(qint64 offset, qint64 length)>;

struct Verdict {
    bool refused = false;
    // Why, in plain English for the log: "compressed movie header ...", "Matroska content
    // compression ...", "still picture ...", "another format's header ...".
    QString reason;
};

Verdict check(qint64 fileSize, const Reader& read);

} // namespace MovieContainerChecks
