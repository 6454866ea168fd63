#pragma once
// Pieces of the reports of song file reads.

#include <QString>
#include <exception>

#include "platform/PlainName.h"
#include "shell/Constant.h"

// "Die Datei "Lied.rare" konnte nicht geöffnet werden."
inline QString notOpened(const QString& path) {
    return QStringLiteral("Die Datei ") + quotedFileName(path) +
           QStringLiteral(" konnte nicht geöffnet werden.");
}

// The error-list entry for a song file above SongFormat::maxFileSize, which is not read; the
// row says why.
inline void reportTooLarge(const QString& path) {
    const QString lead = QStringLiteral("Fehler beim Einlesen der Datei ") + quotedFileName(path);
    Constant::gibFehler(lead + QStringLiteral(". Die Datei ist größer als 16 MB und wird nicht "
                                              "gelesen."),
                        lead + QStringLiteral(", die Datei ist größer als 16 MB und wird nicht "
                                              "gelesen."));
}

// The message box text for an error raised while a song file was read: "exp cRare.open",
// then ": OutOfBounds" or ": Nil object" for those two kinds, then the suffix (": " and a
// file name, or nothing).
inline QString readExceptionText(const QString& where, const std::exception& e,
                                 const QString& suffix = QString()) {
    const QString kind = Constant::getExceptionTypeName(e);
    QString text = QStringLiteral("exp cRare.") + where;
    if (kind == u"OutOfBoundsException")
        text += QStringLiteral(": OutOfBounds");
    else if (kind == u"NilObjectException")
        text += QStringLiteral(": Nil object");
    return text + suffix;
}
