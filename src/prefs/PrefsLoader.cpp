// The preferences files on disk: where they lie, which kind a file is, loading at start and
// saving. The readers and the writer work on bytes; only the functions here touch paths.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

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

QByteArray readAll(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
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
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    readPrefsXml(readAll(file), QFileInfo(file).absolutePath());
}

void openOld(const QString& file) {
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return;
    readPrefsOld(f.readAll(), QFileInfo(file).absolutePath());
}

void load() {
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    load(held.testFlag(Qt::AltModifier) && held.testFlag(Qt::ControlModifier));
}

void load(bool windowResetKeysHeld) {
    setDefaults();
    const QString file = getPrefsFile(false);
    QFile f(file);
    if (QFileInfo::exists(file) && f.open(QIODevice::ReadOnly)) {
        const FileKind kind = kindOf(f.read(5));
        f.close();
        if (kind == FileKind::Old)
            openOld(file);
        else if (kind == FileKind::Xml)
            openxml(file);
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
