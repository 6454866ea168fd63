#pragma once
// Whether a movie's length as its demuxer gives it is its streams' own, or is to be read from the
// file's end. An MP4 or a MOV stores it, an AVI has its index, a Matroska file (MKV, WebM) that
// stores its duration and where its cues are has it exact; a program stream (a DVD's VOB) or a
// transport stream (a camcorder's MTS) has its demuxer guess it from the clock it finds here and
// there, and a Matroska file written live (a browser's recording) stores neither: its demuxer
// guesses from its last cluster's start.
//
// A Matroska file begins with its EBML header, then its Segment, whose children come before its
// first Cluster: SeekHead (where its other elements lie, Cues among them), Info (its Duration, a
// float), Tracks, and, in files written for the web, Cues itself. Each element is its ID (1 to 4
// bytes, the length marker kept), its size (1 to 8 bytes, the marker taken off; all ones for
// "unknown", as a live recording writes its Segment) and its data:
//
//   1A 45 DF A3 | 9F | ...EBML header...        18 53 80 67 | 01 FF FF FF FF FF FF FF | ...
//   11 4D 9B 74 (SeekHead) ... 4D BB (Seek) ... 53 AB (SeekID) 84 | 1C 53 BB 6B (Cues)
//   15 49 A9 66 (Info) ... 44 89 (Duration) 88 | 8 bytes          1F 43 B6 75 (Cluster) ...

#include <QByteArrayView>

namespace MovieEnds {

// Whether a Matroska file, by its first bytes, stores its duration and has cues.
bool matroskaStoresLength(QByteArrayView head);
// Whether the length the demuxer of this name (a GStreamer element factory) gives a file that
// begins with `head` is its streams' own.
bool demuxerKnowsLength(QByteArrayView demuxer, QByteArrayView head);
// How much of a file's start `demuxerKnowsLength` looks at.
inline constexpr qsizetype headBytes = 64 * 1024;

} // namespace MovieEnds
