/*
 * Stands between a show's linked files and the program that opens them. tryOpen resolves the path,
 * consults mayRunCode and outsideFolder, questions the user when either says yes, and then passes
 * the resolved path to the current LinkedFileOpener. open narrows the outcome to a bool, and
 * openLater runs open from the event loop. No result is kept: the file system is read afresh on
 * each call.
 */
#include "slides/LinkedFileLaunch.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTimer>

#include "shell/UserDialogs.h"
#include "slides/LinkedFileOpener.h"
#include "slides/SlidesMediaLog.h"

namespace {

// Returns false for each path, so tryOpen reports NotOpened while this opener is the current one.
class NoFileOpener final : public LinkedFileOpener {
public:
    bool openFile(const QString& path) override {
        qCWarning(lcSlidesMedia) << "no file opener installed, not opened:" << path;
        return false;
    }
};

// Looks only at the text after the last dot, in any case: "Start.SH" matches "sh", while
// "setup.exe.txt" is judged as "txt". New entries therefore go in without a dot.
bool hasCodeSuffix(const QFileInfo& info) {
    static const QStringList suffixes = {
        QStringLiteral("desktop"),     QStringLiteral("sh"),        QStringLiteral("bash"),
        QStringLiteral("zsh"),         QStringLiteral("csh"),       QStringLiteral("ksh"),
        QStringLiteral("fish"),        QStringLiteral("command"),   QStringLiteral("py"),
        QStringLiteral("pyw"),         QStringLiteral("pl"),        QStringLiteral("rb"),
        QStringLiteral("php"),         QStringLiteral("js"),        QStringLiteral("jar"),
        QStringLiteral("run"),         QStringLiteral("bin"),       QStringLiteral("appimage"),
        QStringLiteral("exe"),         QStringLiteral("msi"),       QStringLiteral("bat"),
        QStringLiteral("cmd"),         QStringLiteral("com"),       QStringLiteral("vbs"),
        QStringLiteral("ps1"),         QStringLiteral("lua"),       QStringLiteral("tcl"),
        QStringLiteral("app"),         QStringLiteral("deb"),       QStringLiteral("rpm"),
        QStringLiteral("flatpakref"),  QStringLiteral("flatpak"),   QStringLiteral("flatpakrepo"),
        QStringLiteral("snap"),        QStringLiteral("pyz"),       QStringLiteral("pyzw"),
        QStringLiteral("jnlp"),        QStringLiteral("apk"),       QStringLiteral("wsf"),
        QStringLiteral("wsh"),         QStringLiteral("vbe"),       QStringLiteral("jse"),
        QStringLiteral("hta"),         QStringLiteral("scr"),       QStringLiteral("pif"),
        QStringLiteral("lnk"),         QStringLiteral("reg"),       QStringLiteral("psm1"),
        QStringLiteral("psd1"),        QStringLiteral("msc"),       QStringLiteral("cpl"),
        QStringLiteral("sct"),         QStringLiteral("inf"),       QStringLiteral("msp"),
        QStringLiteral("application"), QStringLiteral("appref-ms"), QStringLiteral("gadget")};
    return suffixes.contains(info.suffix(), Qt::CaseInsensitive);
}

bool startsWith(const QString& type, std::initializer_list<const char*> prefixes) {
    for (const char* p : prefixes)
        if (type.startsWith(QLatin1String(p)))
            return true;
    return false;
}

// The kinds a show links to: documents, presentations, pictures, audio, video and text. Text
// types that are scripts (Python, shell, JavaScript, VBScript, registry files) are not among
// them.
bool isDocumentType(const QMimeType& type) {
    // inherits() also follows parent types, so a script type derived from the executable type is
    // turned away here, before its "text/" name could let it through below.
    if (!type.isValid() || type.inherits(QStringLiteral("application/x-executable")) ||
        type.inherits(QStringLiteral("application/x-desktop")))
        return false;
    const QString name = type.name();
    static const QStringList scriptTexts = {QStringLiteral("text/vbscript"),
                                            QStringLiteral("text/x-ms-regedit"),
                                            QStringLiteral("text/x-msdos-batch")};
    // Must precede the prefix test, which would accept these names for their "text/".
    if (scriptTexts.contains(name))
        return false;
    if (startsWith(name, {"image/", "audio/", "video/", "text/"}))
        return true;
    static const QStringList documents = {QStringLiteral("application/pdf"),
                                          QStringLiteral("application/postscript"),
                                          QStringLiteral("application/rtf"),
                                          QStringLiteral("application/msword"),
                                          QStringLiteral("application/epub+zip"),
                                          QStringLiteral("application/xhtml+xml"),
                                          QStringLiteral("application/vnd.apple.keynote"),
                                          QStringLiteral("application/x-iwork-keynote-sffkey")};
    // The prefixes without a closing dot match the bare type as well as longer names that begin
    // with it.
    return documents.contains(name) ||
           startsWith(name, {"application/vnd.oasis.opendocument.",
                             "application/vnd.openxmlformats-officedocument.",
                             "application/vnd.ms-powerpoint", "application/vnd.ms-excel",
                             "application/vnd.ms-word", "application/vnd.sun.xml."});
}

bool startsWithShebang(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // An empty or one-byte file gives a shorter read, which compares unequal.
    return f.read(2) == "#!";
}

} // namespace

LinkedFileOpener::~LinkedFileOpener() = default;
cFileHidingPresentation::~cFileHidingPresentation() = default;

// The static is built on the first call and lives until the program ends, so the reference stays
// valid for callers.
LinkedFileOpener& LinkedFileOpener::fallback() {
    static NoFileOpener none;
    return none;
}

namespace LinkedFileLaunch {

bool mayRunCode(const QString& path) {
    const QFileInfo link(path);
    const QString target = link.canonicalFilePath();
    // The canonical path is empty when nothing exists there, as with a dangling link; only the
    // name is left to judge.
    if (target.isEmpty())
        return hasCodeSuffix(link);
    const QFileInfo info(target);
    // Must come before the other tests: folders normally carry execute bits, and one named
    // "Show.app" would match a suffix.
    if (info.isDir())
        return false;
    // Both names count: a link "talk.pdf" to "run.sh" is caught by its target, a link "run.sh" to
    // "talk.pdf" by its own name.
    if (hasCodeSuffix(link) || hasCodeSuffix(info))
        return true;
    // A FIFO, socket or device: its content is not looked at (reading a FIFO waits for good).
    if (!info.isFile())
        return true;
    // The type lookup, which may read the content, runs only when the two cheaper tests found
    // nothing. A picture with an execute bit counts as code.
    return info.isExecutable() || startsWithShebang(target) ||
           !isDocumentType(QMimeDatabase().mimeTypeForFile(info));
}

// Both paths are made canonical first, so ".." and links are gone before the plain text
// comparison. If either cannot be resolved, the answer is outside.
bool outsideFolder(const QString& path, const QString& folder) {
    const QString target = QFileInfo(path).canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (target.isEmpty() || root.isEmpty())
        return true;
    // The closing slash keeps "/shows/ab/x.pdf" from passing as inside "/shows/a". A root of "/"
    // already has it and must not become "//".
    return !target.startsWith(root.endsWith(u'/') ? root : root + u'/');
}

Outcome tryOpen(const QString& path, const QString& showFolder) {
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty()) {
        qCWarning(lcSlidesMedia) << "linked file not found:" << path;
        return NotOpened;
    }
    // Takes the path as given, not the target, so that a link's own name is still seen.
    const bool runsCode = mayRunCode(path);
    if (runsCode || outsideFolder(target, showFolder)) {
        const QString question = QStringLiteral("Soll diese Datei wirklich geöffnet werden?");
        // When both reasons apply, the warning about starting a program is the one shown.
        const QString explanation =
            (runsCode ? QStringLiteral("Die Präsentation möchte „%1“ öffnen. Diese Datei kann ein "
                                       "Programm starten. Öffnen Sie sie nur, wenn Sie ihr "
                                       "vertrauen.")
                      : QStringLiteral("Die Präsentation möchte „%1“ öffnen. Diese Datei liegt "
                                       "außerhalb des Ordners der Präsentation. Öffnen Sie sie "
                                       "nur, wenn Sie ihr vertrauen."))
                .arg(target);
        const int answer = defaultDialog(QStringLiteral("Öffnen"), QStringLiteral("Abbrechen"),
                                         QString(), question, explanation, 1, true, 1, 1);
        // Only answer 0 goes on to the opener; any other value counts as declined.
        if (answer != 0) {
            qCInfo(lcSlidesMedia) << "opening declined:" << target;
            return Declined;
        }
    }
    // Hands over the same resolved path that the question showed, not the link.
    return LinkedFileOpener::current().openFile(target) ? Opened : NotOpened;
}

// Declined and NotOpened both become false; a caller that must tell them apart needs tryOpen.
bool open(const QString& path, const QString& showFolder) {
    return tryOpen(path, showFolder) == Opened;
}

// The strings are captured by value because the caller's may be gone when the timer fires. The
// outcome is dropped, so the caller never learns it.
void openLater(const QString& path, const QString& showFolder) {
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [path, showFolder] { open(path, showFolder); });
}

} // namespace LinkedFileLaunch
