/*
 * Cleans typed text into a file name, tests a name against the disk and turns a result code into a
 * message. fileErrorCode itself yields 0, 100, 101 or 105; answerTo also words 103, 104 and other
 * numbers.
 */
#include "songeditor/SaveNameRules.h"

#include <QDir>
#include <QFileInfo>

namespace SaveNameRules {

QString SonderzeichenWeg(const QString& text) {
    static const std::pair<const char16_t*, const char*> spelled[] = {
        {u"ä", "ae"}, {u"ü", "ue"}, {u"ö", "oe"}, {u"ß", "ss"},
        {u"Ä", "Ae"}, {u"Ü", "Ue"}, {u"Ö", "Oe"},
    };
    QString s = text;
    for (const auto& [letter, replacement] : spelled)
        s.replace(QString::fromUtf16(letter), QLatin1String(replacement));
    QString out;
    out.reserve(s.size());
    // Going by code points makes a character beyond 16 bits, such as an emoji, one "_" and not
    // two.
    for (const char32_t c : s.toUcs4()) {
        const bool kept = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
                          (c >= U'0' && c <= U'9') || c == U' ' || c == U'_';
        out += kept ? QChar(char16_t(c)) : QChar(u'_');
    }
    return out;
}

int fileErrorCode(const QString& folder, const QString& name) {
    // The folder is tested first, so an empty name in a missing folder gives 100, not 105.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return 100;
    // 255 bytes is the longest name the usual Linux file systems take.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QChar(0)) ||
        name.toUtf8().size() > 255)
        return 105;
    const QFileInfo file(QDir(folder).filePath(name));
    if (!file.exists())
        return 101;
    return file.isDir() ? 105 : 0;
}

FileErrorAnswer answerTo(int code) {
    switch (code) {
    case 0:
    // A name still free (101) is as good as an existing file here: no message, and the dialog may
    // go on.
    case 101:
        return {};
    case 105:
        return {QStringLiteral("Der Dateiname enthält undgültige Zeichen."), true};
    case 100:
        return {QStringLiteral("Das Zielverzeichnis existiert nicht."), true};
    case 103:
        return {QStringLiteral("Es ist nicht genügend Speicherplatz verfügbar."), true};
    case 104:
        return {QStringLiteral("Die Datei ist bereits geöffnet."), true};
    default:
        // Unlike the worded codes, this one leaves `stop` false.
        return {QStringLiteral("Die Datei konnte nicht erstellt werden. Systemfehler Nummer: ") +
                    QString::number(code),
                false};
    }
}

} // namespace SaveNameRules
