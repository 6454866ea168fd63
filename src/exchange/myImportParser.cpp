/*
 * Turns an import file into slides with text blocks by means of a small state machine over XML
 * events. readFile loads the bytes, both Parse overloads end in the one that takes a device, and
 * XmlLimits::read is handed StartElement, EndElement and Characters as its handlers. These share
 * status, which says where the reading stands, and cdtext, which gathers text until an end tag
 * stores it. Elements without a use enter the state "z" through beginBuffer and leave it at their
 * own end tag.
 */
#include "exchange/myImportParser.h"

#include <QBuffer>
#include <functional>

#include "platform/RegularFile.h"
#include "platform/XmlLimits.h"
#include "shell/Constant.h"

namespace {

const QString rootName = QStringLiteral("chorallumiantimportfile");

bool named(const QString& name, const QString& expected) {
    return name.compare(expected, Qt::CaseInsensitive) == 0;
}

// Writes a start tag back as text for xmlbuffer. Attribute values stand bare, without quotes: an
// attribute id with the value 3 reads id=3.
QString tagText(const QString& name, const QXmlStreamAttributes& attributes) {
    QString out = u'<' + name;
    for (const QXmlStreamAttribute& a : attributes)
        out += u' ' + a.qualifiedName().toString() + u'=' + a.value().toString();
    return out + u'>';
}

} // namespace

bool myImportParser::readFile(const QString& path) {
    const RegularFile::Result read = RegularFile::read(path, maxFileSize);
    if (read.outcome != RegularFile::Ok)
        return false;
    Parse(read.bytes);
    return true;
}

bool myImportParser::Parse(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return Parse(buffer);
}

bool myImportParser::Parse(QIODevice& device) {
    QXmlStreamReader reader(&device);
    StartDocument();
    syntaxError = !XmlLimits::read(reader,
                                   {std::bind_front(&myImportParser::StartElement, this),
                                    std::bind_front(&myImportParser::EndElement, this),
                                    std::bind_front(&myImportParser::Characters, this)},
                                   &tooLarge, &refused);
    // The reader lives only as long as this call, so position, kind and message are copied out of
    // it here.
    if (syntaxError) {
        errorLine = reader.lineNumber();
        errorColumn = reader.columnNumber();
        errorNumber = int(reader.error());
        errorText = reader.errorString();
    }
    return !syntaxError;
}

// Sets back the state and the counters. The slides already held stay, so a second document read by
// the same object adds its slides behind them.
void myImportParser::StartDocument() {
    status = QStringLiteral("0");
    capturedDepth_ = 0;
    skippedDepth_ = 0;
    texts_ = 0;
    tooLarge = false;
}

void myImportParser::StartElement(const QString& name, const QXmlStreamAttributes& attributes) {
    if (status == u"z") {
        ++capturedDepth_;
        xmlbuffer += tagText(name, attributes);
        cdtext.clear();
        return;
    }
    if (skippedDepth_ > 0 || status == u"aa" || status == u"aba") {
        // Markup inside `filename` or `text` is dropped with its content; the text around it
        // goes on, so cdtext is kept.
        ++skippedDepth_;
        return;
    }
    if (status == u"0") {
        if (named(name, rootName)) {
            status = QStringLiteral("a");
            importRoot = true;
            for (const QXmlStreamAttribute& a : attributes)
                if (named(a.qualifiedName().toString(), QStringLiteral("version")) &&
                    Constant::val(a.value().toString()) > 1.0)
                    newVer = true;
        } else {
            error(1);
            status = QStringLiteral("-1");
        }
    } else if (status == u"a") {
        if (named(name, QStringLiteral("filename"))) {
            status = QStringLiteral("aa");
        } else if (named(name, QStringLiteral("slide"))) {
            // Tested before the append, so slides never grows past maxSlides: with 1000 held, the
            // next start tag only raises the flag.
            if (slides.size() >= maxSlides) {
                tooLarge = true;
                return;
            }
            // Both lists grow in the same step, so one index serves a slide and its enabled flag.
            slides.append(cPPTSlide());
            slidesenabled.append(true);
            status = QStringLiteral("ab");
        } else {
            beginBuffer(name, attributes, 0);
        }
    } else if (status == u"ab") {
        if (!named(name, QStringLiteral("text")))
            beginBuffer(name, attributes, 1);
        else if (texts_ >= maxTexts)
            tooLarge = true;
        else
            status = QStringLiteral("aba");
    } else {
        error(2);
    }
    // Drops what stood before this tag, such as line breaks and indentation between elements,
    // which would otherwise open the next file name or text block.
    cdtext.clear();
}

void myImportParser::EndElement(const QString& name) {
    // Comes before the look at status, and its return passes by the clearing of cdtext below. With
    // "Eh", a nested element holding "x", then "re", the depth goes to 1 and back to 0, and cdtext
    // ends as "Ehre".
    if (skippedDepth_ > 0) {
        --skippedDepth_;
        return;
    }
    if (status == u"z") {
        xmlbuffer += QStringLiteral("</") + name + u'>' + Constant::platformEndOfLine;
        // The capture ends at its own end tag, not at the first one of the same name.
        if (capturedDepth_ > 0) {
            --capturedDepth_;
        } else {
            // An element inside a skipped one raises the depth to 1 and its end tag lowers it to
            // 0; the next end tag finds 0 and brings back the state from before the capture.
            status = oldstatus;
            xmlbuffer.clear();
        }
    } else if (status == u"a") {
        status = QStringLiteral("-1");
    } else if (status == u"aa") {
        filename = cdtext;
        status = QStringLiteral("a");
    } else if (status == u"ab") {
        status = QStringLiteral("a");
    } else if (status == u"aba") {
        // There is a last slide here, because "aba" is reached only from "ab", and that state
        // needs a slide appended first.
        cPPTSlide& slide = slides.last();
        ++texts_;
        // The three lists get one value each per block, which keeps their indexes in step.
        slide.text.append(cdtext);
        slide.type.append(0);
        slide.enabled.append(true);
        status = QStringLiteral("ab");
    } else {
        error(4);
    }
    cdtext.clear();
}

// Appends instead of assigning, since the reader may deliver one run of text in several pieces.
void myImportParser::Characters(const QString& text) {
    if (status == u"z")
        xmlbuffer += text;
    else if (skippedDepth_ == 0)
        cdtext += text;
}

void myImportParser::beginBuffer(const QString& name, const QXmlStreamAttributes& attributes,
                                 int depth) {
    xmlbuffer.clear();
    // Must be saved before status is overwritten, or EndElement could not return to "a" or "ab".
    oldstatus = status;
    status = QStringLiteral("z");
    bufferbegin = name;
    capturedDepth_ = 0;
    xmlbuffer += QString(depth, u'\t') + tagText(name, attributes);
    xmlBufferUsed = true;
}

void myImportParser::error(int code) {
    Q_UNUSED(code);
}
