#pragma once
// The update check's exchange with the update server. The program posts three form fields to
// "/index.php" over HTTPS; the server answers with a small XML document, for example
//   <?xml version="1.0"?>
//   <chorallumiantupdate>
//     <currentversion>00300.000092</currentversion>
//     <currentversionstring>3.0.7</currentversionstring>
//     <update>TmV1ZXMmQlI7</update>             (Base64 of UTF-8 notes; "&BR;" is a line break)
//     <downloadpath>https://update.chorallumiant.example.org/laden</downloadpath>
//   </chorallumiantupdate>
// Only the text from "<chorallumiantupdate" through "</chorallumiantupdate>" is parsed; the HTTP
// status is not looked at. The answer is not authenticated beyond TLS, so its texts are shown
// as plain text and its download address is opened only when it lies on the update host.

#include <QByteArray>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <functional>

#include "platform/Seam.h"
#include "shell/AppInfo.h"

class QNetworkAccessManager;

// The update server; replace it at build time with -DCHOR_UPDATE_SERVER="https://host".
#ifndef CHOR_UPDATE_SERVER
#define CHOR_UPDATE_SERVER "https://update.chorallumiant.example.org"
#endif

namespace UpdateCheck {

inline const QString& programVersion = AppInfo::formatVersion;
inline const QString& displayVersion = AppInfo::version;
inline const QString productWord = QStringLiteral("chorallumiant");
inline const QString systemName = QStringLiteral("MacOSX");
inline const QString serverPath = QStringLiteral("/index.php");
// Longest answer read; the rest is dropped.
inline constexpr qint64 maxAnswerBytes = 64 * 1024;
// The request gives up after this long without progress.
inline constexpr int idleTimeoutMs = 30000;

// Form encoding of a name or value: the reserved characters as "%" and two hex digits, a blank
// as "+".
QByteArray formEncode(const QString& text);
// "user=chorallumiant&version=00300.000091&system=MacOSX".
QByteArray formBody();

struct Answer {
    enum Kind { NoAnswer, Invalid, UpToDate, Newer };
    Kind kind = NoAnswer;
    QString currentversion;
    QString versionText;
    QString notes; // decoded, "&BR;" already a line break
    QString downloadpath;
    QString cutText; // what the invalid-answer message shows
};

// Reads the response body; an empty body is no answer.
Answer read(const QByteArray& body);

// The messages and the text of the newer-version page.
QString noAnswerMessage();
QString invalidMessage(const Answer& answer);
QString newerText(const Answer& answer);

// "/index.php" on the server.
QUrl fallbackAddress(const QUrl& server);
// What "Laden..." opens: the answer's address when it is an https address on the server's host,
// else the fallback address.
QUrl downloadAddress(const QString& downloadpath, const QUrl& server);

// The network side, a seam (platform/Seam.h) that tests replace: where the request goes, with
// which TLS settings and how long it may stay idle. The fallback is the program's own: the
// update server.
struct Access : Seam<Access> {
    QNetworkAccessManager* network = nullptr; // nullptr: the program's own manager
    QUrl server = QUrl(QStringLiteral(CHOR_UPDATE_SERVER));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    int idleTimeoutMs = UpdateCheck::idleTimeoutMs;

    static Access& fallback();
};

} // namespace UpdateCheck
