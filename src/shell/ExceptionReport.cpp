/*
 * Builds the text that describes an exception, a mail link that carries such a text, and the short
 * message naming the handler that failed. The functions keep no state; build takes its line end
 * from Constant, and mailLink accepts any of the usual line ends.
 */
#include "shell/ExceptionReport.h"

#include <QUrlQuery>

#include "platform/Exceptions.h"
#include "shell/AppInfo.h"
#include "shell/Constant.h"

namespace ExceptionReport {

QString build(const std::exception& e, const QString& systemName) {
    const QString& eol = Constant::platformEndOfLine;
    // Null for any other exception type, which then reports number 0, its what() text and no stack
    // lines.
    const auto* runtime = dynamic_cast<const RuntimeException*>(&e);
    QString r;
    r += QStringLiteral("Typ: ") + Constant::getExceptionTypeName(e) + eol;
    r += QStringLiteral("Nummer: ") + QString::number(runtime ? runtime->ErrorNumber : 0) + eol;
    const QString message = runtime ? runtime->Message : QString::fromLocal8Bit(e.what());
    if (!message.isEmpty())
        r += QStringLiteral("Message: ") + message + eol;
    r += eol;
    r += QStringLiteral("Aufgetreten im Modul: ") + eol;
    // Walks the stack backwards, so the entry added last is printed first.
    if (runtime)
        for (auto it = runtime->Stack.crbegin(); it != runtime->Stack.crend(); ++it)
            r += *it + eol;
    r += eol + eol;
    r += QStringLiteral("Betriebssystem: ") + systemName + eol;
    r += eol + eol;
    r += QStringLiteral("chorallumiant Version: ") + AppInfo::version + QStringLiteral(" (") +
         AppInfo::formatVersion + QStringLiteral(")") + eol;
    return r;
}

QUrl mailLink(const QString& report) {
    QString body = report;
    // The pair has to go before the single characters: "a\r\nb" becomes "a<BR>b", whereas
    // replacing "\n" and "\r" on their own would give two breaks.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("<BR>"));
    body.replace(QChar(u'\n'), QStringLiteral("<BR>"));
    body.replace(QChar(u'\r'), QStringLiteral("<BR>"));
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(AppInfo::supportAddress);
    // Handing QUrlQuery the fully encoded value leaves no "%", "&" or "#" of the report to be
    // read as a delimiter or an escape.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("BODY"), QString::fromLatin1(QUrl::toPercentEncoding(body)));
    url.setQuery(query);
    return url;
}

QString handlerErrorText(const QString& window, const QString& control, const QString& event) {
    return QStringLiteral("Fehler in ") + window + u':' + control + u':' + event;
}

} // namespace ExceptionReport
