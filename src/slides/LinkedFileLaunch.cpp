#include "slides/LinkedFileLaunch.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "shell/UserDialogs.h"
#include "slides/LinkedFileOpener.h"
#include "slides/SlidesMediaLog.h"

namespace {

class NoOpener final : public LinkedFileOpener {
public:
    bool openFile(const QString& path) override {
        qCWarning(lcSlidesMedia) << "no file opener installed, not opened:" << path;
        return false;
    }
};

bool hasCodeSuffix(const QFileInfo& info) {
    static const QStringList suffixes = {
        QStringLiteral("desktop"),   QStringLiteral("sh"),      QStringLiteral("bash"),
        QStringLiteral("zsh"),       QStringLiteral("csh"),     QStringLiteral("ksh"),
        QStringLiteral("fish"),      QStringLiteral("command"), QStringLiteral("py"),
        QStringLiteral("pyw"),       QStringLiteral("pl"),      QStringLiteral("rb"),
        QStringLiteral("php"),       QStringLiteral("js"),      QStringLiteral("jar"),
        QStringLiteral("run"),       QStringLiteral("bin"),     QStringLiteral("appimage"),
        QStringLiteral("exe"),       QStringLiteral("msi"),     QStringLiteral("bat"),
        QStringLiteral("cmd"),       QStringLiteral("com"),     QStringLiteral("vbs"),
        QStringLiteral("ps1"),       QStringLiteral("lua"),     QStringLiteral("tcl"),
        QStringLiteral("app"),       QStringLiteral("deb"),     QStringLiteral("rpm"),
        QStringLiteral("flatpakref")};
    return suffixes.contains(info.suffix(), Qt::CaseInsensitive);
}

bool startsWithShebang(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(2) == "#!";
}

} // namespace

LinkedFileOpener::~LinkedFileOpener() = default;
cFileHidingPresentation::~cFileHidingPresentation() = default;

LinkedFileOpener& LinkedFileOpener::fallback() {
    static NoOpener none;
    return none;
}

namespace LinkedFileLaunch {

bool mayRunCode(const QString& path) {
    const QFileInfo link(path);
    const QString target = link.canonicalFilePath();
    if (target.isEmpty())
        return hasCodeSuffix(link);
    const QFileInfo info(target);
    if (info.isDir())
        return false;
    return hasCodeSuffix(link) || hasCodeSuffix(info) || info.isExecutable() ||
           startsWithShebang(target);
}

bool open(const QString& path) {
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty()) {
        qCWarning(lcSlidesMedia) << "linked file not found:" << path;
        return false;
    }
    if (mayRunCode(path)) {
        const QString question = QStringLiteral("Soll diese Datei wirklich geöffnet werden?");
        const QString explanation =
            QStringLiteral("Die Präsentation möchte „%1“ öffnen. Diese Datei kann ein Programm "
                           "starten. Öffnen Sie sie nur, wenn Sie ihr vertrauen.")
                .arg(target);
        const int answer = defaultDialog(QStringLiteral("Öffnen"), QStringLiteral("Abbrechen"),
                                         QString(), question, explanation, 1, true, 1, 1);
        if (answer != 0) {
            qCInfo(lcSlidesMedia) << "opening declined:" << target;
            return false;
        }
    }
    return LinkedFileOpener::current().openFile(target);
}

void openLater(const QString& path) {
    QTimer::singleShot(0, QCoreApplication::instance(), [path] { open(path); });
}

} // namespace LinkedFileLaunch
