#pragma once
// The report of an exception that no handler caught, as the exception window shows it and
// the support mail carries it, and the "Fehler in window:control:event" message of an
// exception that a handler caught.

#include <QString>
#include <QUrl>
#include <exception>

namespace ExceptionReport {

// Lines joined and ended by the platform line end:
//   Typ: <kind>            Nummer: <number>          Message: <text> (only when not empty)
//   <empty>                Aufgetreten im Modul:     the stack, last entry first
//   <empty> <empty>        Betriebssystem: <name>    <empty> <empty>
//   chorallumiant Version: 3.0.6 (00300.000091)
QString build(const std::exception& e, const QString& systemName);

// "mailto:<support address>?BODY=<report>", each line end of the report as "<BR>". The body
// is percent-encoded, so "&", "#", "%", "?" and non-ASCII text arrive unchanged.
QUrl mailLink(const QString& report);

// "Fehler in " + the names joined by ":".
QString handlerErrorText(const QString& window, const QString& control, const QString& event);

} // namespace ExceptionReport

// Runs an event handler's body; an exception it raises is shown as "Fehler in window:control:
// event" through the plain message box and goes no further.
template <typename F>
void guardHandler(const QString& window, const QString& control, const QString& event, F&& body);
// The editors' form: whatever the body raises is shown as "Fehler in window:" + `where` (a
// "control:event" or the name of an operation).
template <typename F> void guardHandler(const QString& window, const char* where, F&& body);

#include "shell/Constant.h"

template <typename F>
void guardHandler(const QString& window, const QString& control, const QString& event, F&& body) {
    try {
        body();
    } catch (const std::exception&) {
        Constant::myMsgBox(ExceptionReport::handlerErrorText(window, control, event));
    }
}

template <typename F> void guardHandler(const QString& window, const char* where, F&& body) {
    try {
        body();
    } catch (...) {
        Constant::myMsgBox(QStringLiteral("Fehler in ") + window + QLatin1Char(':') +
                           QString::fromUtf8(where));
    }
}
