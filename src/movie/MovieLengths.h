#pragma once
// The lengths of movie files read from their ends (MoviePipeline, where a file's demuxer gives no
// exact one), kept for the program's run so that each file is read once, however many pipelines
// show it (the player, the pictures made ahead, the copy for the way back) and however often its
// item is presented. A file is known by its canonical name, its size and its time of change, as
// the copies for the way back are: a changed file is read again.

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <deque>
#include <optional>

class MovieLengths : public QObject {
    Q_OBJECT
public:
    static MovieLengths& shared();

    // What stands for a file whose end says nothing, or whose demuxer's length is exact: its
    // demuxer's.
    static constexpr qint64 demuxers = -1;

    // The name a file is known by (its canonical name, size and time of change); empty where
    // it is no file.
    static QString keyOf(const QString& path);
    // The length of the file known as `key`, read from its end (ms), `demuxers`, or none while
    // it is not known.
    std::optional<qint64> known(const QString& key) const;
    // Whether the caller is to read the file's length: none is known, and no other pipeline is
    // reading it (whose outcome comes with `read`).
    bool beginReading(const QString& key);
    // What a reading found: a length in ms, or `demuxers`.
    void store(const QString& key, qint64 ms);
    // A reading that ended without an outcome (its pipeline closed first): the next may read.
    void abandon(const QString& key);

    // Files kept at most; the ones stored longest ago go first.
    static constexpr int keptAtMost = 512;

signals:
    // What a reading of the file known as `key` found.
    void read(const QString& key, qint64 ms);

private:
    explicit MovieLengths(QObject* parent);

    QHash<QString, qint64> lengths_;
    std::deque<QString> stored_;
    QSet<QString> reading_;
};
