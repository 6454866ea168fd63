/*
 * Turns a file path into a call on one of two host callbacks, a message box or nothing at all.
 * open runs classify twice: first with an empty head, so that a foreign suffix is turned away
 * before the file is opened, then with the bytes it has read. classify picks the kind by suffix
 * and confirms it by a raw byte marker, a text marker near the start, or the name that rootElement
 * finds after the prolog. The hosts get only the absolute path, not the bytes read here.
 */
#include "shell/OpenDocument.h"

#include <QFile>
#include <QFileInfo>

#include "platform/PlainName.h"
#include "platform/RegularFile.h"
#include "platform/XmlLimits.h"
#include "shell/Constant.h"

namespace OpenDocument {

namespace {

// The literals stay in pieces because a hex escape takes in every hex digit that follows: "\x0dC"
// would swallow the C of the name.
const QByteArray oldShowMarker = QByteArray("\x0d"
                                            "Chorallumiant"
                                            "\x04"
                                            "Show");
const QByteArray oldSongMarker = QByteArray("\x0d"
                                            "Chorallumiant"
                                            "\x04"
                                            "Rare");

// The name of the XML root element, skipping the prolog; empty when the head holds none.
QByteArray rootElement(const QByteArray& head) {
    qsizetype i = 0;
    const qsizetype n = head.size();
    // Moves i just past the next terminator, or to n when there is none, which ends the loop with
    // an empty result. In "<?xml?><a>" the "?>" is at 5, so i becomes 7.
    auto skipTo = [&](const char* end) {
        const qsizetype at = head.indexOf(end, i);
        i = at < 0 ? n : at + qsizetype(qstrlen(end));
    };
    while (i < n) {
        const char c = head[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '<')
            return {};
        if (head.mid(i, 2) == "<?") {
            skipTo("?>");
        } else if (head.mid(i, 4) == "<!--") {
            skipTo("-->");
        } else if (head.mid(i, 2) == "<!") {
            // A document type, with an internal subset in brackets when it has one.
            const qsizetype bracket = head.indexOf('[', i);
            const qsizetype close = head.indexOf('>', i);
            // A '[' counts only before the first '>', else one from later content would be taken
            // for the subset. Declarations in the subset contain '>' themselves, so the search for
            // the closing '>' must start after the "]".
            if (bracket >= 0 && close >= 0 && bracket < close) {
                i = bracket;
                skipTo("]");
            }
            skipTo(">");
        } else {
            qsizetype end = i + 1;
            while (end < n && !QByteArrayView(" \t\r\n/>").contains(head[end]))
                ++end;
            // A name that runs to the end of the head may be cut off, so it counts as none. For
            // "<abc>" end stops at 4 and mid(1, 3) gives "abc".
            return end < n ? head.mid(i + 1, end - i - 1) : QByteArray();
        }
    }
    return {};
}

} // namespace

Kind classify(const QString& fileName, const QByteArray& head) {
    const QByteArray binary = head.left(binaryHeadSize);
    // The XML markers as the reader decodes the file (a byte-order mark, UTF-16, UTF-32).
    const QByteArray markup = XmlLimits::head(head, headSize);
    const QByteArray markupStart = markup.left(binaryHeadSize);
    const QByteArray root = rootElement(markup);
    if (fileName.endsWith(QLatin1String(".chsw"), Qt::CaseInsensitive))
        return binary.contains(oldShowMarker) || markupStart.contains("<chorallumiantshow") ||
                       root == "chorallumiantshow"
                   ? Kind::Show
                   : Kind::UnknownFormat;
    if (fileName.endsWith(QLatin1String(".rare"), Qt::CaseInsensitive))
        return binary.contains(oldSongMarker) || markupStart.contains("<chorallumiantfolie") ||
                       root == "chorallumiantfolie"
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
        // The file may have been swapped since the check above: the open checks again and
        // never waits for a writer.
        QFile f;
        switch (RegularFile::open(info.absoluteFilePath(), f)) {
        case RegularFile::Ok:
            break;
        case RegularFile::Missing:
            return;
        case RegularFile::NotRegular:
            Constant::myMsgBox(QStringLiteral("Die Datei konnte nicht geöffnet werden."));
            return;
        default:
            Constant::myMsgBox(QStringLiteral("Die Datei ") + quoted(name) +
                               QStringLiteral(" konnte nicht geöffnet werden."));
            return;
        }
        // f closes at the end of this block, before a host is handed the path.
        head = f.read(headSize);
    }
    switch (classify(name, head)) {
    case Kind::Show:
        if (hosts.openShow)
            hosts.openShow(info.absoluteFilePath());
        return;
    case Kind::Song:
        // Calling an empty std::function throws, so the callback is tested first.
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
