// The preferences files on disk: where they lie, which kind a file is, loading at start and
// saving. The readers and the writer work on bytes; only the functions here touch paths.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <optional>
#include <utility>

#include "platform/RegularFile.h"
#include "platform/SafeFile.h"
#include "prefs/PrefsLog.h"
#include "prefs/PrefsOldReader.h"
#include "prefs/PrefsXmlReader.h"
#include "prefs/PrefsXmlWriter.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/Constant.h"

namespace prefs {

namespace {

// A preferences file holds settings, folder references and kept elements, a few KB; a larger
// file is no preferences file of the program.
constexpr qint64 maxFileSize = 16 * 1024 * 1024;

// Settings that were not read leave the program on its defaults, as on a first start: the user
// is told, before setting everything up again.
void tellNotRead(const QString& file, const QString& reason) {
    qCWarning(lcPrefs) << "preferences not read:" << file << reason;
    Constant::myMsgBox(QStringLiteral("Die Voreinstellungen aus der Datei \"") +
                       QDir::toNativeSeparators(file) +
                       QStringLiteral("\" wurden nicht gelesen; Chorallumiant beginnt mit den "
                                      "Grundeinstellungen.") +
                       Constant::platformEndOfLine + Constant::platformEndOfLine + reason);
}

// The whole file when it is a regular file within the bound; none when it is missing, or,
// with the user told why, cannot be read.
std::optional<QByteArray> readFile(const QString& file) {
    RegularFile::Result read = RegularFile::read(file, maxFileSize);
    switch (read.outcome) {
    case RegularFile::Ok:
        return std::move(read.bytes);
    case RegularFile::Missing:
        break;
    case RegularFile::TooLarge:
        tellNotRead(file, QStringLiteral("Die Datei ist größer als 16 MB."));
        break;
    case RegularFile::NotRegular:
        tellNotRead(file, QStringLiteral("Sie ist keine gewöhnliche Datei."));
        break;
    case RegularFile::Unreadable:
        tellNotRead(file, QStringLiteral("Sie kann nicht gelesen werden."));
        break;
    }
    return std::nullopt;
}

void readXml(const QString& file, const QByteArray& bytes) {
    const QString refusal = readPrefsXml(bytes, QFileInfo(file).absolutePath());
    if (!refusal.isEmpty())
        tellNotRead(file, refusal);
}

enum class FileKind { Unknown, Old, Xml };

// The kind of a file by its first five bytes, not by its name; letter case is ignored.
FileKind kindOf(const QByteArray& head) {
    if (head.size() < 5)
        return FileKind::Unknown;
    const QByteArray five = head.left(5);
    const auto is = [&](const QByteArray& s) { return five.compare(s, Qt::CaseInsensitive) == 0; };
    if (is("\rChor"))
        return FileKind::Old;
    if (is("<?xml") || is("<Chor"))
        return FileKind::Xml;
    return FileKind::Unknown;
}

} // namespace

QString prefsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString getPrefsFile(bool alwaysXml) {
    const QDir folder(prefsFolder());
    const QString xml = folder.filePath(kXmlPrefsName);
    if (alwaysXml || QFileInfo::exists(xml))
        return xml;
    return folder.filePath(kOldPrefsName);
}

void openxml(const QString& file) {
    if (const auto bytes = readFile(file))
        readXml(file, *bytes);
}

void openOld(const QString& file) {
    if (const auto bytes = readFile(file))
        readPrefsOld(*bytes, QFileInfo(file).absolutePath());
}

void load() {
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    load(held.testFlag(Qt::AltModifier) && held.testFlag(Qt::ControlModifier));
}

void load(bool windowResetKeysHeld) {
    setDefaults();
    // Read once: the kind is told by the bytes that are then read.
    const QString file = getPrefsFile(false);
    if (const auto bytes = readFile(file)) {
        const FileKind kind = kindOf(*bytes);
        if (kind == FileKind::Old)
            readPrefsOld(*bytes, QFileInfo(file).absolutePath());
        else if (kind == FileKind::Xml)
            readXml(file, *bytes);
    }

    if (windowResetKeysHeld) {
        setWindowPosDefaults();
    } else {
        if (main_height < 200 || main_width < 200) {
            main_left = 30;
            main_top = 60;
            main_width = 520;
            main_height = 360;
        }
        if (main_sep_top < 70)
            main_sep_top = 100;
    }

    if (App().kategorien.isEmpty())
        for (const char* name : {"schnell", "langsam", "Acapella"})
            App().kategorien.insert(QString::fromLatin1(name), 2);
}

bool saveTo(const QString& path) {
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    const QByteArray bytes = writePrefsXml(info.absolutePath());
    const SafeFile::Result written = SafeFile::write(path, bytes);
    if (written)
        return true;
    const QString reason = written.errorString;
    qCWarning(lcPrefs) << "preferences not saved:" << path << reason;
    Constant::myMsgBox(QStringLiteral("Die Voreinstellungen konnten nicht gesichert werden (") +
                       QDir::toNativeSeparators(path) + QStringLiteral("): ") + reason);
    return false;
}

void save() {
    const QString path = getPrefsFile(true);
    if (!path.isEmpty())
        saveTo(path);
}

} // namespace prefs
