#include "shell/OpenDocument.h"

#include <QFile>
#include <QFileInfo>

#include "platform/PlainName.h"
#include "shell/Constant.h"

namespace OpenDocument {

namespace {

const QByteArray oldShowMarker = QByteArray("\x0d"
                                            "Chorallumiant"
                                            "\x04"
                                            "Show");
const QByteArray oldSongMarker = QByteArray("\x0d"
                                            "Chorallumiant"
                                            "\x04"
                                            "Rare");

} // namespace

Kind classify(const QString& fileName, const QByteArray& head) {
    const QByteArray window = head.left(headSize);
    if (fileName.endsWith(QLatin1String(".chsw"), Qt::CaseInsensitive))
        return window.contains(oldShowMarker) || window.contains("<chorallumiantshow")
                   ? Kind::Show
                   : Kind::UnknownFormat;
    if (fileName.endsWith(QLatin1String(".rare"), Qt::CaseInsensitive))
        return window.contains(oldSongMarker) || window.contains("<chorallumiantfolie")
                   ? Kind::Song
                   : Kind::UnknownFormat;
    return Kind::NotOurs;
}

void open(const QString& file, const Hosts& hosts) {
    if (file.isEmpty())
        return;
    const QFileInfo info(file);
    if (!info.exists())
        return;
    const QString name = info.fileName();
    // A folder, FIFO or device is no document; reading a FIFO's head would block for good.
    if (classify(name, QByteArray()) == Kind::NotOurs || !info.isFile()) {
        Constant::myMsgBox(QStringLiteral("Die Datei konnte nicht geöffnet werden."));
        return;
    }
    QByteArray head;
    {
        QFile f(info.absoluteFilePath());
        if (!f.open(QIODevice::ReadOnly)) {
            Constant::myMsgBox(QStringLiteral("Die Datei ") + quoted(name) +
                               QStringLiteral(" konnte nicht geöffnet werden."));
            return;
        }
        head = f.read(headSize);
    }
    switch (classify(name, head)) {
    case Kind::Show:
        if (hosts.openShow)
            hosts.openShow(info.absoluteFilePath());
        return;
    case Kind::Song:
        if (hosts.openRareToEdit && hosts.openRareToEdit(info.absoluteFilePath()) == 1)
            Constant::myMsgBox(QStringLiteral("Das Lied ") + quoted(name) +
                               QStringLiteral(" wurde in den Folienordner kopiert."));
        return;
    default:
        Constant::myMsgBox(QStringLiteral("Die Datei ") + quoted(name) +
                           QStringLiteral(" hat ein unbekanntes Format und kann nicht geöffnet "
                                          "werden."));
    }
}

} // namespace OpenDocument
