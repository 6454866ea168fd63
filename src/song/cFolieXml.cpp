// The song XML file (".rare"), UTF-8 without byte-order mark. A declaration line ended by LF,
// then the document; every other line ends with the platform line end (LF), the root's
// children start at the line's beginning and each deeper level adds one Tab; the file ends
// with the ">" of the root end tag:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <chorallumiantfolie version="00300.000091">
//   <id>2009.3.7.9.5.12.4711</id>
//   <lastchanged>2009.3.7.9.5.12</lastchanged>
//   <titel>
//   	<titelstring>Großer Gott</titelstring>
//   </titel>
//   <sprache>0</sprache>              (code below 10 from App().sprachen, else the name; a
//                                      number this version has no language for goes back as
//                                      it was read)
//   <ccliid></ccliid> <tonart></tonart> <valign>0</valign> <notiz></notiz> <versionsinfo>
//   <farben>  cback ctext ("r,g,b")
//   <reihenfolge>  name, strophennummer...      (only rf[0])
//   <strophen>
//   	<strophe>  align font textsize bold italic underline key text sortnr
//   <verkn>  filename...
//   <copyright>  font textsize anzeigedauer bold italic underline text
//   <buch>
//   	<bucheintrag>  name nummer
//   <kategorien>  name...
//   </chorallumiantfolie>
//
// Flags are "1"/"0". Texts are XML-escaped (& " ' < > and control bytes other than Tab, LF,
// CR dropped); multi-line texts first get LF line ends and three blanks per Tab. Unknown
// elements read from a file are written back as read, at the end of their section.

#include <QFile>
#include <QFileInfo>
#include <exception>

#include "platform/PlainName.h"
#include "platform/RegularFile.h"
#include "platform/SafeFile.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "song/SongFormat.h"
#include "song/SongLog.h"
#include "song/SongSaveDialog.h"
#include "song/cFolie.h"
#include "song/myRareParser.h"

namespace {

const QString xmlLineEnd = Constant::platformEndOfLine;

QString xmlText(const QString& text) {
    return Constant::maskForXML(text);
}

QString xmlMultiLine(const QString& text) {
    return xmlText(Constant::convertSaveEndOfLine(text));
}

class DocumentWriter {
public:
    QString out;

    void line(int tabs, const QString& text) { out += QString(tabs, u'\t') + text + xmlLineEnd; }
    void value(int tabs, const QString& name, const QString& content) {
        line(tabs, u'<' + name + u'>' + content + QStringLiteral("</") + name + u'>');
    }
    void open(int tabs, const QString& name) { line(tabs, u'<' + name + u'>'); }
    void close(int tabs, const QString& name) { line(tabs, QStringLiteral("</") + name + u'>'); }
    void kept(const QStringList& entries, const QString& prefix = QString()) {
        for (const QString& e : entries)
            out += prefix + e;
    }
};

QString languageContent(const QString& sprache) {
    const qint32* code = App().sprachen.find(sprache);
    if (code && *code < 10)
        return QString::number(*code);
    return xmlText(sprache);
}

// The reason for a failed write, by the codes the message table knows: 100 folder missing,
// 101 cannot be created, 103 disk full, 104 already open, 105 invalid name.
QString writeFailureReason(const QString& path, QFileDevice::FileError error) {
    const QFileInfo info(path);
    int code = 0;
    if (path.contains(QChar(0)) || info.fileName().isEmpty())
        code = 105;
    else if (!info.absoluteDir().exists())
        code = 100;
    else if (error == QFileDevice::ResourceError)
        code = 103;
    else if (error == QFileDevice::OpenError || error == QFileDevice::PermissionsError ||
             error == QFileDevice::WriteError)
        code = 101;
    else
        code = int(error);
    switch (code) {
    case 0:
        return {};
    case 100:
        return QStringLiteral("Das Zielverzeichnis existiert nicht.");
    case 101:
        return QStringLiteral("Det Datei konnte nicht erstellt werden.");
    case 103:
        return QStringLiteral("Es ist nicht genügend Speicherplatz verfügbar.");
    case 104:
        return QStringLiteral("Die Datei ist bereits geöffnet.");
    case 105:
        return QStringLiteral("Der Dateiname enthält undgültige Zeichen.");
    default:
        return QStringLiteral("Fehlernummer: ") + QString::number(code);
    }
}

void reportWriteFailure(const QString& path, const SafeFile::Result& written) {
    QString message = QStringLiteral("Die Datei konnte nicht geschrieben werden.");
    const QString reason = writeFailureReason(path, written.error);
    if (!reason.isEmpty())
        message += xmlLineEnd + xmlLineEnd + reason;
    qCWarning(lcSong) << "writing" << path << "failed:" << written.errorString;
    Constant::myMsgBox(message);
}

} // namespace

QString cFolie::savexmldata() {
    DocumentWriter w;
    w.line(0, QStringLiteral("<%1 version=\"%2\">")
                  .arg(SongFormat::rootElement, SongFormat::formatVersion));
    w.value(0, QStringLiteral("id"), xmlText(id));
    w.value(0, QStringLiteral("lastchanged"), xmlText(lastchanged));

    w.open(0, QStringLiteral("titel"));
    for (const QString& t : titel)
        w.value(1, QStringLiteral("titelstring"), xmlText(t));
    w.kept(xmladdTitel);
    w.close(0, QStringLiteral("titel"));

    w.value(0, QStringLiteral("sprache"), languageContent(sprache));
    w.value(0, QStringLiteral("ccliid"), xmlText(ccli_ID));
    w.value(0, QStringLiteral("tonart"), xmlText(Tonart));
    w.value(0, QStringLiteral("valign"), QString::number(ausrichtung));
    w.value(0, QStringLiteral("notiz"), xmlText(notiz));
    w.value(0, QStringLiteral("versionsinfo"), xmlText(versionsinfo));

    w.open(0, QStringLiteral("farben"));
    w.value(1, QStringLiteral("cback"), Constant::convertColor2String(cBack));
    w.value(1, QStringLiteral("ctext"), Constant::convertColor2String(cText));
    w.kept(xmladdFarben);
    w.close(0, QStringLiteral("farben"));

    w.open(0, QStringLiteral("reihenfolge"));
    const cReihenfolgeFoliePtr order = rf.isEmpty() ? nullptr : rf.first();
    w.value(1, QStringLiteral("name"), order ? xmlText(order->name) : QString());
    if (order)
        for (const QString& entry : order->item)
            w.value(1, QStringLiteral("strophennummer"), xmlText(entry));
    w.kept(xmladdRF);
    w.close(0, QStringLiteral("reihenfolge"));

    w.open(0, QStringLiteral("strophen"));
    for (const cStrophePtr& s : strophen) {
        if (!s)
            continue;
        w.open(1, QStringLiteral("strophe"));
        w.value(2, QStringLiteral("align"), QString::number(s->align));
        if (s->font.isEmpty())
            s->font = QStringLiteral("Verdana");
        w.value(2, QStringLiteral("font"), xmlText(s->font));
        if (s->size == 0)
            s->size = 14;
        w.value(2, QStringLiteral("textsize"), QString::number(s->size));
        w.value(2, QStringLiteral("bold"), Constant::b2s(s->bold));
        w.value(2, QStringLiteral("italic"), Constant::b2s(s->italic));
        w.value(2, QStringLiteral("underline"), Constant::b2s(s->underl));
        w.value(2, QStringLiteral("key"), xmlText(s->key));
        w.value(2, QStringLiteral("text"), xmlMultiLine(s->text));
        w.value(2, QStringLiteral("sortnr"), QString::number(s->sortnr));
        w.kept(s->xmladd, QStringLiteral("\t\t"));
        w.close(1, QStringLiteral("strophe"));
    }
    w.kept(xmladdStrophen);
    w.close(0, QStringLiteral("strophen"));

    w.open(0, QStringLiteral("verkn"));
    for (const QString& f : verknFolien)
        w.value(1, QStringLiteral("filename"), xmlText(f));
    w.kept(xmladdVerkn);
    w.close(0, QStringLiteral("verkn"));

    w.open(0, QStringLiteral("copyright"));
    if (cpSchrift.isEmpty())
        cpSchrift = QStringLiteral("Verdana");
    w.value(1, QStringLiteral("font"), xmlText(cpSchrift));
    if (cpSize == 0)
        cpSize = 7;
    w.value(1, QStringLiteral("textsize"), QString::number(cpSize));
    if (CpShow == 0)
        CpShow = 5;
    w.value(1, QStringLiteral("anzeigedauer"), QString::number(CpShow));
    w.value(1, QStringLiteral("bold"), Constant::b2s(cpBold));
    w.value(1, QStringLiteral("italic"), Constant::b2s(cpItalic));
    w.value(1, QStringLiteral("underline"), Constant::b2s(cpUnderline));
    w.value(1, QStringLiteral("text"), xmlMultiLine(Copyright));
    w.kept(xmladdcopyright);
    w.close(0, QStringLiteral("copyright"));

    w.open(0, QStringLiteral("buch"));
    for (const BuchhinweisRow& row : buchhinweis) {
        w.open(1, QStringLiteral("bucheintrag"));
        w.value(2, QStringLiteral("name"), xmlMultiLine(row.name));
        w.value(2, QStringLiteral("nummer"), xmlMultiLine(row.nummer));
        if (!row.xmladd.isEmpty())
            w.out += QStringLiteral("\t\t") + row.xmladd + xmlLineEnd;
        w.close(1, QStringLiteral("bucheintrag"));
        App().buchappend(row.name);
    }
    w.kept(xmladdbuch);
    w.close(0, QStringLiteral("buch"));

    w.open(0, QStringLiteral("kategorien"));
    for (const QString& k : kategorien)
        w.value(1, QStringLiteral("name"), xmlMultiLine(k));
    w.kept(xmladdkategorien);
    w.close(0, QStringLiteral("kategorien"));

    w.kept(xmladdallg);
    w.out += QStringLiteral("</") + SongFormat::rootElement + u'>';
    return w.out;
}

bool cFolie::savetofile() {
    if (file.isEmpty()) {
        SongSaveDialog::current().begin(*this);
        SongSaveDialog::current().ShowModal();
        // A cancelled name is a failure: nothing was written, and callers that go on only
        // on success must not take the song as saved.
        if (file.isEmpty())
            return true;
    }
    if (readIncomplete() &&
        QFileInfo(file).absoluteFilePath() == QFileInfo(incompleteSource_).absoluteFilePath()) {
        Constant::myMsgBox(
            QStringLiteral("Die Datei ") + quotedFileName(file) +
            QStringLiteral(" wurde beim Öffnen nicht vollständig gelesen und wird deshalb nicht "
                           "überschrieben, damit keine Daten verloren gehen."));
        return true;
    }
    try {
        const QByteArray bytes = (SongFormat::xmlDeclaration + u'\n' + savexmldata()).toUtf8();
        // The old file stays whole until the new content is complete on disk.
        const SafeFile::Result written = SafeFile::write(file, bytes);
        if (!written) {
            reportWriteFailure(file, written);
            return true;
        }
    } catch (const std::exception& e) {
        qCWarning(lcSong) << "savetofile:" << Constant::getExceptionTypeName(e);
        Constant::myMsgBox(QStringLiteral("Die Datei konnte nicht geschrieben werden, da ein "
                                          "Fehler in cFolie:savetofile aufgetreten ist."));
        return true;
    }
    fileVersionOld = false;
    fileVersion = 4;
    if (const auto entry = sitem.lock())
        entry->aktua_data();
    return false;
}

bool cFolie::openXML(const QString& path) {
    RegularFile::Result read = RegularFile::read(path, SongFormat::maxFileSize);
    if (read.outcome != RegularFile::Ok) {
        const QString name = quotedFileName(file.isEmpty() ? path : file);
        Constant::gibFehler(QStringLiteral("Die Datei ") + name +
                                QStringLiteral(" konnte nicht geöffnet werden."),
                            QStringLiteral("Die Datei ") + name +
                                QStringLiteral(" konnte nicht geöffnet werden. Möglicherweise "
                                               "ist sie schon geöffnet."));
        return true;
    }
    return openXML(path, read.bytes);
}

bool cFolie::openXML(const QString& path, const QByteArray& bytes) {
    const QString name = quotedFileName(file.isEmpty() ? path : file);
    try {
        myRareParser parser;
        parser.folie = this;
        // Parsed from memory: the reader's limits look at the bytes where they lie instead of
        // reading the file a second time.
        const bool read = parser.Parse(bytes);
        if (!read && parser.refused) {
            // Nothing was read: the row itself says why (the encoding, the document type …).
            markReadIncomplete(path);
            const QString message = QStringLiteral("Fehler beim Einlesen der Datei ") + name +
                                    QStringLiteral(". ") + parser.errorText;
            Constant::gibFehler(message, message);
        } else if (!read) {
            markReadIncomplete(path);
            QString detail = QStringLiteral("Fehler beim Einlesen der Datei ") + name +
                             QStringLiteral(", die Datei hat einen ungültigen Aufbau.") +
                             xmlLineEnd + xmlLineEnd + QStringLiteral("Zeile: ") +
                             QString::number(parser.errorLine) + QStringLiteral(", Spalte: ") +
                             QString::number(parser.errorColumn) + QStringLiteral(" Typ: ") +
                             QString::number(parser.errorNumber);
            if (parser.errorNumber == myRareParser::InvalidCharacterError)
                detail += QStringLiteral(
                    "Wahrscheinlich ein Zeichen mit dem ASCII-Code < 32 ohne Tab, CR, LF");
            Constant::gibFehler(QStringLiteral("Fehler beim Einlesen der Datei ") + name +
                                    QStringLiteral("."),
                                detail);
        } else if (!parser.rootRecognised()) {
            // Nothing of a file of another kind was read: never write a song over it.
            markReadIncomplete(path);
        }
        // Only a song read whole can be given an id by a save: a file that could not be read,
        // or is no song, is never written over, and its read error (or the library's "not
        // loaded") names it already.
        if (id.isEmpty() && read && parser.rootRecognised())
            Constant::gibFehler(
                QStringLiteral("Die Datei ") + name +
                    QStringLiteral(" hat keine ID zugewiesen, was zu Problemen führen kann. Sie "
                                   "sollten die Datei einmal abspeichern."),
                QStringLiteral("Die Datei ") + name +
                    QStringLiteral(" hat keine ID zugewiesen, was zu Problemen führen kann.") +
                    xmlLineEnd + xmlLineEnd +
                    QStringLiteral("Öffnen Sie die Datei und speichern Sie sie wieder ab."));
    } catch (const std::exception& e) {
        markReadIncomplete(path);
        const QString kind = Constant::getExceptionTypeName(e);
        if (kind == u"OutOfBoundsException")
            Constant::myMsgBox(QStringLiteral("exp cRare.open: OutOfBounds"));
        else if (kind == u"NilObjectException")
            Constant::myMsgBox(QStringLiteral("exp cRare.open: Nil object"));
        else
            Constant::myMsgBox(QStringLiteral("exp cRare.open"));
    }
    return false;
}
