/*
 * Builds the form that the update check posts, turns the response body into an Answer, and derives
 * the messages and the download address from it. read() works in stages: it cuts the XML out of
 * the text, parses it, collects the elements it knows and compares versions last. A stage that
 * fails returns at once with NoAnswer or Invalid, so Newer and UpToDate imply that all stages
 * passed.
 */
#include "shell/UpdateCheck.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QNetworkAccessManager>

#include "platform/XmlLimits.h"

namespace UpdateCheck {

namespace {

const QString rootStart = QStringLiteral("<chorallumiantupdate");
const QString rootEnd = QStringLiteral("</chorallumiantupdate>");

} // namespace

QByteArray formEncode(const QString& text) {
    static const QByteArray reserved = "%&=,/\\[]{}`~-_()*^$#!+\r\n";
    QByteArray out;
    for (char c : text.toUtf8()) {
        if (c == ' ')
            out += '+';
        else if (reserved.contains(c))
            out += '%' + QByteArray::number(static_cast<unsigned char>(c), 16)
                             .toUpper()
                             .rightJustified(2, '0');
        else
            out += c;
    }
    return out;
}

QByteArray formBody() {
    auto field = [](const char* name, const QString& value) {
        return formEncode(QString::fromLatin1(name)) + '=' + formEncode(value);
    };
    return field("user", productWord) + '&' + field("version", programVersion) + '&' +
           field("system", systemName);
}

Answer read(const QByteArray& body) {
    Answer a;
    if (body.isEmpty())
        return a;
    const QString text = QString::fromUtf8(body);
    const qsizetype start = text.indexOf(rootStart);
    const qsizetype end = text.indexOf(rootEnd);
    // A closing tag that comes before the opening one would give the cut a wrong length, so it
    // counts as invalid too. The message then shows the whole text, since nothing could be cut.
    if (start < 0 || end < 0 || end < start) {
        a.kind = Answer::Invalid;
        a.cutText = text;
        return a;
    }
    a.cutText = text.mid(start, end + rootEnd.size() - start);
    QDomDocument doc;
    if (!XmlLimits::setContent(doc, a.cutText)) {
        a.kind = Answer::Invalid;
        return a;
    }
    QByteArray notes;
    const QDomNodeList children = doc.documentElement().childNodes();
    for (int i = 0; i < children.size(); ++i) {
        const QDomNode child = children.at(i);
        const QString name = child.nodeName();
        if (name != QLatin1String("currentversion") && name != QLatin1String("update") &&
            name != QLatin1String("currentversionstring") && name != QLatin1String("downloadpath"))
            continue;
        // The value is read from the first child node, so a known element without content makes
        // the whole answer invalid. Elements with other names are skipped above, whatever they
        // hold.
        if (child.firstChild().isNull()) {
            a.kind = Answer::Invalid;
            return a;
        }
        const QString value = child.firstChild().nodeValue();
        if (name == QLatin1String("currentversion"))
            a.currentversion = value;
        else if (name == QLatin1String("update"))
            notes += QByteArray::fromBase64(value.toLatin1());
        else if (name == QLatin1String("currentversionstring"))
            a.versionText = value;
        else
            a.downloadpath = value;
    }
    a.notes = QString::fromUtf8(notes).replace(QLatin1String("&BR;"), QLatin1String("\n"));
    // The versions are compared as text, which matches their numeric order only while both keep
    // the same zero-padded width: "00300.000092" is above "00300.000091". An answer without a
    // version has an empty text here and counts as up to date.
    a.kind = QString::compare(a.currentversion, programVersion, Qt::CaseSensitive) > 0
                 ? Answer::Newer
                 : Answer::UpToDate;
    return a;
}

QString noAnswerMessage() {
    return QStringLiteral("Es konnte nicht auf neuere Versionen kontrolliert werden, da der "
                          "Server nicht antwortet.\n\nMöglicherweise besteht keine Verbindung "
                          "zum Internet.");
}

QString invalidMessage(const Answer& answer) {
    return QStringLiteral("Der Server hat ungültig geantwortet:\n\n") + answer.cutText;
}

QString newerText(const Answer& answer) {
    return QStringLiteral("Es ist eine neuere Programmversion erhältlich:\n") +
           QStringLiteral("Verfügbare Version: ") + answer.versionText + '\n' +
           QStringLiteral("Verwendete Version: ") + displayVersion + QStringLiteral("\n\n") +
           answer.notes;
}

QUrl fallbackAddress(const QUrl& server) {
    QUrl u = server;
    u.setPath(serverPath);
    u.setQuery(QString());
    u.setFragment(QString());
    return u;
}

QUrl downloadAddress(const QString& downloadpath, const QUrl& server) {
    if (!downloadpath.isEmpty()) {
        // A relative path such as "/laden" has no scheme or host and so ends at the fallback
        // address, as does an address on another host.
        const QUrl u(downloadpath.trimmed(), QUrl::StrictMode);
        if (u.isValid() && u.scheme() == QLatin1String("https") && !u.host().isEmpty() &&
            u.host().compare(server.host(), Qt::CaseInsensitive) == 0)
            return u;
    }
    return fallbackAddress(server);
}

Access& Access::fallback() {
    static Access a;
    return a;
}

} // namespace UpdateCheck
