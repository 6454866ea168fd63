// The memory a movie takes against the bound its decoder is counted by: each file is played in a
// pipeline of the program's own (at the projector's size, sound and all) for a few seconds or
// to its end, and its decoder process's peak resident memory above what it held readied is set
// beside the bytes the movie's bound counts for its decoder.
//
//   chorallumiant_movie_memory [--seconds N] FILE ...
//
// One line a file: played or refused (and why), the count, the peak above the start, their
// ratio. Every file inside the bound should stay within 1.1 times its count. The first file is
// played once before, unreported, so that GStreamer's plug-ins are loaded by then.

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>
#include <malloc.h>

#include "movie/gui/MoviePipeline.h"

namespace {

qint64 statusField(qint64 pid, const char* name) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(qsizetype(qstrlen(name))).trimmed().split(' ').value(0).toLongLong() *
                   1024;
    return 0;
}

void settle(int ms) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList files = app.arguments().mid(1);
    int seconds = 4;
    if (files.size() >= 2 && files.first() == QLatin1String("--seconds")) {
        seconds = files.at(1).toInt();
        files = files.mid(2);
    }
    MoviePipeline::prepare();
    if (!files.isEmpty())
        files.prepend(files.first());
    for (int i = 0; i < files.size(); ++i) {
        const QString& file = files.at(i);
        malloc_trim(0);
        settle(300);
        qint64 before = 0;
        qint64 peak = 0;
        QString outcome = QStringLiteral("played");
        qint64 count = 0;
        {
            MoviePipeline pipeline;
            pipeline.setBox(QSize(1920, 1080));
            bool done = false;
            QObject::connect(&pipeline, &MoviePipeline::failed, [&](const QString& why) {
                outcome = QStringLiteral("refused (%1)").arg(why);
                done = true;
            });
            QObject::connect(&pipeline, &MoviePipeline::ended, [&] { done = true; });
            pipeline.open(file);
            // Its decoder process as it stands readied, before it has read the movie.
            const qint64 decoder = pipeline.decoderProcess();
            before = statusField(decoder, "VmRSS:");
            peak = before;
            pipeline.play();
            QElapsedTimer playing;
            playing.start();
            while (!done && playing.elapsed() < seconds * 1000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                peak = std::max(peak, statusField(decoder, "VmRSS:"));
                count = std::max(count, pipeline.decodingBytes());
            }
            pipeline.close();
        }
        settle(500);
        if (i == 0)
            continue;
        const double mb = 1024.0 * 1024.0;
        std::printf("%-36s %-44s count %7.1f MB  peak +%7.1f MB  ratio %s\n",
                    qPrintable(QFileInfo(file).fileName()), qPrintable(outcome.left(44)),
                    double(count) / mb, double(peak - before) / mb,
                    count > 0
                        ? qPrintable(QString::number(double(peak - before) / double(count), 'f', 2))
                        : "-");
        std::fflush(stdout);
    }
    MoviePipeline::endAll(1500);
    return 0;
}
