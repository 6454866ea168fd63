#pragma once
// The gui's MovieStills: reads a movie's first picture with a pipeline of its own (no sound
// output, MoviePipeline: only a regular file is read, in GStreamer's threads) and keeps it for
// the last few files. The pipeline goes as soon as the picture is there, or the file turned
// out to be no movie. A file that changed (size or time) is read again.

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <vector>

#include "slides/MovieStills.h"

class MoviePipeline;

class MovieStillReader : public QObject, public MovieStills {
    Q_OBJECT
public:
    explicit MovieStillReader(QObject* parent = nullptr);
    ~MovieStillReader() override;

    State firstPicture(const QString& path, QImage& picture, std::function<void()> ready) override;

    // Files kept at most; the oldest goes first.
    static constexpr int kept = 8;

private:
    struct Still {
        State state = State::Reading;
        QImage picture;
        qint64 size = -1;
        QDateTime modified;
        QPointer<MoviePipeline> reader;
        std::vector<std::function<void()>> waiting;
    };

    void startReading(const QString& path, Still& still);
    void finish(const QString& path, State state, const QImage& picture);
    void forgetOldest();
    // Ends the pipeline of a still, if it has one.
    void dropReader(Still& still);

    QHash<QString, Still> stills_;
    // The order the files were first asked for, oldest first.
    QStringList order_;
};
