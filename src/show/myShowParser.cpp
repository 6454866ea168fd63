/*
 * Reads a show file as a stream of XML events and fills the show object sd. The string status says
 * which element is open, and StartElement and EndElement move it along. Simple options are taken
 * from cdtext when their element ends. Items, the template and the logo slide are rebuilt as XML
 * text in xmlbuffer and passed to the open method of a new object. Elements known to neither this
 * code nor oldStart are captured the same way but kept as text in sd. sd has to be set before
 * Parse, since the handlers use it without a check.
 */
#include "show/myShowParser.h"

#include <QBuffer>
#include <QXmlStreamReader>

#include "platform/PlainName.h"
#include "platform/XmlLimits.h"
#include "shell/AppInfo.h"
#include "shell/Constant.h"
#include "show/ShowFileFormat.h"
#include "show/cSIFormat.h"
#include "show/cSVorlage.h"
#include "show/cShow.h"
#include "show/cShowItem.h"
#include "slides/cSMovieFolie.h"
#include "slides/cSPicture.h"
#include "slides/cSText.h"
#include "slides/csFileItem.h"

namespace {

// Element and attribute names are matched without regard to case, so "Items" opens the same
// section as "items".
bool same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The decimal number at the start of a version field; 0 without one. Capped, never
// overflowing.
qint64 versionField(const QString& text) {
    qint64 value = 0;
    for (const QChar c : text) {
        if (!c.isDigit() || c.unicode() > 127)
            break;
        // The value is at most 10^12 after each digit, so the next step reaches at most 10^13 + 9
        // before the cap, well within 64 bits. "12b" gives 12 and "b2" gives 0.
        value = std::min<qint64>(value * 10 + (c.unicode() - '0'), 1'000'000'000'000LL);
    }
    return value;
}

} // namespace

myShowParser::myShowParser() = default;
myShowParser::~myShowParser() = default;

bool myShowParser::Parse(const QByteArray& data) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&buffer);
    // Resets status only. Flags such as stop_, wrongRoot and usednewFeatures keep their values, so
    // each document needs a parser of its own.
    StartDocument();
    if (!XmlLimits::read(reader,
                         {std::bind_front(&myShowParser::StartElement, this),
                          std::bind_front(&myShowParser::EndElement, this),
                          std::bind_front(&myShowParser::Characters, this)},
                         &stop_, &refused)) {
        errorLine = reader.lineNumber();
        errorColumn = reader.columnNumber();
        errorType = int(reader.error());
        errorText = reader.errorString();
        return false;
    }
    // The user has already been told by error(1), and the error position fields are left alone
    // because the XML itself did not fail.
    if (wrongRoot)
        return false;
    EndDocument();
    return true;
}

void myShowParser::StartDocument() {
    status = QStringLiteral("0");
}

QString myShowParser::startTag(const QString& name, const QXmlStreamAttributes& attributes) {
    QString tag = u'<' + name;
    // The reader delivers attribute values with their entities resolved, so they are masked again
    // before they go back into XML text.
    for (const QXmlStreamAttribute& a : attributes)
        tag += u' ' + a.qualifiedName().toString() + QStringLiteral("=\"") +
               Constant::maskForXML(a.value().toString()) + u'"';
    return tag + u'>';
}

void myShowParser::readVersion(const QXmlStreamAttributes& attributes) {
    for (const QXmlStreamAttribute& a : attributes) {
        if (!same(a.qualifiedName().toString(), QStringLiteral("version")))
            continue;
        fileVersion = a.value().toString();
        const QStringList fields = fileVersion.split(u'.');
        // A missing field reads as empty and so as 0: "3" counts as 3.0. If the program stood at
        // 3.2, a file of 2.9 would set importedFile, 3.5 would set newVer, and 3.2.7 neither, as
        // the third field is not looked at.
        const qint64 major = versionField(fields.value(0));
        const qint64 minor = versionField(fields.value(1));
        if (major < ShowFileFormat::versionMajor)
            importedFile = true;
        if (major > ShowFileFormat::versionMajor ||
            (major == ShowFileFormat::versionMajor && minor > ShowFileFormat::versionMinor))
            newVer = true;
    }
}

void myShowParser::StartElement(const QString& name, const QXmlStreamAttributes& attributes) {
    if (stop_)
        return;
    if (skipDepth_ > 0) {
        // Children of a passed-over element are only counted, so that the matching end tags bring
        // the depth back to 0 at the right place.
        ++skipDepth_;
        return;
    }
    if (status == u"0") {
        if (same(name, QStringLiteral("chorallumiantshow"))) {
            status = QStringLiteral("a");
            readVersion(attributes);
        } else {
            error(1);
            status = QStringLiteral("-1");
            wrongRoot = true;
            // From here on all three handlers return at once, so nothing of a foreign file reaches
            // sd.
            stop_ = true;
        }
    } else if (status == u"a") {
        // Maps each section or option to its state. The two-letter states starting with "a" are
        // options holding a single value; "b", "d" and "e" are containers with elements of their
        // own.
        static const QList<std::pair<QString, QString>> sections = {
            {QStringLiteral("maussteuerung"), QStringLiteral("aa")},
            {QStringLiteral("autocontinue"), QStringLiteral("ab")},
            {QStringLiteral("preferedmonitor"), QStringLiteral("ac")},
            {QStringLiteral("previewNext"), QStringLiteral("ad")},
            {QStringLiteral("beginwithblack"), QStringLiteral("ae")},
            {QStringLiteral("items"), QStringLiteral("b")},
            {QStringLiteral("vorlage"), QStringLiteral("d")},
            {QStringLiteral("logofolie"), QStringLiteral("e")},
        };
        bool known = false;
        for (const auto& [element, state] : sections) {
            if (same(name, element)) {
                status = state;
                known = true;
                break;
            }
        }
        // The order matters: oldStart gets the first chance at an unknown name, and only what it
        // declines is captured as unknown text.
        if (!known && !oldStart(name, attributes))
            beginBuffer(name, attributes, 0);
    } else if (status.size() == 2 && status.startsWith(u'a')) {
        // An option holds text only; its children are passed over, the text around them
        // stays the option's value.
        error(2);
        // Returning here leaves cdtext untouched. In <maussteuerung>1<x>2</x></maussteuerung> the
        // "1" is kept, the "2" is ignored while the depth is 1, and the option ends with the value
        // "1".
        skipDepth_ = 1;
        return;
    } else if (status == u"b") {
        // In a file with an older major version even a cShowItem is offered to oldStart instead of
        // being captured as a block.
        if (same(name, QStringLiteral("cShowItem")) && !importedFile)
            beginBlock(name, attributes, QStringLiteral("bn0"));
        else if (!oldStart(name, attributes))
            beginBuffer(name, attributes, 1);
    } else if (status == u"bn0" || status == u"d0" || status == u"e0" || status == u"z") {
        // Inside a capture, element names no longer matter: each start tag is copied and counted
        // until the captured element itself ends.
        xmlbuffer += startTag(name, attributes);
        ++captureDepth_;
    } else if (status == u"d") {
        if (same(name, QStringLiteral("csvorlage")))
            beginBlock(name, attributes, QStringLiteral("d0"));
        else
            beginBuffer(name, attributes, 0);
    } else if (status == u"e") {
        if (same(name, QStringLiteral("cShowItem")))
            beginBlock(name, attributes, QStringLiteral("e0"));
        else
            beginBuffer(name, attributes, 0);
    } else if (status == u"-1") {
        error(2);
    } else {
        oldStart(name, attributes);
    }
    // A value element whose child is being passed over keeps the text read so far.
    if (skipDepth_ == 0)
        cdtext.clear();
}

void myShowParser::EndElement(const QString& name) {
    if (stop_)
        return;
    if (skipDepth_ > 0) {
        --skipDepth_;
        return;
    }
    if (status == u"a") {
        // The root element has ended; a tag arriving in this state is reported as an error.
        status = QStringLiteral("-1");
    } else if (status == u"aa") {
        sd->maussteuerung = Constant::i2b(cdtext);
        status = QStringLiteral("a");
    } else if (status == u"ab") {
        sd->autocontinue = Constant::i2b(cdtext);
        status = QStringLiteral("a");
    } else if (status == u"ac") {
        sd->preferedMonitor = ShowFileFormat::readInt32(cdtext);
        status = QStringLiteral("a");
    } else if (status == u"ad") {
        sd->previewnext = Constant::i2b(cdtext);
        status = QStringLiteral("a");
    } else if (status == u"ae") {
        sd->beginwithblack = Constant::i2b(cdtext);
        status = QStringLiteral("a");
    } else if (status == u"b" || status == u"d" || status == u"e") {
        status = QStringLiteral("a");
    } else if (status == u"bn0" || status == u"d0" || status == u"e0") {
        // In a block, text is written only here, in front of the end tag. For <a> followed by a
        // line break and <b>5</b>, the line break is cleared when b starts, and the "5" is written
        // when b ends.
        xmlbuffer += Constant::maskForXML(cdtext) + QStringLiteral("</") + name + u'>' +
                     ShowFileFormat::lineEnd;
        // The depth counts open elements below the block. With one child it goes 0, 1, 0, and the
        // next end tag, met at depth 0, is the block's own.
        if (captureDepth_ > 0)
            --captureDepth_;
        else
            endBlock();
    } else if (status == u"z") {
        // No text is added here, because Characters has already put it into the buffer in its
        // place. The line end follows only the outermost tag, so the captured content is not
        // changed.
        xmlbuffer += QStringLiteral("</") + name + u'>';
        if (captureDepth_ > 0) {
            --captureDepth_;
        } else {
            xmlbuffer += ShowFileFormat::lineEnd;
            endCapture();
        }
    } else if (status == u"-1") {
        error(4);
    } else if (status != u"0") {
        oldEnd();
    }
    cdtext.clear();
}

void myShowParser::Characters(const QString& text) {
    if (stop_ || skipDepth_ > 0)
        return;
    // The text of one element may arrive in several pieces, so it is appended; the start and end
    // handlers clear it.
    cdtext += text;
    // Writing text as it arrives keeps mixed content in order, which the block states do not do.
    if (status == u"z")
        xmlbuffer += Constant::maskForXML(text);
}

void myShowParser::beginBlock(const QString& name, const QXmlStreamAttributes& attributes,
                              const QString& captureState) {
    xmlbuffer = startTag(name, attributes);
    bufferbegin = name;
    captureDepth_ = 0;
    status = captureState;
}

void myShowParser::endBlock() {
    if (status == u"bn0") {
        status = QStringLiteral("b");
        // Items add up in file order, whereas the template and the logo slide are single fields: a
        // second csvorlage in the file replaces the first.
        si = std::make_shared<cShowItem>();
        si->open(xmlbuffer, filemaster);
        sd->items_append(si);
    } else if (status == u"d0") {
        status = QStringLiteral("d");
        auto vorl = std::make_shared<cSVorlage>();
        sd->vorl = vorl;
        vorl->open(xmlbuffer, filemaster);
    } else if (status == u"e0") {
        status = QStringLiteral("e");
        auto logo = std::make_shared<cShowItem>();
        sd->logofolie = logo;
        logo->open(xmlbuffer, filemaster);
    }
    xmlbuffer.clear();
}

void myShowParser::beginBuffer(const QString& name, const QXmlStreamAttributes& attributes,
                               int depth) {
    xmlbuffer = QString(depth, u'\t') + startTag(name, attributes);
    // One saved state is enough: while status is "z", further start tags are copied into the
    // buffer and do not begin another capture.
    oldstatus = status;
    status = QStringLiteral("z");
    bufferbegin = name;
    captureDepth_ = 0;
    // Makes EndDocument tell the user about unknown elements, even if the file's version number is
    // not newer.
    usednewFeatures = true;
}

void myShowParser::endCapture() {
    // The state has to be restored first, as it decides which list of sd receives the text.
    status = oldstatus;
    // Kept where the writer puts them back; captures inside older elements are dropped with
    // the older elements themselves, which are converted, not kept.
    if (status == u"a")
        sd->xmladdallg.append(xmlbuffer);
    else if (status == u"b")
        sd->xmlbufferInside.append(xmlbuffer);
    else if (status == u"d")
        sd->xmladdvorlage.append(xmlbuffer);
    else if (status == u"e")
        sd->xmladdlogofolie.append(xmlbuffer);
    xmlbuffer.clear();
}

void myShowParser::EndDocument() {
    const QString web = AppInfo::webAddress;
    const QString eol = ShowFileFormat::lineEnd;
    // Unknown elements take precedence over a newer version number, so at most one of the two
    // messages appears.
    if (usednewFeatures) {
        Constant::gibFehler(
            QStringLiteral("Diese Präsentation wurde mit einer neuen Version erstellt und enthält "
                           "unbekannte Elemente. Die unbekannten Einstellungen können nicht "
                           "benutzt werden."),
            QStringLiteral("Diese Präsentation wurde mit einer neuen Version von Chorallumiant "
                           "erstellt. Beim Öffnen wurden neue Datensätze gefunden, die in dieser "
                           "Version nicht benutzt werden können. Es sollten aber auch beim "
                           "Speichern keine Daten verloren gehen.") +
                eol + eol +
                QStringLiteral("Laden Sie die aktuellste Version von Chorallumiant von \"") + web +
                QStringLiteral("\"."));
    } else if (newVer) {
        const QString name = sd ? sd->filename() : QString();
        Constant::gibFehler(
            QStringLiteral("Die Präsentation \"") + name +
                QStringLiteral("\" wurde von einer neueren Version erstellt"),
            QStringLiteral("Die Präsentation \"") + name +
                QStringLiteral("\" wurde von einer neueren Version von "
                               "Chorallumiant erstellt.") +
                eol + eol +
                QStringLiteral("Die aktuellste Version erhalten Sie im Internet unter ") + eol +
                quoted(web) + u'.');
    }
}

// Only reports; a caller that wants reading to end has to set stop_ itself, as the root check
// does. Code 1 is a foreign root element, 2 an unexpected start tag and 4 an end tag after the
// root has closed.
void myShowParser::error(int code) {
    if (code == 1) {
        Constant::myMsgBox(QStringLiteral(
            "Die Datei kann nicht geöffnet werden, da sie keine Chorallumiant-Datei ist."));
        return;
    }
    // PV is the program's format version and FV the file's; FV stays empty when the root element
    // had no version attribute.
    Constant::gibFehler(QStringLiteral("Interner Fehler beim Einlesen der Datei."),
                        QStringLiteral("Es ist ein interner Fehler beim Einlesen der Datei "
                                       "aufgetreten. Bitte melden Sie folgende Daten an den "
                                       "Entwickler: PV:") +
                            ShowFileFormat::version + QStringLiteral("; FV:") + fileVersion +
                            QStringLiteral("; Type:") + QString::number(code));
}
