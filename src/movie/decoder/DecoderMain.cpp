// The decoder process: one movie's GStreamer pipeline, away from the program. Started by the
// program with the socket between them as descriptor 3 and the program's process id:
//
//   chorallumiant-decoder 3 PID
//
// It readies GStreamer (its registry, the elements every movie needs), gives up what it may not
// do (DecoderSandbox), says so to the program and waits for the movie: whatever the movie's
// file does to a demuxer or decoder happens in here.

// GStreamer's headers first: GLib names members `signals`, which Qt's keywords would replace.
#include "movie/decoder/DecoderSession.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <cstdlib>
#include <malloc.h>
#include <unistd.h>

#include "movie/MovieBounds.h"
#include "movie/MovieLog.h"
#include "movie/decoder/DecoderSandbox.h"

namespace {

DecoderSession* session = nullptr;

// What GStreamer's own elements may take besides the pictures a movie's bound counts: its
// registry, the libraries, the sound's buffers, the threads' stacks.
constexpr qint64 ownBytes = 768LL * 1024 * 1024;
// Address space is taken by much that is never used (the libraries' mappings, each thread's
// stack and its heap's reserve): the bound of what is used is the data limit.
constexpr qint64 addressBytes = 16LL * 1024 * 1024 * 1024;

void forwardQtLog(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (session)
        session->log(type, text);
}

void forwardGLibLog(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
    if (!session || !(level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)))
        return;
    session->log(QtWarningMsg,
                 QStringLiteral("%1: %2").arg(QString::fromUtf8(domain ? domain : "GLib"),
                                              QString::fromUtf8(message ? message : "")));
}

// The folders the registry's plug-ins lie in.
QStringList pluginFolders() {
    QSet<QString> folders;
    GList* plugins = gst_registry_get_plugin_list(gst_registry_get());
    for (GList* p = plugins; p; p = p->next)
        if (const gchar* file = gst_plugin_get_filename(GST_PLUGIN(p->data)))
            folders.insert(QFileInfo(QString::fromLocal8Bit(file)).absolutePath());
    gst_plugin_list_free(plugins);
    return folders.values();
}

// Set once the process has started afresh after making GStreamer's registry.
constexpr char startedAfresh[] = "CHOR_DECODER_AFRESH";

// Whether a plug-in is loaded already: GStreamer loads none as it starts, unless it reads each
// one to make its registry.
bool anyPluginLoaded() {
    GList* plugins = gst_registry_get_plugin_list(gst_registry_get());
    bool loaded = false;
    // Not the ones built in, which are there from the start.
    for (GList* p = plugins; p && !loaded; p = p->next)
        loaded = gst_plugin_get_filename(GST_PLUGIN(p->data)) &&
                 gst_plugin_is_loaded(GST_PLUGIN(p->data));
    gst_plugin_list_free(plugins);
    return loaded;
}

// The decoders copy a picture into memory of their own now and then (a reference picture still
// held while the next one is finished) and free it a moment later. Left to itself the allocator
// hands such memory back to the kernel as soon as a few pictures lie free at its heap's top, and
// every page of the next copy faults in anew: hundreds of faults a second on a DVD. Up to 32 MB
// free stays in the heap instead, and the threads share two arenas as in the program.
void tuneAllocator() {
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_TRIM_THRESHOLD, 32 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

QString environment(const char* name) {
    return QString::fromLocal8Bit(qgetenv(name));
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3)
        return 2;
    const int socket = atoi(argv[1]);
    const pid_t parent = pid_t(atoll(argv[2]));
    if (socket < 3)
        return 2;
    tuneAllocator();
    DecoderSandbox::detach(socket, parent);
    DecoderSession own(socket);
    session = &own;
    qInstallMessageHandler(forwardQtLog);
    // The logging rules are read now, while their files may still be read.
    (void)lcMovie().isDebugEnabled();
    (void)lcMovieOutput().isInfoEnabled();

#ifdef CHOR_SANITIZED
    // The sanitizers reserve terabytes of address space for their shadow.
    const bool limited = true;
#else
    const bool limited =
        DecoderSandbox::limitMemory(MovieBounds::maxDecodingBytes + ownBytes, addressBytes);
#endif

    // GStreamer looks at its plug-ins in this process: it may start no scanner of its own.
    qputenv("GST_REGISTRY_FORK", "no");
    if (!gst_init_check(&argc, &argv, nullptr))
        return 3;
    // Where GStreamer had to make its registry anew (the first start after plug-ins were
    // installed or updated), it loaded every plug-in to read it: the process starts afresh from
    // the registry made, before it reads anything, instead of holding them all.
    if (anyPluginLoaded() && qEnvironmentVariableIsEmpty(startedAfresh)) {
        qputenv(startedAfresh, "1");
        char own[4096] = {};
        if (::readlink("/proc/self/exe", own, sizeof(own) - 1) > 0)
            ::execv(own, argv);
    }
    g_log_set_default_handler(forwardGLibLog, nullptr);
    MovieElements::prepare();

    QString registry = environment("GST_REGISTRY");
    const DecoderSandbox::Confinement confinement = DecoderSandbox::confine(
        DecoderSandbox::allowedFor(pluginFolders(), registry, QDir::homePath(),
                                   environment("XDG_CONFIG_HOME").isEmpty()
                                       ? QDir::home().filePath(QStringLiteral(".config"))
                                       : environment("XDG_CONFIG_HOME")));
    QStringList notes = confinement.notes;
    if (!limited)
        notes << QStringLiteral("the memory limits were refused");

    MovieWire::Ready ready;
    ready.landlock = confinement.landlock;
    ready.seccomp = confinement.seccomp;
    ready.limits = limited;
    ready.notes = notes.join(QStringLiteral("; "));
    own.send(ready.encode());
    MovieElements::prepareSound();

    own.run();
    // Nothing is taken down: the process's end takes its pipeline and its memory along.
    _exit(0);
}
