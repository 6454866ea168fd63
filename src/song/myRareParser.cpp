/*
 * Reads a song's XML into a cFolie in one forward pass and keeps elements it does not know as
 * text. Parse drives the reader, whose start tags, text and end tags reach StartElement,
 * Characters and EndElement. These share the string status: "0" before the root, a letter code
 * inside a known element, "z" inside an unknown one, "-1" once the root is done with. Text gathers
 * in cdtext until the end tag passes it to storeLeaf; unknown elements gather in xmlbuffer and go
 * to storeKept. After a complete read, EndDocument may show a message about newer files.
 */
#include "song/myRareParser.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <cmath>
#include <limits>

#include "platform/XmlLimits.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "song/SongFormat.h"
#include "song/SongLog.h"
#include "song/cFolie.h"

namespace {

const QString parserLineEnd = Constant::platformEndOfLine;

// Known children (lower case) of each container status, and the status each one enters.
const QHash<QString, QHash<QString, QString>>& containerChildren() {
    // Built on the first call and shared from then on. A code that is a key here is a container;
    // one that appears only as a value is a leaf. Each leaf code is its container's code plus one
    // letter, which EndElement relies on when it chops a letter to get back. A container nested
    // below the first level, like "ea" or "ha", also needs its own branches in EndElement and
    // storeKept.
    static const QHash<QString, QHash<QString, QString>> table = {
        {"a",
         {{"sprache", "aa"},
          {"valign", "ab"},
          {"id", "ac"},
          {"lastchanged", "ad"},
          {"notiz", "ae"},
          {"ccliid", "af"},
          {"tonart", "ag"},
          {"versionsinfo", "ah"},
          {"titel", "b"},
          {"farben", "c"},
          {"reihenfolge", "d"},
          {"strophen", "e"},
          {"verkn", "f"},
          {"copyright", "g"},
          {"buch", "h"},
          {"kategorien", "i"}}},
        {"b", {{"titelstring", "ba"}}},
        {"c", {{"cback", "ca"}, {"ctext", "cb"}}},
        {"d", {{"strophennummer", "da"}, {"name", "db"}}},
        {"e", {{"strophe", "ea"}}},
        {"ea",
         {{"align", "eaa"},
          {"font", "eab"},
          {"textsize", "eac"},
          {"bold", "ead"},
          {"italic", "eae"},
          {"underline", "eaf"},
          {"key", "eag"},
          {"text", "eah"},
          {"sortnr", "eai"}}},
        {"f", {{"filename", "fa"}}},
        {"g",
         {{"font", "ga"},
          {"textsize", "gb"},
          {"anzeigedauer", "gc"},
          {"bold", "gd"},
          {"italic", "ge"},
          {"underline", "gf"},
          {"text", "gg"}}},
        {"h", {{"bucheintrag", "ha"}}},
        {"ha", {{"name", "haa"}, {"nummer", "hab"}}},
        {"i", {{"name", "ia"}}},
    };
    return table;
}

// Number of tabs beginBuffer puts before a kept element's first tag: none directly under the root,
// two inside a strophe, one in the other containers.
int keptTabs(const QString& containerStatus) {
    if (containerStatus == u"a")
        return 0;
    if (containerStatus == u"ea")
        return 2;
    return 1;
}

// Cuts the fraction towards zero and clamps before the cast, because converting a double outside
// the qint32 range is undefined: -2.9 gives -2, and 3000000000 gives 2147483647.
qint32 toInt32(const QString& text) {
    const double v = std::trunc(Constant::val(text));
    if (v >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (v <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(v);
}

// A plain decimal integer is a built-in language number; anything else is a language name,
// which the library learns. A number this version has no language for (a newer version's,
// "7") stays as it was read, so that a save writes it back instead of another language.
QString toLanguage(const QString& text) {
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    // Converting back and comparing rejects spellings such as "03", which then count as names. "3"
    // passes and picks built-in language 3; "7" and "-1" pass too, but are returned as text
    // without being learned.
    if (ok && QString::number(number) == text)
        return number >= 0 && number <= 6 ? Constant::gibSprache(qint32(number)) : text;
    App().sprachenappend(text);
    return text;
}

// The XML reader names a character that may not stand in XML in its "Unexpected 'c'." text.
bool unexpectedForbiddenCharacter(const QString& errorText) {
    const QString lead = QStringLiteral("Unexpected '");
    if (!errorText.startsWith(lead) || errorText.size() <= lead.size())
        return false;
    const char16_t c = errorText[lead.size()].unicode();
    // Tab, line feed and carriage return are the control characters XML permits. The last test
    // matches an empty pair of quotes, "Unexpected ''.", where no character was printed; a real
    // apostrophe gives three quotes in a row, so the next character is not a full stop.
    return (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || c == 0xFFFE || c == 0xFFFF ||
           QChar::isSurrogate(c) ||
           (errorText.size() > lead.size() + 1 && c == u'\'' && errorText[lead.size() + 1] == u'.');
}

} // namespace

// The local buffer has to live only for this call, because the other overload detaches the reader
// from its device before returning.
bool myRareParser::Parse(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return Parse(buffer);
}

bool myRareParser::Parse(QIODevice& device) {
    reader_.setDevice(&device);
    // Names stay as written (prefix included) and xmlns declarations stay attributes, so a
    // kept element is written back as it was read. Comments, processing instructions, the
    // document type and references to entities that are not resolved: nothing is loaded.
    StartDocument();
    // The handlers change folie while the reading is still under way, so after a failure it keeps
    // whatever was stored up to that point. EndDocument is left out then, and the error fields are
    // filled instead.
    const bool complete = XmlLimits::read(reader_,
                                          {std::bind_front(&myRareParser::StartElement, this),
                                           std::bind_front(&myRareParser::EndElement, this),
                                           std::bind_front(&myRareParser::Characters, this)},
                                          nullptr, &refused);
    if (complete)
        EndDocument();
    else
        takeSyntaxError();
    // Setting a device resets the reader's position and error, so this has to follow
    // takeSyntaxError, which copies both.
    reader_.setDevice(nullptr);
    return complete;
}

// Apart from a premature end, the category is found from the wording of the reader's message,
// since its own error codes do not tell these cases apart. The first match wins and unknown
// wording becomes SyntaxError, so a change in the library's texts would change the category but
// not the stored position or message.
void myRareParser::takeSyntaxError() {
    errorLine = reader_.lineNumber();
    errorColumn = reader_.columnNumber();
    errorText = reader_.errorString();
    if (reader_.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        errorNumber = NoElementsError;
    else if (errorText.contains(QStringLiteral("Invalid XML character")) ||
             errorText.contains(QStringLiteral("Invalid character")) ||
             unexpectedForbiddenCharacter(errorText))
        errorNumber = InvalidCharacterError;
    else if (errorText.contains(QStringLiteral("tag mismatch")))
        errorNumber = TagMismatchError;
    else if (errorText.contains(QStringLiteral("redefined")))
        errorNumber = DuplicateAttributeError;
    else if (errorText.contains(QStringLiteral("Extra content")))
        errorNumber = JunkAfterDocumentError;
    else if (errorText.contains(QStringLiteral("not declared")))
        errorNumber = UndefinedEntityError;
    else
        errorNumber = SyntaxError;
    qCInfo(lcSong) << "song file syntax error" << errorLine << errorColumn << errorText;
}

void myRareParser::StartDocument() {
    status = QStringLiteral("0");
    if (folie) {
        // Rows are appended at each start tag, so old ones must go first. Lists such as strophen
        // and titel are not emptied here; new entries follow any that folie already holds.
        folie->buchhinweis.clear();
        folie->fileVersion = 4;
    }
}

void myRareParser::StartElement(const QString& name, const QXmlStreamAttributes& attributes) {
    if (status == u"z") {
        // Counts the elements open inside the kept one, so that only the matching end tag finishes
        // it. For <x><y/></x> the count goes 0, 1, 0, and the end of x then finds 0.
        ++keptDepth_;
        xmlbuffer += tagText(name, attributes);
        cdtext.clear();
        return;
    }
    if (status == u"0") {
        if (name.compare(SongFormat::rootElement, Qt::CaseInsensitive) == 0) {
            status = QStringLiteral("a");
            rootSeen_ = true;
            for (const QXmlStreamAttribute& a : attributes) {
                if (a.qualifiedName().compare(QStringLiteral("version"), Qt::CaseInsensitive))
                    continue;
                const QString version = a.value().toString();
                // Compared as numbers, and an equal or older version leaves newVer alone. The text
                // is kept as written for the message.
                if (Constant::val(version) > Constant::val(SongFormat::formatVersion)) {
                    newVer = true;
                    newVerInfo = version;
                }
            }
        } else {
            error(1);
            status = QStringLiteral("-1");
            // Skipping also consumes the root's end tag, so EndElement is not called for it and
            // status must already be "-1". rootSeen_ is not set on this path.
            reader_.skipCurrentElement();
        }
        cdtext.clear();
        return;
    }
    const auto& table = containerChildren();
    const auto container = table.constFind(status);
    if (container == table.constEnd()) {
        // A value element (or the end of the document) takes no children: the child is
        // skipped whole and the reading keeps its place.
        error(2);
        // cdtext is deliberately not cleared here: a leaf with "ab", a child and then "cd" is
        // stored as "abcd".
        reader_.skipCurrentElement();
        return;
    }
    // Lower-casing makes known names match in any case. A name missing from the table yields an
    // empty string, which marks the element as one to keep.
    const QString child = container->value(name.toLower());
    if (child.isEmpty()) {
        beginBuffer(name, attributes, keptTabs(status));
    } else {
        // The two records are handled differently: a strophe is collected in tempstrophe and joins
        // the song at its end tag, while a book row is appended at once and its children then
        // write to the last row.
        status = child;
        if (child == u"ea")
            tempstrophe = std::make_shared<cStrophe>();
        else if (child == u"ha" && folie)
            folie->buchhinweis.append(BuchhinweisRow{});
    }
    // Drops the blanks and line ends between elements, so a leaf starts with empty text.
    cdtext.clear();
}

void myRareParser::EndElement(const QString& name) {
    if (status == u"z") {
        // Start and end are written separately, so an empty element <x/> is kept as <x></x>.
        xmlbuffer += QStringLiteral("</") + name + u'>';
        if (keptDepth_ > 0) {
            --keptDepth_;
        } else {
            xmlbuffer += parserLineEnd;
            // The container's status must be back before storeKept, which chooses the destination
            // by it; with "z" the entry would be dropped.
            status = oldstatus;
            storeKept(status, xmlbuffer);
            xmlbuffer.clear();
        }
    } else if (status == u"0" || status == u"-1") {
        error(4);
    } else if (status == u"a") {
        status = QStringLiteral("-1");
    } else if (status == u"ea") {
        if (tempstrophe && folie) {
            // Line ends are converted once, when the whole text is known. Resetting tempstrophe
            // afterwards gives up only the parser's share, as the song's list holds its own.
            tempstrophe->text = Constant::convertXMLOpenEndOfLine(tempstrophe->text);
            folie->strophen.append(tempstrophe);
        }
        tempstrophe.reset();
        status = QStringLiteral("e");
    } else if (status == u"ha") {
        status = QStringLiteral("h");
    } else if (containerChildren().contains(status)) {
        // Closes the first-level containers "b" to "i". "a", "ea" and "ha" are keys of the table
        // too, so they must be tested earlier or they would end in the wrong state.
        status = QStringLiteral("a");
    } else {
        // cdtext is complete only now. Chopping one letter returns to the container: "eah" becomes
        // "ea", "ba" becomes "b".
        storeLeaf(status, cdtext);
        status.chop(1);
    }
    cdtext.clear();
}

// The reader may deliver one text in several pieces, hence the appending. It also delivers
// entities resolved, so kept text has to be masked again: "&amp;" arrives as "&" and would
// otherwise make the kept element invalid XML.
void myRareParser::Characters(const QString& text) {
    if (status == u"z")
        xmlbuffer += Constant::maskForXML(text);
    else
        cdtext += text;
}

void myRareParser::beginBuffer(const QString& name, const QXmlStreamAttributes& attributes,
                               int depth) {
    // One saved status is enough, because elements nested in a kept one are handled by keptDepth_
    // and never come here. xmlBufferUsed stays set after the element closes, for EndDocument to
    // choose its message.
    oldstatus = status;
    status = QStringLiteral("z");
    bufferbegin = name;
    keptDepth_ = 0;
    xmlbuffer = QString(depth, u'\t') + tagText(name, attributes);
    xmlBufferUsed = true;
}

// Rebuilds a start tag with its attributes in the order read. Values always get double quotes,
// whichever kind the file used.
QString myRareParser::tagText(const QString& name, const QXmlStreamAttributes& attributes) {
    QString tag = u'<' + name;
    for (const QXmlStreamAttribute& a : attributes)
        tag += u' ' + a.qualifiedName().toString() + QStringLiteral("=\"") +
               Constant::maskForXML(a.value().toString()) + u'"';
    return tag + u'>';
}

void myRareParser::error(int code) {
    // Structure errors are not reported: the reading goes on and the song keeps what fits.
    Q_UNUSED(code);
}

void myRareParser::storeKept(const QString& containerStatus, const QString& entry) {
    if (!folie)
        return;
    cFolie& f = *folie;
    const char16_t s0 = containerStatus.isEmpty() ? u'\0' : containerStatus[0].unicode();
    // Strophes and book rows come before the switch, since their first letters would send the
    // entry to the song-wide lists for "e" and "h". The entry goes to the strophe being read or to
    // the newest row.
    if (containerStatus == u"ea") {
        if (tempstrophe)
            tempstrophe->xmladd.append(entry);
        return;
    }
    if (containerStatus == u"ha") {
        if (!f.buchhinweis.isEmpty())
            f.buchhinweis.last().xmladd += entry;
        return;
    }
    // The remaining containers have one-letter codes, so the first letter identifies them.
    switch (s0) {
    case u'a':
        f.xmladdallg.append(entry);
        break;
    case u'b':
        f.xmladdTitel.append(entry);
        break;
    case u'c':
        f.xmladdFarben.append(entry);
        break;
    case u'd':
        f.xmladdRF.append(entry);
        break;
    case u'e':
        f.xmladdStrophen.append(entry);
        break;
    case u'f':
        f.xmladdVerkn.append(entry);
        break;
    case u'g':
        f.xmladdcopyright.append(entry);
        break;
    case u'h':
        f.xmladdbuch.append(entry);
        break;
    case u'i':
        f.xmladdkategorien.append(entry);
        break;
    default:
        break;
    }
}

// Stores a finished leaf by its code. When an element is repeated, single fields keep the last
// value, while titel, verknFolien, kategorien and the order's item list gain an entry each time.
// Strophe leaves need tempstrophe, and book leaves need an existing row.
void myRareParser::storeLeaf(const QString& leaf, const QString& text) {
    if (!folie)
        return;
    cFolie& f = *folie;
    cStrophe* s = tempstrophe.get();
    if (leaf == u"aa")
        f.sprache = toLanguage(text);
    else if (leaf == u"ab")
        f.ausrichtung = toInt32(text);
    else if (leaf == u"ac")
        f.id = text;
    else if (leaf == u"ad")
        f.lastchanged = text;
    else if (leaf == u"ae")
        f.notiz = text;
    else if (leaf == u"af")
        f.ccli_ID = text;
    else if (leaf == u"ag")
        f.Tonart = text;
    else if (leaf == u"ah")
        f.versionsinfo = text;
    else if (leaf == u"ba")
        f.titel.append(text);
    else if (leaf == u"ca")
        f.cBack = Constant::getColorFromString(text);
    else if (leaf == u"cb")
        f.cText = Constant::getColorFromString(text);
    else if (leaf == u"da" || leaf == u"db") {
        // Numbers and name share the order at the front of rf, made by whichever comes first.
        // Entries 0, 1, 0 give item "0", "1", "0": repeats and sequence matter, and the texts are
        // not checked against the strophes.
        if (f.rf.isEmpty() || !f.rf.first())
            f.rf.prepend(std::make_shared<cReihenfolgeFolie>());
        if (leaf == u"da")
            f.rf.first()->item.append(text);
        else
            f.rf.first()->name = text;
    } else if (s && leaf == u"eaa")
        s->align = toInt32(text);
    else if (s && leaf == u"eab")
        s->font = text;
    else if (s && leaf == u"eac")
        s->size = toInt32(text);
    else if (s && leaf == u"ead")
        s->bold = Constant::i2b(text);
    else if (s && leaf == u"eae")
        s->italic = Constant::i2b(text);
    else if (s && leaf == u"eaf")
        s->underl = Constant::i2b(text);
    else if (s && leaf == u"eag")
        s->key = text;
    else if (s && leaf == u"eah")
        s->text = text;
    else if (s && leaf == u"eai")
        s->sortnr = toInt32(text);
    else if (leaf == u"fa")
        f.verknFolien.append(text);
    else if (leaf == u"ga")
        f.cpSchrift = text;
    else if (leaf == u"gb")
        f.cpSize = toInt32(text);
    else if (leaf == u"gc")
        f.CpShow = toInt32(text);
    else if (leaf == u"gd")
        f.cpBold = Constant::i2b(text);
    else if (leaf == u"ge")
        f.cpItalic = Constant::i2b(text);
    else if (leaf == u"gf")
        f.cpUnderline = Constant::i2b(text);
    else if (leaf == u"gg")
        f.Copyright = text;
    else if (leaf == u"haa" && !f.buchhinweis.isEmpty())
        f.buchhinweis.last().name = text;
    else if (leaf == u"hab" && !f.buchhinweis.isEmpty())
        f.buchhinweis.last().nummer = text;
    else if (leaf == u"ia")
        f.kategorien.append(text);
}

// Shows at most one message, and none when the preference turns it off, no song is attached, or
// nothing new was found.
void myRareParser::EndDocument() {
    if (prefs::dontWarnOnNewRareFeatureErrors || !folie)
        return;
    const QString fileName = QFileInfo(folie->file).fileName();
    const QString shownName = fileName;
    const QString version = Constant::convertHTVCPVersion(newVerInfo);
    const QString q = QStringLiteral("\"");
    // Kept elements are tested first, because that message also tells the user that the unknown
    // data should survive a save. They can occur without a higher version number, and the text
    // then names no version.
    if (xmlBufferUsed) {
        const QString lastLine = QStringLiteral("Laden Sie die aktuellste Version von "
                                                "Chorallumiant von ") +
                                 q + SongFormat::makerWebHost + q + QStringLiteral(".");
        const QString tail = QStringLiteral(" erstellt. Beim Öffnen wurden neue Datensätze "
                                            "gefunden, die in dieser Version nicht benutzt "
                                            "werden können. Es sollten aber auch beim Speichern "
                                            "keine Daten verloren gehen.");
        if (newVer)
            Constant::gibFehler(QStringLiteral("Das Lied ") + q + shownName + q +
                                    QStringLiteral(" wurde mit einer neuen Version (") + version +
                                    QStringLiteral(") erstellt."),
                                QStringLiteral("Das Lied ") + q + shownName + q +
                                    QStringLiteral(" wurde mit einer neuen Version von "
                                                   "Chorallumiant (") +
                                    version + u')' + tail + parserLineEnd + parserLineEnd +
                                    lastLine);
        else
            Constant::gibFehler(QStringLiteral("Das Lied ") + q + shownName + q +
                                    QStringLiteral(" wurde mit einer neuen Version erstellt."),
                                QStringLiteral("Das Lied ") + q + shownName + q +
                                    QStringLiteral(" wurde mit einer neuen Version von "
                                                   "Chorallumiant") +
                                    tail + parserLineEnd + parserLineEnd + lastLine);
    } else if (newVer) {
        // The version is newer but no element was unknown, so nothing is said about kept data.
        Constant::gibFehler(QStringLiteral("Das Lied ") + q + fileName + q +
                                QStringLiteral(" wurde von einer neueren Version (") + version +
                                QStringLiteral(") erstellt"),
                            QStringLiteral("Das Lied ") + q + fileName + q +
                                QStringLiteral(" wurde von einer neueren Version (") + version +
                                QStringLiteral(") von Chorallumiant erstellt.") + parserLineEnd +
                                parserLineEnd +
                                QStringLiteral("Die aktuellste Version erhalten Sie unter ") +
                                parserLineEnd + q + SongFormat::makerWebUrl + q);
    }
}
