// The older binary song file (".rare" before the XML file), versions 1 to 3. Read in every
// version, exported in version 3. Fields follow each other without padding; numbers are
// big-endian; a PString is a length byte and that many bytes; a list is its Int32 last index
// (count - 1, so -1 for none) and then its entries:
//
//   0d "Chorallumiant"  04 "Rare"  00 03           magic, format word, version (Int16)
//   titles: list of PString                         00000000 05 "Titel"
//   language Int16, text colour 3 x Int16, background colour 3 x Int16 (red, green, blue)
//   order of rf[0]: list of PString (strophe indexes as decimal text)
//   strophes: Int32 last index, then per strophe
//     01 "{"  position Int32 (skipped)  align Int16  font PString  size Int32
//     bold italic underline (version 3 Boolean, versions 1 and 2 Int16: 1 is true)
//     key PString  text length Int32  text bytes  "}" (one byte, no length)
//   links: list of PString
//   versions 2 and 3 only:
//     copyright: length Int32 and bytes, font PString, size Int32, display time Int32,
//     bold italic underline (as the strophe flags, Int16 in version 2), book text PString,
//     vertical alignment Int16
//
// Texts are Windows Latin 1 in versions 1 and 2 and UTF-8 in version 3; the writer stores
// line feeds as line ends and three blanks for each Tab. The reader resynchronises after each
// strophe at the next "}" byte, so bytes before it are skipped and a block that does not
// open with "{" gives no strophe. Counts and lengths are checked against what remains: a
// damaged or truncated file is reported as not opened, never read past its end.

#include <QFileInfo>
#include <algorithm>

#include "platform/BinaryStream.h"
#include "platform/SafeFile.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "shell/SaveAsDialog.h"
#include "song/SongFormat.h"
#include "song/SongLog.h"
#include "song/SongReadReports.h"
#include "song/cFolie.h"

namespace {

const QString lineEnd = Constant::platformEndOfLine;

// Reads the fields of one version of the file into the song.
class OldSongReader {
public:
    OldSongReader(BinaryReader& in, qint16 version)
        : in_(in), version_(version),
          encoding_(version == 3 ? Constant::encUTF : Constant::EncWin) {}

    void read(cFolie& song) {
        readList([&] { song.titel.append(text()); });
        song.sprache = Constant::gibSprache(in_.readInt16());
        song.cText = colour();
        song.cBack = colour();
        readList([&] { song.rf.first()->item.append(text().remove(QChar(0))); });
        readList([&] { readStrophe(song); });
        readList([&] { song.verknFolien.append(text()); });
        if (version_ == 1)
            return;
        song.Copyright = multiLine(in_.readBytes(in_.readInt32()));
        song.cpSchrift = text();
        song.cpSize = in_.readInt32();
        song.CpShow = in_.readInt32();
        song.cpBold = flag();
        song.cpItalic = flag();
        song.cpUnderline = flag();
        if (song.buchhinweis.isEmpty())
            song.buchhinweis.append(BuchhinweisRow{});
        song.buchhinweis.first().name = Constant::convertOpenEndOfLine(text());
        song.ausrichtung = in_.readInt16();
    }

private:
    // Every entry takes at least one byte, so a last index larger than the rest of the file
    // ends in a read error at the file's end, not in a long loop.
    template <typename Entry> void readList(Entry entry) {
        const qint32 last = in_.readInt32();
        for (qint64 i = 0; i <= last; ++i)
            entry();
    }

    QString text() { return in_.readPString(encoding_); }

    // Line ends of any kind become the platform's: files of the Mac program carry CR.
    QString multiLine(const QByteArray& bytes) {
        return Constant::convertOpenEndOfLine(TextCodec::decode(bytes, encoding_));
    }

    bool flag() { return version_ == 3 ? in_.readBoolean() : in_.readInt16() == 1; }

    QColor colour() {
        const auto component = [&] { return std::clamp<int>(in_.readInt16(), 0, 255); };
        const int r = component();
        const int g = component();
        const int b = component();
        return QColor(r, g, b);
    }

    void readStrophe(cFolie& song) {
        if (in_.readPStringBytes() == "{") {
            in_.readInt32();
            auto s = std::make_shared<cStrophe>();
            s->align = in_.readInt16();
            s->font = text();
            s->size = in_.readInt32();
            s->bold = flag();
            s->italic = flag();
            s->underl = flag();
            s->key = text();
            s->text = multiLine(in_.readBytes(in_.readInt32()));
            song.strophen.append(s);
        }
        while (!in_.atEnd() && in_.readByte() != '}') {
        }
    }

    BinaryReader& in_;
    const qint16 version_;
    const TextEncoding encoding_;
};

// PStrings hold 255 bytes; a longer UTF-8 text is cut before the character that would
// straddle the limit, so what is written still decodes.
QByteArray pstringBytes(const QString& text) {
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= 255)
        return bytes;
    qsizetype cut = 255;
    while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
        --cut;
    return bytes.left(cut);
}

void writeText(BinaryWriter& out, const QString& text) {
    out.writePString(pstringBytes(text));
}

void writeList(BinaryWriter& out, const QStringList& entries) {
    out.writeInt32(qint32(entries.size()) - 1);
    for (const QString& e : entries)
        writeText(out, e);
}

void writeColour(BinaryWriter& out, const QColor& colour) {
    out.writeInt16(qint16(colour.red()));
    out.writeInt16(qint16(colour.green()));
    out.writeInt16(qint16(colour.blue()));
}

void writeLongText(BinaryWriter& out, const QString& text) {
    const QByteArray bytes = Constant::convertSaveEndOfLine(text).toUtf8();
    out.writeInt32(qint32(bytes.size()));
    out.writeBytes(bytes);
}

} // namespace

bool cFolie::openold(BinaryReader* stream) {
    if (!stream) {
        Constant::gibFehler(notOpened(file), notOpened(file) + lineEnd + lineEnd +
                                                 QStringLiteral("binstr.open=nil"));
        return true;
    }
    try {
        const auto is = [](const QByteArray& bytes, const char* word) {
            return QString::fromLatin1(bytes).compare(QLatin1String(word), Qt::CaseInsensitive) ==
                   0;
        };
        if (!is(stream->readPStringBytes(), "Chorallumiant") ||
            !is(stream->readPStringBytes(), "Rare")) {
            Constant::gibFehler(notOpened(file),
                                QStringLiteral("Die Datei ") + quotedFileName(file) +
                                    QStringLiteral(" konnte nicht geöffnet werden, da es sich "
                                                   "nicht um ein Chorallumiant-Lied handelt."));
            return true;
        }
        const qint16 version = stream->readInt16();
        fileVersion = version;
        if (version < 1 || version > 3) {
            Constant::gibFehler(
                QStringLiteral("Das Lied ") + quotedFileName(file) +
                    QStringLiteral(" stammt von einer neuen Version und kann nicht geöffnet "
                                   "werden."),
                QStringLiteral("Die Datei ") + quotedFileName(file) +
                    QStringLiteral(" konnte nicht geöffnet werden, da sie von einer neueren "
                                   "Version von Chorallumiant stammt.") +
                    lineEnd + lineEnd +
                    QStringLiteral("Bitte schauen Sie nach einer neuen Version unter") + QChar(13) +
                    quoted(SongFormat::makerWebUrl) + QStringLiteral(" nach."));
            return true;
        }
        fileVersionOld = true;
        OldSongReader(*stream, version).read(*this);
    } catch (const BinaryReadError&) {
        // The file ends before the fields its counts and lengths announce.
        markReadIncomplete(file);
        Constant::gibFehler(notOpened(file),
                            QStringLiteral("Die Datei ") + quotedFileName(file) +
                                QStringLiteral(" konnte nicht geöffnet werden, da sie "
                                               "beschädigt oder unvollständig ist."));
        return true;
    } catch (const std::exception& e) {
        markReadIncomplete(file);
        qCWarning(lcSong) << "openold:" << Constant::getExceptionTypeName(e);
        Constant::myMsgBox(readExceptionText(QStringLiteral("openold"), e));
    }
    return false;
}

QByteArray cFolie::saveolddata() const {
    BinaryWriter out;
    out.writePString(QByteArrayLiteral("Chorallumiant"));
    out.writePString(QByteArrayLiteral("Rare"));
    out.writeInt16(3);
    writeList(out, titel);
    const qint32* code = App().sprachen.find(sprache);
    out.writeInt16(code && *code < 10 ? qint16(*code) : 0);
    writeColour(out, cText);
    writeColour(out, cBack);
    writeList(out, rf.isEmpty() || !rf.first() ? QStringList() : rf.first()->item);

    QList<cStrophePtr> written;
    for (const cStrophePtr& s : strophen)
        if (s)
            written.append(s);
    out.writeInt32(qint32(written.size()) - 1);
    for (qsizetype i = 0; i < written.size(); ++i) {
        const cStrophe& s = *written[i];
        out.writePString(QByteArrayLiteral("{"));
        out.writeInt32(qint32(i));
        out.writeInt16(qint16(s.align));
        writeText(out, s.font);
        out.writeInt32(s.size);
        out.writeBoolean(s.bold);
        out.writeBoolean(s.italic);
        out.writeBoolean(s.underl);
        writeText(out, s.key);
        writeLongText(out, s.text);
        out.writeByte('}');
    }

    writeList(out, verknFolien);
    writeLongText(out, Copyright);
    writeText(out, cpSchrift);
    out.writeInt32(cpSize);
    out.writeInt32(CpShow);
    out.writeBoolean(cpBold);
    out.writeBoolean(cpItalic);
    out.writeBoolean(cpUnderline);
    writeText(out, Constant::convertSaveEndOfLine(gibbuchhinweis(0)));
    out.writeInt16(qint16(ausrichtung));
    return out.data();
}

bool cFolie::saveold(QObject* window) {
    const QString path = SaveAsDialog::current().ShowModalWithin(
        {QStringLiteral("Lied exportieren"), QStringLiteral("Lied exportieren"), exportFileName(),
         window});
    if (path.isEmpty())
        return true;
    const QByteArray bytes = saveolddata();
    // An older file at that place stays whole until the export is complete on disk.
    const SafeFile::Result written = SafeFile::write(path, bytes);
    if (!written) {
        qCWarning(lcSong) << "exporting" << path << "failed:" << written.errorString;
        Constant::myMsgBox(QStringLiteral("Die Datei konnte nicht geschrieben werden."));
        return true;
    }
    fileVersionOld = false;
    return false;
}
